/*
 * Runs a modal font picker from a dialog template built in memory. ChooseFont checks the caller's
 * structure and keeps a FontSession on its own stack, whose address reaches FontProc through the
 * creation parameter and stays in the DWLP_USER slot. Fill writes the session into the controls on
 * WM_INITDIALOG, and Take reads them back on OK. The caller's LOGFONT is written after a
 * successful Take, so Cancel leaves it as it was.
 */
#include "platform/user/FontDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"

namespace {

constexpr int kLargestPointSize = 1638;

struct FontSession {
  CHOOSEFONT* choose;
  LOGFONT font;
  int pixelsPerInch;
};

void SetCheck(HWND dialog, int id, WPARAM state) { SendDlgItemMessage(dialog, id, BM_SETCHECK, state, 0); }
bool Checked(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

FontSession* FontSessionOf(HWND dialog) { return reinterpret_cast<FontSession*>(GetWindowLongPtr(dialog, DWLP_USER)); }

// The enumeration goes on while this returns non-zero; `param` is the address of the vector in
// InstalledFamilies.
int Families(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::string>*>(param)->emplace_back(font->lfFaceName);
  return 1;
}

std::vector<std::string> InstalledFamilies() {
  std::vector<std::string> names;
  LOGFONT any{};
  // DEFAULT_CHARSET covers all character sets, so one family can be reported several times.
  any.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesEx(nullptr, &any, &Families, reinterpret_cast<LPARAM>(&names), 0);
  // std::unique drops adjacent equals, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Rounds to the nearest whole number by adding half the denominator before the truncating
// division. 13 pixels at 96 per inch: 13 * 72 = 936, plus 48 is 984, and 984 / 96 gives 10 points.
// The 64-bit product keeps the multiplication from overflowing.
int MulDivRounded(int value, int numerator, int denominator) {
  if (denominator == 0) return 0;
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

void Fill(HWND dialog, const FontSession& s) {
  HWND list = GetDlgItem(dialog, kFontFamilyList);
  for (const std::string& name : InstalledFamilies())
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // The search starts at the top of the list. A face that is not listed leaves nothing selected,
  // and Take then fails until the user picks one.
  const LRESULT at = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(s.font.lfFaceName));
  if (at >= 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  // A negative height is a character height and a positive one a cell height; both are shown by
  // their magnitude.
  const int height = s.font.lfHeight < 0 ? -s.font.lfHeight : s.font.lfHeight;
  SetDlgItemInt(dialog, kFontPointSize, static_cast<UINT>(MulDivRounded(height, 72, s.pixelsPerInch)), FALSE);
  SetCheck(dialog, kFontBold, s.font.lfWeight >= FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
  SetCheck(dialog, kFontItalic, s.font.lfItalic ? BST_CHECKED : BST_UNCHECKED);
  SetCheck(dialog, kFontUnderline, s.font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  SetCheck(dialog, kFontStrikeOut, s.font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  const bool effects = (s.choose->Flags & CF_EFFECTS) != 0;
  ShowWindow(GetDlgItem(dialog, kFontUnderline), effects ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFontStrikeOut), effects ? SW_SHOW : SW_HIDE);
}

// False when no family is chosen or the size is not a number of points.
bool Take(HWND dialog, FontSession& s) {
  HWND list = GetDlgItem(dialog, kFontFamilyList);
  const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (at < 0) return false;
  char name[LF_FACESIZE + 64] = {};
  // LB_GETTEXT takes no buffer size, so the length is checked first; `>=` keeps room for the
  // terminator.
  if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof name)) return false;
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
  // `ok` tells an unreadable box from a typed number, which the returned value alone cannot do.
  BOOL ok = FALSE;
  const UINT points = GetDlgItemInt(dialog, kFontPointSize, &ok, FALSE);
  if (!ok || points < 1 || points > kLargestPointSize) return false;
  std::strncpy(s.font.lfFaceName, name, LF_FACESIZE - 1);
  // strncpy leaves out the terminator when the name fills the field.
  s.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  // The inverse of the conversion in Fill: 12 points at 96 per inch is 1152, plus 36 is 1188, and
  // 1188 / 72 gives 16, stored as -16.
  s.font.lfHeight = -MulDivRounded(static_cast<int>(points), s.pixelsPerInch, 72);
  s.font.lfWidth = 0;
  s.font.lfWeight = Checked(dialog, kFontBold) ? FW_BOLD : FW_NORMAL;
  s.font.lfItalic = Checked(dialog, kFontItalic) ? 1 : 0;
  const bool effects = (s.choose->Flags & CF_EFFECTS) != 0;
  // A hidden box may still be checked from the initial font, so it counts only with CF_EFFECTS.
  s.font.lfUnderline = effects && Checked(dialog, kFontUnderline) ? 1 : 0;
  s.font.lfStrikeOut = effects && Checked(dialog, kFontStrikeOut) ? 1 : 0;
  s.choose->iPointSize = static_cast<INT>(points * 10);
  return true;
}

INT_PTR CALLBACK FontProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      Fill(dialog, *reinterpret_cast<FontSession*>(lParam));
      return TRUE;
    }
    case WM_COMMAND: {
      FontSession* s = FontSessionOf(dialog);
      // Commands that arrive before WM_INITDIALOG has stored the session are left alone.
      if (!s) return FALSE;
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        // Without a family or a usable size the dialog stays open.
        if (Take(dialog, *s)) {
          *s->choose->lpLogFont = s->font;
          EndDialog(dialog, IDOK);
        }
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

BOOL ChooseFont(LPCHOOSEFONT choose) {
  // A caller's structure shorter than this one would be read past its end.
  if (!choose || choose->lStructSize < sizeof(CHOOSEFONT) || !choose->lpLogFont) return FALSE;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.title = "Font";
  d.cx = 220, d.cy = 150;
  d.AddItem("Static", -1, SS_LEFT, 6, 6, 100, 10, "Font:");
  d.AddItem("ListBox", kFontFamilyList, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 6, 18, 120, 106);
  d.AddItem("Static", -1, SS_LEFT, 134, 6, 60, 10, "Size (points):");
  d.AddItem("Edit", kFontPointSize, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 134, 18, 40, 12);
  d.AddItem("Button", kFontBold, BS_AUTOCHECKBOX | WS_TABSTOP, 134, 38, 80, 10, "Bold");
  d.AddItem("Button", kFontItalic, BS_AUTOCHECKBOX | WS_TABSTOP, 134, 52, 80, 10, "Italic");
  d.AddItem("Button", kFontUnderline, BS_AUTOCHECKBOX | WS_TABSTOP, 134, 66, 80, 10, "Underline");
  d.AddItem("Button", kFontStrikeOut, BS_AUTOCHECKBOX | WS_TABSTOP, 134, 80, 80, 10, "Strikeout");
  d.AddItem("Button", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 130, 50, 14, "OK");
  d.AddItem("Button", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 164, 130, 50, 14, "Cancel");
  const std::vector<BYTE> bytes = d.Build();
  // 96 pixels per inch stays in force if the screen gives no usable value.
  FontSession session{choose, LOGFONT{}, 96};
  if (choose->Flags & CF_INITTOLOGFONTSTRUCT) session.font = *choose->lpLogFont;
  HDC screen = GetDC(nullptr);
  if (screen) {
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    if (dpi > 0) session.pixelsPerInch = dpi;
    ReleaseDC(nullptr, screen);
  }
  // Blocks until EndDialog, so `bytes` and `session` outlive their use by the dialog.
  const INT_PTR answer = DialogBoxIndirectParam(nullptr, bytes.data(), choose->hwndOwner, &FontProc,
                                                reinterpret_cast<LPARAM>(&session));
  return answer == IDOK ? TRUE : FALSE;
}
