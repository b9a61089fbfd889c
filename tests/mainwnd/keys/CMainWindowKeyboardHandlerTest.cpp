// The main window's command table bound to its default keys and the
// shortcut file, and the main window's messages reaching it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "app/shortcuts/MainWindowShortcutTable.h"
#include "app/shortcuts/CKeyText.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "ui/menus/IMenuKeyTarget.h"

namespace {

using lumira::test::TempDir;

CKeyToCommandMap& Map() { return CMainWindowKeyboardHandler::GetMainWindowKeyMap(); }

// The table row (from 1) bound to the code, 0 for none.
size_t RowOf(DWORD code) {
  const CRoutableCmd* command = Map().Lookup(code);
  for (size_t i = 0; command && i < Map().GetCommandCount(); ++i)
    if (Map().GetCommand(i) == command) return i + 1;
  return 0;
}

void LoadDefaults() { ASSERT_TRUE(Map().LoadFromIni(nullptr, "Global", true, false)); }

TEST(MainWindowShortcutTable, HoldsEveryRowInItsGroup) {
  ASSERT_EQ(Map().GetCommandCount(), kMainWindowShortcutRows);
  std::map<int, int> groups;
  for (size_t i = 0; i < Map().GetCommandCount(); ++i) {
    ASSERT_NE(Map().GetCommand(i), nullptr) << i;
    ++groups[Map().GetCommand(i)->GetGroup()];
  }
  EXPECT_EQ(groups,
            (std::map<int, int>{{0, 64}, {1, 14}, {2, 1}, {3, 16}, {4, 3}, {5, 18}, {6, 77}, {8, 74}, {10, 77}}));
  EXPECT_STREQ(Map().GetCommand(0)->GetName(), "CVazazORShortcutManager::OnToggleVideoMonitor");
  EXPECT_STREQ(Map().GetCommand(170)->GetName(), "StartStopSlideshow");
  EXPECT_STREQ(Map().GetCommand(171)->GetName(), "StartStopSlideshow");
  EXPECT_STREQ(Map().GetCommand(343)->GetName(), "DBRegionFilesSort");
  EXPECT_STREQ(GetShortcutGroupName(8), "Videomonitor");
  EXPECT_STREQ(GetShortcutGroupName(10), "");
  // Only row 92 presses with repeat.
  auto* destroy = dynamic_cast<CActionRoutableBtn*>(Map().GetCommand(91));
  ASSERT_NE(destroy, nullptr);
  EXPECT_TRUE(destroy->GetRepeat());
}

TEST(MainWindowShortcutTable, DefaultKeysBindTheirRows) {
  LoadDefaults();
  struct Case {
    const char* what;
    DWORD code;
    size_t row;
  } cases[] = {
      {"Space plays the selection", 0x39, 33},
      {"F1 presses Help", 0x3B, 9},
      {"left Alt+F4 closes", 0x103E, 8},
      {"right Alt+F4 closes", 0x203E, 8},
      {"Escape leaves full screen", 0x01, 2},
      {"numeric-pad plus raises the volume", 0x4E, 10},
      {"numeric-pad minus lowers it", 0x4A, 11},
      {"Ctrl+E exports the picture", 0x112, 157},
      {"left Ctrl+D opens the favourites", 0x120, 99},
      {"left Ctrl+Space starts the left deck, not the favourites", 0x139, 26},
      {"Delete clears", 0xD3, 107},
      {"Shift+Delete destroys", 0x4D3, 92},
      {"the later of two rows keeps 0x30", 0x30, 172},
      {"the top-row 0 goes to the last row that claims it", 0x0B, 46},
      {"both Enter keys select", 0x9C, 73},
      {"Enter", 0x1C, 73},
      {"left Ctrl only for the left headphones", 0x135, 23},
      {"both Ctrl keys are no side", 0x335, 0},
      {"no default key", 0x64, 0},
      {"F2 renames", 0x3C, 100},
      {"a plain letter renames nothing: it would type into the name", 0x31, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RowOf(c.code), c.row) << c.what;
}

TEST(MainWindowShortcutTable, OneBindingInTheFileReplacesEveryDefault) {
  TempDir dir;
  const std::string file =
      platform::ToDrivePath(dir.write("shortcuts.ini", "[Shortcuts_Global]\nStartStopLeft=0x39\n"));
  ASSERT_TRUE(Map().LoadFromIni(file.c_str(), "Global", false, false));
  EXPECT_EQ(RowOf(0x39), 26u);
  size_t bound = 0;
  for (size_t i = 0; i < Map().GetCommandCount(); ++i) bound += Map().CodesOf(Map().GetCommand(i)).size();
  EXPECT_EQ(bound, 1u);
  // A name two rows share binds both; the later row keeps the code.
  const std::string shared =
      platform::ToDrivePath(dir.write("shared.ini", "[Shortcuts_Global]\nStartStopSlideshow=0x14\n"));
  ASSERT_TRUE(Map().LoadFromIni(shared.c_str(), "Global", false, false));
  EXPECT_EQ(RowOf(0x14), 172u);
  LoadDefaults();
}

class FakeMainWindow : public IMainWindowCommands {
 public:
  HWND GetMainWindowHandle() override { return window; }
  HWND GetVideoMonitor() override { return nullptr; }
  void OnListKey(UINT key, int, bool repeat) override {
    calls.push_back("list " + std::to_string(key) + (repeat ? " repeat" : ""));
  }
  void OnVideomonitorEscape() override { calls.push_back("escape"); }
  void PlaySelection() override { calls.push_back("play"); }
  void SelectNextDBSearchResult() override {}
  void SelectPrevDBSearchResult() override {}
  void OnNaviOpenNext() override {}
  void OnNaviOpenPrev() override {}
  void OnRVDatabaseSearch() override {}
  void OnSlideshowopts() override {}
  void OnRotateLeft() override {}
  void OnRotateRight() override {}

  HWND window = nullptr;
  std::vector<std::string> calls;
};

class MenuKeys : public IMenuKeyTarget {
 public:
  bool HandleMenuKey(UINT key, UINT, UINT flags) override {
    keys.push_back(key);
    return (flags & KF_ALTDOWN) != 0;
  }
  std::vector<UINT> keys;
};

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  return m;
}

TEST(CMainWindowKeyboardHandler, TheMainWindowsKeysAndMediaKeysRunItsCommands) {
  HWND window =
      CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetActiveWindow(window);
  FakeMainWindow main;
  main.window = window;
  IMainWindowCommands::s_current = &main;
  CMainWindowKeyboardHandler handler;
  MenuKeys menu;
  handler.SetUnhandledKeyTarget(&menu);
  // Before the shortcuts are set up, keys go on to the window.
  EXPECT_FALSE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_SPACE, 0x00390001)));
  handler.InitShortcuts(window);

  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_SPACE, 0x00390001)));
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_SPACE, 0x40390001)));
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u))));
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_DOWN, 0x01500001)));
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001)));
  EXPECT_EQ(main.calls, (std::vector<std::string>{"play", "list 40", "escape"}));
  // An unbound Alt+letter goes to the menu bar; the key is consumed anyway.
  lumira::user::InjectKey(VK_LMENU, true);
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_SYSKEYDOWN, 'E', 0x20120001)));
  lumira::user::InjectKey(VK_LMENU, false);
  EXPECT_EQ(menu.keys, (std::vector<UINT>{'E'}));
  EXPECT_FALSE(handler.PreTranslateMessage(Message(window, WM_MOUSEMOVE, 0, 0)));

  // A media key reaches the command bound to its remote key.
  Map().Bind(CKeyText::RemoteCode(39), Map().GetCommand(32));
  main.calls.clear();
  EXPECT_TRUE(handler.PreTranslateMessage(Message(window, WM_APPCOMMAND, 0, static_cast<LPARAM>(46 << 16))));
  EXPECT_EQ(main.calls, (std::vector<std::string>{"play"}));
  EXPECT_FALSE(handler.PreTranslateMessage(Message(window, WM_APPCOMMAND, 0, static_cast<LPARAM>(1 << 16))));

  // A disabled main window lets its keys go by.
  EnableWindow(window, FALSE);
  EXPECT_FALSE(handler.PreTranslateMessage(Message(window, WM_KEYDOWN, VK_SPACE, 0x00390001)));
  IMainWindowCommands::s_current = nullptr;
  DestroyWindow(window);
  LoadDefaults();
}

}  // namespace

namespace {

TEST(CMainWindowKeyboardHandler, TooltipsShowTheKeysOfEveryCommandOfAControl) {
  LoadDefaults();
  CMainWindowKeyboardHandler handler;
  struct Case {
    const char* what;
    UINT control;
    bool known;
    const char* keys;
    const char* help;  // null: not checked
  } cases[] = {
      {"one command", 35184, true, "Z", nullptr},
      {"two commands press the clear command", 57632, true, "Shift+Delete / Delete", nullptr},
      {"a command without a key has the window's text", 34269, true, "", "Open current photo album"},
      {"the album name in a text", 4106, true, "Ctrl+N", "Create new Photo album"},
      {"a control known without a text", 3203, false, "", ""},
      {"no command", 4711, false, "", ""},
      {"back with no place before", 62364, true, "", "Back to "},
      {"forward to the next place", 62365, true, "", "Forward to /photos/next"},
  };
  handler.SetHistoryName([](bool back) { return std::string(back ? "" : "/photos/next"); });
  for (const Case& c : cases) {
    CString help;
    CString keys;
    EXPECT_EQ(handler.GetControlTooltip(c.control, help, keys), c.known) << c.what;
    EXPECT_STREQ(keys.GetString(), c.keys) << c.what;
    if (c.help) {
      EXPECT_STREQ(help.GetString(), c.help) << c.what;
    }
  }
}

}  // namespace

namespace {

std::string MenuText(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

TEST(CMainWindowKeyboardHandler, MenusShowTheKeysOfTheirCommands) {
  TempDir dir;
  const std::string file = platform::ToDrivePath(
      dir.write("shortcuts.ini", "[Shortcuts_Global]\nStartStopSlideshow=0x3f-LCtrl,0x3f-RCtrl\n"));
  ASSERT_TRUE(Map().LoadFromIni(file.c_str(), "Global", false, false));
  CMainWindowKeyboardHandler handler;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 34085, "Slideshow");
  AppendMenu(menu, MF_STRING, 4711, "Other");
  handler.AppendShortcutsToMenu(menu);
  EXPECT_EQ(MenuText(menu, 0), "Slideshow\tCtrl+F5") << "left and right Ctrl show once";
  EXPECT_EQ(MenuText(menu, 1), "Other") << "no command: unchanged";
  DestroyMenu(menu);
  LoadDefaults();
}

// A greyed or checked item keeps its state with its keys.
TEST(CMainWindowKeyboardHandler, MenuItemsKeepTheirStateWithTheirKeys) {
  TempDir dir;
  const std::string file =
      platform::ToDrivePath(dir.write("shortcuts.ini", "[Shortcuts_Global]\nStartStopSlideshow=0x3f-LCtrl\n"));
  ASSERT_TRUE(Map().LoadFromIni(file.c_str(), "Global", false, false));
  CMainWindowKeyboardHandler handler;
  for (const UINT state : {static_cast<UINT>(MF_GRAYED), static_cast<UINT>(MF_CHECKED)}) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | state, 34085, "Slideshow");
    handler.AppendShortcutsToMenu(menu);
    EXPECT_EQ(MenuText(menu, 0), "Slideshow\tLCtrl+F5");
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & state, state) << state;
    DestroyMenu(menu);
  }
  LoadDefaults();
}

}  // namespace
