// Forged and edge-case Exif photos get the reader's codes, and writes keep
// the photo's other bytes, its layout rules and its size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

using namespace exif_test;
using namespace RvExif;
using lumira::test::TempDir;

TiffPlan Plain(bool bigEndian = false) {
  TiffPlan plan;
  // Must be set before the entries are made, because Short() and Long() encode their values in the
  // plan's byte order at once.
  plan.bigEndian = bigEndian;
  plan.ifd0 = {Short(plan, 0x0112, 6), Ascii(0x0132, "2024:05:07 13:45:10")};
  plan.exif = {Long(plan, 0xA002, 640), Long(plan, 0xA003, 480)};
  plan.thumbnail = Bytes(40, 0xAB);
  return plan;
}

// The ids are distinct and rising, so a case built from them tests the number of entries and not
// the handling of duplicates or disorder.
std::vector<Entry> ManyEntries(const TiffPlan& plan, int count) {
  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) entries.push_back(Short(plan, static_cast<uint16_t>(0x1000 + i), 1));
  return entries;
}

TEST(ExifReaderTest, OpenAnswersTheReadersCodes) {
  // `open` is the code of a full read, `check` that of CheckFile. They differ where the block's
  // header is in order but a directory isn't: Open fails and CheckFile still accepts the photo.
  struct Case {
    const char* what;
    std::function<std::string()> file;
    const char* name;
    DWORD open;
    DWORD check;
  };
  // Describes damage in terms of the plan, before the block is built. The inner lambda copies its
  // captures, since it runs long after the parameters of the outer one are gone.
  auto with = [](std::function<void(TiffPlan&)> change, JpegPlan jpeg = {}) {
    return [=] {
      TiffPlan plan = Plain();
      change(plan);
      return BuildJpeg(BuildTiff(plan), jpeg);
    };
  };
  // Changes bytes of the finished block, for header fields the plan has no setting for, such as
  // the byte order mark and the 42.
  auto raw = [](std::function<void(Bytes&)> change) {
    return [=] {
      Bytes tiff = BuildTiff(Plain());
      change(tiff);
      return BuildJpeg(tiff);
    };
  };
  // Several rows come in pairs around a limit: 27 bytes of lead-in pass and 28 don't, 511 entries
  // plus the Exif pointer make the 512 that pass, and one more fails. In the two value rows, the
  // four value bytes land in the entry's offset field. 0x20000001 values of 8 bytes are
  // 0x100000008 bytes, which 32 bits would cut to a harmless-looking 8.
  const Case cases[] = {
      {"plain little-endian", with([](TiffPlan&) {}), "a.jpg", kExifOk, kExifOk},
      {"plain big-endian", with([](TiffPlan& s) { s = Plain(true); }), "a.JPEG", kExifOk, kExifOk},
      {"27 bytes before the start of image", with([](TiffPlan&) {}, JpegPlan{std::string(27, 'x'), false, "", true}), "a.jpe",
       kExifOk, kExifOk},
      {"28 bytes before the start of image", with([](TiffPlan&) {}, JpegPlan{std::string(28, 'x'), false, "", true}), "a.jpg",
       kExifNoSegment, kExifNoSegment},
      {"behind a JFIF segment", with([](TiffPlan&) {}, JpegPlan{"", true, "", true}), "a.jfif", kExifOk, kExifOk},
      {"behind an XMP segment", with([](TiffPlan&) {}, JpegPlan{"", false, "http://ns.adobe.com/xap/1.0/\0x"}),
       "a.jpg", kExifOk, kExifOk},
      {"behind a comment segment",
       [] {
         std::string jpeg = BuildJpeg(BuildTiff(Plain()));
         // Position 2 is right behind the start marker, so the reader has to step over the comment
         // to reach the Exif segment.
         jpeg.insert(2, Segment(0xFE, "scanned"));
         return jpeg;
       },
       "a.jpg", kExifOk, kExifOk},
      {"no Exif segment", with([](TiffPlan&) {}, JpegPlan{"", true, "", false}), "a.jpg", kExifNoSegment,
       kExifNoSegment},
      {"not a JPEG name", with([](TiffPlan&) {}), "a.png", kExifNotJpeg, kExifNotJpeg},
      {"shorter than 128 bytes", [] { return std::string("\xFF\xD8\xFF\xE1", 4); }, "a.jpg", kExifFailed,
       kExifFailed},
      {"byte order XX", raw([](Bytes& t) { t[0] = t[1] = 'X'; }), "a.jpg", kExifFailed, kExifFailed},
      {"no 42", raw([](Bytes& t) { t[2] = 43; }), "a.jpg", kExifFailed, kExifFailed},
      {"IFD0 at offset 7", raw([](Bytes& t) { t[4] = 7; }), "a.jpg", kExifFailed, kExifOk},
      {"IFD0 past the segment", raw([](Bytes& t) { t[4] = t[5] = t[6] = 0xFF; }), "a.jpg", kExifFailed, kExifOk},
      // IFD0 also holds the Exif pointer.
      {"512 entries", with([](TiffPlan& s) { s.ifd0 = ManyEntries(s, 511); }), "a.jpg", kExifOk, kExifOk},
      {"513 entries", with([](TiffPlan& s) { s.ifd0 = ManyEntries(s, 512); }), "a.jpg", kExifFailed, kExifOk},
      {"value past the segment",
       with([](TiffPlan& s) { s.ifd0 = {Entry{0x010E, 2, 0xFFFFFFF0u, U32(s, 20)}}; }), "a.jpg", kExifFailed,
       kExifOk},
      {"count times size wraps in 32 bits",
       with([](TiffPlan& s) { s.ifd0 = {Entry{0x8298, 5, 0x20000001u, U32(s, 8)}}; }), "a.jpg", kExifFailed,
       kExifOk},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is part of the case, because the reader also judges the extension: the same bytes
    // pass as .jpg and fail as .png.
    const std::string path = dir.write(c.name, c.file());
    RvExifContext context;
    EXPECT_EQ(context.Open(path.c_str()), c.open);
    EXPECT_EQ(RvExifContext::CheckFile(path.c_str()), c.check);
    // After a failed Open the context must not hand out a thumbnail from a block it rejected.
    if (c.open != kExifOk) {
      EXPECT_EQ(context.GetThumbnailData(), nullptr);
    }
    std::filesystem::remove(path);
  }
  RvExifContext context;
  // A path that doesn't exist has its own code, apart from the one for a file that opens but can't
  // be read as Exif.
  EXPECT_EQ(context.Open(dir.file("missing.jpg").c_str()), kExifCannotOpen);
}

TEST(ExifReaderTest, UnusableThumbnailDirectoriesAreDropped) {
  struct Case {
    const char* what;
    std::function<void(TiffPlan&)> change;
    bool thumbnail;
  };
  const Case cases[] = {
      {"usable", [](TiffPlan&) {}, true},
      {"length 0", [](TiffPlan& s) {
         // With the plan's thumbnail cleared, BuildTiff adds no 0x0201 and 0x0202 of its own, and
         // the two forged entries are the only ones in IFD1.
         s.thumbnail.clear();
         s.ifd1 = {Long(s, 0x0201, 8), Long(s, 0x0202, 0)};
       }, false},
      {"ends past the segment", [](TiffPlan& s) {
         s.thumbnail.clear();
         // Offset 8 is inside the block, so only the length is wrong: 8 + 60,000 is far past a
         // block of a few hundred bytes.
         s.ifd1 = {Long(s, 0x0201, 8), Long(s, 0x0202, 60000)};
       }, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiffPlan plan = Plain();
    c.change(plan);
    const std::string path = dir.write("t.jpg", BuildJpeg(BuildTiff(plan)));
    RvExifContext context;
    // A bad thumbnail must not fail the photo: Open succeeds and only the thumbnail is reported
    // missing.
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
    EXPECT_EQ(context.GetThumbnailData() != nullptr, c.thumbnail);
    // The length has to be fetched before the bytes are compared, since the data pointer alone
    // doesn't say where the thumbnail ends.
    DWORD length = 0;
    EXPECT_EQ(context.GetThumbnailLength(&length), c.thumbnail ? kExifOk : kExifTagMissing);
    if (c.thumbnail) {
      EXPECT_EQ(Bytes(context.GetThumbnailData(), context.GetThumbnailData() + length), plan.thumbnail);
    }
  }
}

// A sub-directory that cannot be read costs only itself: the main
// directory's fields and the thumbnail stay, and the block is never written
// back without it.
TEST(ExifReaderTest, ADamagedSubDirectoryIsDroppedAndTheRestRead) {
  struct Case {
    const char* what;
    std::function<void(TiffPlan&)> change;
  };
  const Case cases[] = {
      {"a GPS directory past the segment", [](TiffPlan& s) { s.ifd0.push_back(Long(s, 0x8825, 0x00FFFF00u)); }},
      {"an Exif pointer written as text",
       [](TiffPlan& s) {
         // Without Exif entries BuildTiff adds no pointer, so the forged 0x8769 below is the only
         // one in IFD0.
         s.exif.clear();
         s.ifd0.push_back(Entry{0x8769, 2, 4, Bytes{'a', 'b', 'c', 0}});
       }},
      {"an Exif directory past the segment",
       [](TiffPlan& s) {
         s.exif.clear();
         s.ifd0.push_back(Long(s, 0x8769, 0x00FFFF00u));
       }},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiffPlan plan = Plain();
    c.change(plan);
    const std::string bytes = BuildJpeg(BuildTiff(plan));
    const std::string path = dir.write("t.jpg", bytes);
    RvExifContext context;
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
    IRvExifTag* tag = nullptr;
    EXPECT_EQ(context.GetTag(2, &tag), kExifOk) << "a field of the main directory";
    if (tag) tag->Release();
    DWORD length = 0;
    ASSERT_EQ(context.GetThumbnailLength(&length), kExifOk);
    EXPECT_EQ(Bytes(context.GetThumbnailData(), context.GetThumbnailData() + length), plan.thumbnail);
    // Writing back would lose the directory that was dropped, so the write must be refused; which
    // code it gives is left open.
    EXPECT_NE(context.Write(path.c_str()), kExifOk);
    EXPECT_EQ(TempDir::read(path), bytes) << "the photo stays as it was";
  }
}

TEST(ExifReaderTest, GetTagRefusesInternalAndUnknownIds) {
  TempDir dir;
  const std::string path = dir.write("t.jpg", BuildJpeg(BuildTiff(Plain())));
  RvExifContext context;
  ASSERT_EQ(context.Open(path.c_str()), kExifOk);
  // The ids are the reader's own numbers, not Exif tag numbers. Reserved ids get a different code
  // from ids with no tag to give, negative ones included.
  const struct {
    int id;
    DWORD code;
  } cases[] = {{8, kExifReservedTag}, {9, kExifReservedTag}, {12, kExifReservedTag}, {13, kExifTagMissing},
               {-1, kExifTagMissing}, {5, kExifTagMissing},  {2, kExifOk}};
  for (const auto& c : cases) {
    IRvExifTag* tag = nullptr;
    EXPECT_EQ(context.GetTag(c.id, &tag), c.code) << c.id;
    // The pointer starts as null and must stay so on failure; on success the caller owns a
    // reference and releases it.
    EXPECT_EQ(tag != nullptr, c.code == kExifOk) << c.id;
    if (tag) tag->Release();
  }
}

// The bytes of the stream with the Exif segment cut out.
std::string WithoutExif(const std::string& jpeg) {
  // The search length of 6 is given because the signature ends in two NULs. Without a signature
  // the stream comes back unchanged.
  const size_t at = jpeg.find("Exif\0\0", 0, 6);
  if (at == std::string::npos) return jpeg;
  // The marker and the length, two bytes each, stand before the signature. The length counts
  // itself but not the marker, hence the extra 2 when the rest is picked up: a segment at 2 with
  // length 16 ends at 20.
  const size_t start = at - 4;
  const size_t length = (static_cast<uint8_t>(jpeg[start + 2]) << 8) | static_cast<uint8_t>(jpeg[start + 3]);
  return jpeg.substr(0, start) + jpeg.substr(start + 2 + length);
}

TEST(ExifReaderTest, WriteKeepsEveryOtherSegmentAndPlacesANewOne) {
  TempDir dir;
  const std::string source = dir.write("source.jpg", BuildJpeg(BuildTiff(Plain())));
  struct Case {
    const char* what;
    std::string target;
    size_t exifAt;  // where the Exif segment must stand
  };
  const std::string jfif = Segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  // XMP uses the same APP1 marker as Exif, so a writer that went by the marker alone would replace
  // the wrong segment.
  const std::string xmp = Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
  // Length and filler differ from those BuildJpeg gives the source, so image data taken from the
  // source instead of the target would show up in the comparison.
  const std::string rest = Segment(0xDB, std::string(150, '\x02')) + "\xFF\xD9";
  const Case cases[] = {
      {"no APP1: after the start of image", "\xFF\xD8" + rest, 2},
      {"JFIF first: after it", "\xFF\xD8" + jfif + rest, 2 + jfif.size()},
      {"old Exif behind XMP: replaced where it stood",
       "\xFF\xD8" + xmp + ExifSegment(BuildTiff(TiffPlan{})) + rest, 2 + xmp.size()},
      {"bytes before the start of image are dropped", "junk\xFF\xD8" + jfif + rest, 2 + jfif.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RvExifContext context;
    // The Exif data comes from one photo and goes into another: Open reads the source, and Write
    // keeps the target's own stream around it.
    ASSERT_EQ(context.Open(source.c_str()), kExifOk);
    const std::string target = dir.write("target.jpg", c.target);
    ASSERT_EQ(context.Write(target.c_str()), kExifOk);
    const std::string written = TempDir::read(target);
    EXPECT_EQ(written.compare(c.exifAt, 2, "\xFF\xE1"), 0);
    EXPECT_EQ(written.compare(c.exifAt + 4, 6, std::string("Exif\0\0", 6)), 0);
    // Starts at the target's start marker, which drops the "junk" of the last row and changes
    // nothing in the others.
    const std::string expected = c.target.substr(c.target.find("\xFF\xD8"));
    // Only the first Exif segment is cut from each side, so an old one left standing beside the
    // new one makes the two differ.
    EXPECT_EQ(WithoutExif(written), WithoutExif(expected));
    // The written data reads back, and the context can be written again.
    RvExifContext again;
    ASSERT_EQ(again.Open(target.c_str()), kExifOk);
    EXPECT_NE(again.GetThumbnailData(), nullptr);
  }
}

TEST(ExifReaderTest, WriteLaysOutDirectoriesInOrderWithTheThumbnailLast) {
  TiffPlan plan = Plain(true);
  // Out of order, with a duplicate whose first entry must win.
  plan.ifd0 = {Ascii(0x0132, "2024:05:07 13:45:10"), Short(plan, 0x0112, 8), Short(plan, 0x0112, 3)};
  TempDir dir;
  const std::string path = dir.write("t.jpg", BuildJpeg(BuildTiff(plan)));
  RvExifContext context;
  ASSERT_EQ(context.Open(path.c_str()), kExifOk);
  ASSERT_EQ(context.Write(path.c_str()), kExifOk);
  const std::string written = TempDir::read(path);
  const size_t tiff = written.find("Exif\0\0", 0, 6) + 6;
  // Both helpers read big-endian, matching the plan, and count from the TIFF header just as the
  // offsets in the block do.
  auto u16 = [&](size_t at) { return (uint8_t(written[tiff + at]) << 8) | uint8_t(written[tiff + at + 1]); };
  auto u32 = [&](size_t at) { return (uint32_t(u16(at)) << 16) | u16(at + 2); };
  EXPECT_EQ(written.compare(tiff, 2, "MM"), 0);
  EXPECT_EQ(u32(4), 8u);
  // Three entries instead of four, as the duplicate orientation is gone. IFD0 at 8 puts the
  // entries at 10, 22 and 34 and the next offset at 46; an entry's value is 8 bytes into it.
  ASSERT_EQ(u16(8), 3);  // orientation, date, Exif pointer
  EXPECT_EQ(u16(10), 0x0112);
  EXPECT_EQ(u16(10 + 8), 8);  // the first orientation entry
  EXPECT_EQ(u16(22), 0x0132);
  EXPECT_EQ(u16(34), 0x8769);
  const uint32_t exif = u32(34 + 8);
  const uint32_t ifd1 = u32(46);
  // The next offset fills bytes 46 to 49, so a directory or value can't begin before 50.
  EXPECT_GT(exif, 46u);
  EXPECT_GT(ifd1, exif);
  EXPECT_EQ(exif % 2, 0u);
  // IFD1: offset and length of the thumbnail, which follows the directory.
  ASSERT_EQ(u16(ifd1), 2);
  const uint32_t thumbnail = u32(ifd1 + 2 + 8);
  // Two entries take 24 bytes, framed by the count and the next offset; the thumbnail follows with
  // no gap.
  EXPECT_EQ(thumbnail, ifd1 + 2 + 24 + 4);
  EXPECT_EQ(written.compare(tiff + thumbnail, 40, std::string(40, '\xAB')), 0);
}

TEST(ExifReaderTest, TheSegmentLimitHoldsAtExactly65535) {
  // Estimate = thumbnail + 16 + IFD0 (6 + 12) + IFD1 (6 + 2 × 12) = thumbnail + 64.
  TiffPlan plan;
  // A single entry and no Exif directory, so no pointer entry is added and the sum above holds.
  plan.ifd0 = {Short(plan, 0x0112, 1)};
  // Makes the estimate 65,534, one below the limit. The 16 are the TIFF header (8), the Exif
  // signature (6) and the segment's length field (2), and the 6 per directory are its count and
  // next offset.
  plan.thumbnail = Bytes(65534 - 64, 't');
  TempDir dir;
  const std::string path = dir.write("big.jpg", BuildJpeg(BuildTiff(plan)));
  struct Case {
    DWORD length;
    DWORD set;
    DWORD write;
  };
  // 65,471 bytes give an estimate of exactly 65,535, the most a two-byte segment length can state;
  // 65,472 give 65,536 and are refused. The refusal doesn't spoil the context, so Write still
  // succeeds in that row.
  const Case cases[] = {
      {65535 - 64, kExifOk, kExifOk},  // one byte longer: the estimate is 65,535
      {65536 - 64, kExifNoRoom, kExifOk},
      {100, kExifOk, kExifOk},  // a shorter one always fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    RvExifContext context;
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
    // Filled with 'u' where the source has 't', so the old thumbnail can't pass for the new one.
    const Bytes thumbnail(c.length, 'u');
    EXPECT_EQ(context.SetThumbnail(thumbnail.data(), c.length), c.set);
    // The target starts without Exif, so whatever is read from it afterwards was put there by
    // Write.
    const std::string target = dir.write("out.jpg", BuildJpeg({}, JpegPlan{"", false, "", false}));
    ASSERT_EQ(context.Write(target.c_str()), c.write);
    RvExifContext written;
    ASSERT_EQ(written.Open(target.c_str()), kExifOk);
    DWORD length = 0;
    if (c.set == kExifOk) {
      ASSERT_EQ(written.GetThumbnailLength(&length), kExifOk);
      EXPECT_EQ(length, c.length);
      EXPECT_EQ(Bytes(written.GetThumbnailData(), written.GetThumbnailData() + length), thumbnail);
    } else {
      // The failed thumbnail took IFD1 with it.
      EXPECT_EQ(written.GetThumbnailData(), nullptr);
      EXPECT_EQ(written.GetThumbnailLength(&length), kExifTagMissing);
    }
  }
}

TEST(ExifReaderTest, AFailedWriteLeavesThePhotoAsItWas) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* folder;
    std::string name;
    bool readOnlyFolder;
  };
  // A name so long that no temporary name can stand beside it.
  const Case cases[] = {
      {"read-only folder", "ro", "photo.jpg", true},
      {"no room for a temporary name", "long", std::string(247, 'p') + ".jpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row has its own folder, so the count of files at the end isn't disturbed by another
    // row.
    TempDir dir;
    fs::create_directory(dir.path() / c.folder);
    const std::string path = dir.write(std::string(c.folder) + "/" + c.name, BuildJpeg(BuildTiff(Plain())));
    const std::string before = TempDir::read(path);
    // Taken away only after the photo is written. Without write permission on the folder no new
    // file can be made beside the photo, though the photo itself can still be read.
    if (c.readOnlyFolder) fs::permissions(dir.path() / c.folder, fs::perms::owner_read | fs::perms::owner_exec);
    RvExifContext context;
    ASSERT_EQ(context.Open(path.c_str()), kExifOk);
    IRvExifTag* tag = nullptr;
    ASSERT_EQ(context.GetTag(2, &tag), kExifOk);
    // Changes a field, so a write that went through after all would leave other bytes than
    // `before`.
    EXPECT_EQ(tag->SetShort(1), kExifOk);
    tag->Release();
    const DWORD code = context.Write(path.c_str());
    // Given back before the checks, whatever the write answered, so that the folder can be cleaned
    // up when the row ends.
    fs::permissions(dir.path() / c.folder, fs::perms::owner_all);
    // Folder permissions do not bind the superuser; the other row does.
    if (c.readOnlyFolder && code == kExifOk) continue;
    EXPECT_EQ(code, kExifFailed);
    EXPECT_EQ(TempDir::read(path), before);
    // The photo is the only file left: a failed write must also take away any temporary file it
    // made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / c.folder), fs::directory_iterator()), 1);
  }
}

TEST(ExifReaderTest, WriteOfAnEmptyContextChangesNothing) {
  TempDir dir;
  const std::string path = dir.write("t.jpg", BuildJpeg(BuildTiff(Plain())));
  RvExifContext context;
  // A context that was never opened has no data, and the photo on disk is not read in its place.
  EXPECT_EQ(context.Write(path.c_str()), kExifNothingToWrite);
  ASSERT_EQ(context.Open(path.c_str()), kExifOk);
  // The target doesn't exist, yet the code is about its name: the extension is judged first. To
  // write after such a failure, the photo has to be opened again.
  EXPECT_EQ(context.Write(dir.file("t.png").c_str()), kExifNotJpeg);
  // The failed write emptied the context.
  EXPECT_EQ(context.Write(path.c_str()), kExifNothingToWrite);
}

TEST(ExifReaderTest, TheMakerNoteKeepsItsOffset) {
  TiffPlan plan;
  plan.ifd0 = {Ascii(0x010E, "short")};
  Bytes note(64, 'n');
  // A run of 64 equal letters is easy to find again in the written file. Maker notes often hold
  // offsets counted from the TIFF header, which go wrong if the note moves.
  plan.exif = {Ascii(0x9003, "2024:05:07 13:45:10"), Entry{0x927C, 7, 64, note}};
  TempDir dir;
  const std::string path = dir.write("t.jpg", BuildJpeg(BuildTiff(plan)));
  RvExifContext context;
  ASSERT_EQ(context.Open(path.c_str()), kExifOk);
  const std::string before = TempDir::read(path);
  // Measured from the Exif signature and not from the start of the file, since the place within
  // the block is what has to stay.
  const size_t noteBefore = before.find(std::string(64, 'n')) - before.find("Exif\0\0", 0, 6);
  // A shorter date moves everything behind it forward.
  IRvExifTag* tag = nullptr;
  ASSERT_EQ(context.GetTag(4, &tag), kExifOk);
  // Cuts the text from 19 characters to 10, so a writer that simply packed the values would put
  // the note nearer to the header.
  EXPECT_EQ(tag->SetString("2024:05:07"), kExifOk);
  tag->Release();
  ASSERT_EQ(context.Write(path.c_str()), kExifOk);
  const std::string after = TempDir::read(path);
  EXPECT_EQ(after.find(std::string(64, 'n')) - after.find("Exif\0\0", 0, 6), noteBefore);
}

}  // namespace
