/*
 * Decides, for each message handed to it before dispatch, whether the shortcuts take it.
 * PreTranslateMessage splits lParam into flags and repeat count, lets a crop in progress have
 * Enter, and passes other keys to the base handler, which falls back on OnUnhandledKey and so on
 * the menu bar. Media keys go to the remote consumers instead, among them this handler itself. The
 * commands sit in one static map shared by the handlers of this class, and a fixed table gives
 * tooltip texts to the controls.
 */
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"

#include <cstdio>

#include "app/remote/CRemoteConsumerList.h"
#include "app/shortcuts/IVazazORShortcutManager.h"
#include "app/shortcuts/MainWindowShortcutTable.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "ui/menus/IMenuKeyTarget.h"

namespace {

// Under LUMIRA_DEBUG: what became of a key that no command answered.
void LogKey(const char* what, UINT key) {
  char line[96];
  std::snprintf(line, sizeof line, "keys: key %#x %s\n", key, what);
  OutputDebugString(line);
}

// Built before main runs, so the table exists before any window.
CKeyToCommandMap g_mainWindowMap(BuildMainWindowShortcutTable);

constexpr char kAlbumName[] = "Photo album";
constexpr UINT kHistoryBack = 62364;
constexpr UINT kHistoryForward = 62365;

struct ControlText {
  UINT id;
  const char* text;  // null: known, without a text of its own
};

// Searched from the top, so the first row of an id wins. Each text is used as a format string with
// the album name as its one argument: a row may hold at most one %s, and a literal percent sign
// would have to be doubled.
constexpr ControlText kControlTexts[] = {
    {2701, "Main menu"},
    {2731, "Copies an audio CD 1:1"},
    {2790, "Visualizer"},
    {2791, "Spectrum"},
    {2792, "Peak Meter"},
    {2793, "Show the track information in the slideshow monitor"},
    {2808, "Connect current video setup to the playing track"},
    {3229, "Connect current video setup to the playing track"},
    {2812, "Play all titles with same volume"},
    {3207, "mix options"},
    {3208, "Video effects"},
    {3209, "Video effects"},
    {3211, "load video settings"},
    {3212, "save video settings"},
    {3213, "Start/Stop video source"},
    {3214, "Start/Stop video source"},
    {3219, "choose video source"},
    {3220, "choose video source"},
    {3223, "video source options"},
    {3224, "video source options"},
    {3227, "Advanced video options  "},
    {3231, "Select group of presets"},
    {3233, "Start/Stop slideshow"},
    {3235, "Show previous photo"},
    {3236, "Show next photo"},
    {3238, "Saves and adds the selected tracks to the end of the %s"},
    {6055, "Saves and adds the selected tracks to the end of the %s"},
    {3253, "Close photo edit"},
    {3259, "Click to edit the filename"},
    {3260, "Click to change the pictures caption"},
    {4106, "Create new %s"},
    {5019, "Menu list for cameras and mobile storage media."},
    {5713, "Up"},
    {5715, "Adds all tracks to the %s"},
    {5716, "Adds the selected track to the %s"},
    {6234, "Crossfader for mixing between tables"},
    {6397, "Burn playlist as audio CD"},
    {32695, "Copy information on track similarity onto the portable device and then finalize the transfer."},
    {34213, "Open %s"},
    {34214, "Save %s"},
    {34215, "Capacity of audio CD"},
    {34216, "Capacity of data CD"},
    {34222, "Customize sound in the 10-band Equalizer"},
    {34232, "Converts the selected tracks and saves them in %s"},
    {34233, "Convert all tracks and put them into the %s"},
    {34256, "Create new category"},
    {34258, "Rename selected category, assign icon..."},
    {34262, "Renaming selected folder"},
    {34263, "Create new folder"},
    {34269, "Open current photo album"},
    {34270, "Adds selected folder to the favorites list."},
    {34290, "Delete selected database folder"},
    {34291, "Rename selected database folder"},
    {34292, "Create new database folder"},
    {34295, "Expand all calendar nodes"},
    {35001, "Collapse all calendar nodes"},
    {35041, "Capacity indicator for DVD"},
    {35042, "Fun effects"},
    {35045, "Photo album description"},
    {35053, "Deletion tool for removing the selected category from specific photos"},
    {35054, "Assign the selected category"},
    {35281, "Transfer current list to portable player."},
    {57670, "Program Help"},
    {62362, "View"},
    {62363, "Recently visited folder"},
    {62709, "Forwards"},
    {3203, nullptr},
    {3204, nullptr},
    {3205, nullptr},
    {3206, nullptr},
    {3215, nullptr},
    {3216, nullptr},
    {3217, nullptr},
    {3221, nullptr},
    {3222, nullptr},
    {3226, nullptr},
    {3228, nullptr},
    {3232, nullptr},
};

}  // namespace

CKeyToCommandMap& CMainWindowKeyboardHandler::GetMainWindowKeyMap() { return g_mainWindowMap; }

void CMainWindowKeyboardHandler::InitShortcuts(HWND mainWindow) {
  // On the first call the map is filled before the target is set; until then OnKeyDown and OnKeyUp
  // return false, so this handler runs no command from a half-loaded map.
  LoadShortcuts(kHandlerName);
  SetTargetWindow(mainWindow);
}

bool CMainWindowKeyboardHandler::PreTranslateMessage(const MSG& message) {
  const UINT keyFlags = HIWORD(message.lParam);
  const UINT repeat = LOWORD(message.lParam);
  const UINT key = static_cast<UINT>(message.wParam);
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // This test is stricter than OnKeyDown's, which lets a disabled window through while the
      // video monitor shows.
      if (!GetTargetWindow() || !IsWindowEnabled(GetTargetWindow())) {
        LogKey("passed on while the main window is disabled", key);
        return false;
      }
      // The crop's hint asks for Enter; Enter's shortcut (open the selected
      // item) waits until no crop frame is on show.
      if (message.message == WM_KEYDOWN && key == VK_RETURN && IVazazORShortcutManager::s_current &&
          IVazazORShortcutManager::s_current->EndCrop())
        return true;
      // A key no shortcut takes is consumed as well, so it goes no further than the menu bar; the
      // exception for Alt+F4 returns false, which lets the window's default handling close it.
      const bool taken = OnKeyDown(key, repeat, keyFlags);
      if (!taken) LogKey("taken by no shortcut", key);
      // Alt+F4 closes the window unless a shortcut takes it.
      if (!taken && message.message == WM_SYSKEYDOWN && key == VK_F4) return false;
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!GetTargetWindow() || !IsWindowEnabled(GetTargetWindow())) return false;
      // The result is ignored: the release is consumed like its press, whether or not a command
      // answered.
      OnKeyUp(key, repeat, keyFlags);
      return true;
    // The command number shares the high word with four device bits, which the mask drops: an
    // lParam of 0x800E0000 gives 0x800E, then 0x00E, the play/pause key. Numbers without a remote
    // key are passed on for the normal handling.
    case WM_APPCOMMAND:
      if (!CRemoteConsumerList::RemoteKeyOfAppCommand(
              static_cast<int>((static_cast<DWORD>(message.lParam) >> 16) & 0x0FFF)))
        return false;
      CRemoteConsumerList::GetConsumerList().OnAppCommand(message.message, message.wParam, message.lParam);
      return true;
    default:
      return false;
  }
}

bool CMainWindowKeyboardHandler::OnUnhandledKey(UINT virtualKey, UINT repeatCount, UINT keyFlags) {
  // False without a menu bar, which tells the caller that nothing took the key.
  return m_unhandled && m_unhandled->HandleMenuKey(virtualKey, repeatCount, keyFlags);
}

// Texts that name other parts of the program (the print program, the online
// photo service, the product) are theirs to give; those controls have no
// text here. The history buttons name the place their step reaches.
bool CMainWindowKeyboardHandler::GetControlText(UINT controlId, CString& text) {
  if (controlId == kHistoryBack || controlId == kHistoryForward) {
    const bool back = controlId == kHistoryBack;
    // With no callback set the place is an empty string. A callback that gives "Holidays" for back
    // makes "Back to Holidays".
    const std::string place = m_historyName ? m_historyName(back) : std::string();
    text.Format(back ? "Back to %s" : "Forward to %s", place.c_str());
    return true;
  }
  for (const ControlText& entry : kControlTexts) {
    if (entry.id != controlId) continue;
    // Id 34213 turns "Open %s" into "Open Photo album". A row without a text still returns true
    // but leaves the caller's text as it was, so the control counts as known.
    if (entry.text) text.Format(entry.text, kAlbumName);
    return true;
  }
  return false;
}
