#include "video/preview/CTabCompoundDocDlg.h"

#include <algorithm>

#include "browser/lists/CTessoBaseListbox.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"

namespace {

LPCSTR PanelClass() {
  static const LPCSTR name = AfxRegisterWndClass(0);
  return name;
}

// The preview answers double clicks (the full-screen view).
LPCSTR PreviewClass() {
  static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS);
  return name;
}

// The working image's load messages and the tab's private messages.
bool ForwardedToParent(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_COMMAND:
    case WM_MOUSEWHEEL:
    case 1246:
    case 1247:
    case 1360:
    case 1361:
    case CZTBitmap::kLoadStartMessage:
    case CZTBitmap::kLoadEndMessage:
      return true;
    default:
      return false;
  }
}

}  // namespace

CTabCompoundDocDlg::Layout CTabCompoundDocDlg::ComputeLayout(unsigned previewMode, int listView,
                                                             const RECT& preview) {
  Layout layout;
  layout.showPreview = listView == kStripView || previewMode != 0;
  layout.listTop = layout.showPreview ? preview.bottom : preview.top;
  return layout;
}

RECT CTabCompoundDocDlg::PreviewRect(const RECT& client) {
  const int height = client.bottom - client.top;
  const int preview = std::max(height - kStripHeight, height / 2);
  return RECT{client.left, client.top, client.right, client.top + std::max(preview, 0)};
}

CTabCompoundDocDlg::CTabCompoundDocDlg() = default;

CTabCompoundDocDlg::~CTabCompoundDocDlg() {
  m_listBox = nullptr;
  if (m_preview.GetSafeHwnd()) m_preview.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CTabCompoundDocDlg::Create(CWnd* parent) {
  if (!CreateEx(0, PanelClass(), "", WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 1, 1}, parent, kTemplateId))
    return FALSE;
  if (!m_preview.CreateEx(0, PreviewClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, kPreviewId)) {
    DestroyWindow();
    return FALSE;
  }
  m_preview.Attach(this, 1);
  // The panel activates its preview when it is shown.
  m_preview.Repaint();
  m_preview.Deactivate();
  return TRUE;
}

void CTabCompoundDocDlg::SetPreviewActive(bool on) {
  if (on)
    m_preview.Activate();
  else
    m_preview.Deactivate();
  m_preview.UpdateVisibility();
}

void CTabCompoundDocDlg::SetPreviewMode(unsigned mode) {
  if (mode == m_previewMode) return;
  m_previewMode = mode;
  if (CWnd* parent = GetParent()) {
    RECT client{};
    parent->GetClientRect(&client);
    LayOut(client);
  }
}

int CTabCompoundDocDlg::LayOut(const RECT& client) {
  const RECT preview = PreviewRect(client);
  auto* tesso = dynamic_cast<CTessoBaseListbox*>(m_listBox);
  const int view = tesso ? tesso->GetViewType() : -1;
  const Layout layout = ComputeLayout(m_previewMode, view, preview);
  if (!GetSafeHwnd()) return client.top;
  if (layout.showPreview) {
    MoveWindow(&preview, TRUE);
    m_preview.MoveWindow(0, 0, preview.right - preview.left, preview.bottom - preview.top, TRUE);
    ShowWindow(SW_SHOW);
    SetPreviewActive(true);
  } else if (IsWindowVisible()) {
    ShowWindow(SW_HIDE);
    SetPreviewActive(false);
  }
  return layout.listTop;
}

LRESULT CTabCompoundDocDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (ForwardedToParent(message)) {
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) return parent->SendMessage(message, wParam, lParam);
  }
  switch (message) {
    case WM_SHOWWINDOW: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      SetPreviewActive(wParam != 0);
      return result;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      CPaintDC dc(this);
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
