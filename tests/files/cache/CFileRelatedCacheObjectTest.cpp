/*
 * Checks the per-folder cache file that keeps keyed objects for each file name, down to its single
 * bytes. The helpers build the expected file independently of the cache class: a 16-byte header,
 * then entries and objects chained by offsets. Tests select a file first, since reads and writes
 * go to the selected entry, and then compare the bytes, the objects read back or the output of a
 * separate Python reader. Other tests feed in damaged or forged files, which must neither hang the
 * cache nor make it grow.
 */
#include "files/cache/CFileRelatedCacheObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kCacheName = "RVFileRelatedCache.RVC2";

// Low byte first. The cast to unsigned makes -1 come out as four 0xFF bytes.
void PutLong(Bytes& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// The first entry is an absolute offset, 16 when it follows the header directly, and -1 when there
// is none. The offsets in entries count from the entry's own end instead.
Bytes Header(int32_t waste, int32_t firstEntry) {
  Bytes out;
  PutLong(out, 16);
  PutLong(out, 1);
  PutLong(out, waste);
  PutLong(out, firstEntry);
  return out;
}

// An entry takes 4 + 4 + 260 = 268 bytes. Offset 0 therefore means "right behind this entry" and
// -1 ends the chain. The name is padded with zeros and must not be longer than its field, as the
// copy does not check.
void AppendEntry(Bytes& out, int32_t next, int32_t firstObject, const std::string& name) {
  PutLong(out, next);
  PutLong(out, firstObject);
  Bytes field(260, 0);
  std::copy(name.begin(), name.end(), field.begin());
  out.insert(out.end(), field.begin(), field.end());
}

// Twelve bytes of header come before the data, with the size in the third word, at offset 8.
void AppendObject(Bytes& out, int32_t next, int32_t key, const Bytes& data) {
  PutLong(out, next);
  PutLong(out, key);
  PutLong(out, static_cast<int32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

// Neighbouring bytes differ by 7, so data copied from a slightly wrong offset do not compare
// equal. Seed 3 gives 3, 10, 17 and so on.
Bytes Pattern(size_t size, uint8_t seed) {
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(seed + i * 7);
  return out;
}

// A file that cannot be opened gives an empty vector, which no expected cache file equals.
Bytes ReadBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& linuxPath, const Bytes& bytes) {
  std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// What the independent reader in read_rvc2.py sees in a cache file.
std::string ReadWithPython(const std::string& cacheFile) {
  int status = -1;
  const std::string out =
      lumira::test::RunProgram({"python3", std::string(FILES_CACHE_TEST_DIR) + "/read_rvc2.py", cacheFile}, &status);
  EXPECT_EQ(status, 0);
  return out;
}

// Each test gets its own folder and cache object. The cache is declared after the folder and so
// destroyed first, before the folder goes.
class CacheFileTest : public ::testing::Test {
 protected:
  // Windows form of a file in the test folder.
  std::string WinPath(const std::string& name) const { return platform::ToDrivePath(dir.file(name)); }
  std::string CacheFile() const { return dir.file(kCacheName); }

  lumira::test::TempDir dir;
  CFileRelatedCacheObject cache{&CFileRelatedCacheObject_SimpleFileAccess::Instance()};
};

TEST_F(CacheFileTest, SelectingInAFolderWithoutCacheMakesAnEmptyOne) {
  // The picture itself need not exist. Selecting creates the cache file with a bare header; an
  // entry is made only by the first write.
  ASSERT_TRUE(cache.SelectFile(WinPath("photo.jpg").c_str()));
  EXPECT_TRUE(cache.IsOpen());
  EXPECT_TRUE(cache.IsEntryMissing());
  EXPECT_EQ(ReadBytes(CacheFile()), Header(0, -1));
  EXPECT_EQ(cache.GetObjectSize(5), 0u);
  Bytes buffer(10);
  EXPECT_FALSE(cache.ReadObject(5, buffer.data(), 10, 0));

  // Only the user may write the cache: nobody can plant data in it.
  const fs::perms perms = fs::status(CacheFile()).permissions();
  EXPECT_EQ(perms & fs::perms::others_write, fs::perms::none);
  EXPECT_EQ(perms & fs::perms::group_write, fs::perms::none);
}

TEST_F(CacheFileTest, GrowingAndShrinkingAnObjectMatchesTheFileLayout) {
  const Bytes data = Pattern(100, 3);
  ASSERT_TRUE(cache.SelectFile(WinPath("Photo.JPG").c_str()));
  ASSERT_TRUE(cache.WriteObject(5, data.data(), 100, 0, 100));

  // The entry covers 16 to 284 and the object 284 to 396, which is 12 bytes of header and 100 of
  // data. The name is stored in lower case.
  Bytes expected = Header(0, 16);
  AppendEntry(expected, -1, 0, "photo.jpg");
  AppendObject(expected, -1, 5, data);
  ASSERT_EQ(expected.size(), 396u);
  EXPECT_EQ(ReadBytes(CacheFile()), expected) << "entry at 16, its object right behind it";

  // Growing moves the object to the end; the old data come along and the
  // old place is counted as waste (its length plus one word).
  ASSERT_TRUE(cache.WriteObject(5, nullptr, 0, 0, 200));
  Bytes grown = Header(104, 16);
  // The entry ends at 284 and the moved object starts at 396, hence 112. The waste of 104 is the
  // old 100 bytes plus 4.
  AppendEntry(grown, -1, 112, "photo.jpg");
  AppendObject(grown, -1, 5, data);
  Bytes moved = data;
  // The added 100 bytes must read as zeros, not as leftovers.
  moved.resize(200, 0);
  AppendObject(grown, -1, 5, moved);
  ASSERT_EQ(grown.size(), 608u);
  EXPECT_EQ(ReadBytes(CacheFile()), grown);
  Bytes back(100);
  ASSERT_TRUE(cache.ReadObject(5, back.data(), 100, 0));
  EXPECT_EQ(back, data);

  // Shrinking stays in place and adds no waste.
  ASSERT_TRUE(cache.WriteObject(5, nullptr, 0, 0, 50));
  Bytes shrunk = grown;
  // The low byte of the moved object's size field changes from 200 to 50, and nothing else. The
  // file keeps its 608 bytes.
  shrunk[396 + 8] = 50;
  EXPECT_EQ(ReadBytes(CacheFile()), shrunk);
  EXPECT_EQ(cache.GetObjectSize(5), 50u);

  const Bytes first50(data.begin(), data.begin() + 50);
  EXPECT_EQ(ReadWithPython(CacheFile()),
            "header 16 1 104 16\nentry photo.jpg\nphoto.jpg 5 50 " + Hex(first50) + "\n");
}

TEST_F(CacheFileTest, PythonReaderSeesTheSameObjects) {
  struct Write {
    const char* file;
    int32_t key;
    size_t size;
  };
  // The last write enlarges a.jpg's first object after others were stored behind it. Its data
  // move, yet it must stay ahead of object 2 in the chain, because the comparison below expects
  // key 1 first.
  const Write writes[] = {{"a.jpg", 1, 10}, {"b.jpg", 1, 20}, {"a.jpg", 2, 30}, {"c.jpg", 7, 0}, {"a.jpg", 1, 40}};
  std::string expected;
  for (const Write& w : writes) {
    ASSERT_TRUE(cache.SelectFile(WinPath(w.file).c_str()));
    const Bytes data = Pattern(w.size, static_cast<uint8_t>(w.key + w.size));
    ASSERT_TRUE(cache.WriteObject(w.key, data.data(), static_cast<DWORD>(data.size()), 0, static_cast<DWORD>(data.size())));
  }
  // Read everything back through the cache object, in the order of the chain.
  const char* order[] = {"a.jpg", "b.jpg", "c.jpg"};
  std::string fromCache;
  for (const char* name : order) {
    fromCache += std::string("entry ") + name + "\n";
    ASSERT_TRUE(cache.SelectFile(WinPath(name).c_str()));
    for (int32_t key : {1, 2, 7}) {
      const DWORD size = cache.GetObjectSize(key);
      Bytes data(size);
      // The size is 0 for a missing object as well as for an empty one, so the result of the read
      // decides whether a line is written.
      if (!cache.ReadObject(key, data.data(), size, 0)) continue;
      fromCache += std::string(name) + " " + std::to_string(key) + " " + std::to_string(size) + " " + Hex(data) + "\n";
    }
  }
  const std::string python = ReadWithPython(CacheFile());
  ASSERT_EQ(python.rfind("header 16 1 ", 0), 0u) << python;
  // The header line is cut off, since its waste depends on how the objects moved.
  EXPECT_EQ(python.substr(python.find('\n') + 1), fromCache);
}

TEST_F(CacheFileTest, DamagedChainsCountAsEmptyAndAreRebuilt) {
  struct Case {
    const char* why;
    Bytes file;
  };
  std::vector<Case> cases;
  {
    Bytes f = Header(0, 16);
    // Offsets count from the entry's end: 284 - 268 = 16, its own start. A reader that just
    // follows the chain would never finish.
    AppendEntry(f, -268, -1, "a.jpg");
    cases.push_back({"entry pointing at itself", f});
  }
  {
    Bytes f = Header(0, 16);
    AppendEntry(f, 0, -1, "a.jpg");
    // The second entry ends at 552, and 552 - 536 = 16 leads back to the first.
    AppendEntry(f, -536, -1, "b.jpg");
    cases.push_back({"two entries pointing at each other", f});
  }
  {
    cases.push_back({"first entry far past the end", Header(0, 1000000)});
  }
  {
    cases.push_back({"first entry inside the header", Header(0, 4)});
  }
  {
    Bytes f = Header(0, 16);
    AppendEntry(f, -1, 0, "a.jpg");
    // The object starts at 284 and has no data, so 12 bytes back from its end is its own start.
    AppendObject(f, -12, 5, Pattern(0, 0));
    cases.push_back({"object pointing at itself", f});
  }
  {
    Bytes f = Header(0, 16);
    AppendEntry(f, -1, 0, "a.jpg");
    AppendObject(f, -1, 5, Pattern(4, 0));
    // Sets the size to 0x7FFFFFFF, the largest positive 32-bit value. Adding an offset to it in 32
    // bits would overflow, so a check done that way could miss it.
    f[284 + 8] = 0xFF;
    f[284 + 9] = 0xFF;
    f[284 + 10] = 0xFF;
    f[284 + 11] = 0x7F;
    cases.push_back({"object longer than the file", f});
  }
  {
    Bytes f = Header(0, 16);
    // 284 - 400 = -116, a position before the file begins.
    AppendEntry(f, -1, -400, "a.jpg");
    cases.push_back({"object before the start of the file", f});
  }
  {
    Bytes f = Header(0, 16);
    f.resize(10);
    cases.push_back({"shorter than the header", f});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteBytes(CacheFile(), c.file);
    // A new object for each case, so nothing remembered from the previous file can hide the
    // damage.
    CFileRelatedCacheObject fresh(&CFileRelatedCacheObject_SimpleFileAccess::Instance());
    ASSERT_TRUE(fresh.SelectFile(WinPath("a.jpg").c_str()));
    EXPECT_TRUE(fresh.IsEntryMissing());
    EXPECT_EQ(fresh.GetObjectSize(5), 0u);
    // Selecting alone already replaces the damaged file by an empty one; the write below then
    // shows that it can be used.
    EXPECT_EQ(ReadBytes(CacheFile()), Header(0, -1));
    const Bytes data = Pattern(8, 1);
    ASSERT_TRUE(fresh.WriteObject(5, data.data(), 8, 0, 8));
    EXPECT_EQ(fresh.GetObjectSize(5), 8u);
  }
}

TEST_F(CacheFileTest, NamesDifferingInCaseShareOneEntry) {
  const Bytes data = Pattern(16, 9);
  ASSERT_TRUE(cache.SelectFile(WinPath("IMG_0001.JPG").c_str()));
  ASSERT_TRUE(cache.WriteObject(3, data.data(), 16, 0, 16));
  ASSERT_TRUE(cache.SelectFile(WinPath("img_0001.jpg").c_str()));
  EXPECT_FALSE(cache.IsEntryMissing());
  Bytes back(16);
  ASSERT_TRUE(cache.ReadObject(3, back.data(), 16, 0));
  EXPECT_EQ(back, data);
}

TEST_F(CacheFileTest, PartialWritesAndReadsStayInsideTheObject) {
  ASSERT_TRUE(cache.SelectFile(WinPath("a.jpg").c_str()));
  const Bytes data = Pattern(8, 1);
  // Eight bytes at offset 6 would reach 14, but the total is 10, so only the first four are
  // stored. Bytes 0 to 5 were never written and read as zeros.
  ASSERT_TRUE(cache.WriteObject(1, data.data(), 8, 6, 10)) << "cut at the total size";
  EXPECT_EQ(cache.GetObjectSize(1), 10u);
  Bytes back(20, 0xEE);
  // The read succeeds although only 6 of the 20 bytes exist from offset 4 on. It does not tell how
  // many it delivered; a caller has to ask for the size.
  ASSERT_TRUE(cache.ReadObject(1, back.data(), 20, 4));
  const Bytes expected = {0, 0, data[0], data[1], data[2], data[3], 0xEE, 0xEE};
  EXPECT_EQ(Bytes(back.begin(), back.begin() + 8), expected) << "bytes past the object's end untouched";
  EXPECT_TRUE(cache.WriteObject(1, data.data(), 8, 50, 10)) << "an offset past the end writes nothing";
  EXPECT_EQ(cache.GetObjectSize(1), 10u);
}

TEST_F(CacheFileTest, RemovingEntriesRelinksTheChain) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    ASSERT_TRUE(cache.SelectFile(WinPath(name).c_str()));
    const Bytes data = Pattern(400, 2);
    ASSERT_TRUE(cache.WriteObject(1, data.data(), 400, 0, 400));
  }
  // Removes the last entry of the chain, so b.jpg has to become its end. A new entry hung on the
  // removed one would be lost.
  ASSERT_TRUE(cache.RemoveFile(WinPath("c.jpg").c_str()));
  ASSERT_TRUE(cache.SelectFile(WinPath("d.jpg").c_str()));
  const Bytes small = Pattern(4, 5);
  ASSERT_TRUE(cache.WriteObject(1, small.data(), 4, 0, 4));
  std::string python = ReadWithPython(CacheFile());
  python = python.substr(python.find('\n') + 1);
  std::string entries;
  // Skips the six characters of "entry " and takes the rest of the line. Object lines begin with
  // the file name and do not match.
  for (size_t at = python.find("entry "); at != std::string::npos; at = python.find("entry ", at + 1))
    entries += python.substr(at + 6, python.find('\n', at) - at - 6) + ",";
  EXPECT_EQ(entries, "a.jpg,b.jpg,d.jpg,") << "d is linked behind b, the new last entry";

  // Removing everything leaves so much waste that the file is compacted.
  for (const char* name : {"a.jpg", "b.jpg", "d.jpg"}) ASSERT_TRUE(cache.RemoveFile(WinPath(name).c_str()));
  EXPECT_EQ(ReadBytes(CacheFile()), Header(0, -1));
}

TEST_F(CacheFileTest, EnumeratesFilesAndStopsWhenAnEntryIsAdded) {
  for (const char* name : {"x.jpg", "y.jpg", "z.jpg"}) {
    ASSERT_TRUE(cache.SelectFile(WinPath(name).c_str()));
    ASSERT_TRUE(cache.WriteObject(1, "abc", 3, 0, 3));
  }
  CString name;
  std::vector<std::string> seen;
  ASSERT_TRUE(cache.SelectFirstFile(platform::ToDrivePath(dir.path().string()).c_str(), nullptr, name));
  // The first call already delivers a name, so it is kept before the loop asks for the next.
  seen.push_back(name.GetString());
  while (cache.SelectNextFile(&name)) seen.push_back(name.GetString());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"x.jpg", "y.jpg", "z.jpg"}));

  ASSERT_TRUE(cache.SelectFirstFile(platform::ToDrivePath(dir.path().string()).c_str(), nullptr, name));
  ASSERT_TRUE(cache.SelectFile(WinPath("new.jpg").c_str()));
  // The write, not the selection, adds the entry. Callers that store something new while
  // enumerating have to start over.
  ASSERT_TRUE(cache.WriteObject(1, "abc", 3, 0, 3));
  EXPECT_FALSE(cache.SelectNextFile(&name)) << "appending an entry ends the enumeration";
}

TEST_F(CacheFileTest, CleaningDropsEntriesOfMissingFiles) {
  dir.write("kept.jpg", "x");
  for (const char* name : {"kept.jpg", "gone.jpg"}) {
    ASSERT_TRUE(cache.SelectFile(WinPath(name).c_str()));
    ASSERT_TRUE(cache.WriteObject(1, "abcd", 4, 0, 4));
  }
  cache.CleanFolder(platform::ToDrivePath(dir.path().string()).c_str());
  // gone.jpg was never written to disk and loses its entry. Waste 0 shows that the file was
  // compacted as well, not just relinked.
  EXPECT_EQ(ReadWithPython(CacheFile()), "header 16 1 0 16\nentry kept.jpg\nkept.jpg 1 4 61626364\n");
}

// Many entries of a hostile file may lead to one large object, or to objects
// forged inside its data; compaction must not copy it once per entry.
TEST_F(CacheFileTest, CompactionNeverCollectsMoreThanTheFileHolds) {
  constexpr int kEntries = 40;
  constexpr int32_t kEntrySize = 268;
  constexpr int32_t kObjectSize = 64 * 1024;
  // 16 + 40 * 268 = 10736, the first byte behind all entries.
  const int32_t objectOffset = 16 + kEntries * kEntrySize;
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "objects forged inside one another" : "every entry leads to the same object");
    Bytes f = Header(0, 16);
    for (int i = 0; i < kEntries; ++i) {
      const std::string name = "e" + std::to_string(i) + ".jpg";
      if (i + 1 < kEntries) dir.write(name, "x");  // the last one is gone: cleaning compacts
      const int32_t entryOffset = 16 + i * kEntrySize;
      const int32_t object = objectOffset + (nested ? 12 * i : 0);
      // The object's offset counts from the entry's end; for the first entry it is 10736 - 284 =
      // 10452.
      AppendEntry(f, i + 1 < kEntries ? 0 : -1, object - (entryOffset + kEntrySize), name);
    }
    Bytes data(kObjectSize, 0);
    if (nested) {
      // Object i starts 12 bytes after object i - 1, inside its data.
      for (int i = 1; i < kEntries; ++i) {
        Bytes header;
        PutLong(header, -1);
        PutLong(header, 5);
        // Each forged object is 12 bytes shorter than the one around it, so all end at the same
        // byte and none reaches past the file. Taken one by one, they look valid.
        PutLong(header, kObjectSize - 12 * i);
        std::copy(header.begin(), header.end(), data.begin() + 12 * (i - 1));
      }
    }
    AppendObject(f, -1, 5, data);
    WriteBytes(CacheFile(), f);
    CFileRelatedCacheObject hostile(&CFileRelatedCacheObject_SimpleFileAccess::Instance());
    ASSERT_TRUE(hostile.SelectFile(WinPath("e0.jpg").c_str()));
    hostile.CleanFolder(platform::ToDrivePath(dir.path().string()).c_str());
    // The file has 76284 bytes. Copying 64 KB for each of the 39 remaining entries would make
    // about 2.5 MB of it.
    EXPECT_LE(fs::file_size(CacheFile()), f.size());
    ASSERT_TRUE(hostile.SelectFile(WinPath("e1.jpg").c_str()));
    const Bytes small = Pattern(8, 3);
    ASSERT_TRUE(hostile.WriteObject(6, small.data(), 8, 0, 8)) << "the cache stays usable";
    EXPECT_EQ(hostile.GetObjectSize(6), 8u);
  }
}

TEST_F(CacheFileTest, ReadOnlyCacheIsReadButNotWritten) {
  {
    // The block ends the writer's life before the permissions change, so the cache under test has
    // to open the file anew.
    CFileRelatedCacheObject writer(&CFileRelatedCacheObject_SimpleFileAccess::Instance());
    ASSERT_TRUE(writer.SelectFile(WinPath("a.jpg").c_str()));
    ASSERT_TRUE(writer.WriteObject(1, "abcd", 4, 0, 4));
  }
  fs::permissions(CacheFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Opening for append tests the permission without cutting the file. An account that ignores
  // permission bits, such as root, could write anyway and would prove nothing.
  if (std::ofstream(CacheFile(), std::ios::app)) GTEST_SKIP() << "permission bits do not bind this user";
  ASSERT_TRUE(cache.SelectFile(WinPath("a.jpg").c_str()));
  EXPECT_TRUE(cache.IsReadOnly());
  char back[4] = {};
  EXPECT_TRUE(cache.ReadObject(1, back, 4, 0));
  EXPECT_EQ(std::string(back, 4), "abcd");
  EXPECT_FALSE(cache.WriteObject(1, "wxyz", 4, 0, 4));
  EXPECT_FALSE(cache.WriteObject(2, "wxyz", 4, 0, 4));
  // Fails only if the removal reports success and the object is really gone; either result of
  // RemoveFile alone is accepted.
  EXPECT_FALSE(cache.RemoveFile(WinPath("a.jpg").c_str()) && cache.GetObjectSize(1) == 0);
}

TEST_F(CacheFileTest, FolderPathTooLongGivesNoCacheFile) {
  // The folder has 244 characters. With "a.jpg" that makes 249 and fits into MAX_PATH (260), but
  // the cache file's 23-character name brings it to 267.
  const std::string folder = "C:\\" + std::string(240, 'f') + "\\";
  CString cacheFile, name;
  cache.GetCacheFileName((folder + "a.jpg").c_str(), nullptr, cacheFile, name, nullptr);
  EXPECT_TRUE(cacheFile.IsEmpty());
  EXPECT_FALSE(cache.SelectFile((folder + "a.jpg").c_str()));
  // The same strings are used again, so a normal path must also replace the empty result of the
  // call before.
  cache.GetCacheFileName("C:\\Photos\\Trip\\IMG.JPG", nullptr, cacheFile, name, nullptr);
  EXPECT_STREQ(cacheFile, "C:\\Photos\\Trip\\RVFileRelatedCache.RVC2");
  EXPECT_STREQ(name, "img.jpg");
}

}  // namespace
