// The buffered cache file serves reads of its last filled range from memory,
// drops that range on any overlapping write, reaches offsets beyond 2 GiB,
// and opens exclusively, read-only or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/CFile.h"
#include "platform/files/FileApi.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3FileCache.h"

namespace {

using lumira::test::TempDir;

// Changes bytes behind the cache's back, as another program would.
void Poke(const std::string& path, uint64_t offset, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Numbers(size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>('a' + i % 26));
  return out;
}

std::string ReadString(CRVC3File::CCache& cache, uint64_t length, uint64_t offset) {
  std::string out(length, '?');
  EXPECT_EQ(cache.Read(out.data(), length, offset), length);
  return out;
}

class CRVC3FileCacheTest : public testing::Test {
 protected:
  void OpenFile(const std::string& content, int mode = 0) {
    path = dir.write("Cache.rvc3", content);
    cache.SetPath(RvOSAL::RvPath(path.c_str()), 5, mode);
    cache.Open(true, false);
    ASSERT_TRUE(cache.IsUsable());
    ASSERT_TRUE(cache.IsOpen());
  }

  TempDir dir;
  std::string path;
  CRVC3File::CCache cache;
};

TEST_F(CRVC3FileCacheTest, ReadsInsideTheFilledRangeComeFromMemory) {
  const std::string content = Numbers(1000);
  OpenFile(content);
  EXPECT_GE(cache.GetBufferCapacity(), 1000u);
  EXPECT_EQ(ReadString(cache, 10, 100), content.substr(100, 10));
  Poke(path, 200, "XXXX");
  EXPECT_EQ(ReadString(cache, 4, 200), content.substr(200, 4));
  // A read larger than the buffer goes to the file and leaves the buffer.
  std::string whole(2000, '?');
  EXPECT_EQ(cache.Read(whole.data(), 2000, 0), 1000u);
  EXPECT_EQ(whole.substr(200, 4), "XXXX");
  EXPECT_EQ(ReadString(cache, 4, 200), content.substr(200, 4));
  // Before the filled range: a refill, which sees the change.
  EXPECT_EQ(ReadString(cache, 4, 50), content.substr(50, 4));
  EXPECT_EQ(ReadString(cache, 4, 200), "XXXX");
  // Bytes past the end of the file come back as zero.
  EXPECT_EQ(ReadString(cache, 8, 996), content.substr(996, 4) + std::string(4, '\0'));
}

TEST_F(CRVC3FileCacheTest, OverlappingWritesDropTheBuffer) {
  struct Case {
    const char* what;
    uint64_t offset;
    std::string bytes;
  };
  // The buffer holds [100, 1000) after the first read.
  const Case cases[] = {
      {"inside", 300, "INSIDE"},
      {"across its start", 97, "START!"},
      {"across its end", 996, "END-END-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string content = Numbers(1000);
    OpenFile(content);
    ReadString(cache, 10, 100);
    // Another change behind its back shows once the buffer is gone.
    Poke(path, 500, "behind");
    ASSERT_TRUE(cache.Write(c.bytes.data(), c.bytes.size(), c.offset));
    EXPECT_EQ(ReadString(cache, c.bytes.size(), c.offset), c.bytes);
    EXPECT_EQ(ReadString(cache, 6, 500), "behind");
    bool wasEmpty = false;
    cache.Close(wasEmpty);
    EXPECT_FALSE(wasEmpty);
  }
}

TEST_F(CRVC3FileCacheTest, AnEmptyFileHasNoBufferAndOffsetsPass2GiB) {
  OpenFile("");
  EXPECT_TRUE(cache.WasEmpty());
  EXPECT_EQ(cache.GetBufferCapacity(), 0u);
  ASSERT_TRUE(cache.Write("hello", 5, 0));
  EXPECT_EQ(ReadString(cache, 5, 0), "hello");
  Poke(path, 0, "J");
  EXPECT_EQ(ReadString(cache, 5, 0), "Jello");
  const uint64_t far = (1ULL << 31) + 8;
  ASSERT_TRUE(cache.Write("far!", 4, far));
  EXPECT_EQ(cache.GetLength(), far + 4);
  EXPECT_EQ(ReadString(cache, 4, far), "far!");
  bool wasEmpty = false;
  cache.Close(wasEmpty);
  EXPECT_FALSE(wasEmpty);
  EXPECT_FALSE(cache.Write("x", 1, 0));
  char byte = 0;
  EXPECT_EQ(cache.Read(&byte, 1, 0), 0u);
  EXPECT_EQ(cache.GetLength(), 0u);
}

TEST_F(CRVC3FileCacheTest, OpeningFollowsWhatTheFileAllows) {
  // Missing, without create: nothing is made.
  const std::string missing = dir.file("Missing.rvc3");
  cache.SetPath(RvOSAL::RvPath(missing.c_str()), 5, 1);
  cache.Open(true, false);
  EXPECT_FALSE(cache.IsUsable());
  EXPECT_FALSE(std::filesystem::exists(missing));
  cache.Open(false, true);
  EXPECT_TRUE(cache.IsUsable());
  EXPECT_FALSE(cache.IsReadOnly());
  EXPECT_TRUE(std::filesystem::exists(missing));
  bool wasEmpty = false;
  cache.Close(wasEmpty);
  EXPECT_TRUE(wasEmpty);

  // Held by another party without sharing: not usable.
  const std::string held = dir.write("Held.rvc3", "data");
  {
    CFile other;
    ASSERT_TRUE(other.Open(held.c_str(), CFile::modeRead | CFile::shareExclusive));
    cache.SetPath(RvOSAL::RvPath(held.c_str()), 5, 1);
    cache.Open(true, false);
    EXPECT_FALSE(cache.IsUsable());
  }
  // A read-only file opens read-only.
  ASSERT_TRUE(SetFileAttributes(held.c_str(), FILE_ATTRIBUTE_READONLY));
  cache.Open(true, false);
  EXPECT_TRUE(cache.IsUsable());
  EXPECT_TRUE(cache.IsReadOnly());
  EXPECT_EQ(ReadString(cache, 4, 0), "data");
  cache.Close(wasEmpty);
  SetFileAttributes(held.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
