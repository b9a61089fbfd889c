/*
 * Rewrites the tags of a media file through RewriteContainerTags and looks at the result from
 * outside, with ffprobe. One test makes a real WMA file with ffmpeg and is skipped where that is
 * not installed; the other gives the function plain text and needs no tool.
 */
#include "platform/media/ContainerTags.h"

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;

// Prints one line per tag, such as "TAG:title=New", without the section markers around them.
std::string Tags(const std::string& file) {
  return RunProgram({"ffprobe", "-v", "error", "-show_entries", "format_tags=title,artist", "-of",
                     "default=noprint_wrappers=1", file});
}

TEST(ContainerTags, AWindowsMediaFileGetsItsNewTagsAndKeepsItsAudio) {
  if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  lumira::test::TempDir dir;
  const std::string file = dir.file("song.wma");
  // Starts at a failing value, so the check below passes only if the run stored a 0.
  int exitCode = -1;
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "wmav2",
              "-metadata", "title=Old", file},
             &exitCode);
  ASSERT_EQ(exitCode, 0);
  // Taken before the rewrite, which changes the file in place. The two durations are compared as
  // printed text.
  const std::string before = RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                         "default=noprint_wrappers=1:nokey=1", file});
  ASSERT_TRUE(platform::RewriteContainerTags(platform::ToDrivePath(file), {{"title", "New"}, {"artist", "Ann"}}));
  const std::string tags = Tags(file);
  EXPECT_NE(tags.find("TAG:title=New\n"), std::string::npos) << tags;
  EXPECT_NE(tags.find("TAG:artist=Ann\n"), std::string::npos) << tags;
  EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                        "default=noprint_wrappers=1:nokey=1", file}),
            before);
}

TEST(ContainerTags, AFileThatIsNoMediaIsLeftAsItWas) {
  lumira::test::TempDir dir;
  const std::string file = dir.write("broken.wma", "not a media file");
  EXPECT_FALSE(platform::RewriteContainerTags(platform::ToDrivePath(file), {{"title", "New"}}));
  // A refusal must leave the contents byte for byte, not a truncated or half-written file.
  EXPECT_EQ(lumira::test::TempDir::read(file), "not a media file");
}

}  // namespace
