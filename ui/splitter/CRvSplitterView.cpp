/*
 * Keeps a borrowed window filling a splitter pane. The view announces itself to its parent
 * splitter on WM_CREATE, lays the hosted window out on WM_SIZE, and on WM_DESTROY gives that
 * window up before signing off from the splitter.
 */
#include "ui/splitter/CRvSplitterView.h"

#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/splitter/CRvSplitter.h"
#include "ui/splitter/IUnhandledMsgDst.h"

CRvSplitterView::~CRvSplitterView() = default;

CWnd* CRvSplitterView::GetHostedWindow() const {
  if (!m_hostedWnd) return m_hosted;
  // Only pointers are compared here, because m_hosted may already be deleted. A handle reused for
  // another object fails the comparison and gives null.
  return ::IsWindow(m_hostedWnd) && CWnd::FromHandlePermanent(m_hostedWnd) == m_hosted ? m_hosted : nullptr;
}

void CRvSplitterView::SetHostedWindow(CWnd* window) {
  m_hosted = window;
  m_hostedWnd = window ? window->GetSafeHwnd() : nullptr;
  if (!window || !window->GetSafeHwnd() || !GetSafeHwnd()) return;
  if (auto* list = dynamic_cast<CRV_RVTLCBaseListbox*>(window))
    list->SetParentWindow(this);
  else
    window->SetParent(this);
  Layout();
}

void CRvSplitterView::Layout() {
  CWnd* hosted = GetHostedWindow();
  if (!hosted || !GetSafeHwnd()) return;
  CWnd* target = hosted;
  if (auto* list = dynamic_cast<CRV_RVTLCBaseListbox*>(hosted)) {
    if (CWnd* control = list->GetControlWindow()) target = control;
  }
  // MoveWindow takes coordinates of the target's parent, so the pane's client rectangle fits only
  // a direct child of this view.
  if (!target->GetSafeHwnd() || target->GetParent() != this) return;
  RECT client;
  GetClientRect(&client);
  target->MoveWindow(&client, TRUE);
  target->Invalidate();
}

LRESULT CRvSplitterView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      ModifyStyle(0, WS_CLIPCHILDREN);
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) {
        // Registration waits until the base class has accepted the creation, so a failed view is
        // not registered here.
        if (auto* splitter = dynamic_cast<CRvSplitter*>(GetParent())) splitter->RegisterPane(this);
      }
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_DESTROY:
      // The hosted window belongs to its creator: it leaves with the view
      // instead of being destroyed as the view's child.
      if (CWnd* hosted = GetHostedWindow(); hosted && hosted->GetSafeHwnd() && hosted->GetParent() == this) {
        // Hidden first, since a visible window without a parent would show up on the desktop.
        // WM_DESTROY reaches a parent before its children are destroyed, so there is still time to
        // detach.
        hosted->ShowWindow(SW_HIDE);
        hosted->SetParent(nullptr);
      }
      if (auto* splitter = dynamic_cast<CRvSplitter*>(GetParent())) splitter->UnregisterPane(this);
      break;
    case WM_ERASEBKGND:
      // Claims the background as erased, because the hosted window covers the pane and erasing
      // under it would flicker.
      if (m_hosted) return 1;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CRvSplitterView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_hook && m_hook->OnUnhandledMessage(m_hWnd, result, message, wParam, lParam)) return result;
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// Views are made with new by their splitter and end with their window.
void CRvSplitterView::PostNcDestroy() { delete this; }
