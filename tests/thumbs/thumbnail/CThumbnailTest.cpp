// Thumbnails: the order of their sources, the write-back into the RVC3
// cache, stale entries, the Exif thumbnail mirrored and turned by its
// orientation, the size step and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Registry.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailAllocator.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"
#include "thumbs/thumbnail/ThumbnailMeters.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using thumbs_test::CachedSize;
using thumbs_test::Describe;

// The seed changes the pattern but not the size, so a photo can be rewritten with other content.
// The byte at x = 10, y = 2 is 16 for seed 1 and 56 for seed 5.
std::vector<uint8_t> Picture(int width, int height, int seed) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) bits[y * stride + x] = static_cast<uint8_t>((x * seed + y * 3) & 0xFF);
  return bits;
}

bool WriteJpeg(const std::string& path, int width, int height, int seed = 1) {
  const std::vector<uint8_t> bits = Picture(width, height, seed);
  return lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), width, height, true, 85);
}

// The using declaration makes AdjustSize callable from the tests, so the size step can be checked
// without going through the sources and the cache in Create.
class SizeStepThumbnail : public CThumbnail {
 public:
  using CThumbnail::AdjustSize;
};

// Joins both halves into one 64-bit number that can be compared with the time printed by the
// reader: high 1 and low 5 give 4294967301.
uint64_t Ticks(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

class CThumbnailTest : public testing::Test {
 protected:
  void SetUp() override {
    thumbs_test::PrepareCache(dir.path());
    fs::create_directories(dir.path() / "photos");
  }
  // TearDown runs before the fixture's members are destroyed, so the manager is told to let go of
  // its files while the temporary directory still exists.
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }

  // The thumbnail code is given drive paths, while std::filesystem and the streams need the native
  // ones. Tests use Photo() for the former and dir.path() for the latter.
  static std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }
  std::string Photo(const std::string& name) const { return Drive(dir.path() / "photos" / name); }

  // Kind and source time of every object the independent reader finds.
  std::vector<std::pair<int, uint64_t>> ReaderObjects() const {
    // The cache is read by a separate Python script, so a mistake shared by the C++ writer and
    // reader cannot hide itself.
    const std::string script = std::string(TESTS_THUMBS_DIR) + "/rvc3/rvc3_reader.py";
    int code = -1;
    const std::string out =
        lumira::test::RunProgram({"python3", script, (dir.path() / "photos" / "Cache.rvc3").string()}, &code);
    std::vector<std::pair<int, uint64_t>> objects;
    // When the script fails the list is empty, so a caller that expects one thumbnail fails
    // instead of passing unnoticed.
    if (code != 0) return objects;
    std::istringstream lines(out);
    std::string line;
    // The first line of the output describes no object and is dropped.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      std::string field;
      while (std::getline(parts, field, '\t')) fields.push_back(field);
      // An object's line has exactly six tab-separated fields, of which field 1 is the kind and
      // field 5 the source time; other lines are skipped.
      if (fields.size() == 6) objects.emplace_back(std::stoi(fields[1]), std::stoull(fields[5]));
    }
    return objects;
  }

  TempDir dir;
};

TEST_F(CThumbnailTest, StaleThumbnailIsDecodedAtAMultipleOfTheCacheSize) {
  const std::string path = Photo("square.jpg");
  ASSERT_TRUE(WriteJpeg(path, 400, 400));
  CFileInfo record;
  Describe(record, path);
  record.SetSize(400, 400);  // small enough that no preview is kept
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  const SIZE request{100, 100};
  ASSERT_TRUE(thumbnail->Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_EQ(thumbnail->GetWidth(), 100);
  EXPECT_EQ(thumbnail->GetHeight(), 100);
  EXPECT_FALSE(thumbnail->IsOutdated());
  // The cache itself is asked, not the thumbnail in memory, to show that the decoded picture was
  // written back.
  const SIZE cached = CachedSize(path, false);
  EXPECT_EQ(cached.cx, 100);
  EXPECT_EQ(cached.cy, 100);
  EXPECT_EQ(CachedSize(path, true).cx, 0);  // no preview
  // The second request is served by the cache: the file may go.
  ASSERT_TRUE(fs::remove(dir.path() / "photos" / "square.jpg"));
  ASSERT_TRUE(thumbnail->Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_EQ(thumbnail->GetWidth(), 100);
  thumbnail->Release();
}

TEST_F(CThumbnailTest, ChangedPhotoIsOutdatedQuicklyAndRemadeNormally) {
  const std::string path = Photo("photo.jpg");
  ASSERT_TRUE(WriteJpeg(path, 400, 300, 1));
  CFileInfo record;
  Describe(record, path);
  CThumbnail thumbnail;
  thumbnail.AddRef();
  const SIZE request{100, 100};
  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_EQ(CachedSize(path, true).cx, 0);  // lists make no preview
  EXPECT_EQ(CachedSize(path, false).cx, 100);

  ASSERT_TRUE(WriteJpeg(path, 400, 300, 5));
  const fs::path linux = dir.path() / "photos" / "photo.jpg";
  // Both writes may fall within one tick of the file system's clock. Moving the time on by an hour
  // makes sure that the cached entry no longer matches.
  fs::last_write_time(linux, fs::last_write_time(linux) + std::chrono::hours(1));
  // The record must be read again: with the old time in it, the old entry would still count as
  // current.
  Describe(record, path);

  // Quick and cache-only requests succeed with the old picture but mark it outdated. Only the
  // normal request further down decodes the photo again and clears the mark.
  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kQuick, nullptr, nullptr));
  EXPECT_TRUE(thumbnail.IsOutdated());
  EXPECT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kCacheOnly, nullptr, nullptr));
  EXPECT_TRUE(thumbnail.IsOutdated());

  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_FALSE(thumbnail.IsOutdated());
  EXPECT_EQ(thumbnail.GetWidth(), 100);
  EXPECT_EQ(thumbnail.GetHeight(), 75);
  // The manager lets go of the cache file before another process reads it.
  CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  const auto objects = ReaderObjects();
  int thumbs = 0, previews = 0;
  for (const auto& [kind, time] : objects) {
    // An entry still carrying the old time would show up here, and a second entry beside the new
    // one in the count below.
    EXPECT_EQ(time, Ticks(*record.GetLastWriteTime())) << "kind " << kind;
    // The comparison adds 1 when the kind matches and 0 otherwise.
    thumbs += kind == CRVC3File::kThumbnail;
    previews += kind == CRVC3File::kPhotoPreview;
  }
  EXPECT_EQ(thumbs, 1);
  EXPECT_EQ(previews, 0);
  thumbnail.Free();
}

TEST_F(CThumbnailTest, EditedPhotoIsShownWithItsEditsAndCached) {
  const std::string path = Photo("edited.jpg");
  ASSERT_TRUE(WriteJpeg(path, 200, 150));
  // The edits lie in a file beside the photo with the same base name; the JPEG itself stays
  // unchanged.
  std::ofstream(dir.path() / "photos" / "edited.jpx")
      << "[Detail]\nRotation=90.000000\n[ColorPalette]\nbUseColorPalette=1\nColorPalette=BlackWhite\n";
  CFileInfo record;
  Describe(record, path);
  CThumbnail thumbnail;
  thumbnail.AddRef();
  const SIZE request{100, 100};
  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_FALSE(thumbnail.IsOutdated());
  // 200 x 150 turned by 90 degrees is 150 x 200, which fits the 100 x 100 box as 75 x 100.
  EXPECT_EQ(thumbnail.GetWidth(), 75);  // turned: taller than wide
  EXPECT_EQ(thumbnail.GetHeight(), 100);
  const BYTE* bits = thumbnail.GetBits();
  ASSERT_NE(bits, nullptr);
  // Walks the first stored row, 75 pixels of three bytes. Equal blue, green and red mean that the
  // black-and-white palette was applied.
  for (int i = 0; i < 75 * 3; i += 3) {
    EXPECT_EQ(bits[i], bits[i + 1]) << "grey pixel " << i / 3;
    EXPECT_EQ(bits[i + 1], bits[i + 2]) << "grey pixel " << i / 3;
  }
  EXPECT_GT(CachedSize(path, false).cx, 0);
  thumbnail.Free();
}

// The sides as ImageMagick's -thumbnail gives them: rounded to the nearest
// pixel, never below one.
TEST(FitThumbnailSizeTest, RoundsToTheNearestPixel) {
  struct Case {
    int w, h, box, cx, cy;
  };
  // The last row shows the lower limit: 3 * 100 / 1000 is 0.3 and would round to a height of 0, so
  // it is raised to 1.
  const Case cases[] = {
      {4000, 3000, 160, 160, 120}, {4000, 2250, 100, 100, 56},  // 56.25
      {2001, 3001, 100, 67, 100},                              // 66.68
      {240, 160, 160, 160, 107},                               // 106.67
      {3000, 2000, 100, 100, 67},  {100, 100, 64, 64, 64},
      {5, 1000, 100, 1, 100},      {1000, 3, 100, 100, 1},     // never below a pixel
  };
  for (const Case& c : cases) {
    const SIZE fitted = FitThumbnailSize(c.w, c.h, SIZE{c.box, c.box});
    EXPECT_EQ(fitted.cx, c.cx) << c.w << "x" << c.h << " in " << c.box;
    EXPECT_EQ(fitted.cy, c.cy) << c.w << "x" << c.h << " in " << c.box;
  }
}

// The corner of a thumbnail that holds its bright part: "TL", "TR", "BL",
// "BR", or "?" when not exactly one corner is bright.
std::string BrightCorner(const CThumbnail& thumbnail) {
  const BITMAPINFOHEADER* dib = thumbnail.GetHeader();
  const int w = dib->biWidth, h = dib->biHeight, stride = (w * 3 + 3) & ~3;
  // A 24-bit DIB has no colour table here, so the pixels start right behind the header.
  const auto* bits = reinterpret_cast<const uint8_t*>(dib + 1);
  // Rows are stored from the bottom.
  const auto bright = [&](int x, int y) { return bits[size_t(h - 1 - y) * stride + x * 3 + 1] > 128; };
  // The samples lie a few pixels inside each corner. They read the green byte, whose limit of 128
  // sits well between the dark 20 and the bright 235 the tests paint, so JPEG losses do not tip
  // it.
  const std::pair<const char*, bool> corners[] = {{"TL", bright(4, 4)},
                                                  {"TR", bright(w - 5, 4)},
                                                  {"BL", bright(4, h - 5)},
                                                  {"BR", bright(w - 5, h - 5)}};
  std::string found = "?";
  int count = 0;
  for (const auto& [name, on] : corners)
    if (on) found = name, ++count;
  // With several bright corners found holds just the last one, so the name counts only when
  // exactly one was seen.
  return count == 1 ? found : "?";
}

TEST_F(CThumbnailTest, ExifThumbnailIsMirroredAndTurnedByItsOrientation) {
  // Dark, with a bright top left quarter: where it lands tells the mirror
  // and the turn apart.
  const int width = 160, height = 120, stride = (width * 3 + 3) & ~3;
  // Everything starts dark at 20; the loop then brightens the left 80 pixels of the upper 60 rows.
  std::vector<uint8_t> bits(size_t(stride) * height, 20);
  for (int y = 0; y < height / 2; ++y)
    std::fill_n(bits.begin() + size_t(y) * stride, width / 2 * 3, uint8_t{235});
  std::vector<uint8_t> small;
  // The false makes the encoder take row 0 as the top of the picture, so the rows filled first end
  // up as the top left quarter.
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, false, 90, small));
  struct Case {
    const char* name;
    int orientation;
    bool hasThumbnail;
    int width, height;
    const char* brightCorner;
  };
  // Orientations 5 to 8 swap the sides, 160 x 120 becoming 120 x 160. For 6 the picture is turned
  // clockwise, which takes the top left quarter to the top right; for 5 it is mirrored along that
  // diagonal, and the quarter stays where it was.
  const Case cases[] = {
      {"plain.jpg", 1, true, 160, 120, "TL"},  {"mirror.jpg", 2, true, 160, 120, "TR"},
      {"upside.JPEG", 3, true, 160, 120, "BR"},  // every JPEG name counts
      {"flipped.jpg", 4, true, 160, 120, "BL"}, {"transposed.jpg", 5, true, 120, 160, "TL"},
      {"turned.jpg", 6, true, 120, 160, "TR"},  {"transverse.jpg", 7, true, 120, 160, "BR"},
      {"left.jfif", 8, true, 120, 160, "BL"},   {"odd.jpg", 9, true, 160, 120, "TL"},  // no such value: as stored
      {"none.jpg", 6, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exif_test::TiffPlan plan;
    // 0x0112 is the Exif orientation tag. It is written to the first directory, the one that
    // describes the photo.
    plan.ifd0.push_back(exif_test::Short(plan, 0x0112, static_cast<uint16_t>(c.orientation)));
    if (c.hasThumbnail) plan.thumbnail = small;
    const std::string jpeg = exif_test::BuildJpeg(exif_test::BuildTiff(plan));
    std::ofstream(dir.path() / "photos" / c.name, std::ios::binary) << jpeg;
    CFileInfo record;
    Describe(record, Photo(c.name));
    // The quick request is answered from the Exif thumbnail. Asking for 200 is more than its
    // longer side of 160, which makes the result preliminary below.
    CThumbnail* thumbnail = CreateThumbnailForFile(&record, CThumbnail::kQuick, 200);
    ASSERT_EQ(thumbnail != nullptr, c.hasThumbnail);
    // After the assertion above, null is left only for the photo without an Exif thumbnail, which
    // has nothing more to check.
    if (!thumbnail) continue;
    thumbnail->AddRef();
    EXPECT_EQ(thumbnail->GetWidth(), c.width);
    EXPECT_EQ(thumbnail->GetHeight(), c.height);
    EXPECT_EQ(BrightCorner(*thumbnail), c.brightCorner);
    EXPECT_TRUE(thumbnail->IsPreliminary());  // smaller than asked
    thumbnail->Release();
  }
}

// A thumbnail an earlier program cached showed a mirrored photo as stored:
// that entry is made again, while the entries of unmirrored photos are
// still served from the cache.
TEST_F(CThumbnailTest, MirroredPhotosCachedByAnEarlierProgramAreMadeAgain) {
  // Dark with a bright top left quarter, as the Exif thumbnail's test.
  const int width = 400, height = 300, stride = (width * 3 + 3) & ~3;
  // The photo is built like the Exif thumbnail in the test before, but at 400 x 300, so that
  // remaking it at 100 x 75 is a real reduction.
  std::vector<uint8_t> bits(size_t(stride) * height, 20);
  for (int y = 0; y < height / 2; ++y) std::fill_n(bits.begin() + size_t(y) * stride, width / 2 * 3, uint8_t{235});
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, false, 90, encoded));
  // What an earlier program cached: the stored pixels, as version 1.
  std::vector<uint8_t> small(size_t((100 * 3 + 3) & ~3) * 75, 20);
  // 75 / 2 is 37, so the upper 37 rows get 50 bright pixels each: the photo's pattern at a quarter
  // of its size, without any mirroring.
  for (int y = 0; y < 75 / 2; ++y) std::fill_n(small.begin() + size_t(y) * ((100 * 3 + 3) & ~3), 50 * 3, uint8_t{235});
  std::vector<uint8_t> asStored;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(small.data(), 100, 75, false, 75, asStored));
  // The four bytes stand in front of the JPEG data in the entry, so they go in before its first
  // byte.
  asStored.insert(asStored.begin(), {4, 0, 1, 0});
  const struct {
    const char* name;
    int orientation;
    const char* brightCorner;
  } cases[] = {
      {"mirrored.jpg", 2, "TR"},
      // Turned, not mirrored: the cached picture is served as it stands
      // (made now, it would show the bright quarter bottom right).
      {"upside.jpg", 3, "TL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exif_test::TiffPlan plan;
    // The plan gets the orientation but no Exif thumbnail, so a remade picture has to come from
    // the photo itself.
    plan.ifd0.push_back(exif_test::Short(plan, 0x0112, static_cast<uint16_t>(c.orientation)));
    const std::string jpeg =
        exif_test::CameraJpeg(std::string(encoded.begin(), encoded.end()), exif_test::BuildTiff(plan));
    std::ofstream(dir.path() / "photos" / c.name, std::ios::binary) << jpeg;
    const std::string path = Photo(c.name);
    CFileInfo record;
    Describe(record, path);
    {
      // The entry lives in a block of its own, so it is destroyed before Create looks into the
      // same cache.
      CRVC3ObjectThumbnail entry(RvOSAL::RvPath(path.c_str()), 0, 0);
      // Size and time are those of the photo on disk, so the entry is not stale by date. Its older
      // version is the only reason to look at the orientation.
      ASSERT_EQ(entry.Write(asStored.data(), asStored.size(), record.GetFileSize(), record.GetLastWriteTime(), 0),
                CRVC3File::kOk);
    }
    auto* thumbnail = new CThumbnail;
    thumbnail->AddRef();
    const SIZE request{100, 100};
    ASSERT_TRUE(thumbnail->Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
    // For the mirrored photo the bright quarter moves to the top right, which proves the remake.
    // For the upside-down one it stays top left, which proves that the cached picture was used.
    EXPECT_EQ(BrightCorner(*thumbnail), c.brightCorner);
    thumbnail->Release();
  }
  // The entry made again, and the one found right as it was, are of the
  // current version: neither photo's Exif is read again at the next look.
  for (const char* name : {"mirrored.jpg", "upside.jpg"}) {
    SCOPED_TRACE(name);
    CThumbnailAllocator allocator;
    IBitmapAbstraction* bitmap = nullptr;
    CRVC3ObjectThumbnail cached(RvOSAL::RvPath(Photo(name).c_str()), 0, 0);
    // Get hands out a bitmap with a reference that belongs to the caller, hence the Release at the
    // end of the loop.
    ASSERT_EQ(cached.Get(&bitmap, &allocator), CRVC3File::kOk);
    EXPECT_EQ(cached.GetStoredVersion(), CRVC3ObjectThumbnail::kMirroredPhotosShownVersion);
    if (bitmap) bitmap->Release();
  }
}

TEST_F(CThumbnailTest, PhotosOfEveryReadFormatGetThumbnails) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick convert");
  const std::string source = (dir.path() / "source.ppm").string();
  int code = -1;
  // One source picture, red at the top and blue at the bottom, is converted into every format, so
  // the same size and colour checks fit all the cases.
  lumira::test::RunProgram({"convert", "-size", "200x150", "gradient:red-blue", source}, &code);
  ASSERT_EQ(code, 0);
  struct Case {
    const char* name;
    std::vector<std::string> options;  // ImageMagick's, for how the file is written
  };
  const Case cases[] = {
      {"lzw.tif", {"-compress", "LZW"}},       {"deflate.tiff", {"-compress", "Zip"}},
      {"frame.gif", {}},                       {"still.webp", {"-quality", "90"}},
      {"rle.bmp", {"-type", "Palette", "-compress", "RLE", "BMP3:"}},
      {"paint.pcx", {}},                       {"targa.tga", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / "photos" / c.name;
    std::vector<std::string> command{"convert", source};
    // The options go between the input and the output name, where ImageMagick applies them to the
    // file it writes.
    command.insert(command.end(), c.options.begin(), c.options.end());
    // "BMP3:" names the writer; it joins the output name.
    if (!command.empty() && command.back() == "BMP3:") command.back() += file.string();
    else command.push_back(file.string());
    lumira::test::RunProgram(command, &code);
    ASSERT_EQ(code, 0);
    CFileInfo record;
    Describe(record, Photo(c.name));
    CThumbnail* thumbnail = CreateThumbnailForFile(&record, CThumbnail::kNormal, 100);
    ASSERT_NE(thumbnail, nullptr);
    thumbnail->AddRef();
    // 200 x 150 halves to 100 x 75 in the box of 100.
    EXPECT_EQ(thumbnail->GetWidth(), 100);
    EXPECT_EQ(thumbnail->GetHeight(), 75);
    EXPECT_FALSE(thumbnail->IsOutdated());
    // Red at the top, blue at the bottom: the first row kept is the bottom
    // one (B, G, R bytes).
    const BYTE* bits = thumbnail->GetBits();
    ASSERT_NE(bits, nullptr);
    // Adding 0 turns the BYTE into an int, so the value is compared and printed as a number.
    EXPECT_GT(bits[0] + 0, 150);
    EXPECT_LT(bits[2] + 0, 100);
    thumbnail->Release();
  }
}

TEST_F(CThumbnailTest, FileFactoryRefusesMissingFilesAndOtherKinds) {
  CFileInfo missing;
  // The record is filled in although no such file exists; the factory has to refuse it.
  Describe(missing, Photo("gone.jpg"));
  EXPECT_EQ(CreateThumbnailForFile(&missing, CThumbnail::kNormal, 100), nullptr);
  const std::string song = Photo("song.mp3");
  // This file does exist, so here the refusal comes from its kind and not from its absence.
  std::ofstream(dir.path() / "photos" / "song.mp3") << "ID3";
  CFileInfo audio;
  Describe(audio, song);
  EXPECT_EQ(CreateThumbnailForFile(&audio, CThumbnail::kNormal, 100), nullptr);
  const std::string path = Photo("p.jpg");
  ASSERT_TRUE(WriteJpeg(path, 64, 48));
  CFileInfo picture;
  Describe(picture, path);
  // The counterpart to the refusals: a real picture set up in the same way gives a thumbnail, 64 x
  // 48 reduced to 32 x 24.
  CThumbnail* thumbnail = CreateThumbnailForFile(&picture, CThumbnail::kNormal, 32);
  ASSERT_NE(thumbnail, nullptr);
  thumbnail->AddRef();
  EXPECT_EQ(thumbnail->GetWidth(), 32);
  EXPECT_EQ(thumbnail->GetHeight(), 24);
  thumbnail->Release();
}

TEST_F(CThumbnailTest, SizeStepKeepsFillsAndFits) {
  struct Case {
    const char* what;
    int w, h;
    SIZE request;
    bool fill;
    int mode;
    int width, height;
    bool preliminary;
  };
  // Fitting the first picture would give 67 x 100, but it already covers the request and is kept.
  // In the quick mode, 3, the result stays preliminary whether it is smaller than asked (60 x 40)
  // or was reduced (1024 x 768 to 100 x 75).
  const Case cases[] = {
      {"100 x 150 covers 100 x 100: kept", 100, 150, {100, 100}, false, 1, 100, 150, false},
      {"fill colour gives the exact size", 200, 100, {32, 32}, true, 1, 32, 32, false},
      {"larger picture fitted", 400, 300, {100, 100}, false, 1, 100, 75, false},
      {"quick request keeps a smaller one", 60, 40, {100, 100}, false, 3, 60, 40, true},
      {"quick request reduces a preview to the row", 1024, 768, {100, 100}, false, 3, 100, 75, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Photo("size.png");
    // Four bytes per pixel, all of value 90, so no pixel of the picture can be taken for the
    // magenta fill.
    const std::vector<uint8_t> bits(static_cast<size_t>(c.w) * 4 * c.h, 90);
    ASSERT_TRUE(lumira::imaging::EncodePngFile(path.c_str(), bits.data(), c.w, c.h, true, false));
    CFileInfo record;
    Describe(record, path);
    SizeStepThumbnail thumbnail;
    thumbnail.AddRef();
    const COLORREF magenta = RGB(255, 0, 255);
    const SIZE whole{1000, 1000};  // not enlarged: the picture as it is
    ASSERT_TRUE(thumbnail.LoadFromFile(path.c_str(), &whole, FALSE));
    // The step is called directly with the case's mode and, where wanted, the fill colour; a null
    // colour lets the result keep the picture's own proportions.
    ASSERT_TRUE(thumbnail.AdjustSize(&c.request, c.mode, c.fill ? &magenta : nullptr));
    EXPECT_EQ(thumbnail.GetWidth(), c.width);
    EXPECT_EQ(thumbnail.GetHeight(), c.height);
    EXPECT_EQ(thumbnail.IsPreliminary() != FALSE, c.preliminary);
    if (c.fill) {
      // 200 x 100 fits 32 x 32 as 32 x 16, leaving eight rows above and eight below. The first
      // stored pixel therefore lies in the fill, with blue and red at 255 and green at 0.
      const BYTE* corner = thumbnail.GetBits();
      EXPECT_EQ(corner[0], 255);
      EXPECT_EQ(corner[1], 0);
      EXPECT_EQ(corner[2], 255);
    }
    thumbnail.Free();
  }
}

TEST_F(CThumbnailTest, CopiesAndAllocationsCountThumbnailMemory) {
  // The counter is shared by the whole program, so the test compares with its starting value
  // rather than with zero.
  const LONG before = GetThumbnailMemoryUsed();
  CThumbnail source;
  source.AddRef();
  ASSERT_TRUE(source.Allocate(160, 120, 24));
  // 160 pixels take 480 bytes, already a multiple of four. With the 40-byte header the block has
  // 40 + 57600 = 57640 bytes.
  EXPECT_EQ(source.GetBlockSize(), 40u + 480u * 120u);
  CThumbnail exact, fitted;
  exact.AddRef();
  fitted.AddRef();
  ASSERT_TRUE(exact.CopyFrom(&source, 0));
  EXPECT_EQ(exact.GetBlockSize(), source.GetBlockSize());
  EXPECT_FALSE(exact.CopyFrom(&source, 0));  // only into an empty thumbnail
  // The box is packed into one number, the width in the low 16 bits and the height above them: 80
  // x 64. 160 x 120 fits it as 80 x 60. A value of 0, as above, copies at the full size.
  ASSERT_TRUE(fitted.CopyFrom(&source, 80 | (64 << 16)));
  EXPECT_EQ(fitted.GetWidth(), 80);
  EXPECT_EQ(fitted.GetHeight(), 60);
  CThumbnail turned;
  turned.AddRef();
  ASSERT_TRUE(turned.CopyFrom(&source, 0));
  ASSERT_TRUE(turned.Rotate(90));
  EXPECT_EQ(turned.GetWidth(), 120);
  EXPECT_EQ(turned.GetHeight(), 160);
  source.Free();
  exact.Free();
  fitted.Free();
  turned.Free();
  // The count returns to its start only if every block was given back, including the one that
  // Rotate replaced.
  EXPECT_EQ(GetThumbnailMemoryUsed(), before);
  CThumbnail huge;
  // A row would take 300000 bytes and the picture 30,000,000,000, more than 32 bits hold. The
  // request must fail and not wrap round to a small block.
  EXPECT_FALSE(huge.Allocate(100000, 100000, 24));
  EXPECT_TRUE(huge.IsEmpty());
}

// Every source and step of making a thumbnail, and the cache objects it
// uses, is timed by its meter.
TEST_F(CThumbnailTest, EveryStepIsTimedByItsMeter) {
  // The meters are held by reference, so the loops before and after the work look at the same
  // shared objects.
  struct {
    CSharedPerformanceMeter& meter;
    const char* name;
    const char* group;
  } meters[] = {
      {GetThumbnailMeter(ThumbnailMeter::ExtractFromCache), "Extract from cache", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::OldCache), "Old cache", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::ExtractFromExif), "Extract from EXIF", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::ExtractFromFile), "Extract from file", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::WriteToCache), "Write to cache", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::Stretch), "Stretch", "Thumbnail"},
      {GetThumbnailMeter(ThumbnailMeter::ThumbTotal), "Thumb Total", "Thumbnail"},
      {GetRVC3Meter(RVC3Meter::BaseLock), "Base-Lock", "RVC3"},
      {GetRVC3Meter(RVC3Meter::ThumbnailGet), "Thumbnail-Get", "RVC3"},
      {GetRVC3Meter(RVC3Meter::ThumbnailSet), "Thumbnail-Set", "RVC3"},
      {GetRVC3Meter(RVC3Meter::PhotoPreviewGet), "PhotoPreview-Get", "RVC3"},
      {GetRVC3Meter(RVC3Meter::PhotoPreviewSet), "PhotoPreview-Set", "RVC3"},
  };
  std::string report;
  // The meters are shared, and earlier tests in the same process may have used them. Reading each
  // text first makes IsUsed speak for this test alone.
  for (auto& m : meters) m.meter.GetMeter().GetText(report);  // clears the used marks

  const std::string photo = Photo("photo.jpg");
  // The photo is larger than the 600 x 600 asked for later, so a preview made from it can serve
  // that request.
  ASSERT_TRUE(WriteJpeg(photo, 1200, 900));
  CFileInfo record;
  Describe(record, photo);
  CThumbnail thumbnail;
  thumbnail.AddRef();
  const SIZE request{100, 100};
  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));  // decoded
  ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));  // cached
  // Lists keep no preview of their own accord, so it is made explicitly, and before the large
  // request, which the cached 100-pixel thumbnail could not fill.
  ASSERT_TRUE(CThumbnail::MakePhotoPreview(photo.c_str()));  // as a viewer asks for it
  const SIZE large{600, 600};
  ASSERT_TRUE(thumbnail.Create(&record, &large, TRUE, CThumbnail::kNormal, nullptr, nullptr));  // the preview
  // A quick request for a photo without cached pictures reads its Exif
  // thumbnail.
  std::vector<uint8_t> small;
  const std::vector<uint8_t> bits = Picture(160, 120, 2);
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), 160, 120, true, 80, small));
  exif_test::TiffPlan plan;
  plan.thumbnail = small;
  std::ofstream(dir.path() / "photos" / "exif.jpg", std::ios::binary)
      << exif_test::BuildJpeg(exif_test::BuildTiff(plan));
  CFileInfo exif;
  Describe(exif, Photo("exif.jpg"));
  // exif.jpg is new to the cache, so the quick request goes past it to the Exif source, which none
  // of the calls above needed.
  ASSERT_TRUE(thumbnail.Create(&exif, &request, TRUE, CThumbnail::kQuick, nullptr, nullptr));
  thumbnail.Free();

  for (auto& m : meters) {
    EXPECT_EQ(m.meter.GetMeter().GetName(), m.name);
    EXPECT_EQ(m.meter.GetMeter().GetGroup(), m.group);
    // The name in the message tells which step went untimed, since one loop checks them all.
    EXPECT_TRUE(m.meter.GetMeter().IsUsed()) << m.name;
  }
}

}  // namespace
