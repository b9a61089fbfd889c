/*
 * Routes key presses, releases and remote keys to the commands bound to them. A key event is first
 * reduced to one code, scan code plus modifier bits, which is looked up in the map the derived
 * class supplies; the command found runs on the target window in a mode that tells press, repeat
 * and release apart. Without a target window no key is acted on, so SetTargetWindow has to come
 * before any input. The same map also answers the tooltip questions, read backwards from control
 * to command to keys.
 */
#include "mainwnd/keys/CKeyboardHandlerBase.h"

#include "app/remote/CRemoteConsumerList.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "mainwnd/keys/CKeyText.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"

namespace {

// Bits 24 and 30 of the message's lParam, seen here as bits 8 and 14 because the flags are its
// high word.
constexpr UINT kExtendedFlag = 0x100;
constexpr UINT kPreviousStateFlag = 0x4000;
constexpr char kFileName[] = "shortcuts.ini";

// GetKeyState sets the top bit of its SHORT while the key is down, which makes the value negative.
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
  // Removal comes first so that the count below tells whether anyone is left.
  list.RemoveConsumer(this);
  // Only the last handler takes the list with it; the others stay registered.
  if (list.GetCount() == 0) CRemoteConsumerList::DestroyConsumerList();
}

DWORD CKeyboardHandlerBase::BuildKeyCode(UINT keyFlags) {
  DWORD code = keyFlags & 0xFF;
  // Extended keys share scan codes with others, so 0x80 sets them apart: the separate arrow-up key
  // is 0x48 with the flag and becomes 0xC8, while numpad 8 stays 0x48.
  if (keyFlags & kExtendedFlag) code += 0x80;
  if (Down(VK_LCONTROL)) code |= CKeyText::LeftCtrl;
  if (Down(VK_RCONTROL)) code |= CKeyText::RightCtrl;
  if (Down(VK_LSHIFT)) code |= CKeyText::LeftShift;
  if (Down(VK_RSHIFT)) code |= CKeyText::RightShift;
  if (Down(VK_LMENU)) code |= CKeyText::LeftAlt;
  if (Down(VK_RMENU)) {
    // AltGr reports a left Ctrl as well.
    code &= ~CKeyText::LeftCtrl;
    code |= CKeyText::RightAlt;
  }
  return code;
}

bool CKeyboardHandlerBase::OnKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags) {
  if (!m_target) return false;
  // A disabled window still takes keys while the video monitor shows.
  if (!IsWindowEnabled(m_target) && !VideoMonitorShown()) return false;
  if (IsIconic(m_target)) ShowWindow(m_target, SW_RESTORE);
  // An event that comes without a scan code gets one derived from its virtual key, since the map
  // is searched by scan code.
  if ((keyFlags & 0xFF) == 0) keyFlags |= MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) & 0xFF;
  CRoutableCmd* command = GetKeyToCommandMap().Lookup(BuildKeyCode(keyFlags));
  if (!command) return OnUnhandledKey(virtualKey, repeatCount, keyFlags);
  command->Execute((keyFlags & kPreviousStateFlag) ? CRoutableCmd::KeyRepeated : CRoutableCmd::KeyPressed, m_target);
  return true;
}

bool CKeyboardHandlerBase::OnKeyUp(UINT, UINT, UINT keyFlags) {
  if (!m_target) return false;
  CRoutableCmd* command = GetKeyToCommandMap().Lookup(BuildKeyCode(keyFlags));
  if (!command) return false;
  command->Execute((keyFlags & kPreviousStateFlag) ? CRoutableCmd::KeyReleased : CRoutableCmd::RemoteReleased,
                   m_target);
  return true;
}

void CKeyboardHandlerBase::OnRemoteKey(int keyNumber, int state) {
  if (!m_target) return;
  // Remote keys act only while one of the program's own windows is active.
  if (!GetActiveWindow()) return;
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
  if (!map.LoadFromIni(file.c_str(), suffix, false, false)) map.LoadFromIni(nullptr, suffix, true, false);
}

std::string CKeyboardHandlerBase::GetKeysTextOf(int controlId, HWND window) {
  CKeyToCommandMap& map = GetKeyToCommandMap();
  const CRoutableCmd* command = map.FindCommand(controlId, nullptr, window);
  return command ? map.GetKeysText(command, CRemoteConsumerList::GetConsumerList().IsRemoteAvailable() != FALSE) : std::string();
}

bool CKeyboardHandlerBase::GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) {
  CKeyToCommandMap& map = GetKeyToCommandMap();
  const bool remote = CRemoteConsumerList::GetConsumerList().IsRemoteAvailable() != FALSE;
  const int id = static_cast<int>(controlId);
  std::string keys = shortcutText.GetString();
  bool matched = false;
  // Passing the previous command back to FindCommand goes on to the next match. The description
  // may come from a command that is not available now, but keys are added from available ones
  // alone; text already in shortcutText stays in front, so "F5" and "Ctrl+R" give "F5 / Ctrl+R".
  for (const CRoutableCmd* command = map.FindCommand(id, nullptr, m_target); command;
       command = map.FindCommand(id, command, m_target)) {
    matched = true;
    if (helpText.IsEmpty()) command->GetDescription(helpText, id, m_target);
    if (!command->IsAvailable(m_target)) continue;
    const std::string text = map.GetKeysText(command, remote);
    if (text.empty()) continue;
    if (!keys.empty()) keys += " / ";
    keys += text;
  }
  while (!keys.empty() && (keys.back() == ' ' || keys.back() == ',')) keys.pop_back();
  shortcutText = keys.c_str();
  return matched && (!helpText.IsEmpty() || !shortcutText.IsEmpty());
}

std::string CKeyboardHandlerBase::ShortcutFilePath() {
  // Users cannot write the program folder, so their own file comes first.
  char folder[MAX_PATH] = {};
  if (SHGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, FALSE)) {
    const std::string user = std::string(folder) + "\\Lumira\\" + kFileName;
    if (PathFileExists(user.c_str())) return user;
  }
  return platform::GetProgramFolder() + "\\" + kFileName;
}
