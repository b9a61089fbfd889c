/*
 * Runs commands from key and remote-control events, and writes the commands' keys into tooltips
 * and menus. Each event becomes a key code that the derived handler's map resolves, and the
 * command found executes on the target window with a mode that tells press, repeat and release
 * apart. LoadShortcuts has to fill the map first, and without a target window no event runs a
 * command. The text functions use the same map the other way round, walking the commands that
 * stand for a control id.
 */
#include "app/shortcuts/CKeyboardHandlerBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/remote/CRemoteConsumerList.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "app/shortcuts/CKeyText.h"
#include "skin/core/menus/CRV_Menu.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"

namespace {

// Both are bits of the high word of lParam: message bit 24 is bit 8 here and bit 30 is bit 14. The
// second one merely has the same value as CKeyText::RemoteUnit.
constexpr UINT kExtendedFlag = 0x100;
constexpr UINT kPreviousStateFlag = 0x4000;
constexpr char kFileName[] = "shortcuts.ini";

// GetKeyState sets the high bit while a key is down, which makes the result negative. It reflects
// the moment of the message being handled, not of the call.
bool Down(int virtualKey) { return GetKeyState(virtualKey) < 0; }

bool VideoMonitorShown() {
  IMainWindowCommands* mainWindow = IMainWindowCommands::s_current;
  HWND monitor = mainWindow ? mainWindow->GetVideoMonitor() : nullptr;
  return monitor && IsWindow(monitor) && IsWindowVisible(monitor);
}

}  // namespace

CKeyboardHandlerBase::CKeyboardHandlerBase() { CRemoteConsumerList::GetConsumerList().AddConsumer(this); }

CKeyboardHandlerBase::~CKeyboardHandlerBase() {
  CRemoteConsumerList& list = CRemoteConsumerList::GetConsumerList();
  list.RemoveConsumer(this);
  // Only the last handler takes the list with it; the others stay registered.
  if (list.GetCount() == 0) CRemoteConsumerList::DestroyConsumerList();
}

// Extended Page up arrives as 0x149: the low byte 0x49 plus 0x80 gives 0xC9, and a held left Shift
// makes it 0x4C9. Left and right modifiers have separate bits, so a binding for one side does not
// answer to the other.
DWORD CKeyboardHandlerBase::BuildKeyCode(UINT keyFlags) {
  DWORD code = keyFlags & 0xFF;
  if (keyFlags & kExtendedFlag) code += 0x80;
  if (Down(VK_LCONTROL)) code |= CKeyText::LeftCtrl;
  if (Down(VK_RCONTROL)) code |= CKeyText::RightCtrl;
  if (Down(VK_LSHIFT)) code |= CKeyText::LeftShift;
  if (Down(VK_RSHIFT)) code |= CKeyText::RightShift;
  if (Down(VK_LMENU)) code |= CKeyText::LeftAlt;
  if (Down(VK_RMENU)) {
    // AltGr reports a left Ctrl as well.
    code &= ~CKeyText::LeftCtrl;
    // A left Ctrl that is really held is dropped as well, so together with right Alt it reads as
    // right Alt alone.
    code |= CKeyText::RightAlt;
  }
  return code;
}

bool CKeyboardHandlerBase::OnKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags) {
  if (!m_target) return false;
  // A disabled window still takes keys while the video monitor shows.
  if (!IsWindowEnabled(m_target) && !VideoMonitorShown()) return false;
  // This happens before the lookup, so a key without a shortcut restores the window too.
  if (IsIconic(m_target)) ShowWindow(m_target, SW_RESTORE);
  // A key message made by a program may carry no scan code; it is then derived from the virtual
  // key, so that F1 still becomes 0x3B.
  if ((keyFlags & 0xFF) == 0) keyFlags |= MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) & 0xFF;
  CRoutableCmd* command = GetKeyToCommandMap().Lookup(BuildKeyCode(keyFlags));
  if (!command) return OnUnhandledKey(virtualKey, repeatCount, keyFlags);
  // On a key-down the previous-state bit means that the key was already held, which is
  // auto-repeat.
  command->Execute((keyFlags & kPreviousStateFlag) ? CRoutableCmd::KeyRepeated : CRoutableCmd::KeyPressed, m_target);
  return true;
}

bool CKeyboardHandlerBase::OnKeyUp(UINT, UINT, UINT keyFlags) {
  if (!m_target) return false;
  // The code uses the modifiers held at the release: a key pressed as 0x12F is looked up as 0x2F
  // if left Ctrl went up first.
  CRoutableCmd* command = GetKeyToCommandMap().Lookup(BuildKeyCode(keyFlags));
  if (!command) return false;
  // The system sets the previous-state bit on every real key-up, so an event without it counts as
  // a remote release.
  command->Execute((keyFlags & kPreviousStateFlag) ? CRoutableCmd::KeyReleased : CRoutableCmd::RemoteReleased,
                   m_target);
  return true;
}

void CKeyboardHandlerBase::OnRemoteKey(int keyNumber, int state) {
  if (!m_target) return;
  // Remote keys act only while one of the program's own windows is active.
  if (!GetActiveWindow()) return;
  // Keyboard modifiers play no part here: remote key 3 is looked up as 0xC000 whatever else is
  // held.
  CRoutableCmd* command = GetKeyToCommandMap().Lookup(CKeyText::RemoteCode(keyNumber));
  if (!command) return;
  const int mode = state == -1  ? CRoutableCmd::RemoteReleased
                   : state == 0 ? CRoutableCmd::KeyPressed
                                : CRoutableCmd::KeyRepeated;
  command->Execute(mode, m_target);
}

void CKeyboardHandlerBase::LoadShortcuts(const char* sectionSuffix) {
  const char* suffix = sectionSuffix ? sectionSuffix : GetHandlerName();
  if (!suffix) return;
  CKeyToCommandMap& map = GetKeyToCommandMap();
  const std::string file = ShortcutFilePath();
  // File and defaults are not mixed: once the file binds one key, commands it leaves out have
  // none. If it binds nothing, the second call clears the map and loads the defaults alone.
  if (!map.LoadFromIni(file.c_str(), suffix, false, false)) map.LoadFromIni(nullptr, suffix, true, false);
}

std::string CKeyboardHandlerBase::GetKeysTextOf(int controlId, HWND window) {
  CKeyToCommandMap& map = GetKeyToCommandMap();
  // Only the first matching command counts here, whereas GetControlTooltip joins the keys of
  // several.
  const CRoutableCmd* command = map.FindCommand(controlId, nullptr, window);
  return command ? map.GetKeysText(command, CRemoteConsumerList::GetConsumerList().IsRemoteAvailable() != FALSE)
                 : std::string();
}

bool CKeyboardHandlerBase::GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) {
  return GetControlTooltip(controlId, helpText, shortcutText, m_target);
}

bool CKeyboardHandlerBase::GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText, HWND window) {
  CKeyToCommandMap& map = GetKeyToCommandMap();
  const bool remote = CRemoteConsumerList::GetConsumerList().IsRemoteAvailable() != FALSE;
  const int id = static_cast<int>(controlId);
  bool known = false;
  if (helpText.IsEmpty()) {
    CString own;
    known = GetControlText(controlId, own);
    if (!own.IsEmpty()) {
      helpText = own;
      known = true;
    }
  } else {
    // The caller's help text stays; the handler is asked only whether it knows the control.
    CString ignored;
    known = GetControlText(controlId, ignored) || !ignored.IsEmpty();
  }
  // Keys the caller passes in stay in front, and those of the commands are joined to them.
  std::string keys = shortcutText.GetString();
  for (const CRoutableCmd* command = map.FindCommand(id, nullptr, window); command;
       command = map.FindCommand(id, command, window)) {
    known = true;
    // The description is taken before the availability check, so a command whose keys are hidden
    // can still describe the control.
    if (helpText.IsEmpty()) command->GetDescription(helpText, id, window);
    if (!command->IsAvailable(window)) continue;
    const std::string text = map.GetKeysText(command, remote);
    if (text.empty()) continue;
    if (!keys.empty()) keys += " / ";
    keys += text;
  }
  // Remote keys are named only while a remote control is there.
  const size_t remoteKey = keys.find("RC_");
  if (remoteKey != std::string::npos && !remote) keys.resize(remoteKey);
  for (size_t at = keys.find("RC_"); remote && at != std::string::npos; at = keys.find("RC_", at))
    keys.replace(at, 3, "Remote control:");
  while (!keys.empty() && (keys.back() == ' ' || keys.back() == ',')) keys.pop_back();
  shortcutText = keys.c_str();
  return known && (!helpText.IsEmpty() || !shortcutText.IsEmpty());
}

std::string CKeyboardHandlerBase::GetKeysText(const CRoutableCmd* command) {
  return GetKeyToCommandMap().GetKeysText(command, CRemoteConsumerList::GetConsumerList().IsRemoteAvailable() != FALSE);
}

std::string CKeyboardHandlerBase::ShortcutMenuText(UINT id, const std::string& old) {
  // The class library's clipboard commands.
  struct Fixed {
    UINT id;
    const char* format;
  };
  static constexpr Fixed kClipboard[] = {
      {0xE122, "%s\tCtrl-C"}, {0xE123, "%s\tCtrl-X"}, {0xE125, "%s\tCtrl-V"}, {0xE12A, "%s\tCtrl-A"}};
  // Separators usually have the id 0, and GetMenuItemID gives -1 for an item that opens a submenu;
  // both keep their text.
  if (id == 0 || id == static_cast<UINT>(-1)) return std::string();
  CKeyToCommandMap& map = GetKeyToCommandMap();
  std::string text;
  std::string keys;
  bool matched = false;
  for (const CRoutableCmd* command = map.FindCommand(static_cast<int>(id), nullptr, nullptr); command;
       command = map.FindCommand(static_cast<int>(id), command, nullptr)) {
    matched = true;
    const std::string commandKeys = GetKeysText(command);
    if (commandKeys.empty()) continue;
    if (!keys.empty()) keys += " / ";
    keys += commandKeys;
  }
  // A matching command rules out the fixed clipboard keys even when it has no keys itself.
  if (matched) {
    // The old text must not hold keys yet, since they are appended to whatever it contains.
    text = old + "\t" + keys;
  } else {
    for (const Fixed& fixed : kClipboard) {
      if (fixed.id != id) continue;
      char line[512];
      std::snprintf(line, sizeof line, fixed.format, old.c_str());
      text = line;
    }
  }
  // An item with neither text nor keys yields just the tab, length 1, and counts as unchanged.
  if (text.size() <= 1) return std::string();
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == '/')) text.pop_back();
  // A command without keys keeps its text as it was.
  if (!text.empty() && text.back() == '\t') text.pop_back();
  return text;
}

// Submenus are not entered, so each needs a call of its own.
void CKeyboardHandlerBase::AppendShortcutsToMenu(HMENU menu) {
  if (!menu) return;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const UINT id = GetMenuItemID(menu, position);
    char buffer[512] = {};
    GetMenuString(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
    const std::string text = ShortcutMenuText(id, buffer);
    if (text.empty()) continue;
    // The item keeps its greyed and checked state with its new text.
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) &
                       (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenu(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | state, id, text.c_str());
  }
}

void CKeyboardHandlerBase::AppendShortcutsToMenu(CRV_Menu& menu) {
  // A skinned menu keeps its items' texts itself.
  const int count = static_cast<int>(menu.GetMenuItemCount());
  for (int position = 0; position < count; ++position) {
    CString old;
    menu.GetMenuString(static_cast<UINT>(position), old, MF_BYPOSITION);
    const std::string text = ShortcutMenuText(menu.GetMenuItemID(position), old.GetString());
    if (!text.empty()) menu.SetItemText(static_cast<UINT>(position), MF_BYPOSITION, 1, text.c_str());
  }
}

std::string CKeyboardHandlerBase::ShortcutFilePath() {
  // Users cannot write the program folder, so their own file comes first.
  char folder[MAX_PATH] = {};
  if (SHGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, FALSE)) {
    const std::string user = std::string(folder) + "\\Lumira\\" + kFileName;
    if (PathFileExists(user.c_str())) return user;
  }
  // This path is returned without a check and may name a missing file; LoadFromIni tests for it,
  // and LoadShortcuts then falls back to the defaults.
  return platform::GetProgramDataFolder() + "\\" + kFileName;
}
