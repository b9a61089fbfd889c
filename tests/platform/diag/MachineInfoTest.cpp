/*
 * Checks what the program learns about the machine: architecture, processor clock, processor times
 * and distribution. The parsers take text, so fixed samples of the kernel's and the distribution's
 * files cover the odd cases on any machine. GetSystemInfo and ReadProcessorTimes ask the real
 * system, so only loose bounds are put on their answers.
 */
#include "platform/diag/MachineInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MachineInfoTest, ArchitecturesOfMachineNames) {
  const struct {
    const char* machine;
    WORD architecture;
  } cases[] = {
      {"x86_64", PROCESSOR_ARCHITECTURE_AMD64}, {"i686", PROCESSOR_ARCHITECTURE_INTEL},
      {"i386", PROCESSOR_ARCHITECTURE_INTEL},   {"aarch64", PROCESSOR_ARCHITECTURE_ARM64},
      {"armv7l", PROCESSOR_ARCHITECTURE_ARM},   {"riscv64", PROCESSOR_ARCHITECTURE_UNKNOWN},
  };
  // Both i386 and i686 fall under one architecture, and a name outside the table gives UNKNOWN
  // rather than a guess.
  for (const auto& c : cases) EXPECT_EQ(platform::ArchitectureOfMachine(c.machine), c.architecture) << c.machine;

  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
  EXPECT_GT(info.dwPageSize, 0u);
}

TEST(MachineInfoTest, ClockOfTheFirstProcessor) {
  const struct {
    const char* what;
    std::string text;
    bool found;
    DWORD mhz;
  } cases[] = {
      {"two processors", "processor\t: 0\ncpu MHz\t\t: 2394.557\nprocessor\t: 1\ncpu MHz\t\t: 3000.000\n", true, 2395},
      {"no clock line (many ARM boards)", "processor\t: 0\nBogoMIPS\t: 48.00\n", false, 0},
      {"garbage value", "cpu MHz\t\t: fast\n", false, 0},
      {"empty", "", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at zero, so the failing cases also show that no half-read number is left behind. In
    // the first case 2394.557 is rounded to 2395 and the second processor's 3000 is ignored.
    DWORD mhz = 0;
    EXPECT_EQ(platform::ParseCpuInfoMHz(c.text, mhz), c.found) << c.what;
    EXPECT_EQ(mhz, c.mhz) << c.what;
  }
}

TEST(MachineInfoTest, ProcessorTimesFromProcStat) {
  platform::ProcessorTimes times;
  // Idle is the fourth and fifth numbers, 70 + 5 = 75. The total is the first eight, 10 + 2 + 8 +
  // 70 + 5 + 1 + 2 + 2 = 100; the last two are guest time, which the kernel already includes in
  // the first two.
  ASSERT_TRUE(platform::ParseProcStat("cpu  10 2 8 70 5 1 2 2 0 0\ncpu0 5 1 4 35 2 0 1 1 0 0\nintr 1\n", times));
  EXPECT_EQ(times.idle, 75u) << "idle and input/output wait";
  EXPECT_EQ(times.total, 100u) << "guest times are not counted twice";
  EXPECT_FALSE(platform::ParseProcStat("cpu0 1 2 3 4\n", times)) << "no summed line";
  EXPECT_FALSE(platform::ParseProcStat("cpu  1 2\n", times)) << "too short";
  EXPECT_TRUE(platform::ReadProcessorTimes(times));
  EXPECT_GT(times.total, 0u);
}

TEST(MachineInfoTest, NameAndVersionOfTheDistribution) {
  platform::OsRelease release;
  // PRETTY_NAME comes first and ends in the same letters as NAME, so keys must be compared whole:
  // a plain search for "NAME=" would give the longer text with the version in it.
  ASSERT_TRUE(platform::ParseOsRelease(
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n",
      release));
  EXPECT_EQ(release.name, "Debian GNU/Linux");
  EXPECT_EQ(release.versionId, "12");
  platform::OsRelease other;
  // Values may stand without quotes, and the carriage return must not become part of them.
  EXPECT_TRUE(platform::ParseOsRelease("NAME=Fedora Linux\r\nVERSION_ID=39\r\n", other));
  EXPECT_EQ(other.name, "Fedora Linux");
  EXPECT_EQ(other.versionId, "39");
  platform::OsRelease none;
  EXPECT_FALSE(platform::ParseOsRelease("ID=x\n", none));
}

}  // namespace
