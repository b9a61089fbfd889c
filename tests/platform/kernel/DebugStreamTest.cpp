/*
 * Checks when text written to the debug stream reaches standard error: not at all without
 * LUMIRA_DEBUG, otherwise line by line, with an unfinished rest following when the stream is
 * destroyed. Standard error is captured around single writes to see the moment of output, and four
 * threads share one stream to show that lines are not mixed.
 */
#include "platform/kernel/DebugStream.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScopedEnv.h"

namespace {

using lumira::test::ScopedEnv;

TEST(DebugStream, StaysOffTheTerminalUnlessAskedFor) {
  // The variable may be set in the environment the tests are started from.
  unsetenv("LUMIRA_DEBUG");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CDebugStream() << "width: " << 4000 << " height: " << 3000 << std::endl;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(DebugStream, HandsOverWholeLinesAndTheUnfinishedRestAtTheEnd) {
  const ScopedEnv debug("LUMIRA_DEBUG", "1");
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    // What has shown after each write, then after the stream went.
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"one line in pieces shows once it ends", {"xOff: ", "3", " factor: 0.5\n"}, {"", "", "xOff: 3 factor: 0.5\n", ""}},
      {"two lines in one write", {"a\nb\n"}, {"a\nb\n", ""}},
      {"a line and the start of the next", {"a\nb"}, {"a\n", "b"}},
      {"an unfinished line shows when the stream goes", {"VXTR"}, {"", "VXTR"}},
      {"nothing written shows nothing", {}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> shown;
    {
      CDebugStream stream;
      for (const std::string& text : c.writes) {
        testing::internal::CaptureStderr();
        stream << text;
        shown.push_back(testing::internal::GetCapturedStderr());
      }
      // This capture starts inside the block, so it is running when the closing brace destroys the
      // stream and catches what the destructor writes. It adds one entry to shown after those of
      // the writes.
      testing::internal::CaptureStderr();
    }
    shown.push_back(testing::internal::GetCapturedStderr());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(DebugStream, LinesOfSeveralThreadsStayWhole) {
  const ScopedEnv debug("LUMIRA_DEBUG", "1");
  testing::internal::CaptureStderr();
  {
    CDebugStream shared;
    std::vector<std::thread> writers;
    for (char name : std::string("abcd")) {
      writers.emplace_back([&shared, name] {
        // One call hands over a whole line, 30 equal letters and a line feed.
        for (int i = 0; i < 200; ++i) shared.write(std::string(30, name).append("\n").c_str(), 31);
      });
    }
    for (std::thread& writer : writers) writer.join();
  }
  const std::string text = testing::internal::GetCapturedStderr();
  // 4 threads x 200 lines x 31 bytes = 24,800: nothing may be lost or added. With the total right,
  // each step of 31 must land on the start of a line made of a single letter.
  ASSERT_EQ(text.size(), 4u * 200u * 31u);
  for (std::size_t at = 0; at < text.size(); at += 31) {
    const std::string line = text.substr(at, 31);
    ASSERT_EQ(line, std::string(30, line[0]).append("\n")) << "line at " << at;
  }
}

}  // namespace
