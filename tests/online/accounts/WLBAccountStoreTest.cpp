// The accounts in the settings and the secret store: renumbered on save,
// passwords never in the settings, older scrambled values moved once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/WLBAccountStore.h"
#include "online/accounts/WLBLoginValue.h"
#include "platform/files/PathConversion.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/TempDir.h"

namespace {

class Accounts : public ::testing::Test {
 protected:
  std::string settingsPath() const { return dir.file("Installation.ini"); }
  // A fresh look at the files, as after a restart.
  std::unique_ptr<CRVIniFile> OpenSettings() {
    CRVIniFile::FlushAll(true);
    auto ini = std::make_unique<CRVIniFile>();
    EXPECT_TRUE(ini->CRVIniFileOpen(platform::ToDrivePath(settingsPath()).c_str()));
    return ini;
  }
  wlb::TWLBAccount Account(const std::string& login, const std::string& password) {
    wlb::TWLBAccount account;
    account.login = login;
    account.password = password;
    account.savePassword = true;
    return account;
  }

  lumira::test::TempDir dir;
  platform::SecretStore secrets{dir.file("secrets/secrets")};
};

TEST_F(Accounts, DeletingTheMiddleOneRenumbersAndKeepsPasswordsOutOfTheSettings) {
  {
    auto ini = OpenSettings();
    wlb::WLBAccountStore store(*ini, secrets);
    store.Load("tavik");
    EXPECT_EQ(store.Add(Account("ann", "pw-ann-1")), 0);
    EXPECT_EQ(store.Add(Account("bob", "pw-bob-2")), 1);
    EXPECT_EQ(store.Add(Account("cid", "pw-cid-3")), 2);
    EXPECT_EQ(store.Add(Account("ANN", "other")), -1) << "a login that differs only in case";
    std::string secret;
    EXPECT_FALSE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "ann"), secret)) << "untried: not kept";
    // Each signed in, and the user agreed to the file.
    for (int i = 0; i < 3; ++i) {
      const wlb::TWLBAccount account = store.Accounts()[static_cast<size_t>(i)];
      ASSERT_TRUE(store.UpdateAfterSignIn(i, account.password, true, ""));
      EXPECT_TRUE(store.KeepPassword(i, [] { return true; }));
    }
    ASSERT_TRUE(store.Delete(1));
  }
  auto ini = OpenSettings();
  wlb::WLBAccountStore store(*ini, secrets);
  store.Load("tavik");
  ASSERT_EQ(store.Count(), 2);
  EXPECT_EQ(store.Accounts()[0].login, "ann");
  EXPECT_EQ(store.Accounts()[1].login, "cid");
  EXPECT_EQ(store.Accounts()[0].password, "pw-ann-1");
  EXPECT_EQ(store.Accounts()[1].password, "pw-cid-3");
  EXPECT_EQ(store.GetDefault(), 0) << "the first account became the default";
  EXPECT_EQ(ini->GetInt("MyWeb", "WLBSPwd_tavik_1", 2008), 1);
  EXPECT_EQ(ini->GetInt("MyWeb", "WLBSPwd_tavik_2", 2008), 2008) << "no index left beyond the list";

  const std::string text = lumira::test::TempDir::read(settingsPath());
  for (const char* password : {"pw-ann-1", "pw-bob-2", "pw-cid-3"})
    EXPECT_EQ(text.find(password), std::string::npos) << password << " is in the settings";
  std::string secret;
  EXPECT_TRUE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "cid"), secret));
  EXPECT_FALSE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "bob"), secret)) << "deleted with its account";
  struct stat info {};
  ASSERT_EQ(stat(secrets.FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// An older version's password leaves the settings at once; without a
// secret service it goes to the store's file only once the user agrees.
TEST_F(Accounts, OlderScrambledValuesLeaveTheSettings) {
  {
    auto ini = OpenSettings();
    const std::vector<uint8_t> old = wlb::ScrambledLoginValue("ann", "old-secret", "tavik");
    ASSERT_EQ(old.size(), 3u + 10u + 2u);
    ini->WriteBinary("MyWeb", "WLBLog_tavik_0", old.data(), static_cast<DWORD>(old.size()));
    ini->WriteInt("MyWeb", "WLBSPwd_tavik_0", 1);
    ini->WriteInt("MyWeb", "WLBDef_tavik_0", 1);
    ASSERT_TRUE(ini->Flush());
  }
  const std::string before = lumira::test::TempDir::read(settingsPath());
  {
    auto ini = OpenSettings();
    wlb::WLBAccountStore store(*ini, secrets);
    store.Load("tavik");
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Accounts()[0].login, "ann");
    EXPECT_EQ(store.Accounts()[0].password, "old-secret") << "for this session";
    std::string secret;
    EXPECT_FALSE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "ann"), secret));
    EXPECT_TRUE(store.KeepPassword(0, [] { return true; }));
  }
  std::string secret;
  ASSERT_TRUE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "ann"), secret));
  EXPECT_EQ(secret, "old-secret");
  const std::string after = lumira::test::TempDir::read(settingsPath());
  EXPECT_NE(after, before);
  auto ini = OpenSettings();
  std::vector<uint8_t> value(64);
  DWORD size = static_cast<DWORD>(value.size());
  ASSERT_TRUE(ini->GetBinary("MyWeb", "WLBLog_tavik_0", value.data(), &size, nullptr, 0));
  value.resize(size);
  EXPECT_EQ(value, wlb::PlainLoginValue("ann")) << "the login stays, without the password";
}

TEST_F(Accounts, TheSingleLoginOfEarlierVersionsBecomesTheDefaultAccount) {
  {
    auto ini = OpenSettings();
    const std::vector<uint8_t> old = wlb::ScrambledLoginValue("solo", "solo-secret", "tavik");
    ini->WriteBinary("MyWeb", "WLBLog_tavik", old.data(), static_cast<DWORD>(old.size()));
    ASSERT_TRUE(ini->Flush());
  }
  {
    auto ini = OpenSettings();
    wlb::WLBAccountStore store(*ini, secrets);
    store.Load("tavik");
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Accounts()[0].login, "solo");
    EXPECT_TRUE(store.Accounts()[0].isDefault);
    EXPECT_FALSE(store.KeepPassword(0, [] { return false; })) << "the user refused the file";
    EXPECT_FALSE(store.Accounts()[0].savePassword);
  }
  auto ini = OpenSettings();
  EXPECT_TRUE(ini->GetString("MyWeb", "WLBLog_tavik", "").IsEmpty()) << "the old key is removed";
  EXPECT_EQ(ini->GetInt("MyWeb", "WLBSPwd_tavik_0", 2008), 0) << "not saved, as the user chose";
  std::string secret;
  EXPECT_FALSE(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "solo"), secret));
  EXPECT_EQ(lumira::test::TempDir::read(settingsPath()).find("solo-secret"), std::string::npos);
}

TEST_F(Accounts, LoadingStopsAtAGapAndMarksOneDefault) {
  {
    auto ini = OpenSettings();
    for (int i : {0, 1, 3}) {
      const std::vector<uint8_t> v = wlb::PlainLoginValue("user" + std::to_string(i));
      const std::string n = std::to_string(i);
      ini->WriteBinary("MyWeb", ("WLBLog_tavik_" + n).c_str(), v.data(), static_cast<DWORD>(v.size()));
      ini->WriteInt("MyWeb", ("WLBSPwd_tavik_" + n).c_str(), 0);
      ini->WriteInt("MyWeb", ("WLBDef_tavik_" + n).c_str(), 1);
    }
    ASSERT_TRUE(ini->Flush());
  }
  auto ini = OpenSettings();
  wlb::WLBAccountStore store(*ini, secrets);
  store.Load("tavik");
  ASSERT_EQ(store.Count(), 2);
  EXPECT_TRUE(store.Accounts()[0].isDefault);
  EXPECT_FALSE(store.Accounts()[1].isDefault) << "only the first default counts";
  EXPECT_TRUE(store.Accounts()[0].password.empty()) << "no password was saved";
}

TEST_F(Accounts, LoginsMatchWithoutCaseBeyondAscii) {
  auto ini = OpenSettings();
  wlb::WLBAccountStore store(*ini, secrets);
  store.Load("tavik");
  ASSERT_EQ(store.Add(Account("\xC3\xA4rger@example.org", "pw")), 0);
  EXPECT_EQ(store.Add(Account("\xC3\x84RGER@EXAMPLE.ORG", "pw")), -1) << "the same login, upper case";
  EXPECT_EQ(store.Find("\xC3\x84rger@Example.org"), 0);
  EXPECT_EQ(store.Find("arger@example.org"), -1) << "a letter without its umlaut is another login";
}

TEST(WLBLoginValue, LayoutAndBounds) {
  EXPECT_EQ(wlb::ScrambledLoginValue("ab", "c", "tavik").size(), 5u);
  const std::string longest(255, 'x');
  wlb::LoginValue read;
  ASSERT_TRUE(wlb::ReadLoginValue(wlb::ScrambledLoginValue(longest, "p", "tavik"), "tavik", read));
  EXPECT_EQ(read.login, longest);
  EXPECT_EQ(read.password, "p");
  EXPECT_TRUE(read.scrambled);
  EXPECT_TRUE(wlb::ScrambledLoginValue(std::string(256, 'x'), "p", "tavik").empty());
  const struct Case {
    const char* what;
    std::vector<uint8_t> value;
  } bad[] = {
      {"empty", {}},
      {"a login longer than the value", {9, 'a'}},
      {"bytes after the password", {1, 'a', 1, 'b', 'c'}},
      {"no login", {0, 0}},
  };
  for (const Case& c : bad) EXPECT_FALSE(wlb::ReadLoginValue(c.value, "tavik", read)) << c.what;
}

}  // namespace
