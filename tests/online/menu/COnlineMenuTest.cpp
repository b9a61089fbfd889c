// The Online menu offers only the switch until the user turns the services
// on and a service address is set; then its service entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "online/menu/COnlineMenu.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CMenu.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<std::string> Items(CMenu& menu) {
  std::vector<std::string> items;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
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
  environment.servicesAllowed = [&] { return allowed; };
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
  for (const Case& c : cases) {
    allowed = c.allow;
    ini.WriteString("MyWeb", "ServiceURL", c.address);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    online.FillMenu(menu);
    EXPECT_EQ(Items(menu), c.items) << c.what;
    EXPECT_EQ(online.Manager() != nullptr, c.items.size() > 1) << c.what;
  }
  online.RunCommand(COnlineMenu::kTurnOff, nullptr);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(online.Manager(), nullptr);
}

}  // namespace
