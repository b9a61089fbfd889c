// What the service menu learns of the album service comes from the signed-in
// session of the real accounts: whether the services run, whether the user
// is signed in, the service's offers and the one in use; choosing an offer
// hands its name on, and the user's page opens at the address the service
// named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/accounts/CWLBAccountManager.h"
#include "online/menu/COnlineCommands.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

TEST(OnlineAlbumService, TheMenuSeesTheSessionsOffersAndHandsTheChoiceOn) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetResources(
      "<resources><resource name=\"tavik\" display=\"My Album\"/><resource name=\"orbel\"/></resources>");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  CWLBAccountManager& accounts = files.Manager();

  bool running = true;
  std::vector<std::string> chosen, opened;
  COnlineCommands commands([&]() { return running ? &accounts : nullptr; },
                           [&](const std::string& brand) { chosen.push_back(brand); },
                           [&](const std::string& address) {
                             opened.push_back(address);
                             return true;
                           });

  IOnlineCommands::AlbumService service = commands.GetAlbumService();
  EXPECT_TRUE(service.offered);
  EXPECT_FALSE(service.signedIn);
  EXPECT_TRUE(service.offers.empty()) << "the offers come with the session";
  EXPECT_EQ(service.chosen, -1);

  ASSERT_TRUE(accounts.TrySignIn(0, "pw", true).ok);
  service = commands.GetAlbumService();
  EXPECT_TRUE(service.signedIn);
  EXPECT_EQ(service.offers, (std::vector<std::string>{"My Album", "orbel"})) << "a nameless display shows the name";
  EXPECT_EQ(service.chosen, 0);
  EXPECT_EQ(service.name, "My Album");

  for (int index : {-1, 2, 1}) commands.ChooseOffer(index);
  EXPECT_EQ(chosen, (std::vector<std::string>{"orbel"})) << "only an offer of the list is chosen";

  commands.OpenMyAlbum(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], server.BaseUrl().substr(0, server.BaseUrl().find('/', 8)) + "/~ann");
  // The service's own media manager, at the address it names for the account.
  commands.OpenMediaManager(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], server.BaseUrl().substr(0, server.BaseUrl().find('/', 8)) + "/~ann/manager");

  running = false;
  service = commands.GetAlbumService();
  EXPECT_FALSE(service.offered);
  EXPECT_FALSE(service.signedIn);
  commands.ChooseOffer(0);
  EXPECT_EQ(chosen.size(), 1u) << "no choice while the services are off";
}

}  // namespace
