// The client against the test service on 127.0.0.1: a sign-in, a wrong
// password with the program's text for the code, a stalled service cut off
// by the time-out, and requests that carry only what the user gave.
#include <gtest/gtest.h>

#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/trace/CFunctionTrace.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

wlb::ClientSettings SettingsFor(const lumira::test::WLBTestServer& server) {
  wlb::ClientSettings settings;
  settings.serviceUrl = server.BaseUrl();
  settings.caFile = server.CaFile();
  settings.timeoutMs = 3000;
  settings.product = "Lumira test";
  return settings;
}

TEST(OnlineAlbumClient, SignsInAndMapsTheServicesErrors) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "right & <proper>");

  const struct Case {
    const char* what;
    std::string login, password;
    bool connected;
    int32_t code;
    std::string textStart;
  } cases[] = {
      {"the right password", "ann", "right & <proper>", true, 0, ""},
      {"a wrong password", "ann", "wrong", false, 10006, "Your login details are incorrect."},
      {"an unknown login", "bob", "x", false, 10006, "Your login details are incorrect."},
      {"a stalled service", "stall", "x", false, 10000, "A serious error has occurred while communicating online."},
      {"no password, no request", "ann", "", false, 10006, "Your login details are incorrect."},
  };
  for (const Case& c : cases) {
    wlb::OnlineAlbumClient client(SettingsFor(server));
    EXPECT_EQ(client.Connect("", c.login, c.password) >= 0, c.connected) << c.what;
    EXPECT_EQ(client.IsConnected(), c.connected) << c.what;
    int32_t code = -1;
    std::string text;
    client.GetLastError(code, text);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(text.substr(0, c.textStart.size()), c.textStart) << c.what;
    if (c.connected) {
      std::string url;
      EXPECT_GE(client.GetMyURL(url), 0);
      EXPECT_NE(url.find("/~ann"), std::string::npos) << url;
      EXPECT_EQ(client.Disconnect(), 0);
      EXPECT_FALSE(client.IsConnected());
    }
  }
  const std::vector<std::string> requests = server.Requests();
  const std::vector<std::string> expected = {
      "POST /wlb/signin login=ann password=right & <proper>",
      "POST /wlb/signout",
      "POST /wlb/signin login=ann password=wrong",
      "POST /wlb/signin login=bob password=x",
      "POST /wlb/signin login=stall password=x",
  };
  EXPECT_EQ(requests, expected) << "each sign-in carries exactly the given login, and nothing is sent without one";
}

std::string OnlineClientTraceText(const std::string& name) {
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string linux;
  if (!platform::ToLinuxPath(folder + "\\" + name + ".log", linux)) return {};
  return lumira::test::TempDir::read(linux);
}

// The support switch's log holds each call and its outcome, never a
// password, a session token or a request's body.
TEST(OnlineAlbumClient, TracesCallsToTheSupportLogWithoutSecrets) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "s3cret-pw");
  for (const bool on : {false, true}) {
    const std::string log = on ? "wlb_client_trace_on" : "wlb_client_trace_off";
    wlb::ClientSettings settings = SettingsFor(server);
    if (on) settings.traceLog = log;
    wlb::OnlineAlbumClient client(settings);
    EXPECT_LT(client.Connect("", "ann", "typo"), 0);
    ASSERT_GE(client.Connect("", "ann", "s3cret-pw"), 0);
    std::vector<wlb::TWLBFolder> folders;
    client.GetFolders(folders);
    client.Disconnect();
    CloseAllTraceLogs();
    const std::string text = OnlineClientTraceText(log);
    if (!on) {
      EXPECT_EQ(text, "") << "without the switch nothing is written";
      continue;
    }
    EXPECT_NE(text.find("FUNCTION:\"OnlineAlbumClient::Request\"\r\nPARAM:\"/signin\"\r\n{\r\n    status 403, result 10006\r\n}"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("PARAM:\"/signin\"\r\n{\r\n    status 200, result 0\r\n}"), std::string::npos) << text;
    EXPECT_NE(text.find("PARAM:\"/folders\""), std::string::npos) << text;
    EXPECT_NE(text.find("PARAM:\"/signout\""), std::string::npos) << text;
    for (const char* secret : {"s3cret-pw", "typo", "t-ann", "ann"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
  }
}

TEST(OnlineAlbumClient, WithoutAServiceNothingIsSent) {
  wlb::OnlineAlbumClient client(wlb::ClientSettings{});
  EXPECT_LT(client.Connect("", "ann", "pw"), 0);
  int32_t code = 0;
  std::string text;
  client.GetLastError(code, text);
  EXPECT_EQ(code, wlb::kErrorWrongService);
  wlb::CommunityRecord record;
  EXPECT_NE(client.FirstMenuRecord(record), 0);
}

TEST(OnlineAlbumClient, ReadsTheCommunityMenuAndResources) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  server.SetMenu(
      "<menu><community id=\"3\" title=\"Forum\" group=\"Community\">"
      "<entry text=\"Home\" value=\"1\" type=\"6\" param=\"https://127.0.0.1/forum\"/></community>"
      "<community id=\"4\" title=\"News\"/></menu>");
  wlb::OnlineAlbumClient client(SettingsFor(server));
  ASSERT_GE(client.Connect("", "ann", "pw"), 0);
  wlb::CommunityRecord record;
  ASSERT_EQ(client.FirstMenuRecord(record), 0);
  EXPECT_EQ(record.menuId, 3);
  EXPECT_EQ(record.title, "Forum");
  ASSERT_EQ(record.entries.size(), 1u);
  EXPECT_EQ(record.entries[0].parameter, "https://127.0.0.1/forum");
  ASSERT_EQ(client.NextMenuRecord(record), 0);
  EXPECT_EQ(record.menuId, 4);
  EXPECT_NE(client.NextMenuRecord(record), 0);

  server.SetResources(
      "<resources><resource name=\"tavik\" display=\"My Album\"/><resource display=\"no name\"/>"
      "<resource name=\"other\"/></resources>");
  std::vector<wlb::ResourceEntry> resources;
  ASSERT_GE(client.GetResources(resources), 0);
  ASSERT_EQ(resources.size(), 2u) << "an entry without a name is left out";
  EXPECT_EQ(resources[0].display, "My Album");
  EXPECT_EQ(resources[1].display, "other") << "the name stands in for a missing display name";
}

}  // namespace
