/*
 * Plays several program starts in one process by growing a crash log between calls, and checks
 * that each growth is counted once, ending with the stored value 2. The steps build on each other,
 * so their order matters.
 */
#include "foundation/usage/CrashStatistics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/files/PathConversion.h"

namespace {

std::string Linux(const std::string& drivePath) {
  std::string path;
  EXPECT_TRUE(platform::ToLinuxPath(drivePath, path));
  return path;
}

void Append(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "ab");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

TEST(CrashStatistics, EachNewReportIsCountedOnceAtTheNextStart) {
  SetCRMStatisticsEnabled(true);
  // Trailing backslashes are dropped below so that joining the file name gives exactly one
  // separator.
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  const std::string crashLog = Linux(folder + "\\Crash.log");
  const std::string ini = Linux(GetCRMCounterFilePath().str());
  std::filesystem::remove(crashLog);
  // Makes sure the ini file exists before the first call, so the later check can tell whether
  // counting leaves it in place.
  Append(ini, "[SESSIONS]\r\n");

  EXPECT_FALSE(CountNewCrashReport()) << "no crash log";
  Append(crashLog, "Failure in module lumira\n");
  EXPECT_TRUE(CountNewCrashReport());
  EXPECT_TRUE(std::filesystem::exists(ini)) << "the program runs on with its statistics at hand";
  EXPECT_FALSE(CountNewCrashReport()) << "the same report again";
  Append(crashLog, "Failure in module lumira, again\n");
  EXPECT_TRUE(CountNewCrashReport());

  CCRMDataManager* statistics = CCRMDataManager::GetInstance();
  statistics->OpenStore();
  EXPECT_STREQ(statistics->ReadValue("SYSTEM2", "CrashGuard", ""), "2");
  statistics->OnApplicationClosing();
  // The switch is process-wide, so it is set again for tests that run later.
  SetCRMStatisticsEnabled(true);
}

}  // namespace
