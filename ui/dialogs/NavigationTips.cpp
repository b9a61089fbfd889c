/*
 * Creates one tooltip window for a dialog and adds the next and previous buttons to it as tools.
 * Each text comes from the program's texts, with an English fallback passed along.
 */
#include "ui/dialogs/NavigationTips.h"

#include "foundation/text/ProgramText.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

HWND CreateNavigationTips(HWND dialog, int previousId, int nextId) {
  HWND previous = ::GetDlgItem(dialog, previousId), next = ::GetDlgItem(dialog, nextId);
  if (!previous || !next) return nullptr;
  // The dialog is the popup's owner; TTS_ALWAYSTIP shows the tips even while the dialog is
  // inactive.
  HWND tips = ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                               0, 0, dialog, nullptr, nullptr, nullptr);
  if (!tips) return nullptr;
  ::SendMessage(tips, TTM_ACTIVATE, TRUE, 0);
  const struct {
    HWND button;
    UINT text;
    const char* fallback;
  } rows[] = {{next, 62386, "Next file (Keyboard shortcut: Picture down)"},
              {previous, 62387, "Previous file (Keyboard shortcut: Picture up)"}};
  for (const auto& row : rows) {
    CString text = ProgramText(row.text, row.fallback);
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    // Makes the control read uId as a window handle, so the tool's area is the button itself.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(row.button);
    tool.lpszText = text.GetBuffer(0);
    ::SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
    // Comes after the message, which still reads the text through the buffer pointer.
    text.ReleaseBuffer();
  }
  return tips;
}
