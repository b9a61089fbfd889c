#pragma once
// The class library's status bar control ("msctls_statusbar32").
// Owner-drawn parts (SBT_OWNERDRAW) come back to DrawItem.

#include "platform/base/CString.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CStatusBarCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SetParts(int count, int* rightEdges);
  int GetParts(int count, int* rightEdges) const;
  // `type` is 0 or SBT_ flags; with SBT_OWNERDRAW `text` is the part's data.
  BOOL SetText(LPCSTR text, int part, int type);
  CString GetText(int part, int* type = nullptr) const;
  int GetTextLength(int part, int* type = nullptr) const;
  BOOL GetRect(int part, LPRECT rect) const;
  void SetMinHeight(int height);
  void SetSimple(BOOL simple = TRUE);
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
