#pragma once
// The class library's tab control ("SysTabControl32"). Owner-drawn tabs
// come back to DrawItem.

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CImageList;

class CTabCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, LPCSTR text);
  LONG InsertItem(int index, TCITEM* item);
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, TCITEM* item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  BOOL GetItemRect(int index, LPRECT rect) const;
  int HitTest(TCHITTESTINFO* info) const;
  void AdjustRect(BOOL larger, LPRECT rect);
  CImageList* SetImageList(CImageList* images);
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
