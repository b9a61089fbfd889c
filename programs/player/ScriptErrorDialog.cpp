#include "programs/player/ScriptErrorDialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/ScriptEngine.h"

namespace {

using lumira::user::DialogDescription;
using lumira::user::DialogItemDescription;

constexpr int kContinueLabelId = 5070;

DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy, DWORD id,
                           const std::string& title) {
  DialogItemDescription item;
  item.className = className;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.id = id;
  item.title = title;
  return item;
}

std::vector<BYTE> ErrorTemplate(const std::string& title) {
  DialogDescription d;
  d.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.cx = 260;
  d.cy = 150;
  d.title = title;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD label = SS_LEFT, value = SS_LEFT | SS_NOPREFIX;
  d.items = {
      Item("Button", BS_GROUPBOX, 6, 4, 248, 100, static_cast<DWORD>(-1), "Beschreibung"),
      Item("Static", label, 14, 18, 72, 10, static_cast<DWORD>(-1), "Auslösendes Objekt:"),
      Item("Static", value, 90, 18, 158, 10, kErrorElementId, ""),
      Item("Static", label, 14, 32, 72, 10, static_cast<DWORD>(-1), "Ereignis:"),
      Item("Static", value, 90, 32, 158, 10, kErrorEventId, ""),
      Item("Static", label, 14, 46, 72, 10, static_cast<DWORD>(-1), "Zeile:"),
      Item("Static", value, 90, 46, 158, 10, kErrorLineId, ""),
      Item("Static", label, 14, 60, 72, 10, static_cast<DWORD>(-1), "Fehler:"),
      Item("Static", value, 90, 60, 158, 20, kErrorMessageId, ""),
      Item("Static", label, 14, 84, 72, 10, static_cast<DWORD>(-1), "Skriptstelle:"),
      Item("Static", value, 90, 84, 158, 12, kErrorScriptId, ""),
      Item("Static", label, 8, 112, 200, 10, kContinueLabelId, "Mit der Ausführung fortfahren?"),
      Item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 128, 60, 14, IDOK, "Ja"),
      Item("Button", BS_PUSHBUTTON | WS_TABSTOP, 140, 128, 60, 14, IDCANCEL, "Nein"),
      Item("Static", SS_ICON, 222, 110, 21, 21, kErrorIconId, ""),
  };
  return d.Build();
}

INT_PTR CALLBACK ErrorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* report = reinterpret_cast<const ScriptErrorReport*>(lParam);
      // Kept for the process: every error dialog shows the same icon.
      static const HICON icon = LoadOwnIcon(nullptr, kOwnApplicationIcon);
      SendDlgItemMessage(dialog, kErrorIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      SetDlgItemText(dialog, kErrorElementId, report->elementName.c_str());
      SetDlgItemText(dialog, kErrorEventId, report->eventName.c_str());
      SetDlgItemText(dialog, kErrorLineId, std::to_string(report->line).c_str());
      SetDlgItemText(dialog, kErrorMessageId, report->message.c_str());
      // The script's line as it stands, in a font whose columns line up.
      SetDlgItemText(dialog, kErrorScriptId, report->lineText.substr(0, 259).c_str());
      SendDlgItemMessage(dialog, kErrorScriptId, WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
      if (!report->canContinue) {
        ShowWindow(GetDlgItem(dialog, kContinueLabelId), SW_HIDE);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool ShowScriptError(HWND owner, const ScriptErrorReport& report) {
  char title[64];
  std::snprintf(title, sizeof title, "Fehler %d im Glimtalk:", report.shownNumber);
  const std::vector<BYTE> dialogTemplate = ErrorTemplate(title);
  HWND focus = GetFocus();
  const INT_PTR answer = DialogBoxIndirectParam(nullptr, dialogTemplate.data(), owner, ErrorProc,
                                                reinterpret_cast<LPARAM>(&report));
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  return answer == 1 && report.canContinue;
}
