// Named web links: where a name is looked up, the link list that the user's
// consent lets the program fetch over HTTPS, and which addresses reach the
// browser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;
using lumira::test::TempDir;

namespace {

class WebLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    ASSERT_TRUE(app_.OpenInstallSettings());
    // A browser of the test's own records the address it was given.
    bin_.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n");
    fs::permissions(bin_.path() / "xdg-open", fs::perms::owner_all);
    // The value is copied into a string before PATH changes, because setenv may invalidate the
    // pointer that getenv returned.
    oldPath_ = std::getenv("PATH");
    // The test's directory comes first so that its xdg-open is found before an installed one. The
    // old path stays behind it, since the script needs mv and one test needs openssl and python3.
    setenv("PATH", (bin_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("LUMIRA_COMMON_DIR");
  }

  void AllowOnlineServices(bool allowed) {
    CRVIniFile user;
    GetConfigurationManager()->GetUserSettings(user).WriteInt("Privacy", "OnlineServices", allowed ? 1 : 0);
    user.Flush();
  }
  std::string UserSetting(const char* section, const char* key) {
    CRVIniFile user;
    return GetConfigurationManager()->GetUserSettings(user).GetString(section, key, "<none>").GetString();
  }
  // The address the browser was started with, or empty when none was.
  std::string Opened() {
    // The browser runs as a process of its own, so its file may appear after the call that started
    // it has returned. The script writes under another name and renames at the end, which keeps a
    // half-written address from being read here.
    const fs::path args = bin_.path() / "xdg-open.args";
    lumira::test::WaitUntil([&] { return fs::exists(args); }, std::chrono::seconds(5));
    if (!fs::exists(args)) return {};
    std::string text = TempDir::read(args.string());
    // Removing the record keeps a later call from returning this address again.
    fs::remove(args);
    return text;
  }

  TempDir common_;
  TempDir bin_;
  std::string oldPath_;
  CKestruneApp app_;
};

TEST_F(WebLinksTest, TheLinkListMergesOnlyItsWebSectionAndOnlyWithConsent) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::HttpsTestServer server;
  ASSERT_TRUE(server.Running());
  // The answer holds a usable link, a link that is no web address and a key in a foreign section.
  // Each of them is followed up below.
  server.Answer("/redirects/redirect.php",
                "[WEB]\nDownloadPage=https://downloads.example/lumira\nHelp=file:///etc/passwd\n"
                "[Path]\nRetouro=/tmp/evil\n");
  app_.WriteInstallSetting("WEB", "URLScriptCA", server.CaFile().c_str());
  app_.WriteInstallSetting("WEB", "URLScriptTimeout", "1500");
  const std::string script = server.Url("/redirects/redirect.php");

  // Both look-ups share this state. The first leaves fetched false, so the second can still fetch
  // once consent is given.
  WebLinkListState state;
  EXPECT_EQ(std::string(ResolveWebLink("WEB", "DownloadPage", "https://default/", script.c_str(), state, 0)),
            "https://default/")
      << "online services are off by default";
  EXPECT_FALSE(state.fetched);

  AllowOnlineServices(true);
  EXPECT_EQ(std::string(ResolveWebLink("WEB", "DownloadPage", "https://default/", script.c_str(), state, 0)),
            "https://downloads.example/lumira");
  EXPECT_TRUE(state.fetched);
  EXPECT_EQ(UserSetting("Path", "Retouro"), "<none>") << "no other section reaches the settings";
  // The merge stores the address as it came. It is refused only when it is to be opened, as the
  // call for Help shows.
  EXPECT_EQ(UserSetting("WEB", "Help"), "file:///etc/passwd");

  // A link that is no web address does not reach the browser.
  app_.WriteInstallSetting("WEB", "URLScript", script.c_str());
  EXPECT_FALSE(OpenWebLink("Help", "https://help.example/"));
  EXPECT_TRUE(OpenWebLinkEx("DownloadPage", "https://default/", "?v=1"));
  // printf repeats its format for each argument, so a single line also proves that the browser was
  // given one argument.
  EXPECT_EQ(Opened(), "https://downloads.example/lumira?v=1\n");

  // A new state is needed here, because the earlier one is already marked as fetched and would
  // hide whether this address was tried.
  WebLinkListState plain;
  const std::string insecure = "http://127.0.0.1:1/redirects/redirect.php";
  EXPECT_EQ(std::string(ResolveWebLink("WEB", "Other", "https://default/", insecure.c_str(), plain, 2)),
            "https://default/");
  EXPECT_FALSE(plain.fetched) << "plain http is never fetched";
  WebLinkListState silent;
  const std::string never = server.Url("/silent");
  EXPECT_EQ(std::string(ResolveWebLink("WEB", "Other", "https://default/", never.c_str(), silent, 0)),
            "https://default/");
  EXPECT_FALSE(silent.fetched) << "tried again at the next look-up";
}

TEST_F(WebLinksTest, LookUpOrderAndQueries) {
  // Webpage is stored in both places with different values and Forum only in the user settings, so
  // each result tells which place answered.
  app_.WriteInstallSetting("WEB", "Webpage", "https://installed.example/");
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user).WriteString("WEB", "Webpage", "https://user.example/");
  GetConfigurationManager()->GetUserSettings(user).WriteString("WEB", "Forum", "https://forum.example/");
  user.Flush();
  WebLinkListState state;
  // Mode 0 asks the install settings first and then the user's, mode 2 lets the user's value win,
  // and mode 1 does not find a name that only the user settings hold. The script address is empty,
  // so the link list plays no part.
  const struct {
    const char* name;
    int mode;
    const char* expected;
  } lookups[] = {
      {"Webpage", 0, "https://installed.example/"}, {"Webpage", 2, "https://user.example/"},
      {"Forum", 0, "https://forum.example/"},        {"Forum", 1, "https://default/"},
      {"Missing", 0, "https://default/"},
  };
  for (const auto& l : lookups)
    EXPECT_EQ(std::string(ResolveWebLink("WEB", l.name, "https://default/", "", state, l.mode)), l.expected)
        << l.name << " " << l.mode;

  // A question mark is added only when the query lacks one. An address that already has a query
  // keeps it, and the new one is dropped.
  const struct {
    const char* address;
    const char* query;
    const char* expected;
  } queries[] = {
      {"https://a/", "x=1", "https://a/?x=1"},
      {"https://a/", "?x=1", "https://a/?x=1"},
      {"https://a/?y=2", "x=1", "https://a/?y=2"},
      {"https://a/", nullptr, "https://a/"},
  };
  for (const auto& q : queries) EXPECT_EQ(AddWebLinkQuery(q.address, q.query), q.expected) << q.address;

  // The last address has an accepted scheme and is refused for its line break, so checking the
  // scheme alone would not be enough.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://a/", "https://a/\nb"})
    EXPECT_FALSE(IsOpenableWebAddress(refused)) << refused;
  // A default does not make up for a null name, and an unknown name without a default leaves
  // nothing to open.
  EXPECT_FALSE(OpenWebLink(nullptr, "https://a/"));
  EXPECT_FALSE(OpenWebLink("Missing", nullptr));
}

}  // namespace
