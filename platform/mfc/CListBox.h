/*
 * Declares a CWnd whose methods query or change a list box through messages, with virtual hooks
 * for owner drawing. OnChildNotify is the way in to those hooks, so a derived class need only
 * override the hooks it wants.
 */
#pragma once
// The class library's list box control ("ListBox"). Owner-drawn lists get
// their parent's drawing, measuring and deleting requests back here.

#include "platform/base/CString.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

class CListBox : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetText(int index, LPSTR buffer) const;
  // Leaves text empty when the index is invalid, where the buffer overload returns LB_ERR.
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int max, LPINT items) const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int extent);
  int GetItemRect(int index, LPRECT rect) const;
  int FindString(int after, LPCSTR text) const;
  int FindStringExact(int after, LPCSTR text) const;
  int SelectString(int after, LPCSTR text);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  UINT ItemFromPoint(CPoint point, BOOL& outside) const;

  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  // The base version leaves the structure as it came, so setting item sizes needs an override.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  // Answer negative, zero or positive as itemData1 sorts before, level with or after itemData2.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT compare);
  // The place to free what an item's data points to; the base version frees nothing.
  virtual void DeleteItem(LPDELETEITEMSTRUCT deleted);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
