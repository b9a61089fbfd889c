// Signing an account in against the test service: the stored password
// changes only when the service took the new one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/CWLBAccountManager.h"
#include "platform/files/PathConversion.h"
#include "platform/secrets/SecretStore.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CWLBAccountManager, AWrongPasswordKeepsTheStoredOne) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "new-pw");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager manager(ini, secrets, client, "tavik");
  EXPECT_EQ(CWLBAccountManager::GetInstance(), &manager);
  wlb::TWLBAccount account;
  account.login = "ann";
  account.password = "old-pw";
  account.savePassword = true;
  ASSERT_EQ(manager.Accounts().Add(account), 0);
  const std::string name = wlb::WLBAccountStore::SecretName("tavik", "ann");

  CWLBAccountManager::SignInResult wrong = manager.TrySignIn(0, "typo", true);
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(wrong.code, 10006);
  EXPECT_EQ(wrong.text, "Your login details are incorrect.");
  EXPECT_FALSE(manager.IsSignedIn());
  std::string stored;
  ASSERT_TRUE(secrets.Lookup(name, stored));
  EXPECT_EQ(stored, "old-pw");

  CWLBAccountManager::SignInResult right = manager.TrySignIn(0, "new-pw", true);
  EXPECT_TRUE(right.ok) << right.text;
  EXPECT_TRUE(manager.IsSignedIn());
  ASSERT_TRUE(secrets.Lookup(name, stored));
  EXPECT_EQ(stored, "new-pw");
  std::string url;
  EXPECT_TRUE(manager.GetMyURL(url));
  EXPECT_EQ(manager.Accounts().Accounts()[0].myUrl, url) << "the personal page is kept with the account";
  manager.SignOut();
  EXPECT_FALSE(manager.IsSignedIn());
  EXPECT_EQ(manager.TrySignIn(5, "x", true).ok, false) << "an index beyond the list";
}

}  // namespace
