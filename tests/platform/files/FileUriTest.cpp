/*
 * Checks the conversion between Linux paths and file URIs in both directions, and the splitting of
 * a URI list into its entries.
 */
#include <gtest/gtest.h>

#include "platform/files/FileUri.h"

namespace {

TEST(FileUri, PathsRoundTripThroughEscapes) {
  for (const char* path : {"/tmp/a.jpg", "/home/ann/My Pictures/Über 100%.png", "/a#b?c"}) {
    std::string back;
    ASSERT_TRUE(platform::FileUriToPath(platform::PathToFileUri(path), back)) << path;
    EXPECT_EQ(back, path);
  }
  // A round trip would also pass if both directions left the space alone, so the escaped text
  // itself is checked here.
  EXPECT_EQ(platform::PathToFileUri("/My Pictures/a.jpg"), "file:///My%20Pictures/a.jpg");
}

TEST(FileUri, OnlyLocalFileUrisGivePaths) {
  const struct {
    const char* uri;
    const char* path;  // null: refused
  } cases[] = {
      {"file:///tmp/x", "/tmp/x"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"FILE:///tmp/x", "/tmp/x"},
      {"file:/tmp/x", "/tmp/x"},
      {"file://server/tmp/x", nullptr},
      {"http://example.com/x", nullptr},
      {"file://", nullptr},
      {"file:///a%2", nullptr},
      {"file:///a%zz", nullptr},
      {"file:///a%00b", nullptr},
      {"file:relative", nullptr},
  };
  for (const auto& c : cases) {
    std::string path;
    // One comparison covers both outcomes: a null path in the table expects a refusal. Among the
    // refused are an escape cut short, one with digits that are not hexadecimal, and %00, which
    // would put a NUL inside the path.
    EXPECT_EQ(platform::FileUriToPath(c.uri, path), c.path != nullptr) << c.uri;
    if (c.path) {
      EXPECT_EQ(path, c.path) << c.uri;
    }
  }
}

TEST(FileUri, UriListsSkipCommentsAndEmptyLines) {
  EXPECT_EQ(platform::SplitUriList("# comment\r\nfile:///a\r\n\r\nfile:///b\nfile:///c"),
            (std::vector<std::string>{"file:///a", "file:///b", "file:///c"}));
}

TEST(FileUri, UriListsStopAtTheLimit) {
  // The limit counts URIs, not lines: the comment and the empty line use up none of the two, and
  // the third URI is dropped.
  EXPECT_EQ(platform::SplitUriList("# skipped\nfile:///a\n\nfile:///b\nfile:///c\n", 2),
            (std::vector<std::string>{"file:///a", "file:///b"}));
}

}  // namespace
