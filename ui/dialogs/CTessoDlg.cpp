#include "ui/dialogs/CTessoDlg.h"

#include "platform/gdi/Gdi.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

// One pass of the raised frame: light on the left and top, `shadow` on the
// bottom and right.
void DrawFramePass(HDC dc, const RECT& r, int shadow) {
  HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(shadow));
  if (light && dark) {
    HGDIOBJ previous = ::SelectObject(dc, light);
    ::MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    ::LineTo(dc, r.left, r.top);
    ::LineTo(dc, r.right, r.top);
    ::SelectObject(dc, dark);
    ::MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    ::LineTo(dc, r.right, r.bottom - 1);
    ::LineTo(dc, r.right, r.top - 1);
    ::SelectObject(dc, previous);
  }
  if (light) ::DeleteObject(light);
  if (dark) ::DeleteObject(dark);
}

}  // namespace

CTessoDlg::CTessoDlg(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent), m_dialogId(templateId) {
  if (IDialogApplication* application = GetDialogApplication()) application->CloseSplash();
}

BOOL CTessoDlg::Create(UINT templateId, CWnd* parent) {
  m_dialogId = templateId;
  return CRV_BeautyDialog::Create(templateId, parent);
}

LRESULT CTessoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
  if (message == WM_ERASEBKGND && result) DrawFrame(reinterpret_cast<HDC>(wParam));
  return result;
}

void CTessoDlg::DrawFrame(HDC dc) {
  CWnd* placeholder = GetDlgItem(kFramePlaceholderId);
  if (!placeholder || !dc) return;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  ScreenToClient(&rect);
  DrawFramePass(dc, rect, COLOR_3DDKSHADOW);
  --rect.right;
  --rect.bottom;
  DrawFramePass(dc, rect, COLOR_BTNSHADOW);
}
