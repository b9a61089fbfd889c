/*
 * Checks the system version, memory figures, machine name and group membership as the running
 * system reports them, so the bounds are loose and only refusals are exact.
 */
#include "platform/diag/SystemInfo.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/WinError.h"

TEST(SystemInfoTest, VersionComesFromTheKernel) {
  OSVERSIONINFO info{};
  // The zeroed record has a size field of 0, which must be refused; the same record passes once
  // its size is filled in.
  EXPECT_FALSE(GetVersionEx(&info)) << "a record without its size is refused";
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_GE(info.dwMajorVersion, 3u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_GT(std::strlen(info.szCSDVersion), 0u);
}

TEST(SystemInfoTest, MemoryAndMachineName) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_GT(status.dwTotalPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_GE(status.dwAvailPageFile, status.dwAvailPhys);

  // One byte holds only the terminator, so the call fails and sets size to the length needed,
  // terminator included. The successful call reports the length without it, hence length + 1 ==
  // size.
  DWORD size = 1;
  char tiny[1];
  EXPECT_FALSE(GetComputerName(tiny, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char name[256];
  DWORD length = sizeof name;
  ASSERT_TRUE(GetComputerName(name, &length));
  EXPECT_EQ(length + 1, size);
  EXPECT_EQ(std::strlen(name), length);
}

TEST(SystemInfoTest, GroupsOfTheUser) {
  EXPECT_FALSE(platform::IsUserInGroup("no-such-group-lumira"));
  EXPECT_FALSE(platform::IsUserInGroup(nullptr));
}
