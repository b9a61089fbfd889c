/*
 * Checks ReadSmallFile by its return value, the bytes it keeps and whether it reached the end of
 * the file, for a string and for a byte vector.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/SmallFile.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SmallFileTest, ReadsOrRefusesWithoutThrowing) {
  lumira::test::TempDir dir;
  const std::string big(200 * 1024, 'x');
  dir.write("big", big);
  dir.write("empty", "");
  struct Case {
    const char* what;
    std::string path;
    size_t limit;
    bool ok;
    size_t size;
    bool whole;
  };
  const Case cases[] = {
      {"a file below the limit", dir.write("small", "hello"), 100, true, 5, true},
      {"a file of exactly the limit", dir.file("small"), 5, true, 5, true},
      {"a file over the limit gives its start", dir.file("big"), 100000, true, 100000, false},
      {"a file over several chunks", dir.file("big"), 1 << 20, true, big.size(), true},
      {"an empty file", dir.file("empty"), 10, true, 0, true},
      // A stream iterator over a directory throws on its first read.
      {"a directory", dir.path().string(), 10, false, 0, false},
      {"a missing file", dir.file("none"), 10, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "left over";
    // Both outputs start out wrong: text holds nine bytes, a size no row expects, and whole is the
    // opposite of the answer. A call that leaves either one untouched fails, also where the read
    // is refused.
    bool whole = !c.whole;
    EXPECT_EQ(platform::ReadSmallFile(c.path, text, c.limit, &whole), c.ok);
    EXPECT_EQ(text.size(), c.size);
    EXPECT_EQ(whole, c.whole);
  }
}

TEST(SmallFileTest, KernelFilesWithoutASizeAreReadToTheirEnd) {
  std::vector<unsigned char> bytes;
  bool whole = false;
  // Files in /proc report a size of 0, so the reader cannot rely on it. The parenthesis closes the
  // program name in stat.
  ASSERT_TRUE(platform::ReadSmallFile("/proc/self/stat", bytes, 1 << 20, &whole));
  EXPECT_TRUE(whole);
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(')'), std::string::npos);
}

}  // namespace
