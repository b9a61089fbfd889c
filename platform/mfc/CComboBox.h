#pragma once
// The class library's combo box control ("ComboBox"). Owner-drawn combo
// boxes get their parent's drawing, measuring and deleting requests back
// here.

#include "platform/base/CString.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

class CComboBox : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetLBText(int index, LPSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);
  int GetCurSel() const;
  int SetCurSel(int index);
  int FindString(int after, LPCSTR text) const;
  int FindStringExact(int after, LPCSTR text) const;
  int SelectString(int after, LPCSTR text);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT rect) const;
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  BOOL LimitText(int bytes);
  DWORD GetEditSel() const;
  BOOL SetEditSel(int start, int end);

  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT compare);
  virtual void DeleteItem(LPDELETEITEMSTRUCT deleted);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
