// RVC3 cache files: the byte layout of header and entry records, where
// objects land, what a load trusts, how the index grows and the file is
// compacted, and the codes every operation answers.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

using lumira::test::TempDir;
using RvOSAL::RvPath;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class CRVC3FileTest : public testing::Test {
 protected:
  void SetUp() override { cachePath = dir.file("Cache.rvc3"); }
  std::unique_ptr<CRVC3File> Make(bool global = false) {
    auto file = std::make_unique<CRVC3File>();
    file->SetUp(RvPath(cachePath.c_str()), 3, 0x1234ABCD, global, 5, 0);
    return file;
  }
  RvPath Media(const std::string& name) const { return RvPath((dir.path().string() + "/" + name).c_str()); }
  int Write(CRVC3File& file, const std::string& name, int kind, const std::string& bytes) {
    const FILETIME time{0x11223344, 0x01D00000};
    return file.WriteObject(Media(name), bytes.data(), kind, bytes.size(), 4096, &time, 0);
  }
  std::string Read(CRVC3File& file, const std::string& name, int kind) {
    uint64_t length = 0;
    if (file.GetObjectLength(Media(name), kind, length) != CRVC3File::kOk) return "<none>";
    std::string out(length, '?');
    EXPECT_EQ(file.ReadObject(Media(name), out.data(), kind, length, 0), CRVC3File::kOk);
    return out;
  }

  TempDir dir;
  std::string cachePath;
};

TEST_F(CRVC3FileTest, ANewLocalFileHoldsTheDocumentedBytes) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  const std::string thumbnail(1000, 'j');
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, thumbnail), CRVC3File::kOk);
  file->SaveIndex();
  file.reset();
  const std::string bytes = TempDir::read(cachePath);
  ASSERT_EQ(bytes.size(), 65564u + 1000u);
  std::vector<uint8_t> expected = {0x00, 0x1C, 0x00, 0x04, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 0x66, 0, 0, 0,
                                   0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
  // The entry record: length, n, key, count, object record, n, UTF-16 key.
  for (uint8_t b : {0x4A, 0, 0, 0, 0x06, 0}) expected.push_back(b);
  for (char c : std::string("A.JPG")) expected.push_back(static_cast<uint8_t>(c));
  expected.push_back(0);
  le::Put(expected, uint16_t{1});
  le::Put(expected, uint32_t{46});
  le::Put(expected, uint16_t{1});
  le::Put(expected, uint64_t{65564});
  le::Put(expected, uint64_t{1000});
  le::Put(expected, uint64_t{1000});
  le::Put(expected, uint64_t{4096});
  le::Put(expected, uint64_t{0x01D0000011223344});
  le::Put(expected, uint16_t{6});
  for (char c : std::string("A.JPG")) le::Put(expected, static_cast<uint16_t>(c));
  le::Put(expected, uint16_t{0});
  ASSERT_EQ(expected.size(), 28u + 74u);
  EXPECT_EQ(bytes.substr(0, expected.size()), Bytes(expected));
  EXPECT_EQ(bytes.substr(65564), thumbnail);

  auto again = Make();
  ASSERT_TRUE(again->Open(false));
  EXPECT_EQ(Read(*again, "a.jpg", CRVC3File::kThumbnail), thumbnail);
  FILETIME time{};
  EXPECT_EQ(again->GetObjectTime(Media("A.JPG"), CRVC3File::kThumbnail, time), CRVC3File::kOk);
  EXPECT_EQ(time.dwLowDateTime, 0x11223344u);
  uint64_t size = 0;
  EXPECT_EQ(again->GetObjectSourceSize(Media("A.JPG"), CRVC3File::kThumbnail, size), CRVC3File::kOk);
  EXPECT_EQ(size, 4096u);
  EXPECT_EQ(again->GetObjectLength(Media("B.JPG"), CRVC3File::kThumbnail, size), CRVC3File::kNoEntry);
  EXPECT_EQ(again->GetObjectLength(Media("A.JPG"), CRVC3File::kPhotoPreview, size), CRVC3File::kNoObject);
}

TEST_F(CRVC3FileTest, AGlobalFileStartsItsDataBehindALargerIndex) {
  auto file = Make(true);
  ASSERT_TRUE(file->Open(true));
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, "preview"), CRVC3File::kOk);
  file->SaveIndex();
  EXPECT_EQ(file->GetIndexAreaSize(), 92160u);
  file.reset();
  const std::string bytes = TempDir::read(cachePath);
  EXPECT_EQ(bytes.substr(92188), "preview");
  EXPECT_EQ(bytes.substr(7, 4), std::string("\x00\x68\x01\x00", 4));
}

TEST_F(CRVC3FileTest, LoadingTrustsOnlyCleanCurrentHeaders) {
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
    bool mark;      // byte 27, the disabled mark, set as well
    bool kept;      // the file and its entry survive the load
    bool disabled;  // every operation answers 10
  };
  const Case cases[] = {
      {"clean", 0, std::string(1, '\0'), false, true, false},
      // A save that did not finish leaves the mark; what the file still
      // holds is kept.
      {"left dirty", 0, "\x01", false, true, false},
      {"an unknown mark", 0, "\x02", false, false, false},
      {"version 1", 3, std::string("\x01\0\0\0", 4), false, false, false},
      {"version 2 with the disabled mark", 3, std::string("\x02\0\0\0", 4), true, true, false},
      {"version 3 with the disabled mark", 3, std::string("\x03\0\0\0", 4), true, true, true},
      {"version 4 with the disabled mark", 3, std::string("\x04\0\0\0", 4), true, true, true},
      {"header size below 28", 1, std::string("\x10\0", 2), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      auto file = Make();
      ASSERT_TRUE(file->Open(true));
      ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, "thumb"), CRVC3File::kOk);
      file->SaveIndex();
    }
    std::string bytes = TempDir::read(cachePath);
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    if (c.mark) bytes[27] = 1;
    dir.write("Cache.rvc3", bytes);
    auto file = Make();
    const bool opened = file->Open(false);
    EXPECT_EQ(std::filesystem::exists(cachePath), c.kept);
    if (c.disabled) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(file->GetStatus(), CRVC3File::kDisabled);
      EXPECT_EQ(Write(*file, "B.JPG", CRVC3File::kThumbnail, "x"), CRVC3File::kDisabled);
    } else if (c.kept) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(Read(*file, "A.JPG", CRVC3File::kThumbnail), "thumb");
    } else {
      EXPECT_FALSE(opened);
      // The next write starts a fresh file.
      ASSERT_TRUE(file->Open(true));
      EXPECT_EQ(Read(*file, "A.JPG", CRVC3File::kThumbnail), "<none>");
      ASSERT_EQ(Write(*file, "B.JPG", CRVC3File::kThumbnail, "fresh"), CRVC3File::kOk);
      file->SaveIndex();
      EXPECT_EQ(TempDir::read(cachePath).substr(65564), "fresh");
    }
    file.reset();
    std::filesystem::remove(cachePath);
  }
}

TEST_F(CRVC3FileTest, ThumbnailsStayPackedInFrontOfOtherObjects) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, std::string(100, 'a')), CRVC3File::kOk);
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, std::string(300, 'p')), CRVC3File::kOk);
  // The preview stands right behind the first thumbnail: it moves away.
  ASSERT_EQ(Write(*file, "B.JPG", CRVC3File::kThumbnail, std::string(100, 'b')), CRVC3File::kOk);
  ASSERT_EQ(file->BeginEnumeration(CRVC3File::kThumbnail), CRVC3File::kOk);
  uint64_t length = 0;
  EXPECT_EQ(Read(*file, "B.JPG", CRVC3File::kThumbnail), std::string(100, 'b'));
  EXPECT_EQ(Read(*file, "A.JPG", CRVC3File::kPhotoPreview), std::string(300, 'p'));
  const std::string bytes = TempDir::read(cachePath);
  EXPECT_EQ(bytes.substr(65564 + 100, 100), std::string(100, 'b'));
  file->SaveIndex();
  EXPECT_EQ(TempDir::read(cachePath)[0], 0);
  // What the saved index names stays as it is until the next save: a new
  // value goes to the end; one written since then makes way in place when
  // it is not larger.
  const uint64_t end = file->GetEndOfData();
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, std::string(200, 'q')), CRVC3File::kOk);
  EXPECT_EQ(file->GetEndOfData(), end + 200);
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, std::string(150, 's')), CRVC3File::kOk);
  EXPECT_EQ(file->GetEndOfData(), end + 200);
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, std::string(400, 'r')), CRVC3File::kOk);
  EXPECT_EQ(file->GetEndOfData(), end + 600);
  EXPECT_EQ(Read(*file, "A.JPG", CRVC3File::kPhotoPreview), std::string(400, 'r'));
  EXPECT_EQ(file->GetObjectLength(Media("A.JPG"), CRVC3File::kPhotoPreview, length), CRVC3File::kOk);
  EXPECT_EQ(length, 400u);
  // Nothing the saved index names was touched: no mark.
  EXPECT_EQ(TempDir::read(cachePath)[0], 0);
}

// A new thumbnail goes right behind the last one the file holds, also when
// the last was just removed or another was removed before it; a preview in
// the way moves to the end.
TEST_F(CRVC3FileTest, ANewThumbnailFollowsTheLastOneStillHeld) {
  constexpr uint64_t kData = CRVC3File::kHeaderSize + CRVC3File::kLocalIndexArea;
  const struct {
    const char* removed;
    uint64_t expected;
  } cases[] = {
      {"C.JPG", kData + 200},  // into C's place, behind B
      {"B.JPG", kData + 300},  // behind C, where the preview stood
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    std::filesystem::remove(cachePath);
    auto file = Make();
    ASSERT_TRUE(file->Open(true));
    for (const char* name : {"A.JPG", "B.JPG", "C.JPG"})
      ASSERT_EQ(Write(*file, name, CRVC3File::kThumbnail, std::string(100, name[0])), CRVC3File::kOk);
    ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kPhotoPreview, std::string(300, 'p')), CRVC3File::kOk);
    ASSERT_EQ(file->RemoveEntry(Media(c.removed)), CRVC3File::kOk);
    ASSERT_EQ(Write(*file, "D.JPG", CRVC3File::kThumbnail, std::string(100, 'd')), CRVC3File::kOk);
    EXPECT_EQ(TempDir::read(cachePath).substr(c.expected, 100), std::string(100, 'd'));
    EXPECT_EQ(Read(*file, "A.JPG", CRVC3File::kPhotoPreview), std::string(300, 'p'));
    file.reset();
  }
}

TEST_F(CRVC3FileTest, EnumerationRemovalAndTheLastEntry) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  EXPECT_EQ(file->BeginEnumeration(CRVC3File::kThumbnail), CRVC3File::kNoMoreEntries);
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, "a"), CRVC3File::kOk);
  ASSERT_EQ(file->BeginEnumeration(CRVC3File::kThumbnail), CRVC3File::kOk);
  RvPath key;
  EXPECT_EQ(file->NextEntry(key), CRVC3File::kOk);
  EXPECT_STREQ(key.GetFullPathString().GetString(), "A.JPG");
  EXPECT_EQ(file->NextEntry(key), CRVC3File::kNoMoreEntries);
  file->SaveIndex();
  EXPECT_EQ(file->RemoveEntry(Media("B.JPG")), CRVC3File::kNoEntry);
  EXPECT_EQ(file->RemoveEntry(Media("a.jpg")), CRVC3File::kOk);
  file->SaveIndex();
  EXPECT_FALSE(std::filesystem::exists(cachePath));
}

struct Stored {
  std::string key;
  uint64_t offset;
  uint64_t length;
  size_t extra;  // bytes a newer build might add to the record
};

// A cache file made byte by byte: header, an index area of 200 bytes, then
// `data`.
std::string CacheBytes(const std::vector<Stored>& entries, uint64_t unused, const std::string& data) {
  std::vector<uint8_t> index;
  for (const Stored& e : entries) {
    const uint16_t n = static_cast<uint16_t>(e.key.size() + 1);
    le::Put(index, static_cast<uint32_t>(13 + 3 * (n - 1) + 46 + e.extra));
    le::Put(index, n);
    index.insert(index.end(), e.key.begin(), e.key.end());
    index.push_back(0);
    le::Put(index, uint16_t{1});
    le::Put(index, uint32_t{46});
    le::Put(index, uint16_t{1});
    le::Put(index, e.offset);
    le::Put(index, e.length);
    le::Put(index, e.length);
    le::Put(index, uint64_t{0});
    le::Put(index, uint64_t{0});
    le::Put(index, n);
    for (char c : e.key) le::Put(index, static_cast<uint16_t>(c));
    le::Put(index, uint16_t{0});
    index.insert(index.end(), e.extra, 0xEE);
  }
  std::vector<uint8_t> file = {0};
  le::Put(file, uint16_t{28});
  le::Put(file, uint32_t{4});
  le::Put(file, uint32_t{200});
  le::Put(file, static_cast<uint32_t>(28 + index.size()));
  le::Put(file, static_cast<uint32_t>(entries.size()));
  le::Put(file, unused);
  file.push_back(0);
  file.insert(file.end(), index.begin(), index.end());
  file.resize(28 + 200, 0);
  return Bytes(file) + data;
}

TEST_F(CRVC3FileTest, RecordsOfNewerBuildsAreReadAndTheirExtraBytesSkipped) {
  dir.write("Cache.rvc3", CacheBytes({{"A.JPG", 228, 3, 5}, {"B.JPG", 231, 3, 0}}, 0, "aaabbb"));
  auto cache = Make();
  ASSERT_TRUE(cache->Open(false));
  EXPECT_EQ(Read(*cache, "A.JPG", CRVC3File::kThumbnail), "aaa");
  EXPECT_EQ(Read(*cache, "B.JPG", CRVC3File::kThumbnail), "bbb");
}

TEST_F(CRVC3FileTest, ARewriteDropsObjectsTheFileDoesNotHold) {
  // Enough unused bytes for a rewrite at the next save; B claims 2^49 bytes.
  dir.write("Cache.rvc3", CacheBytes({{"A.JPG", 228, 3, 0}, {"B.JPG", 231, 1ULL << 49, 0}}, 1000, "aaabbb"));
  {
    auto cache = Make();
    ASSERT_TRUE(cache->Open(false));
    ASSERT_EQ(Write(*cache, "C.JPG", CRVC3File::kPhotoPreview, "ccc"), CRVC3File::kOk);
    cache->SaveIndex();
  }
  auto cache = Make();
  ASSERT_TRUE(cache->Open(false));
  EXPECT_EQ(Read(*cache, "A.JPG", CRVC3File::kThumbnail), "aaa");
  EXPECT_EQ(Read(*cache, "C.JPG", CRVC3File::kPhotoPreview), "ccc");
  EXPECT_EQ(Read(*cache, "B.JPG", CRVC3File::kThumbnail), "<none>");
  EXPECT_EQ(cache->GetUnusedBytes(), 0u);
}

TEST_F(CRVC3FileTest, AnOutgrownIndexMovesTheFrontObjectsAway) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  // 120 entries of about 650 record bytes each pass the 65,536-byte area.
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) {
    names.push_back(std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i) + ".JPG");
    ASSERT_EQ(Write(*file, names.back(), i % 2 ? CRVC3File::kPhotoPreview : CRVC3File::kThumbnail,
                    std::string(50, static_cast<char>('0' + i % 10))),
              CRVC3File::kOk);
  }
  file->SaveIndex();
  EXPECT_GT(file->GetIndexAreaSize(), 65536u);
  file.reset();
  const std::string bytes = TempDir::read(cachePath);
  uint32_t area = 0, used = 0;
  le::Get(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 7, area);
  le::Get(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 11, used);
  EXPECT_LE(used, 28 + area);
  auto again = Make();
  ASSERT_TRUE(again->Open(false));
  for (int i = 0; i < 120; ++i)
    ASSERT_EQ(Read(*again, names[i], i % 2 ? CRVC3File::kPhotoPreview : CRVC3File::kThumbnail),
              std::string(50, static_cast<char>('0' + i % 10)))
        << i;
}

TEST_F(CRVC3FileTest, ARewriteDropsTheUnusedBytesUnderTheSameName) {
  // Compactions of programs killed on the way, with and without their
  // writer's id in the name: the next compaction removes them.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  dir.write("Cache.rvc3.~" + std::to_string(child) + ".1234abcd.tmp", "cut short");
  dir.write("Cache.rvc3.~9abcdef0.tmp", "cut short");
  {
    auto file = Make();
    ASSERT_TRUE(file->Open(true));
    for (int i = 0; i < 10; ++i)
      ASSERT_EQ(Write(*file, "P" + std::to_string(i) + ".JPG", CRVC3File::kPhotoPreview, std::string(1000, 'x')),
                CRVC3File::kOk);
    file->SaveIndex();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(file->RemoveEntry(Media("P" + std::to_string(i) + ".JPG")), CRVC3File::kOk);
    EXPECT_EQ(file->GetUnusedBytes(), 5000u);
    file->SaveIndex();  // 5,000 of 10,000 bytes unused: rewritten
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(TempDir::read(cachePath).size(), 65564u + 5000u);
  auto file = Make();
  ASSERT_TRUE(file->Open(false));
  EXPECT_EQ(file->GetUnusedBytes(), 0u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Read(*file, "P" + std::to_string(i) + ".JPG", CRVC3File::kPhotoPreview),
              i < 5 ? "<none>" : std::string(1000, 'x'));
}

// A compaction that does not fit on the disk leaves the cache file as it
// was saved, every thumbnail in it readable, and no temporary beside it.
TEST_F(CRVC3FileTest, ACompactionOnAFullDiskKeepsTheSavedCache) {
  const std::string folder = dir.file("small");
  std::filesystem::create_directory(folder);
  cachePath = folder + "/Cache.rvc3";
  const int code = lumira::test::ExitCodeOnSmallDisk(folder, 512 << 10, [&] {
    {
      auto file = Make();
      if (!file->Open(true)) return 1;
      for (int i = 0; i < 10; ++i)
        if (Write(*file, "P" + std::to_string(i) + ".JPG", CRVC3File::kPhotoPreview, std::string(8000, 'x')) !=
            CRVC3File::kOk)
          return 2;
      if (!file->SaveIndex()) return 3;
      for (int i = 0; i < 6; ++i)
        if (file->RemoveEntry(Media("P" + std::to_string(i) + ".JPG")) != CRVC3File::kOk) return 4;
      if (!lumira::test::FillDiskLeaving(folder, 8192)) return lumira::test::kCannotArrange;
      file->SaveIndex();  // 48,000 of 80,000 bytes unused: a compaction is due, and fails
    }
    std::filesystem::remove(folder + "/filler");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename() != "Cache.rvc3") return 5;
    auto file = Make();
    if (!file->Open(false)) return 6;
    for (int i = 6; i < 10; ++i)
      if (Read(*file, "P" + std::to_string(i) + ".JPG", CRVC3File::kPhotoPreview) != std::string(8000, 'x')) return 7;
    return 0;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "1-4: no cache to begin with, 5: a temporary stayed, 6-7: the saved thumbnails were lost "
                        "(another code: the sanitizer's report above)";
}

TEST_F(CRVC3FileTest, CodesOfFilesThatCannotBeWritten) {
  auto file = Make();
  EXPECT_FALSE(file->Open(false));  // missing, not created
  EXPECT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, "x"), CRVC3File::kNotUsable);
  EXPECT_FALSE(std::filesystem::exists(cachePath));
  auto second = Make();
  ASSERT_TRUE(second->Open(true));
  EXPECT_EQ(second->SetDisabled(true), CRVC3File::kOk);
  EXPECT_EQ(Write(*second, "A.JPG", CRVC3File::kThumbnail, "x"), CRVC3File::kDisabled);
  EXPECT_EQ(second->GetStatus(), CRVC3File::kDisabled);
}

}  // namespace

namespace {

TEST_F(CRVC3FileTest, AnIndependentReaderSeesWhatTheProgramEnumerates) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Write(*file, "IMG_" + std::to_string(i) + ".JPG", CRVC3File::kThumbnail, std::string(30 + i, 't')),
              CRVC3File::kOk);
    if (i % 4 == 0) {
      ASSERT_EQ(Write(*file, "IMG_" + std::to_string(i) + ".JPG", CRVC3File::kPhotoPreview, std::string(90, 'p')),
                CRVC3File::kOk);
    }
  }
  ASSERT_EQ(file->RemoveEntry(Media("IMG_3.JPG")), CRVC3File::kOk);
  // The previews moved away for the thumbnails leave enough unused bytes
  // for a rewrite at this save.
  file->SaveIndex();
  file = Make();
  ASSERT_TRUE(file->Open(false));
  std::multiset<std::string> expected;
  for (int kind : {CRVC3File::kThumbnail, CRVC3File::kPhotoPreview}) {
    ASSERT_EQ(file->BeginEnumeration(kind), CRVC3File::kOk);
    RvPath key;
    while (file->NextEntry(key) == CRVC3File::kOk) {
      uint64_t length = 0;
      if (file->GetObjectLength(key, kind, length) != CRVC3File::kOk) continue;
      FILETIME time{};
      file->GetObjectTime(key, kind, time);
      expected.insert(std::string(key.GetFullPathString().GetString()) + "\t" + std::to_string(kind) + "\t" +
                      std::to_string(length) + "\t" +
                      std::to_string((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime));
    }
  }
  file.reset();
  const std::string script = std::string(TESTS_THUMBS_DIR) + "/rvc3/rvc3_reader.py";
  int code = -1;
  const std::string out = lumira::test::RunProgram({"python3", script, cachePath}, &code);
  ASSERT_EQ(code, 0) << out;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  EXPECT_NE(line.find("dirty=0 header_size=28 version=4 area=65536"), std::string::npos) << line;
  EXPECT_NE(line.find("count=19"), std::string::npos) << line;
  std::multiset<std::string> seen;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t')) fields.push_back(field);
    ASSERT_EQ(fields.size(), 6u) << line;
    seen.insert(fields[0] + "\t" + fields[1] + "\t" + fields[3] + "\t" + fields[5]);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(lumira::test::RunProgram({"python3", script, cachePath, "--extract", "img_8.jpg", "6"}), std::string(90, 'p'));
}

}  // namespace

namespace {

TEST_F(CRVC3FileTest, EntriesOfFilesThatAreGoneAreRemoved) {
  auto file = Make();
  ASSERT_TRUE(file->Open(true));
  dir.write("A.JPG", "picture");
  ASSERT_EQ(Write(*file, "A.JPG", CRVC3File::kThumbnail, "a"), CRVC3File::kOk);
  ASSERT_EQ(Write(*file, "B.JPG", CRVC3File::kThumbnail, "b"), CRVC3File::kOk);
  file->SaveIndex();
  const RvPath folder((dir.path().string() + "/").c_str());
  // The removal leaves enough unused bytes for a rewrite, which closes the file.
  EXPECT_EQ(file->RemoveMissingEntries(folder), CRVC3File::kOk);
  file.reset();
  auto again = Make();
  ASSERT_TRUE(again->Open(false));
  EXPECT_EQ(Read(*again, "A.JPG", CRVC3File::kThumbnail), "a");
  EXPECT_EQ(Read(*again, "B.JPG", CRVC3File::kThumbnail), "<none>");
}

}  // namespace

namespace {

std::string ThumbnailOf(int n, const char* version = "") {
  std::string text = "thumbnail " + std::to_string(n) + version + " ";
  return text + std::string(200 - text.size(), static_cast<char>('a' + n % 26));
}

}  // namespace

// A save that fails on a full disk, or is cut by a kill, leaves the file
// with its mark and an index written in part or not at all. The thumbnails
// the last saved index names are still there, each exactly its own.
TEST_F(CRVC3FileTest, AFailedIndexSaveKeepsTheSavedThumbnails) {
  constexpr int kSaved = 60;
  const FILETIME oldTime{1, 1}, newTime{2, 2};
  std::string before, after;  // the file before and after the save that fails
  {
    auto file = Make();
    ASSERT_TRUE(file->Open(true));
    for (int n = 0; n < kSaved; ++n)
      ASSERT_EQ(file->WriteObject(Media("P" + std::to_string(n) + ".JPG"), ThumbnailOf(n).data(),
                                  CRVC3File::kThumbnail, 200, 10, &oldTime, 0),
                CRVC3File::kOk);
    file->SaveIndex();
    // Photo 5 changed: its new thumbnail must not take the old one's bytes
    // while the saved index still names them.
    const std::string changed = ThumbnailOf(5, " changed");
    ASSERT_EQ(file->WriteObject(Media("P5.JPG"), changed.data(), CRVC3File::kThumbnail, 200, 10, &newTime, 0),
              CRVC3File::kOk);
    for (int n = kSaved; n < kSaved + 20; ++n)
      ASSERT_EQ(Write(*file, "P" + std::to_string(n) + ".JPG", CRVC3File::kThumbnail, ThumbnailOf(n)),
                CRVC3File::kOk);
    before = TempDir::read(cachePath);
    file->SaveIndex();
    after = TempDir::read(cachePath);
    file->Reset(false, true);
  }
  ASSERT_EQ(before.size(), after.size());
  struct Case {
    const char* what;
    size_t written;  // bytes of the new header and index that reached the file
  };
  const Case cases[] = {
      {"only the mark was written", 0},
      {"the new header, then the disk was full", 28},
      {"cut inside the first record", 28 + 40},
      {"cut after some records", 28 + 20 * 120 + 7},
      {"cut at a page", 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = after.substr(0, c.written) + before.substr(c.written);
    bytes[0] = 1;
    dir.write("Cache.rvc3", bytes);
    auto file = Make();
    EXPECT_TRUE(file->Open(false));
    EXPECT_TRUE(std::filesystem::exists(cachePath));
    int kept = 0;
    for (int n = 0; n < kSaved + 20; ++n) {
      const std::string name = "P" + std::to_string(n) + ".JPG";
      const std::string got = Read(*file, name, CRVC3File::kThumbnail);
      if (got == "<none>") continue;
      FILETIME time{};
      ASSERT_EQ(file->GetObjectTime(Media(name), CRVC3File::kThumbnail, time), CRVC3File::kOk);
      // Never a wrong thumbnail: the bytes and the stamp belong together.
      if (n == 5 && time.dwLowDateTime == newTime.dwLowDateTime)
        EXPECT_EQ(got, ThumbnailOf(5, " changed")) << name;
      else
        EXPECT_EQ(got, ThumbnailOf(n)) << name;
      kept += n < kSaved;
    }
    // At most the one record the cut went through is lost.
    EXPECT_GE(kept, kSaved - 1);
    // The next save leaves a clean file that reads the same.
    file->SaveIndex();
    EXPECT_EQ(TempDir::read(cachePath)[0], 0);
    file.reset();
    std::filesystem::remove(cachePath);
  }
}

// A cache of 300 saved thumbnails on a full 3 MB disk, with none, 40 KB or
// 300 KB left, is asked for 600 more, after 50 of its photos changed (their
// thumbnails made anew at the same size, as the explorer does, so that
// they could be written over the old bytes): each write and the index save
// either complete or are refused, and with the space freed again the cache
// reads all 300 old thumbnails (a changed photo's old or new one), every
// new one it kept as itself, and has no temporary beside it.
TEST_F(CRVC3FileTest, SixHundredThumbnailsOnAFullDiskKeepTheSavedOnes) {
  constexpr int kOld = 300, kNew = 600, kChanged = 50;
  constexpr size_t kBytes = 4000;
  const auto thumbnail = [&](int n) {
    std::string text = "thumbnail " + std::to_string(n) + " ";
    return text + std::string(kBytes - text.size(), static_cast<char>('a' + n % 26));
  };
  const auto remade = [&](int n) {
    std::string text = "remade " + std::to_string(n) + " ";
    return text + std::string(kBytes - text.size(), static_cast<char>('A' + n % 26));
  };
  const auto name = [](int n) { return "P" + std::to_string(n) + ".JPG"; };
  for (const size_t leave : lumira::test::kFullDiskLeaves) {
    SCOPED_TRACE(leave);
    const std::string folder = dir.file("small" + std::to_string(leave));
    std::filesystem::create_directory(folder);
    cachePath = folder + "/Cache.rvc3";
    const int code = lumira::test::ExitCodeOnSmallDisk(folder, 3 << 20, [&] {
      {
        auto file = Make();
        if (!file->Open(true)) return 1;
        for (int n = 0; n < kOld; ++n)
          if (Write(*file, name(n), CRVC3File::kThumbnail, thumbnail(n)) != CRVC3File::kOk) return 2;
        if (!file->SaveIndex()) return 3;
        // The disk fills while the program has the cache open.
        if (!lumira::test::FillDiskLeaving(folder, leave)) return lumira::test::kCannotArrange;
        for (int n = 0; n < kChanged; ++n) Write(*file, name(n), CRVC3File::kThumbnail, remade(n));
        for (int n = kOld; n < kOld + kNew; ++n) Write(*file, name(n), CRVC3File::kThumbnail, thumbnail(n));
        file->SaveIndex();
      }
      std::filesystem::remove(folder + "/filler");
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "Cache.rvc3") return 5;
      auto file = Make();
      if (!file->Open(false)) return 6;
      for (int n = 0; n < kOld; ++n) {
        const std::string got = Read(*file, name(n), CRVC3File::kThumbnail);
        if (got != thumbnail(n) && (n >= kChanged || got != remade(n))) return 7;
      }
      int keptNew = 0;
      for (int n = kOld; n < kOld + kNew; ++n) {
        const std::string got = Read(*file, name(n), CRVC3File::kThumbnail);
        if (got != "<none>" && got != thumbnail(n)) return 8;
        keptNew += got != "<none>";
      }
      return keptNew < kNew ? 0 : 9;
    });
    if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(code, 0) << "1-3: no cache to begin with, 5: a temporary stayed, 6-7: saved thumbnails were lost, "
                          "8: a wrong thumbnail, 9: the disk was never full (another code: the sanitizer's report above)";
  }
}

// Not a test of its own: scripts/kill-loops runs it after each kill of the
// program making thumbnails. It opens the cache file as the program does
// (LUMIRA_CACHE_FILE: a drive's file, or with LUMIRA_CACHE_FOLDER set a
// folder's), writes each thumbnail's picture into LUMIRA_CACHE_OUT as
// <photo name>.jpg and prints how many it kept, so that the script can
// hold each picture against its own photo.
TEST(CRVC3FileChild, ExtractsTheNamedCache) {
  const char* cache = std::getenv("LUMIRA_CACHE_FILE");
  const char* out = std::getenv("LUMIRA_CACHE_OUT");
  if (!cache || !out) GTEST_SKIP() << "run by scripts/kill-loops";
  const bool global = !std::getenv("LUMIRA_CACHE_FOLDER");
  const std::string folder = std::filesystem::path(cache).parent_path().string();
  CRVC3File file;
  file.SetUp(RvPath(cache), 3, 0, global, 5, 0);
  ASSERT_TRUE(file.Open(false)) << "the cache file does not open";
  ASSERT_EQ(file.BeginEnumeration(CRVC3File::kThumbnail), CRVC3File::kOk);
  int kept = 0;
  for (RvPath key; file.NextEntry(key) == CRVC3File::kOk;) {
    const std::string name = key.GetFileName().GetString();
    // A drive's file keys its photos by their path on the drive.
    const RvPath photo(global ? (std::string("C:") + key.GetFullPathString().GetString()).c_str()
                              : (folder + "/" + name).c_str());
    uint64_t length = 0;
    if (file.GetObjectLength(photo, CRVC3File::kThumbnail, length) != CRVC3File::kOk) continue;
    std::string bytes(length, '\0');
    ASSERT_EQ(file.ReadObject(photo, bytes.data(), CRVC3File::kThumbnail, length, 0), CRVC3File::kOk) << name;
    // The picture follows a header that gives its own size.
    ASSERT_GE(bytes.size(), 4u) << name;
    const size_t header = static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8);
    ASSERT_LE(header, bytes.size()) << name;
    std::ofstream(std::string(out) + "/" + name + ".jpg", std::ios::binary) << bytes.substr(header);
    ++kept;
  }
  std::printf("thumbnails %d\n", kept);
}

// Not a test of its own: scripts/kill-loops runs it once the program that
// follows a kill has ended. It cleans the cache folder LUMIRA_CACHE_DIR as
// the program's clean of its global cache folder does.
TEST(CRVC3FileChild, CleansTheNamedCacheFolder) {
  const char* folder = std::getenv("LUMIRA_CACHE_DIR");
  if (!folder) GTEST_SKIP() << "run by scripts/kill-loops";
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  ASSERT_TRUE(manager->SetGlobalCacheDir(RvPath(platform::ToDrivePath(std::string(folder) + "/").c_str())));
  ASSERT_TRUE(manager->SetAutoCleanEnabled(true));
  manager->CleanGlobalFolder();
}
