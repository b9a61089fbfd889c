/*
 * Checks a store of named secrets that lives in a file or, when asked for, in the desktop's secret
 * service. The file tests look at access rights, at the hex text of the lines and at names or
 * lines that must be refused. Others cover the escaping of outside text into names and the consent
 * needed before a typed password is kept in the file. The last test runs beside a real service and
 * is skipped without one.
 */
#include "platform/secrets/SecretStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
using platform::SecretStore;

// Keeps the nine permission bits and drops the file type. A missing file gives 0, which matches
// none of the modes expected here.
mode_t Mode(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(SecretStore, FileOnlyItsOwnerMayReadKeepsEachSecret) {
  TempDir dir;
  // Neither folder exists yet, so the first Store has to make them as well as the file.
  const std::string path = dir.file("config/lumira/secrets");
  SecretStore store(path);
  ASSERT_TRUE(store.Store("Password", "p@ss w\xC3\xB6rd\n="));
  ASSERT_TRUE(store.Store("Returnvalue", "admin"));
  EXPECT_EQ(Mode(path), 0600u) << "whatever the umask";
  EXPECT_EQ(Mode(dir.file("config/lumira")), 0700u);

  // A second object on the same path can know the secrets only from the file, so this checks what
  // was written, not what the first one remembers.
  SecretStore again(path);
  std::string secret;
  ASSERT_TRUE(again.Lookup("Password", secret));
  EXPECT_EQ(secret, "p@ss w\xC3\xB6rd\n=");
  ASSERT_TRUE(again.Store("Password", "second"));
  ASSERT_TRUE(again.Lookup("Password", secret));
  EXPECT_EQ(secret, "second");
  ASSERT_TRUE(again.Remove("Password"));
  EXPECT_FALSE(again.Lookup("Password", secret));
  ASSERT_TRUE(again.Lookup("Returnvalue", secret)) << "the other secrets stay";
  EXPECT_EQ(secret, "admin");
  // Removing a name that is not there counts as success: the secret is gone either way.
  EXPECT_TRUE(again.Remove("never stored"));
}

TEST(SecretStore, RefusedNamesAndDamagedLines) {
  TempDir dir;
  SecretStore store(dir.file("secrets"));
  // A line of the file is a name, an equals sign and the secret in hex, so an equals sign or a
  // line break in a name would make it read back as something else.
  for (const char* name : {"", "a=b", "line\nbreak", "tab\there"})
    EXPECT_FALSE(store.Store(name, "x")) << name;
  // The length is given because a string built from the literal alone would end at the NUL.
  EXPECT_FALSE(store.Store("nul", std::string("a\0b", 3)));
  // The file is rewritten beneath a store that already exists, and Lookup has to see the new text.
  // 6f6b is "ok" in hex; the damaged lines have digits that are not hex, no equals sign, no name,
  // and half a byte.
  dir.write("secrets", "good=6f6b\nbroken=zz\nno equals\n=6f6b\nodd=6f6\n");
  std::string secret;
  ASSERT_TRUE(store.Lookup("good", secret));
  EXPECT_EQ(secret, "ok");
  for (const char* name : {"broken", "no equals", "odd"}) EXPECT_FALSE(store.Lookup(name, secret)) << name;
}

// Parts of names from outside (logins, share paths) become names the
// store takes, each text its own name; names stored before keep their form.
TEST(SecretStore, NamePartsEscapeWhatNamesCannotHold) {
  const struct {
    std::string text;
    std::string part;
  } rows[] = {
      {"ann", "ann"},
      {"\\\\nas\\photos\\", "\\\\nas\\photos\\"},
      {"a=b", "a%3Db"},
      {"50%", "50%25"},
      {"x\ty\nz\r", "x%09y%0Az%0D"},
      {"a%3Db", "a%253Db"},
  };
  TempDir dir;
  platform::SecretStore store(dir.file("secrets"));
  for (const auto& row : rows) {
    EXPECT_EQ(platform::SecretStore::NamePart(row.text), row.part) << row.text;
    ASSERT_TRUE(store.Store("n/" + platform::SecretStore::NamePart(row.text), "s-" + row.part)) << row.text;
  }
  // A loop of its own, after everything is stored: two texts with the same name would have
  // overwritten each other, and one of the lookups would fail.
  for (const auto& row : rows) {
    std::string secret;
    ASSERT_TRUE(store.Lookup("n/" + platform::SecretStore::NamePart(row.text), secret)) << row.text;
    EXPECT_EQ(secret, "s-" + row.part) << row.text;
  }
}

TEST(SecretStore, UserStoreLiesInTheConfigurationFolder) {
  // The tests have no secret service: the user's store is its file.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr);
  SecretStore& user = SecretStore::User();
  EXPECT_EQ(user.FilePath(), std::string(config) + "/lumira/secrets");
  ASSERT_TRUE(user.Store("test", "value"));
  EXPECT_EQ(Mode(user.FilePath()), 0600u);
  std::string secret;
  ASSERT_TRUE(user.Lookup("test", secret));
  EXPECT_EQ(secret, "value");
  // This store belongs to the whole test program, not to a temporary folder, so the test takes its
  // secret out again.
  EXPECT_TRUE(user.Remove("test"));
}

TEST(SecretStore, WithoutAServiceATypedSecretGoesToTheFileOnlyWithConsent) {
  TempDir dir;
  const std::string path = dir.file("secrets");
  SecretStore store(path);
  // Gives the first row an older copy to lose: when the new password is not kept, the old one must
  // not stay in its place.
  ASSERT_TRUE(store.Store("ann", "older"));
  const struct {
    const char* what;
    bool hasQuestion;
    bool agree;
    bool kept;
  } rows[] = {
      {"no one to ask", false, false, false},
      {"the user says no", true, false, false},
      {"the user agrees", true, true, true},
  };
  for (const auto& row : rows) {
    int asked = 0;
    // Left empty when there is no one to ask, which counts as a refusal.
    SecretStore::FileConsent consent;
    if (row.hasQuestion) consent = [&] { return ++asked, row.agree; };
    EXPECT_EQ(store.StoreWithConsent("ann", "pw-a7-secret", consent), row.kept) << row.what;
    EXPECT_EQ(asked, row.hasQuestion ? 1 : 0) << row.what;
    std::string secret;
    EXPECT_EQ(store.Lookup("ann", secret), row.kept) << row.what << ": no older copy stays either";
    const std::string file = TempDir::read(path);
    // The text searched for is "pw-a7-secret" in hex, 70 for p, 77 for w and so on, as the file
    // would hold it.
    EXPECT_EQ(file.find("70772d61372d736563726574") != std::string::npos, row.kept) << row.what;
  }
}

// Beside a running secret service (a keyring of its own on a private bus,
// started by tests/support/with-secret-service.sh as the check
// platform_secrets_service does), passwords go to the service, are read back
// by its own tool, and leave no copy, not even an older one, in the file.
TEST(SecretService, PasswordsGoToTheRunningServiceAndNeverToTheFile) {
  if (!std::getenv("LUMIRA_TEST_SESSION_BUS")) GTEST_SKIP() << "runs beside its own secret service";
  TempDir dir;
  const std::string path = dir.file("secrets");
  // A store made without the second argument writes to the file, which puts an older copy there
  // for the service-backed store to clear away.
  ASSERT_TRUE(SecretStore(path).Store("online-album/ann", "older"));
  SecretStore store(path, true);
  int asked = 0;
  const struct {
    const char* name;
    const char* secret;
    bool typed;  // else generated, as the database server's
  } rows[] = {{"online-album/ann", "pw-a7-secret", true}, {"database/server", "generated-0f3c", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both ways in are covered: typed passwords go through the consent call, generated ones
    // through plain Store. The callback would agree, so asked shows whether it was called at all.
    ASSERT_TRUE(row.typed ? store.StoreWithConsent(row.name, row.secret, [&] { return ++asked, true; })
                          : store.Store(row.name, row.secret));
    EXPECT_EQ(lumira::test::RunProgram({"secret-tool", "lookup", "name", row.name}), row.secret)
        << "the service's own tool reads it";
    std::string secret;
    ASSERT_TRUE(store.Lookup(row.name, secret));
    EXPECT_EQ(secret, row.secret);
  }
  EXPECT_EQ(asked, 0) << "nobody is asked to keep a password unencrypted while the service takes it";
  EXPECT_EQ(TempDir::read(path), "") << "no copy in the file, the older one gone too";
  for (const auto& row : rows) {
    EXPECT_TRUE(store.Remove(row.name));
    // The tool finds entries by their "name" attribute; no output means that Remove reached the
    // service itself.
    EXPECT_EQ(lumira::test::RunProgram({"secret-tool", "lookup", "name", row.name}), "");
  }
}

}  // namespace
