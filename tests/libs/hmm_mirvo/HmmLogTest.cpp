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

TEST(HmmLogTest, VersionTextCarriesTheBuildStamp) {
  const std::string& version = hmm_mirvo::versionText();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(vorskel-hmm_mirvo 0\.1 \[rev 67 build )"
                                                   R"([A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}@[0-9]{2}:[0-9]{2}:[0-9]{2}\])")))
      << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '@'), 1);
  EXPECT_EQ(version.back(), ']');
}

}  // namespace
