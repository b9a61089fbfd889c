/*
 * Declares a CWnd whose methods are message calls to the header window, plus a DrawItem hook
 * reached through OnChildNotify.
 */
#pragma once
// The class library's header control ("SysHeader32"). Owner-drawn items
// come back to DrawItem.

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CImageList;

class CHeaderCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetItemCount() const;
  int InsertItem(int index, HDITEM* item);
  BOOL DeleteItem(int index);
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, HDITEM* item);
  BOOL GetItemRect(int index, LPRECT rect) const;
  int HitTest(LPHDHITTESTINFO info);
  // With the default of -1 the control is first asked for its item count.
  BOOL GetOrderArray(LPINT order, int count = -1);
  BOOL SetOrderArray(int count, LPINT order);
  int OrderToIndex(int order) const;
  BOOL Layout(HDLAYOUT* layout);
  CImageList* SetImageList(CImageList* images);
  // Override this to paint owner-drawn items; the base version draws nothing, yet the message
  // still counts as handled.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
