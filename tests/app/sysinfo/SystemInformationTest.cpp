#include "app/sysinfo/SystemInformation.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "app/sysinfo/CCpuUsageMeter.h"
#include "platform/base/CString.h"

namespace {

TEST(SystemInformationTest, MemoryIsRoundedToUsualModuleSizes) {
  const struct {
    DWORD megabytes;
    DWORD shown;
  } cases[] = {
      {222, 222},   {223, 256},   {255, 256},   {260, 256},   {261, 261},   {1000, 1024},
      {1030, 1024}, {1031, 1031}, {2047, 2048}, {3079, 3072}, {4100, 4096}, {4101, 4101},
      {16000, 16000},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundPhysicalMemoryMB(c.megabytes), c.shown) << c.megabytes;
  EXPECT_GT(GetPhysicalMemoryMB(false), 0u);
  EXPECT_EQ(GetPhysicalMemoryMB(true), RoundPhysicalMemoryMB(GetPhysicalMemoryMB(false)));
}

TEST(SystemInformationTest, TheMachineDescribesItself) {
  const std::string architecture = GetProcessorArchitectureName().GetString();
  EXPECT_TRUE(architecture == "x86" || architecture == "x64" || architecture == "unknwon") << architecture;
  EXPECT_GE(GetProcessorCount(), 1);
  const std::string vendor = GetProcessorVendor().GetString();
  EXPECT_TRUE(vendor == "unknown" || vendor.size() == 12) << vendor;
  CString name;
  DWORD major = 99, minor = 99, spMajor = 99, spMinor = 99;
  GetWindowsVersionName(name, major, minor, spMajor, spMinor);
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_EQ(std::string(name.GetString()).find(' '), std::string::npos) << "one word, as the records keep it";
  EXPECT_EQ(spMajor, 0u);
  EXPECT_EQ(spMinor, 0u);
  EXPECT_TRUE(IsRecycleBinUsed());
}

TEST(CCpuUsageMeterTest, LoadFromTwoReadingsOfTheCounters) {
  const struct {
    const char* what;
    platform::ProcessorTimes first, second;
    double usage;
  } cases[] = {
      {"a quarter busy", {800, 1000}, {1550, 2000}, 25.0},
      {"fully busy", {800, 1000}, {800, 1400}, 100.0},
      {"idle", {800, 1000}, {1800, 2000}, 0.0},
      {"0.05 % shows as 0.0", {0, 0}, {9995, 10000}, 0.0},
      {"0.2 % stays", {0, 0}, {9980, 10000}, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::deque<platform::ProcessorTimes> readings{c.first, c.second};
    CCpuUsageMeter meter([&](platform::ProcessorTimes& times) {
      if (readings.empty()) return false;
      times = readings.front();
      readings.pop_front();
      return true;
    });
    ASSERT_TRUE(meter.IsStarted());
    EXPECT_NEAR(meter.GetUsage(), c.usage, 1e-9);
    EXPECT_NEAR(meter.GetUsage(), c.usage, 1e-9) << "a failed reading keeps the last value";
  }
}

TEST(CCpuUsageMeterTest, NotStartedAnswersMinusOne) {
  CCpuUsageMeter unreadable([](platform::ProcessorTimes&) { return false; });
  EXPECT_FALSE(unreadable.IsStarted());
  EXPECT_EQ(unreadable.GetUsage(), -1.0);

  CCpuUsageMeter system;
  ASSERT_TRUE(system.IsStarted());
  const double usage = system.GetUsage();
  EXPECT_GE(usage, 0.0);
  EXPECT_LE(usage, 100.0);
  system.Stop();
  EXPECT_EQ(system.GetUsage(), -1.0);
}

}  // namespace
