#include "foundation/trace/BurnLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

std::string BurnLogPath() {
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string linux;
  platform::ToLinuxPath(folder + "\\velk_burn.log", linux);
  return linux;
}

TEST(BurnLog, FirstLineOfARunReplacesTheOldLogAndLaterOnesAppend) {
  const std::string path = BurnLogPath();
  {
    // A log left by an earlier run.
    TempDir scratch;
    const std::string old = scratch.write("old", "earlier run\n");
    std::rename(old.c_str(), path.c_str());
  }
  WriteBurnLog("burn %s at %d", "disc", 4);
  WriteBurnLog("second");
  WriteEngineError("BurnDisc", "WriteTrack", 3000);
  WriteEngineError("BurnDisc", nullptr, 102);
  WriteBurnLogTime();
  const std::string text = TempDir::read(path);
  const std::string time = "\\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}";
  EXPECT_TRUE(std::regex_match(text, std::regex("burn disc at 4\n"
                                                "second\n"
                                                "!!! AVSDK error at: " + time + "\n\n"
                                                "\tBurnDisc: WriteTrack failed with error 3000 - INVALID ERROR CODE\n"
                                                "!!! AVSDK error at: " + time + "\n\n"
                                                "time: " + time + "\n")))
      << text;
}

TEST(BurnLog, EngineCodesHaveTheirTexts) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "operation succeeded"},          {11, "illegal or no UID path given"},
      {105, "drive reported a write error"}, {208, "disc is not empty"},
      {410, "no CD-I application in D"},   {508, "access to F/D is denied"},
      {9, "INVALID ERROR CODE"},           {3000, "INVALID ERROR CODE"},
      {-1, "INVALID ERROR CODE"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetEngineErrorText(c.code), c.text) << c.code;
}

}  // namespace
