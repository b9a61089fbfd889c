#include "platform/mfc/CColorDialog.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
  m_pParentWnd = parent;
  m_cc.lStructSize = sizeof m_cc;
  m_cc.rgbResult = initial;
  m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
  m_cc.lpCustColors = m_custom;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
  return ::ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF colour) {
  m_cc.rgbResult = colour;
  m_cc.Flags |= CC_RGBINIT;
}
