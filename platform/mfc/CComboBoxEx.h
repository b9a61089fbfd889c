#pragma once
// The class library's combo box with images ("ComboBoxEx32"); the CB_
// functions of CComboBox reach its combo box child.

#include "platform/mfc/CComboBox.h"
#include "platform/user/CommonControls.h"

class CImageList;

class CComboBoxEx : public CComboBox {
 public:
  using CWnd::Create;
  using CComboBox::DeleteItem;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int InsertItem(const COMBOBOXEXITEM* item);
  BOOL GetItem(COMBOBOXEXITEM* item) const;
  BOOL SetItem(const COMBOBOXEXITEM* item);
  int DeleteItem(int index);
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const;
  HWND GetComboBoxCtrl() const;
};
