// The network neighbourhood tree: the one network under the root, a
// server's shares from a Samba server of the test's own, when enumeration
// is tried again, which nodes are the same, and that taking the tree apart
// frees every node.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/network/RvNetDomain.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "foundation/network/RvNetworkNet.h"
#include "foundation/network/RvNetworkRoot.h"
#include "foundation/network/RvNetworkRootHolder.h"
#include "tests/platform/net/PrivateSambaServer.h"
#include "tests/support/Prerequisite.h"

namespace {

using namespace RvOSAL::Net;
using RvOSAL::RvPath;

// The const casts are needed because the Windows structure has non-const text fields. The record
// holds only pointers to both texts, so they must outlive it, which the string literals used in
// these tests do. Scope, type and usage are fixed, so records differ just in display type, remote
// name and provider.
NETRESOURCE Record(DWORD displayType, const char* remote, const char* provider = kMicrosoftNetwork) {
  return NETRESOURCE{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, displayType, RESOURCEUSAGE_CONTAINER,
                     nullptr, const_cast<LPSTR>(remote), nullptr, const_cast<LPSTR>(provider)};
}

// A server whose enumerations are counted.
class CountingServer : public RvNetServer {
 public:
  // Counts before handing on to the real enumeration, so an attempt that fails is counted too.
  bool Enumerate() override {
    ++enumerations;
    return RvNetServer::Enumerate();
  }
  int enumerations = 0;
};

// Both GetRoot calls are paired with a Release, and the holder is destroyed last, so that the next
// test to ask for a root does not meet this one's tree.
TEST(RvNetworkRoot, HoldsOneLanmanNetworkAndEnumeratesOnce) {
  RvNetworkRoot* root = nullptr;
  ASSERT_TRUE(GetNetworkRootHolder()->GetRoot(&root));
  ASSERT_TRUE(root->EnsureEnumerated());
  ASSERT_EQ(root->size(), 1u);
  // The cast checks the concrete class of the child; a plain item or a domain would give null and
  // stop the test here.
  auto* network = dynamic_cast<RvNetworkNet*>(root->front());
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(std::string(network->GetRemoteName().GetString()), kMicrosoftNetwork);
  EXPECT_EQ(network->GetParent(), root);
  EXPECT_EQ(std::string(network->GetFullName().GetString()), std::string("\\\\") + kMicrosoftNetwork);
  // Keeping the address of the first child lets the test tell a list left alone from one that was
  // cleared and filled again.
  RvNetItem* first = root->front();
  EXPECT_TRUE(root->EnsureEnumerated());
  EXPECT_EQ(root->front(), first) << "a second call lists nothing anew";

  RvNetworkRoot* again = nullptr;
  GetNetworkRootHolder()->GetRoot(&again);
  EXPECT_EQ(again, root);
  again->Release();
  root->Release();
  DestroyNetworkRootHolder();
}

// A failure is not remembered as done: each EnsureEnumerated on the unlisted server calls
// Enumerate again, so two calls count 2. In the test above, by contrast, a successful listing is
// kept.
TEST(RvNetServer, AFailedOpenIsTriedAgain) {
  auto* server = new CountingServer();
  // The node is reference counted. This reference is the test's own, and the Release at the end
  // gives it back; nothing here deletes the node directly.
  server->AddRef();
  // A name that no listing can open, so that nothing waits for the network.
  const NETRESOURCE record = Record(RESOURCEDISPLAYTYPE_SERVER, "\\\\SRV\\share");
  server->SetResource(&record);
  server->SetPath(RvPath("\\\\SRV\\share"));
  EXPECT_FALSE(server->EnsureEnumerated());
  EXPECT_FALSE(server->EnsureEnumerated());
  EXPECT_EQ(server->enumerations, 2);
  EXPECT_TRUE(server->empty());
  server->Release();
}

// Each row calls IsSameItem on the left node. Names and paths compare without case, yet nodes of
// different kinds differ even where the text is equal.
TEST(RvNetItem, SameItemTable) {
  // Takes the reference that the loop at the end of the test gives back. The record is a local
  // that ends with the call, while the remote names are literals that outlast it. The result has
  // the base type, which is why callers that need SetPath cast it back.
  auto make = [](RvNetItem* item, const char* remote, DWORD displayType) {
    item->AddRef();
    const NETRESOURCE record = Record(displayType, remote);
    item->SetResource(&record);
    return item;
  };
  auto* rootA = make(new RvNetworkRoot(), "", RESOURCEDISPLAYTYPE_GENERIC);
  // Named differently from the first root on purpose: two roots count as the same whatever their
  // names.
  auto* rootB = make(new RvNetworkRoot(), "other", RESOURCEDISPLAYTYPE_GENERIC);
  auto* domainA = make(new RvNetDomain(), "WORKGROUP", RESOURCEDISPLAYTYPE_DOMAIN);
  auto* domainB = make(new RvNetDomain(), "workgroup", RESOURCEDISPLAYTYPE_DOMAIN);
  auto* domainC = make(new RvNetDomain(), "OFFICE", RESOURCEDISPLAYTYPE_DOMAIN);
  auto* network = make(new RvNetworkNet(), "WORKGROUP", RESOURCEDISPLAYTYPE_NETWORK);
  auto* server = static_cast<RvNetServer*>(make(new RvNetServer(), "\\\\SRV", RESOURCEDISPLAYTYPE_SERVER));
  server->SetPath(RvPath("\\\\SRV"));
  auto* serverLower = static_cast<RvNetServer*>(make(new RvNetServer(), "\\\\srv", RESOURCEDISPLAYTYPE_SERVER));
  serverLower->SetPath(RvPath("\\\\srv"));
  // Given the server's exact name and path, so that only the kind of node can tell the two apart.
  // The table asks in both directions, because either side's class may decide the answer.
  auto* share = static_cast<RvNetShare*>(make(new RvNetShare(), "\\\\SRV", RESOURCEDISPLAYTYPE_SHARE));
  share->SetPath(RvPath("\\\\SRV"));
  const struct {
    const char* what;
    RvNetItem* a;
    RvNetItem* b;
    bool same;
  } rows[] = {
      {"two roots", rootA, rootB, true},
      {"domains differing in case", domainA, domainB, true},
      {"other domain", domainA, domainC, false},
      {"a network and a domain of one name", network, domainA, false},
      {"servers by path without case", server, serverLower, true},
      {"a share and a server of one path", share, server, false},
      {"a server and a share of one path", server, share, false},
      {"nothing", domainA, nullptr, false},
  };
  for (const auto& row : rows) EXPECT_EQ(row.a->IsSameItem(row.b), row.same) << row.what;

  // The clone is a node of its own that needs its own AddRef and Release, apart from those of the
  // original. It must carry the path along, as servers are compared by it.
  RvNetItem* clone = server->Clone();
  clone->AddRef();
  EXPECT_TRUE(clone->IsSameItem(server));
  EXPECT_EQ(std::string(static_cast<RvNetServer*>(clone)->GetPath().GetFullPathString().GetString()), "\\\\SRV");
  clone->Release();
  // The casts give the braced list a single element type, without which the range loop does not
  // compile.
  for (RvNetItem* item : {rootA, rootB, domainA, domainB, domainC, network, static_cast<RvNetItem*>(server),
                          static_cast<RvNetItem*>(serverLower), static_cast<RvNetItem*>(share)})
    item->Release();
}

// A server listing through the client reads the client's configuration
// once per process: one server for the suite.
class RvNetServerSambaTest : public testing::Test {
 protected:
  // Without the smbd program the pointer stays null, and the test checks for that before its first
  // use of the server.
  static void SetUpTestSuite() {
    if (!lumira::test::PrivateSambaServer::Program().empty()) server = new lumira::test::PrivateSambaServer();
  }
  // Deleting a null pointer does nothing, so this also holds when no server was started. Resetting
  // the pointer keeps it from dangling.
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static lumira::test::PrivateSambaServer* server;
};

lumira::test::PrivateSambaServer* RvNetServerSambaTest::server = nullptr;

TEST_F(RvNetServerSambaTest, ListsExactlyTheDiskSharesWithTheirPaths) {
  LUMIRA_REQUIRE_TOOL(server != nullptr, "Samba's smbd");
  ASSERT_TRUE(server->WaitUntilServing()) << server->Log();
  RvNetworkRoot* root = nullptr;
  GetNetworkRootHolder()->GetRoot(&root);
  auto* host = new RvNetServer();
  host->AddRef();
  // The loopback address stands in for a server name, so the listing goes to the Samba server on
  // this machine.
  const NETRESOURCE record = Record(RESOURCEDISPLAYTYPE_SERVER, "\\\\127.0.0.1");
  host->SetResource(&record);
  host->SetParent(root);
  host->SetPath(RvPath("\\\\127.0.0.1"));
  ASSERT_TRUE(host->EnsureEnumerated());
  std::vector<std::string> paths;
  for (RvNetItem* child : *host) {
    auto* share = dynamic_cast<RvNetShare*>(child);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetParent(), host);
    paths.push_back(share->GetPath().GetFullPathString().GetString());
  }
  // Sorting makes the comparison independent of the order in which the server lists its shares.
  // Comparing the whole vector also catches a share that should not be listed.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"\\\\127.0.0.1\\disk1\\", "\\\\127.0.0.1\\disk2\\"}));
  // The children name the host as their parent, so they are dropped while the host is still there.
  host->ClearChildren();
  host->Release();
  root->Release();
  DestroyNetworkRootHolder();
}

}  // namespace
