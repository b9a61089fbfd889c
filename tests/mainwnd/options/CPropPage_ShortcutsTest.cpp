// The shortcut page over a map of the main window's commands: it offers
// the groups that hold commands and the keys of the chosen command; a key
// pressed in its field and assigned replaces the command's keys in memory
// and leaves the shortcut file as it was. Every map made joins the list of
// all maps and leaves it when it goes.

#include <gtest/gtest.h>

#include <string>

#include "app/shortcuts/MainWindowShortcutTable.h"
#include "app/shortcuts/CAllRoutableCommandsArray.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "mainwnd/options/CPropPage_Shortcuts.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "tests/support/TempDir.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"

namespace {

using P = CPropPage_Shortcuts;
constexpr DWORD kF9 = 0x43;

bool Contains(const CAllRoutableCommandsArray& all, const CKeyToCommandMap* map) {
  for (size_t i = 0; i < all.GetCount(); ++i)
    if (all.GetAt(i) == map) return true;
  return false;
}

TEST(CAllRoutableCommandsArray, EveryMapJoinsWhileItLives) {
  CAllRoutableCommandsArray& all = CAllRoutableCommandsArray::Instance();
  EXPECT_TRUE(Contains(all, &CMainWindowKeyboardHandler::GetMainWindowKeyMap()));
  const size_t before = all.GetCount();
  {
    CKeyToCommandMap map(BuildMainWindowShortcutTable);
    EXPECT_EQ(all.GetCount(), before + 1);
    EXPECT_TRUE(Contains(all, &map));
  }
  EXPECT_EQ(all.GetCount(), before);
}

TEST(CKeyToCommandMap, GroupsAndRemovingTheKeysOfACommand) {
  CKeyToCommandMap map(BuildMainWindowShortcutTable);
  ASSERT_TRUE(map.LoadFromIni(nullptr, "Global", true, false));
  EXPECT_EQ(CKeyToCommandMap::GetGroupCount(), 9);
  EXPECT_STREQ(CKeyToCommandMap::GetGroupName(0), "Globals");
  EXPECT_STREQ(CKeyToCommandMap::GetGroupName(8), "Videomonitor");
  EXPECT_STREQ(CKeyToCommandMap::GetGroupName(9), "");
  EXPECT_TRUE(map.HasCommandsInGroup(0));
  EXPECT_FALSE(map.HasCommandsInGroup(9));
  // A command with a default key loses every key.
  size_t index = 0;
  while (index < map.GetCommandCount() && map.CodesOf(map.GetCommand(index)).empty()) ++index;
  ASSERT_LT(index, map.GetCommandCount());
  const std::vector<DWORD> codes = map.CodesOf(map.GetCommand(index));
  map.RemoveKeysOf(index);
  for (DWORD code : codes) EXPECT_EQ(map.Lookup(code), nullptr) << code;
  map.RemoveKeysOf(map.GetCommandCount());  // out of range: nothing
}

TEST(CPropPage_Shortcuts, AnAssignedKeyReplacesTheCommandsKeysAndTheFileStays) {
  lumira::test::TempDir dir;
  // The first command of the first group gets F2 from the file.
  CKeyToCommandMap map(BuildMainWindowShortcutTable);
  size_t first = 0;
  while (!map.GetCommand(first) || map.GetCommand(first)->GetGroup() != 0) ++first;
  const std::string content = std::string("[Shortcuts_Global]\r\n") + map.GetCommand(first)->GetName() + "=0x3c\r\n";
  dir.write("shortcuts.ini", content);
  const std::string file = platform::ToDrivePath(dir.file("shortcuts.ini"));
  ASSERT_TRUE(map.LoadFromIni(file.c_str(), "Global", false, false));
  CRoutableCmd* command = map.GetCommand(first);
  ASSERT_EQ(map.Lookup(0x3c), command);

  P page(map);
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  int groups = 0, shown = -1;
  CString keysBefore, keysAfter, field;
  ui_test::RunSheet(sheet, [&] {
    groups = static_cast<int>(::SendDlgItemMessage(page.m_hWnd, P::kGroupCombo, CB_GETCOUNT, 0, 0));
    shown = page.GetShownCommand();
    keysBefore = ui_test::ItemText(page, P::kKeysText);
    ::SendDlgItemMessage(page.m_hWnd, P::kKeyField, WM_KEYDOWN, VK_F1 + 8, static_cast<LPARAM>(kF9 << 16));
    field = ui_test::ItemText(page, P::kKeyField);
    ui_test::PressButton(page, P::kAssignButton);
    keysAfter = ui_test::ItemText(page, P::kKeysText);
    ui_test::PressSheetButton(sheet, IDOK);
  });
  int withCommands = 0;
  for (int group = 0; group < CKeyToCommandMap::GetGroupCount(); ++group) withCommands += map.HasCommandsInGroup(group);
  EXPECT_EQ(groups, withCommands);
  EXPECT_EQ(shown, static_cast<int>(first));
  EXPECT_EQ(keysBefore, CString("F2"));
  EXPECT_EQ(field, CString("F9"));
  EXPECT_EQ(keysAfter, CString("F9"));
  EXPECT_EQ(page.GetCapturedKey(), kF9);
  EXPECT_EQ(map.Lookup(kF9), command);
  EXPECT_EQ(map.Lookup(0x3c), nullptr) << "the old key is gone";
  EXPECT_EQ(lumira::test::TempDir::read(dir.file("shortcuts.ini")), content) << "the file is never written";
}

}  // namespace
