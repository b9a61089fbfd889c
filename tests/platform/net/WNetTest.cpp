// The network neighbourhood through libsmbclient, against a Samba server of
// the test's own: the one network at the top, a server's disk shares, and
// how entries are handed out into the caller's buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WNet.h"
#include "tests/platform/net/PrivateSambaServer.h"
#include "tests/support/Prerequisite.h"

namespace {

using lumira::test::PrivateSambaServer;

// Builds a parent to enumerate below. The display type decides how the remote name is read, so
// tests can pair a type with a name that does not fit it.
NETRESOURCE Node(DWORD displayType, const char* remote) {
  return NETRESOURCE{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, displayType, RESOURCEUSAGE_CONTAINER,
                     nullptr,            const_cast<LPSTR>(remote), nullptr, const_cast<LPSTR>(kMicrosoftNetwork)};
}

// Every remote name below `parent`, read `perCall` entries at a time.
std::vector<std::string> List(const NETRESOURCE* parent, DWORD perCall = static_cast<DWORD>(-1)) {
  // A perCall of -1 becomes 0xFFFFFFFF, which asks for as many entries as the buffer can hold.
  HANDLE handle = nullptr;
  EXPECT_EQ(WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_DISK, 0, parent, &handle), NO_ERROR);
  std::vector<std::string> names;
  std::vector<BYTE> buffer(16384);
  // The bound turns an enumeration that never reports its end into a finished loop instead of a
  // hanging test.
  for (int guard = 0; guard < 1000; ++guard) {
    // The call overwrites count and size with its results, so they are restored on each pass.
    DWORD count = perCall;
    DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD result = WNetEnumResource(handle, &count, buffer.data(), &size);
    if (result != NO_ERROR) {
      EXPECT_EQ(result, ERROR_NO_MORE_ITEMS);
      break;
    }
    EXPECT_LE(count, perCall);
    const auto* records = reinterpret_cast<const NETRESOURCE*>(buffer.data());
    // Names are copied out now because the next call reuses the same buffer.
    for (DWORD i = 0; i < count; ++i) names.push_back(records[i].lpRemoteName);
  }
  EXPECT_EQ(WNetCloseEnum(handle), NO_ERROR);
  return names;
}

TEST(WNet, TheTopHoldsOneMicrosoftNetwork) {
  HANDLE handle = nullptr;
  ASSERT_EQ(WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, nullptr, &handle), NO_ERROR);
  std::vector<BYTE> buffer(16384);
  DWORD count = static_cast<DWORD>(-1);
  DWORD size = static_cast<DWORD>(buffer.size());
  ASSERT_EQ(WNetEnumResource(handle, &count, buffer.data(), &size), NO_ERROR);
  ASSERT_EQ(count, 1u);
  const auto& network = *reinterpret_cast<const NETRESOURCE*>(buffer.data());
  EXPECT_STREQ(network.lpRemoteName, kMicrosoftNetwork);
  EXPECT_EQ(network.dwDisplayType, RESOURCEDISPLAYTYPE_NETWORK);
  EXPECT_TRUE(network.dwUsage & RESOURCEUSAGE_CONTAINER);
  NETINFOSTRUCT info{};
  // The structure states its own size before the call, as the Win32 interface requires.
  info.cbStructure = sizeof info;
  ASSERT_EQ(WNetGetNetworkInformation(network.lpProvider, &info), NO_ERROR);
  // wNetType holds just the upper 16 bits of a WNNC_NET_ value: 2 shifted left by 16 gives
  // 0x00020000, which is WNNC_NET_LANMAN.
  EXPECT_EQ(static_cast<DWORD>(info.wNetType) << 16, WNNC_NET_LANMAN);
  EXPECT_EQ(WNetGetNetworkInformation("Web Client Network", &info), ERROR_BAD_PROVIDER);
  // The single entry was consumed by the first call, so the same handle now reports the end.
  EXPECT_EQ(WNetEnumResource(handle, &count, buffer.data(), &size), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(WNetCloseEnum(handle), NO_ERROR);
  EXPECT_EQ(WNetCloseEnum(handle), ERROR_INVALID_HANDLE);
}

TEST(WNet, ParentsThatListNothingAreRefused) {
  const NETRESOURCE share{RESOURCE_GLOBALNET, RESOURCETYPE_DISK, RESOURCEDISPLAYTYPE_SHARE,
                          RESOURCEUSAGE_CONNECTABLE, nullptr, const_cast<LPSTR>("\\\\a\\b"), nullptr, nullptr};
  // Containers by their flags, but the names do not fit: a server name may not include a share,
  // nor a domain name a slash.
  const NETRESOURCE badServer = Node(RESOURCEDISPLAYTYPE_SERVER, "\\\\a\\b");
  const NETRESOURCE badDomain = Node(RESOURCEDISPLAYTYPE_DOMAIN, "a/b");
  for (const NETRESOURCE* parent : {&share, &badServer, &badDomain}) {
    // Starts as a non-null value, so the check below proves that a failed open clears the handle.
    HANDLE handle = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, parent, &handle), ERROR_NOT_CONTAINER)
        << parent->lpRemoteName;
    EXPECT_EQ(handle, nullptr);
  }
  HANDLE handle = nullptr;
  EXPECT_EQ(WNetOpenEnum(7, RESOURCETYPE_DISK, 0, nullptr, &handle), ERROR_NOT_SUPPORTED) << "no such scope";
}

// One process-wide server: the client reads its configuration once.
class WNetSambaTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without smbd the pointer stays null, and SetUp then reports the missing tool before it uses
    // the server.
    if (!PrivateSambaServer::Program().empty()) server = new PrivateSambaServer();
  }
  static void TearDownTestSuite() {
    delete server;
    // Cleared so that the static pointer does not dangle after the suite ends.
    server = nullptr;
  }
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(server != nullptr, "Samba's smbd");
    ASSERT_TRUE(server->WaitUntilServing()) << server->Log();
  }

  static PrivateSambaServer* server;
};

PrivateSambaServer* WNetSambaTest::server = nullptr;

TEST_F(WNetSambaTest, AServerListsExactlyItsDiskShares) {
  const NETRESOURCE host = Node(RESOURCEDISPLAYTYPE_SERVER, "\\\\127.0.0.1");
  // The test server also defines hidden$ and printer1; their absence here shows that hidden shares
  // and printers are filtered out.
  const std::vector<std::string> expected{"\\\\127.0.0.1\\disk1", "\\\\127.0.0.1\\disk2"};
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  // Sorted because the order in which the server lists its shares is not part of what is tested.
  EXPECT_EQ(sorted(List(&host)), expected);
  // With one entry per call the position has to be kept between calls, or names would repeat or go
  // missing.
  EXPECT_EQ(sorted(List(&host, 1)), expected) << "one entry a call";
}

TEST_F(WNetSambaTest, SmallBuffersAskForMore) {
  const NETRESOURCE host = Node(RESOURCEDISPLAYTYPE_SERVER, "\\\\127.0.0.1");
  HANDLE handle = nullptr;
  ASSERT_EQ(WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_DISK, 0, &host, &handle), NO_ERROR);
  // Room for the bare record and none for its strings, so even one entry cannot fit.
  std::vector<BYTE> buffer(sizeof(NETRESOURCE));
  DWORD count = static_cast<DWORD>(-1);
  DWORD size = static_cast<DWORD>(buffer.size());
  ASSERT_EQ(WNetEnumResource(handle, &count, buffer.data(), &size), ERROR_MORE_DATA);
  EXPECT_GT(size, sizeof(NETRESOURCE));
  // The reported size is enough for one entry, not for the whole list: the retry returns one share
  // although the server has two.
  buffer.resize(size);
  count = static_cast<DWORD>(-1);
  ASSERT_EQ(WNetEnumResource(handle, &count, buffer.data(), &size), NO_ERROR);
  EXPECT_EQ(count, 1u);
  const auto& share = *reinterpret_cast<const NETRESOURCE*>(buffer.data());
  EXPECT_EQ(share.dwDisplayType, RESOURCEDISPLAYTYPE_SHARE);
  // A share can be connected to but not opened as a container, which matches the refusal of a
  // share as parent above.
  EXPECT_EQ(share.dwUsage, RESOURCEUSAGE_CONNECTABLE);
  WNetCloseEnum(handle);
}

TEST_F(WNetSambaTest, AServerThatIsNotThereFails) {
  const NETRESOURCE nobody = Node(RESOURCEDISPLAYTYPE_SERVER, "\\\\127.0.0.2");
  HANDLE handle = nullptr;
  EXPECT_NE(WNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_DISK, 0, &nobody, &handle), NO_ERROR);
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
