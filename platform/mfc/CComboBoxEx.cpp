#include "platform/mfc/CComboBoxEx.h"

#include "platform/mfc/CImageList.h"

BOOL CComboBoxEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_COMBOBOXEX, nullptr, style, rect, parent, id);
}

int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* item) {
  return static_cast<int>(SendMessage(CBEM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* item) const {
  return static_cast<BOOL>(SendMessage(CBEM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEM* item) {
  return static_cast<BOOL>(SendMessage(CBEM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
int CComboBoxEx::DeleteItem(int index) {
  return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(index)));
}
CImageList* CComboBoxEx::SetImageList(CImageList* images) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}
CImageList* CComboBoxEx::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_GETIMAGELIST)));
}
HWND CComboBoxEx::GetComboBoxCtrl() const { return reinterpret_cast<HWND>(SendMessage(CBEM_GETCOMBOCONTROL)); }
