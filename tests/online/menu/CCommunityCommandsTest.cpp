// Community entries: grouped sub-menus, and web addresses that open only
// when they are http or https addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/menu/CCommunityCommands.h"
#include "platform/mfc/CMenu.h"

namespace {

wlb::CommunityRecord Record(int32_t id, const char* title, const char* group,
                            std::vector<wlb::CommunityEntry> entries) {
  wlb::CommunityRecord record;
  record.menuId = id;
  record.title = title;
  record.group = group;
  record.entries = std::move(entries);
  return record;
}

TEST(CCommunityCommands, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  CCommunityCommands commands([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  const struct Case {
    const char* what;
    wlb::CommunityEntry entry;
    bool opens;
  } cases[] = {
      {"an https address", {"Forum", 1, 6, "https://127.0.0.1/forum"}, true},
      {"an http address", {"Old", 2, 6, "http://127.0.0.1/old"}, true},
      {"a local file", {"Passwords", 3, 6, "file:///etc/passwd"}, false},
      {"a script", {"Script", 4, 6, "javascript:alert(1)"}, false},
      {"a program", {"Program", 5, 6, "/usr/bin/xterm"}, false},
      {"a line break inside", {"Split", 6, 6, "https://a/\n--x"}, false},
  };
  std::vector<wlb::CommunityEntry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  commands.BuildCommunityMenu({Record(9, "Community", "", entries)}, menu);
  ASSERT_EQ(commands.Count(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    opened.clear();
    int32_t type = 0;
    EXPECT_FALSE(commands.RunCommunityCommand(CCommunityCommands::kFirstCommand + static_cast<UINT>(i), &type,
                                              nullptr, nullptr))
        << cases[i].what;
    EXPECT_EQ(opened.size(), cases[i].opens ? 1u : 0u) << cases[i].what;
  }
}

TEST(CCommunityCommands, GroupsRecordsAndHandsBackOtherCommands) {
  CCommunityCommands commands(nullptr);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  commands.BuildCommunityMenu({Record(1, "Forum", "Community", {{"Ask", 11, 3, "q"}}),
                               Record(2, "Chat", "Community", {{"Join", 12, 4, ""}}),
                               Record(3, "News", "", {}),
                               Record(4, "Shop", "Extras", {{"Open", 13, 5, "x"}})},
                              menu);
  // "News" alone at the top, then one sub-menu per group.
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text.GetString()), "News");
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text.GetString()), "Community");
  CMenu* community = menu.GetSubMenu(1);
  ASSERT_NE(community, nullptr);
  EXPECT_EQ(community->GetMenuItemCount(), 2u) << "both records of the group share its sub-menu";
  CMenu* news = menu.GetSubMenu(0);
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->GetMenuItemCount(), 0u) << "a record without entries keeps its empty sub-menu";

  int32_t type = 0, menuId = 0, value = 0;
  ASSERT_TRUE(commands.RunCommunityCommand(CCommunityCommands::kFirstCommand + 1, &type, &menuId, &value));
  EXPECT_EQ(type, 4);
  EXPECT_EQ(menuId, 2);
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(commands.RunCommunityCommand(CCommunityCommands::kFirstCommand + 3, &type, &menuId, &value))
      << "beyond the table";
}

}  // namespace

namespace {

// The service's name titles a menu: its ampersands show as they stand, one
// doubled already stays; the name of an offer the session does not make is
// not known.
TEST(CCommunityCommands, TheClientsNameTitlesAMenuAsItStands) {
  const std::vector<wlb::ResourceEntry> offers = {
      {"tavik", "Photos & Prints"}, {"orbel", ""}, {"R&D", "Lab && Co & more"}};
  const struct Case {
    const char* brand;
    bool escape;
    bool known;
    const char* name;
    const char* display;
  } cases[] = {
      {"tavik", true, true, "tavik", "Photos && Prints"},
      {"tavik", false, true, "tavik", "Photos & Prints"},
      {"orbel", true, true, "orbel", "orbel"},
      {"R&D", true, true, "R&&D", "Lab && Co && more"},
      {"other", true, false, "", ""},
  };
  for (const Case& c : cases) {
    std::string name, display;
    EXPECT_EQ(CCommunityCommands::GetClientInfoStrings(offers, c.brand, &name, &display, c.escape), c.known)
        << c.brand;
    EXPECT_EQ(name, c.name) << c.brand;
    EXPECT_EQ(display, c.display) << c.brand;
  }
  EXPECT_EQ(CCommunityCommands::EscapeAmpersands("&"), "&&");
  EXPECT_EQ(CCommunityCommands::EscapeAmpersands("a&&&b"), "a&&&&b");
}

}  // namespace
