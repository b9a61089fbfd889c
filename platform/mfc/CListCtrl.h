/*
 * Declares a CWnd for list views whose methods read and change rows, columns and view state
 * through messages, with DrawItem as the hook for owner-drawn rows. It also keeps two member
 * wrappers for child windows of the list, returned by pointer, so those pointers live no longer
 * than the list object.
 */
#pragma once
// The class library's list view control ("SysListView32"). Owner-drawn
// rows (LVS_OWNERDRAWFIXED) come back to DrawItem.

#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CImageList;

class CListCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Returns the new column's index, or -1 on failure.
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  BOOL GetColumnOrderArray(LPINT order, int count = -1);
  BOOL SetColumnOrderArray(int count, LPINT order);
  int InsertItem(int item, LPCSTR text);
  int InsertItem(const LVITEM* item);
  BOOL SetItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItemText(int item, int subItem, LPCSTR text);
  // Returns a copy; a missing item looks the same as blank text.
  CString GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetItemCount() const;
  int GetSelectedCount() const;
  int GetNextItem(int item, int flags) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL Scroll(CSize size);
  BOOL EnsureVisible(int item, BOOL partialOk);
  // A null rect gives FALSE without asking the control.
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
  int HitTest(LVHITTESTINFO* info) const;
  int SubItemHitTest(LVHITTESTINFO* info);
  CHeaderCtrl* GetHeaderCtrl() const;
  // Returns the previous extended style.
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;
  // Needs the LVS_EDITLABELS style, and the list must have the focus before the call.
  CEdit* EditLabel(int item);
  CEdit* GetEditControl() const;
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  CImageList* SetImageList(CImageList* images, int kind);
  BOOL SetBkColor(COLORREF colour);
  // The base version paints nothing, so owner-drawn rows need an override to show their content.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Objects over the list's own header and label edit, handed out by
  // GetHeaderCtrl and GetEditControl; they do not own the windows.
  mutable CHeaderCtrl m_header;
  // Mutable because GetEditControl, a const method, stores the handle it fetched.
  mutable CEdit m_edit;
};
