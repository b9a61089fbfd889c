/*
 * Turns status bar calls into SB_ messages, with the parts' texts, flags and edges held by the
 * control. GetText relies on GetTextLength to size its buffer, and a reflected WM_DRAWITEM ends in
 * DrawItem.
 */
#include "platform/mfc/CStatusBarCtrl.h"

#include <string>

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(STATUSCLASSNAME, nullptr, style, rect, parent, id);
}

BOOL CStatusBarCtrl::SetParts(int count, int* rightEdges) {
  return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
}
int CStatusBarCtrl::GetParts(int count, int* rightEdges) const {
  return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
}
// Part and flags share one WPARAM, the part in the low byte: part 2 with SBT_OWNERDRAW (0x1000) is
// sent as 0x1002.
BOOL CStatusBarCtrl::SetText(LPCSTR text, int part, int type) {
  return static_cast<BOOL>(
      SendMessage(SB_SETTEXT, static_cast<WPARAM>(part) | static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(text)));
}

CString CStatusBarCtrl::GetText(int part, int* type) const {
  const int length = GetTextLength(part, type);
  // The extra byte holds the terminator, so an empty part still has a one-byte buffer.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

int CStatusBarCtrl::GetTextLength(int part, int* type) const {
  const LRESULT answer = SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(part));
  // One answer carries both values, the type in the high word and the length in the low word.
  if (type) *type = HIWORD(answer);
  return LOWORD(answer);
}

BOOL CStatusBarCtrl::GetRect(int part, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(rect)));
}
void CStatusBarCtrl::SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(height)); }
void CStatusBarCtrl::SetSimple(BOOL simple) { SendMessage(SB_SIMPLE, static_cast<WPARAM>(simple)); }

// Does nothing by default; derived classes paint owner-drawn parts here.
void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}
