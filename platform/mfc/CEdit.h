/*
 * Gives the edit control's messages typed signatures and defaults; the class adds no data members
 * to CWnd.
 */
#pragma once
// The class library's edit control ("Edit").

#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

class CEdit : public CWnd {
 public:
  using CWnd::Create;
  // The using line above keeps the base class's Create callable, which this overload would
  // otherwise hide.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Start in the low word, end in the high word: 3 to 7 comes back as 0x00070003.
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
  void LimitText(int bytes = 0);
  void SetLimitText(UINT bytes);
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
  // -1 means the line that holds the caret.
  int LineIndex(int line = -1) const;
  // Takes a character position, not a line number; LineIndex turns a line into one.
  int LineLength(int at = -1) const;
  int LineFromChar(int at = -1) const;
  // Copies line `line` into `buffer` of `size` bytes, not terminated; the bytes copied.
  int GetLine(int line, LPSTR buffer, int size) const;
  void LineScroll(int lines, int chars = 0);
  int GetFirstVisibleLine() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL CanUndo() const;
  BOOL Undo();
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void SetPasswordChar(char character);
  char GetPasswordChar() const;
  void GetRect(LPRECT rect) const;
  void SetMargins(UINT left, UINT right);
  CPoint PosFromChar(UINT at) const;
  int CharFromPos(CPoint point) const;
};
