// Share connections: names that are no share are refused before anything
// is mounted, a machine without the desktop's network file systems answers
// with an error instead of waiting, and remembered connections are the
// network drives of the drive map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/DriveMap.h"
#include "platform/net/NetworkConnections.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Takes the user before the password, while WNetAddConnection3 expects the password first. The
// cast is needed because the structure's name field is not const. No local name is set, so no
// drive letter is requested.
DWORD Connect(const char* remote, const char* user = nullptr, const char* password = nullptr) {
  NETRESOURCE resource{};
  resource.dwType = RESOURCETYPE_DISK;
  resource.lpRemoteName = const_cast<LPSTR>(remote);
  return WNetAddConnection3(nullptr, &resource, password, user, 0);
}

TEST(NetworkConnections, NamesThatAreNoShareAreRefused) {
  // In turn: no name, a drive path, a server alone, a server with an empty share, an empty server,
  // and a URL in place of a UNC name.
  for (const char* name : {"", "C:\\photos", "\\\\server", "\\\\server\\", "\\\\\\share", "smb://server/share"})
    EXPECT_EQ(Connect(name), ERROR_BAD_NET_NAME) << name;
  EXPECT_EQ(WNetAddConnection3(nullptr, nullptr, nullptr, nullptr, 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WNetCancelConnection2("\\\\nowhere\\share", 0, FALSE), ERROR_NOT_CONNECTED);
}

TEST(NetworkConnections, AShareThatCannotBeMountedGivesAnError) {
  // The tests run without the desktop's session bus: no network file
  // systems, or a server that never answers, within the time-out.
  SetNetworkConnectTimeout(3000);
  const DWORD result = Connect("\\\\127.0.0.1\\nothing\\", "ann", "secret");
  // Set before the check, so the short limit does not stay in force for later tests even when the
  // check fails.
  SetNetworkConnectTimeout(30000);
  EXPECT_NE(result, static_cast<DWORD>(NO_ERROR));
}

TEST(NetworkConnections, RememberedConnectionsAreTheNetworkDrives) {
  lumira::test::TempDir dir;
  for (const char* d : {"mnt/a", "mnt/b", "media/stick"}) fs::create_directories(dir.path() / d);
  {
    // The block closes the stream, so the whole table is on disk before the drive map is pointed
    // at it.
    std::ofstream out(dir.file("mounts"));
    out << "/dev/sda1 / ext4 rw 0 0\n"
        << "//nas/photos " << dir.file("mnt/a") << " cifs rw 0 0\n"
        << "/dev/sdb1 " << dir.file("media/stick") << " vfat rw 0 0\n"
        << "//srv/music " << dir.file("mnt/b") << " cifs rw 0 0\n";
  }
  platform::DriveMap::Instance().SetSource({dir.file("mounts"), dir.path().string()});

  HANDLE enumeration = nullptr;
  ASSERT_EQ(WNetOpenEnum(RESOURCE_REMEMBERED, RESOURCETYPE_DISK, 0, nullptr, &enumeration),
            static_cast<DWORD>(NO_ERROR));
  std::vector<std::pair<std::string, std::string>> found;
  // Holds one record and 4 more bytes, but the first entry's strings need 16: 3 for "D:" and 13
  // for "\\nas\photos", with their nulls.
  alignas(NETRESOURCE) char small[sizeof(NETRESOURCE) + 4];
  DWORD count = 0xFFFFFFFF;
  DWORD size = sizeof small;
  // The refused call must report a larger size and must not use up the entry, since the loop below
  // still expects D: first.
  EXPECT_EQ(WNetEnumResource(enumeration, &count, small, &size), static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_GT(size, sizeof small);
  for (;;) {
    // The 32 spare bytes hold one entry's strings, but not a second record with its own, so the
    // list arrives over several calls.
    alignas(NETRESOURCE) char buffer[sizeof(NETRESOURCE) + 32];
    // Both values are written by the call, so they are set again before the next one.
    count = 0xFFFFFFFF;
    size = sizeof buffer;
    const DWORD result = WNetEnumResource(enumeration, &count, buffer, &size);
    if (result == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(result, static_cast<DWORD>(NO_ERROR));
    for (DWORD i = 0; i < count; ++i) {
      const NETRESOURCE* record = reinterpret_cast<const NETRESOURCE*>(buffer) + i;
      // The record's strings are copied here, before the buffer goes out of scope at the end of
      // the pass.
      found.emplace_back(record->lpLocalName, record->lpRemoteName);
    }
  }
  EXPECT_EQ(WNetCloseEnum(enumeration), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(WNetCloseEnum(enumeration), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The drive map is shared by the process, so it is released from the temporary folder before the
  // final comparison.
  platform::DriveMap::Instance().SetSource({});
  // The root disk and the stick are left out as local file systems. D: and F: are not adjacent, so
  // a local drive between two shares does not shift their letters.
  const std::vector<std::pair<std::string, std::string>> expected{{"D:", "\\\\nas\\photos"},
                                                                  {"F:", "\\\\srv\\music"}};
  EXPECT_EQ(found, expected);
}

}  // namespace
