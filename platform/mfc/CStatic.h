#pragma once
// The class library's static control ("Static").

#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

class CStatic : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  // SS_OWNERDRAW: the parent's WM_DRAWITEM comes back here.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
