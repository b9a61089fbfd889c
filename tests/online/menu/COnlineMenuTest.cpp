// The Online menu offers only the switch until the user turns the services
// on and a service address is set; then its service entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/menu/COnlineMenu.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"
#include "platform/secrets/SecretStore.h"
#include "platform/user/User.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Captions are read in menu order. An entry without text, such as a separator, still takes its
// place as an empty string, which is why the expected list of the last case has "" before "Turn
// off online services".
std::vector<std::string> Items(CMenu& menu) {
  std::vector<std::string> items;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    // Without MF_BYPOSITION the number i would be taken as a command id, not as a place in the
    // menu.
    menu.GetMenuString(i, text, MF_BYPOSITION);
    items.push_back(text.GetString());
  }
  return items;
}

TEST(COnlineMenu, OffUntilAllowedAndAddressed) {
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  bool allowed = false;
  COnlineMenu::Environment environment;
  environment.installSettings = &ini;
  environment.secrets = &secrets;
  // The flag is captured by reference, so the loop below can change the consent after the menu
  // object has been built.
  environment.servicesAllowed = [&] { return allowed; };
  // This is the way kTurnOff reaches the test: the menu calls it with false, and the check after
  // the loop sees the flag drop.
  environment.allowServices = [&](bool on) { allowed = on; };
  COnlineMenu online(environment);

  const struct Case {
    const char* what;
    bool allow;
    const char* address;
    std::vector<std::string> items;
  } cases[] = {
      {"neither", false, "", {"Turn on online services..."}},
      {"an address without consent", false, "https://127.0.0.1:1/wlb", {"Turn on online services..."}},
      {"consent without an address", true, "", {"Turn on online services..."}},
      {"both", true, "https://127.0.0.1:1/wlb",
       {"Sign in...", "Manage online albums", "Upload...", "Order prints...", "Photo book...", "Accounts...", "",
        "Turn off online services"}},
  };
  // One COnlineMenu serves all four cases, so it has to look at consent and address afresh at each
  // FillMenu. The order matters at the end: the last case leaves both in place, which the turn-off
  // check needs.
  for (const Case& c : cases) {
    allowed = c.allow;
    ini.WriteString("MyWeb", "ServiceURL", c.address);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    online.FillMenu(menu);
    EXPECT_EQ(Items(menu), c.items) << c.what;
    // The manager exists exactly when more than the switch is offered: one item goes with null,
    // the eight items of the last case with a manager.
    EXPECT_EQ(online.Manager() != nullptr, c.items.size() > 1) << c.what;
  }
  // The address of the last case is still set here, so the manager can only go away because the
  // consent is withdrawn.
  online.RunCommand(COnlineMenu::kTurnOff, nullptr);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(online.Manager(), nullptr);
}

// The window the menu's commands go to: the commands it is sent.
class OnlineMenuCommandWindow : public CWnd {
 public:
  // The window is never shown; it only has to exist as a target for commands. It needs a started
  // display, so it must not be created before StartDisplay.
  OnlineMenuCommandWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
  }
  // The window goes while this class is still whole. Once the base destructor runs, messages would
  // no longer reach the override below.
  ~OnlineMenuCommandWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A menu command comes with lParam zero, while a control's notification carries the control's
    // handle there. The id is in the low word.
    if (message == WM_COMMAND && !lParam) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

// The signed-in user's community entries: one that names a web address
// opens it (and only an https one), one that asks the program to act
// sends the active list's selection ("Send selected...").
TEST(COnlineMenu, CommunityEntriesOpenTheirPageOrSendTheSelection) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  // The menu is set before the sign-in, because the records are expected right after it. The three
  // entries stand for the three outcomes: a command to the window, a page opened, and nothing at
  // all.
  server.SetMenu(
      "<menu><community id=\"7\" title=\"Forum\" group=\"\">"
      "<entry text=\"Ask a question\" value=\"1\" type=\"3\" param=\"\"/>"
      "<entry text=\"Forum home\" value=\"2\" type=\"6\" param=\"https://service.example/forum\"/>"
      "<entry text=\"A file\" value=\"3\" type=\"6\" param=\"file:///etc/passwd\"/>"
      "</community></menu>");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  ini.WriteString("MyWeb", "ServiceURL", server.BaseUrl().c_str());
  // The test server's own certificate authority is handed over in the settings, next to the
  // address it belongs to.
  ini.WriteString("MyWeb", "ServiceCAFile", platform::ToDrivePath(server.CaFile()).c_str());
  platform::SecretStore secrets(dir.file("secrets"));
  std::vector<std::string> opened;
  COnlineMenu::Environment environment;
  environment.installSettings = &ini;
  environment.secrets = &secrets;
  environment.servicesAllowed = [] { return true; };
  environment.loadSelection = [] { return std::string("tavik"); };
  environment.opener = [&](const std::string& address) {
    opened.push_back(address);
    return true;
  };
  COnlineMenu online(environment);
  CWLBAccountManager* accounts = online.Manager();
  ASSERT_NE(accounts, nullptr);
  wlb::TWLBAccount account;
  account.login = "ann";
  // The result 0 matters: the sign-in on the next line names the account by that index.
  ASSERT_EQ(accounts->Accounts().Add(account), 0);
  ASSERT_TRUE(accounts->TrySignIn(0, "pw", false).ok);
  ASSERT_EQ(accounts->CommunityRecords().size(), 1u);

  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    // The block closes before StopDisplay, so window and menu are destroyed while the display
    // still exists.
    OnlineMenuCommandWindow window;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    online.FillMenu(menu);
    // Ids run on in the order of the entries: +0 is "Ask a question", +1 "Forum home", +2 "A
    // file". The menu is filled first, as in use.
    for (UINT entry = 0; entry < 3; ++entry) online.RunCommand(COnlineMenu::kFirstCommunityCommand + entry, &window);
    // The test runs no message loop here, so the command has to be with the window by the time
    // RunCommand returns.
    EXPECT_EQ(window.commands, std::vector<UINT>{35060}) << "only the entry that asks the program to act";
    EXPECT_EQ(opened, std::vector<std::string>{"https://service.example/forum"});
  }
  lumira::display::StopDisplay();
}

}  // namespace
