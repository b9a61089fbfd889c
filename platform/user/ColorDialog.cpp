/*
 * Builds the colour chooser as an in-memory dialog template and runs it modally. A session on the
 * caller's stack holds the current colour; its address travels through the dialog's init parameter
 * into the window's user data, where later messages find it. Clicking a swatch or typing a
 * component changes that colour and repaints the preview, and the caller's structure receives it
 * only on OK. Swatches and preview are owner-drawn buttons and statics that get their colour from
 * their control id.
 */
#include "platform/user/ColorDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"

namespace {

// The index is both the offset of the control id from kColorFirstBasic and the place in the grid,
// so reordering entries moves swatches.
constexpr COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255)};

struct Session {
  CHOOSECOLOR* choose;
  COLORREF colour;
  // Set while the program itself fills the edits, so that their EN_CHANGE is not taken for typing.
  bool updating = false;
};

Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtr(dialog, DWLP_USER)); }

COLORREF SwatchColour(const Session& s, int id) {
  if (id >= kColorFirstBasic && id < kColorFirstBasic + 48) return kBasic[id - kColorFirstBasic];
  if (id >= kColorFirstCustom && id < kColorFirstCustom + 16 && s.choose->lpCustColors)
    return s.choose->lpCustColors[id - kColorFirstCustom];
  // Serves the preview, and also custom swatches when the caller passed no custom colours;
  // clicking one of those leaves the colour as it is.
  return s.colour;
}

void ShowColour(HWND dialog, Session& s) {
  // Each SetDlgItemInt sends EN_CHANGE at once. Without the flag, writing red would rebuild the
  // colour from the new red and the old green and blue, and the next two lines would then write
  // those old values back.
  s.updating = true;
  SetDlgItemInt(dialog, kColorRed, GetRValue(s.colour), FALSE);
  SetDlgItemInt(dialog, kColorGreen, GetGValue(s.colour), FALSE);
  SetDlgItemInt(dialog, kColorBlue, GetBValue(s.colour), FALSE);
  s.updating = false;
  InvalidateRect(GetDlgItem(dialog, kColorPreview), nullptr, TRUE);
}

// The value of a component's edit, kept between 0 and 255.
int Component(HWND dialog, int id) {
  BOOL ok = FALSE;
  const UINT v = GetDlgItemInt(dialog, id, &ok, FALSE);
  // An empty edit does not parse and counts as 0; three digits allow up to 999, which is cut to
  // 255.
  return ok ? static_cast<int>(std::min<UINT>(v, 255)) : 0;
}

INT_PTR CALLBACK ColorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      Session& s = *reinterpret_cast<Session*>(lParam);
      // CC_PREVENTFULLOPEN wins when both flags are set. Hidden edits are still filled by
      // ShowColour.
      const bool full = (s.choose->Flags & CC_FULLOPEN) && !(s.choose->Flags & CC_PREVENTFULLOPEN);
      for (int id : {kColorRed, kColorGreen, kColorBlue}) {
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, 3, 0);
        ShowWindow(GetDlgItem(dialog, id), full ? SW_SHOW : SW_HIDE);
      }
      ShowColour(dialog, s);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Session* s = SessionOf(dialog);
      // Messages can arrive before WM_INITDIALOG has stored the session, and the pointer is null
      // until then.
      if (!s) return FALSE;
      RECT r = draw->rcItem;
      HBRUSH brush = CreateSolidBrush(SwatchColour(*s, static_cast<int>(draw->CtlID)));
      FillRect(draw->hDC, &r, brush);
      DeleteObject(brush);
      DrawEdge(draw->hDC, &r, (draw->itemState & ODS_SELECTED) ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
      if (draw->itemState & ODS_FOCUS) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(draw->hDC, &r);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      Session* s = SessionOf(dialog);
      if (!s) return FALSE;
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        // The only write to the caller's result, so cancelling leaves it unchanged.
        s->choose->rgbResult = s->colour;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (HIWORD(wParam) == BN_CLICKED &&
          ((id >= kColorFirstBasic && id < kColorFirstBasic + 48) || (id >= kColorFirstCustom && id < kColorFirstCustom + 16))) {
        s->colour = SwatchColour(*s, id);
        ShowColour(dialog, *s);
        return TRUE;
      }
      if (HIWORD(wParam) == EN_CHANGE && !s->updating && (id == kColorRed || id == kColorGreen || id == kColorBlue)) {
        s->colour = RGB(Component(dialog, kColorRed), Component(dialog, kColorGreen), Component(dialog, kColorBlue));
        // Repaints the preview without calling ShowColour, which would rewrite the edits under the
        // user's typing, for example putting 0 into one just cleared.
        InvalidateRect(GetDlgItem(dialog, kColorPreview), nullptr, TRUE);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

BOOL ChooseColor(LPCHOOSECOLOR choose) {
  // Also accepts a structure shorter by one string pointer than the full one.
  if (!choose || choose->lStructSize < sizeof(CHOOSECOLOR) - sizeof(LPCSTR)) return FALSE;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.title = "Color";
  d.cx = 230, d.cy = 190;
  // Eight to a row: i = 10 is column 2, row 1, so x = 6 + 26 = 32 and y = 6 + 11 = 17. Only the
  // first swatch starts a group and is a tab stop.
  for (int i = 0; i < 48; ++i)
    d.AddItem("Button", kColorFirstBasic + i, BS_OWNERDRAW | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
        static_cast<short>(6 + (i % 8) * 13), static_cast<short>(6 + (i / 8) * 11), 11, 9);
  for (int i = 0; i < 16; ++i)
    d.AddItem("Button", kColorFirstCustom + i, BS_OWNERDRAW, static_cast<short>(6 + (i % 8) * 13),
        static_cast<short>(80 + (i / 8) * 11), 11, 9);
  d.AddItem("Static", kColorPreview, SS_OWNERDRAW | WS_BORDER, 120, 6, 100, 40);
  d.AddItem("Static", -1, SS_LEFT, 120, 54, 30, 10, "Red:");
  d.AddItem("Edit", kColorRed, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 155, 52, 30, 12);
  d.AddItem("Static", -1, SS_LEFT, 120, 70, 30, 10, "Green:");
  d.AddItem("Edit", kColorGreen, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 155, 68, 30, 12);
  d.AddItem("Static", -1, SS_LEFT, 120, 86, 30, 10, "Blue:");
  d.AddItem("Edit", kColorBlue, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 155, 84, 30, 12);
  d.AddItem("Button", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 170, 50, 14, "OK");
  d.AddItem("Button", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 170, 50, 14, "Cancel");
  const std::vector<BYTE> bytes = d.Build();
  // The template bytes and the session may live on this stack frame because the modal call returns
  // only after the dialog has ended.
  Session session{choose, (choose->Flags & CC_RGBINIT) ? choose->rgbResult : RGB(0, 0, 0)};
  const INT_PTR answer = DialogBoxIndirectParam(nullptr, bytes.data(), choose->hwndOwner, &ColorProc,
                                                reinterpret_cast<LPARAM>(&session));
  // Cancelling and a dialog that could not be created both give FALSE.
  return answer == IDOK ? TRUE : FALSE;
}
