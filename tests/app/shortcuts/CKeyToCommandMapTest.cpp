// Binding keys to commands from the shortcut file and the default keys, and
// running them from key events on a real window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote/CRemoteConsumerList.h"
#include "app/shortcuts/MainWindowShortcutTable.h"
#include "app/shortcuts/CKeyText.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// A command that runs nothing real: Execute only appends the mode it was given, so a test reads
// from modes how often and in which modes a key reached it.
class TestCommand : public CRoutableCmd {
 public:
  TestCommand(std::string name, std::string defaultKey, int controlId = 0)
      : m_name(std::move(name)), m_defaultKey(std::move(defaultKey)), m_controlId(controlId) {}
  // The pointer leads into m_name, so it is valid only while this command lives; the same goes for
  // GetDefaultKey.
  const char* GetName() const override { return m_name.c_str(); }
  void Execute(int mode, HWND) override { modes.push_back(mode); }
  int GetGroup() const override { return 0; }
  const char* GetDefaultKey() const override { return m_defaultKey.c_str(); }
  // Control id 0 means no control: such a command matches no id, not even a commandId of 0.
  bool Matches(int commandId, HWND) const override { return m_controlId && commandId == m_controlId; }

  std::vector<int> modes;

 private:
  std::string m_name;
  std::string m_defaultKey;
  int m_controlId;
};

// Builds an unbound map; no key leads anywhere until LoadFromIni or Bind runs. Tests address the
// rows by index: 0 StartStopLeft, 1 Close, 2 empty, 3 Clear, 4 Remove, 5 and 6 the two
// StartStopSlideshow rows. Inserting a row shifts these numbers.
CKeyToCommandMap MakeMap() {
  return CKeyToCommandMap([](CKeyToCommandMap::Commands& commands) {
    commands.push_back(std::make_unique<TestCommand>("StartStopLeft", "Space", 100));
    commands.push_back(std::make_unique<TestCommand>("Close", "F4-Alt"));
    // An empty row keeps its index, so Clear stays at 3, and loading the defaults has to step over
    // it.
    commands.push_back(nullptr);
    commands.push_back(std::make_unique<TestCommand>("Clear", "DEL"));
    commands.push_back(std::make_unique<TestCommand>("Remove", "DEL-Shift"));
    commands.push_back(std::make_unique<TestCommand>("StartStopSlideshow", "0x30"));
    commands.push_back(std::make_unique<TestCommand>("StartStopSlideshow", "0x30"));
  });
}

// Turns an unbound code into an empty string, so that EXPECT_STREQ can check bound and unbound
// codes alike. The name belongs to the command in the map and must not outlive it.
const char* NameAt(const CKeyToCommandMap& map, DWORD code) {
  const CRoutableCmd* command = map.Lookup(code);
  return command ? command->GetName() : "";
}

TEST(CKeyToCommandMapTest, DefaultKeysApplyWithoutAFile) {
  CKeyToCommandMap map = MakeMap();
  EXPECT_TRUE(map.LoadFromIni(nullptr, "Global", true, false));
  EXPECT_STREQ(NameAt(map, 0x39), "StartStopLeft");
  // The low byte is the scan code and the bits above it are modifiers: 0x103E is F4 (0x3E) plus
  // Alt (0x1000).
  EXPECT_STREQ(NameAt(map, 0x103E), "Close");
  EXPECT_STREQ(NameAt(map, 0xD3), "Clear");
  // The Delete key is 0xD3 with or without Shift; the Shift bit 0x400 makes 0x4D3, a separate
  // binding.
  EXPECT_STREQ(NameAt(map, 0x4D3), "Remove");
  // Two rows share a name and a code: the later row holds the code.
  EXPECT_EQ(map.Lookup(0x30), map.GetCommand(6));
  EXPECT_EQ(map.GetName(), "Global");
  EXPECT_EQ(map.GetCommand(2), nullptr);
  EXPECT_EQ(map.GetCommand(99), nullptr);
}

TEST(CKeyToCommandMapTest, TheFileReplacesTheDefaultsOfItsSection) {
  TempDir dir;
  struct Case {
    const char* content;
    bool bound;
    std::vector<std::pair<DWORD, const char*>> expected;
  };
  const Case cases[] = {
      // One binding replaces every default of the section.
      {"[Shortcuts_Global]\nStartStopLeft=0x39\n", true, {{0x39, "StartStopLeft"}, {0xD3, ""}, {0x103E, ""}}},
      // "NoShortcut" alone binds nothing, so the file does not count.
      {"[Shortcuts_Global]\nClear=NoShortcut\n", false, {}},
      // The later command in the table wins a code that two claim.
      {"[Shortcuts_Global]\nClear=0x20\nRemove=0x20\nStartStopLeft=NoShortcut\n", true, {{0x20, "Remove"}, {0x39, ""}}},
      // Another handler's section leaves this one unbound.
      {"[Shortcuts_CameraImportDlg]\nClear=0x20\n", false, {}},
  };
  for (const Case& c : cases) {
    const std::string file = platform::ToDrivePath(dir.write("shortcuts.ini", c.content));
    // A fresh map for each case, so bindings from one file can't satisfy the expectations of the
    // next.
    CKeyToCommandMap map = MakeMap();
    EXPECT_EQ(map.LoadFromIni(file.c_str(), "Global", false, false), c.bound) << c.content;
    // Cases that bind nothing list no codes; for them the return value is the whole check.
    for (const auto& [code, name] : c.expected) EXPECT_STREQ(NameAt(map, code), name) << c.content;
  }
  CKeyToCommandMap map = MakeMap();
  EXPECT_FALSE(map.LoadFromIni(platform::ToDrivePath(dir.file("missing.ini")).c_str(), "Global", false, false));
}

TEST(CKeyToCommandMapTest, TheMainWindowsDefaultsFollowTheDesktopsConventions) {
  CKeyToCommandMap map(BuildMainWindowShortcutTable);
  ASSERT_TRUE(map.LoadFromIni(nullptr, "Global", true, false));
  // Left and right modifiers have their own bits: 0x100 and 0x200 for Ctrl, 0x400 and 0x800 for
  // Shift. So 0x62C is 0x200 + 0x400 + 0x2C, and a default has to be bound for each mix of sides
  // that should work.
  const struct {
    DWORD code;
    const char* name;
    const char* what;
  } cases[] = {
      {0x12C, "CVazazORShortcutManager::OnOptiUndo", "left Ctrl+Z"},
      {0x22C, "CVazazORShortcutManager::OnOptiUndo", "right Ctrl+Z"},
      {0x52C, "CVazazORShortcutManager::OnOptiRedo", "left Ctrl+Shift+Z"},
      {0xA2C, "CVazazORShortcutManager::OnOptiRedo", "right Ctrl+Shift+Z"},
      {0x62C, "CVazazORShortcutManager::OnOptiRedo", "right Ctrl and left Shift"},
      {0x42C, "", "Shift+Z alone is no redo"},
      {0x2C, "Options", "Z alone keeps its own command"},
      {0x0E, "ExParent", "Backspace"},
  };
  for (const auto& c : cases) EXPECT_STREQ(NameAt(map, c.code), c.name) << c.what;
}

TEST(CKeyToCommandMapTest, KeysTheUserSetReplaceTheNewDefaults) {
  TempDir dir;
  const std::string file = platform::ToDrivePath(
      dir.write("shortcuts.ini", "[Shortcuts_Global]\nCVazazORShortcutManager::OnOptiUndo=0x16-Ctrl\n"));
  CKeyToCommandMap map(BuildMainWindowShortcutTable);
  ASSERT_TRUE(map.LoadFromIni(file.c_str(), "Global", false, false));
  // The file text "0x16-Ctrl" becomes 0x16 with the left Ctrl bit, 0x116.
  EXPECT_STREQ(NameAt(map, 0x116), "CVazazORShortcutManager::OnOptiUndo");
  // The file names just one command, yet the defaults of the whole section go: the old undo key
  // and also Backspace, which belongs to another command.
  EXPECT_STREQ(NameAt(map, 0x12C), "");
  EXPECT_STREQ(NameAt(map, 0x0E), "");
}

TEST(CKeyToCommandMapTest, KeysTextFollowsTheMapOrder) {
  // The map is not loaded here, so Clear's default key is absent and the text lists just the codes
  // bound below.
  CKeyToCommandMap map = MakeMap();
  CRoutableCmd* clear = map.GetCommand(3);
  // 0x1C sits in bucket 1, 0x9C in bucket 9; within a bucket the last bound leads.
  map.Bind(0x9C, clear);
  map.Bind(0x1C, clear);
  EXPECT_EQ(map.GetKeysText(clear, false), "Enter, Number block Enter");
  // A code leads to one command at a time: binding 0x1C again takes it away from Clear.
  map.Bind(0x1C, map.GetCommand(0));
  EXPECT_EQ(map.GetKeysText(clear, false), "Number block Enter");
  map.RemoveCommand(clear);
  EXPECT_EQ(map.Lookup(0x9C), nullptr);
  EXPECT_EQ(map.FindCommand(100, nullptr, nullptr), map.GetCommand(0));
  // The second argument is where the search resumes: after row 0 no other row has control id 100,
  // so the result is null.
  EXPECT_EQ(map.FindCommand(100, map.GetCommand(0), nullptr), nullptr);
}

// The smallest handler with a map of its own. The handler name picks the section and the map
// starts unbound, so LoadShortcuts must run before key events find a command.
class TestHandler : public CKeyboardHandlerBase {
 public:
  CKeyToCommandMap& GetKeyToCommandMap() override { return m_map; }
  const char* GetHandlerName() const override { return "Global"; }

 private:
  CKeyToCommandMap m_map = MakeMap();
};

TEST(CKeyboardHandlerBaseTest, KeyEventsRunTheirCommandsInTheirModes) {
  TestHandler handler;
  handler.LoadShortcuts(nullptr);
  // The casts hold because MakeMap fills its rows with TestCommand objects only. The handler's map
  // owns them.
  auto* space = static_cast<TestCommand*>(handler.GetKeyToCommandMap().GetCommand(0));
  auto* remove = static_cast<TestCommand*>(handler.GetKeyToCommandMap().GetCommand(4));
  // Without a target window nothing runs.
  EXPECT_FALSE(handler.OnKeyDown(VK_SPACE, 1, 0x39));

  HWND window =
      CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetActiveWindow(window);
  handler.SetTargetWindow(window);
  // The scan code comes from the virtual key when the message has none.
  EXPECT_TRUE(handler.OnKeyDown(VK_SPACE, 1, 0));
  // Bit 0x4000 of the flags says the key was already down, so this event runs as a repeat (2)
  // instead of a press (1).
  EXPECT_TRUE(handler.OnKeyDown(VK_SPACE, 1, 0x4039));
  EXPECT_TRUE(handler.OnKeyUp(VK_SPACE, 1, 0x4039));
  EXPECT_EQ(space->modes, (std::vector<int>{1, 2, 8}));
  EXPECT_FALSE(handler.OnKeyDown('Q', 1, 0x10));

  // A key event carries no Shift state; the handler reads it from the keyboard, so the key is
  // injected first and let go afterwards, or it would colour the later codes.
  lumira::user::InjectKey(VK_LSHIFT, true);
  // 0x153 is scan code 0x53 with the extended flag 0x100. It becomes 0xD3, and with left Shift
  // 0x4D3, the code of Remove.
  EXPECT_TRUE(handler.OnKeyDown(VK_DELETE, 1, 0x153));
  lumira::user::InjectKey(VK_LSHIFT, false);
  EXPECT_EQ(remove->modes, (std::vector<int>{1}));

  // Left Ctrl with AltGr reads as right Alt alone.
  lumira::user::InjectKey(VK_LCONTROL, true);
  lumira::user::InjectKey(VK_RMENU, true);
  // Taken one by one the two keys would give 0x2110. The left Ctrl bit 0x100 is dropped, because
  // Windows reports AltGr as left Ctrl plus right Alt.
  EXPECT_EQ(CKeyboardHandlerBase::BuildKeyCode(0x10), 0x2010u);
  lumira::user::InjectKey(VK_RMENU, false);
  lumira::user::InjectKey(VK_LCONTROL, false);

  // The remote code joins the Space key on the same command; it does not replace it.
  handler.GetKeyToCommandMap().Bind(CKeyText::RemoteCode(42), space);
  space->modes.clear();
  // The second argument gives the phase: 0 is a press (mode 1), 1 a repeat (2) and -1 a release
  // (4).
  handler.OnRemoteKey(42, 0);
  handler.OnRemoteKey(42, 1);
  handler.OnRemoteKey(42, -1);
  EXPECT_EQ(space->modes, (std::vector<int>{1, 2, 4}));
  // Remote keys are not shown while no remote control is there.
  EXPECT_EQ(handler.GetKeysTextOf(100, window), "Space bar");
  EXPECT_EQ(handler.GetKeyToCommandMap().GetKeysText(space, true), "Space bar, Remote control: Pause");

  // Media keys reach the handler through the consumer list.
  space->modes.clear();
  // The command number 14 travels in the high word of lParam and arrives as remote key 42. One
  // message stands for the whole keystroke, so it runs a press and a release.
  CRemoteConsumerList::GetConsumerList().OnAppCommand(0x319, 0, static_cast<LPARAM>(14 << 16));
  EXPECT_EQ(space->modes, (std::vector<int>{1, 4}));
  DestroyWindow(window);
}

}  // namespace
