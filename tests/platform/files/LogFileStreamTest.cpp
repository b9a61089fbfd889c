/*
 * Opens a log stream on a temporary file, appending or starting afresh, and reads the file back
 * while the stream is still in scope, so text held in a buffer until close would fail the test.
 * Paths that cannot be opened must leave the stream failed.
 */
#include "platform/files/LogFileStream.h"

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(LogFileStream, AppendsOrStartsAfreshAndIsOnDiskAtOnce) {
  TempDir dir;
  struct Case {
    bool append;
    const char* expected;
  } cases[] = {{true, "old\nnew\n"}, {false, "new\n"}};
  for (const Case& c : cases) {
    // Each case starts from the old line again.
    const std::string file = dir.write("trace.log", "old\n");
    platform::LogFileStream log(platform::ToDrivePath(file), c.append);
    ASSERT_TRUE(log.IsOpen());
    log << "new\n";
    EXPECT_EQ(TempDir::read(file), c.expected) << "written through while the stream is open";
  }
}

TEST(LogFileStream, APathThatNamesNoFileLeavesTheStreamFailed) {
  TempDir dir;
  const char* paths[] = {"", "Q:\\not\\mapped\\trace.log"};
  for (const char* path : paths) {
    platform::LogFileStream log(path, true);
    EXPECT_FALSE(log.IsOpen()) << path;
    log << "dropped";
    EXPECT_TRUE(log.fail()) << path;
  }
}

}  // namespace
