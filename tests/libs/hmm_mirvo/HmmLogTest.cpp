/*
 * Checks how the library's messages are worded and where they go. Tests of wording catch the text
 * through a LogCapture sink, while the test without a sink captures the process's own output
 * streams and switches LUMIRA_DEBUG.
 */
#include "libs/hmm_mirvo/HmmLog.h"

#include <gtest/gtest.h>

#include <regex>

#include "libs/hmm_mirvo/HmmException.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

TEST(HmmLogTest, WarningFormatsAndReturns) {
  hmm_test::LogCapture log;
  hmm_mirvo::printWarning("%d", 5);
  EXPECT_EQ(log.text(), "WARNING: 5\n\n");
}

// The message is logged before the exception leaves. The log carries the prefix and two line ends,
// while what() holds the bare formatted text.
TEST(HmmLogTest, ErrorIsReportedAndThrownInsteadOfEndingTheProcess) {
  hmm_test::LogCapture log;
  try {
    hmm_mirvo::printError("memory full%s", "");
    FAIL() << "printError returned";
  } catch (const hmm_mirvo::HmmException& e) {
    EXPECT_STREQ(e.what(), "memory full");
  }
  EXPECT_EQ(log.text(), "ERROR: memory full\n\n");
}

TEST(HmmLogTest, MessagesEndWithALineEnd) {
  hmm_test::LogCapture log;
  hmm_mirvo::logError("FaceRecognition::recognize gallery empty.");
  hmm_mirvo::logProgress("blocksize 16 overlap 12 pixel");
  EXPECT_EQ(log.text(), "FaceRecognition::recognize gallery empty.\nblocksize 16 overlap 12 pixel\n");
}

// Without a sink of the host's the messages are debug lines: off the
// terminal unless LUMIRA_DEBUG asks for them.
TEST(HmmLogTest, WithoutASinkMessagesGoToTheDebugOutput) {
  hmm_mirvo::setLogSink(nullptr);
  // Joins both streams around a bar, so one comparison shows which stream got the text: "|" alone
  // means neither did.
  const auto emit = [] {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    hmm_mirvo::logProgress("blocksize 16");
    hmm_mirvo::printWarning("%s", "no face");
    const std::string err = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout() + "|" + err;
  };
  unsetenv("LUMIRA_DEBUG");
  EXPECT_EQ(emit(), "|");
  // Setting the variable between two calls in one process also shows that its value is not fixed
  // by the first message.
  setenv("LUMIRA_DEBUG", "1", 1);
  EXPECT_EQ(emit(), "|blocksize 16\nWARNING: no face\n\n");
  unsetenv("LUMIRA_DEBUG");
}

// The day may start with a space, as in the compiler's __DATE__, hence the [ 0-9] in the pattern.
TEST(HmmLogTest, VersionTextCarriesTheBuildStamp) {
  const std::string& version = hmm_mirvo::versionText();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(vorskel-hmm_mirvo 0\.1 \[rev 67 build )"
                                                   R"([A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}@[0-9]{2}:[0-9]{2}:[0-9]{2}\])")))
      << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '@'), 1);
  EXPECT_EQ(version.back(), ']');
}

}  // namespace
