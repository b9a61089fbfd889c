/*
 * Maps method calls onto the edit control's own window messages. The text, selection, limits and
 * undo state live in the control and nothing is cached here, so the methods need a created window
 * and see the control's state at the moment of the call.
 */
#include "platform/mfc/CEdit.h"

#include <algorithm>
#include <cstring>

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

// The control writes both positions through the pointers as 32-bit values, so they are not
// squeezed into 16 bits each as in the packed return value.
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  // 0 and -1 select the whole text; a start of -1 drops the selection.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  // EM_SETSEL does not bring the caret into view by itself, hence the second message.
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  // The SHORT casts keep the sign: a high word of 0xFFFF becomes -1, "to the end", and not 65535.
  SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
}

void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CEdit::LimitText(int bytes) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(bytes)); }
void CEdit::SetLimitText(UINT bytes) { SendMessage(EM_SETLIMITTEXT, bytes); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
int CEdit::LineLength(int at) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(at))); }
int CEdit::LineFromChar(int at) const {
  return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(at)));
}

int CEdit::GetLine(int line, LPSTR buffer, int size) const {
  if (!buffer || size < static_cast<int>(sizeof(WORD))) return 0;
  // EM_GETLINE reads the buffer's size from its first WORD, which is why two bytes are the
  // minimum. Without the cap a size of 70000 would wrap to 4464.
  const WORD room = static_cast<WORD>(std::min(size, 0xFFFF));
  // Copied bytewise because a char buffer need not be aligned for a WORD.
  std::memcpy(buffer, &room, sizeof room);
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

// The message takes characters in wParam and lines in lParam, the reverse of the parameters here.
void CEdit::LineScroll(int lines, int chars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::SetPasswordChar(char character) {
  // Where char is signed, a mask character such as 0x95 would otherwise be sign-extended to
  // 0xFFFFFF95.
  SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(character));
}
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
void CEdit::GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CEdit::SetMargins(UINT left, UINT right) {
  SendMessage(EM_SETMARGINS, 3, MAKELPARAM(static_cast<WORD>(left), static_cast<WORD>(right)));
}

CPoint CEdit::PosFromChar(UINT at) const {
  const LRESULT p = SendMessage(EM_POSFROMCHAR, at);
  // Characters scrolled out of view have negative coordinates: a word of 0xFFF0 must read as -16.
  return CPoint(static_cast<SHORT>(LOWORD(p)), static_cast<SHORT>(HIWORD(p)));
}

// Returns the message's raw value: character index in the low word, line in the high word.
int CEdit::CharFromPos(CPoint point) const {
  return static_cast<int>(
      SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}
