// The library's diagnostic lines, written for a program without a console:
// they reach the debug output, seen only under LUMIRA_DEBUG, and never the
// terminal of the program that loads the library.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libs/lentix/COut.h"
#include "libs/lentix/CPreGeometry.h"
#include "tests/libs/lentix/TestImages.h"
#include "tests/support/ScopedEnv.h"

using lentix_test::MakeImage;
using lumira::test::ScopedEnv;

namespace {

struct Output {
  std::string out;
  std::string err;
};

Output OutputOf(const std::function<void()>& step) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  step();
  Output output;
  output.err = testing::internal::GetCapturedStderr();
  output.out = testing::internal::GetCapturedStdout();
  return output;
}

TEST(DebugLinesTest, ReachOnlyTheDebugOutput) {
  const IppImage grey = MakeImage(400, 300, 1, kFormatGrey, kOrientBottomLeft, [](int, int, int) { return 90; });
  struct Case {
    const char* what;
    std::function<void()> step;
    const char* line;  // a line the debug output must show
  };
  const Case cases[] = {
      {"the output object on standard output", [] { COut(kOutStdout).WriteLine("reservation 3"); }, "reservation 3\n"},
      {"the output object on standard error", [] { COut(kOutStderr).WriteFeatureTime("edges", 0.5); },
       "Feature: edges Time: 0.5 s \n"},
      {"the face crop's sizes",
       [&grey] {
         CPreGeometry geometry(0, 96, 120, 0.37f, 0.42f, 0.48);
         IppImage out;
         geometry.Process(grey, out, FacePointMap{{3, {0.2f, 0.2f}}, {4, {0.8f, 0.0f}}});
       },
       "width: 400 height: 300\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unsetenv("LUMIRA_DEBUG");
    const Output quiet = OutputOf(c.step);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    const ScopedEnv debug("LUMIRA_DEBUG", "1");
    const Output heard = OutputOf(c.step);
    EXPECT_EQ(heard.out, "");
    EXPECT_NE(heard.err.find(c.line), std::string::npos) << heard.err;
  }
}

}  // namespace
