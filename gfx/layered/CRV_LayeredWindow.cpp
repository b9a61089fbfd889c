/*
 * Creates a layered pop-up and leaves its contents to the registered listeners, which draw in
 * OnPaint through one shared paint context. Position and size are remembered from the last setter
 * call, not read back from the window. The properties reach the accessors through m_self, which is
 * set only after the window has been created.
 */
#include "gfx/layered/CRV_LayeredWindow.h"

#include "platform/mfc/CPaintDC.h"

namespace {

const char* LayeredWindowClass() {
  return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                             static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadIcon(nullptr, IDI_APPLICATION));
}

}  // namespace

BEGIN_MESSAGE_MAP(CRV_LayeredWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRV_LayeredWindow::CRV_LayeredWindow(CWnd* owner)
    : LayeredSupported(&m_self, &CRV_LayeredWindow::GetLayeredSupported),
      Position(&m_self, &CRV_LayeredWindow::GetPosition, &CRV_LayeredWindow::SetPositionValue),
      Size(&m_self, &CRV_LayeredWindow::GetSize, &CRV_LayeredWindow::SetSizeValue),
      Alpha(&m_self, &CRV_LayeredWindow::GetAlpha, &CRV_LayeredWindow::SetAlpha),
      ColorKey(&m_self, &CRV_LayeredWindow::GetColorKey, &CRV_LayeredWindow::SetColorKey),
      m_ownerWindow(owner) {
  // The object is still a plain CRV_LayeredWindow while this runs, so messages sent during
  // creation do not reach a derived class's handlers.
  m_supported = CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, LayeredWindowClass(), "RVLayeredWindow",
                         WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, owner ? owner->GetSafeHwnd() : nullptr, nullptr) != FALSE;
  m_self = this;
}

CRV_LayeredWindow::~CRV_LayeredWindow() {
  // Cleared first, so the properties no longer point at this object while its window is being
  // destroyed.
  m_self = nullptr;
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_LayeredWindow::SetPosition(int x, int y) {
  SetWindowPos(m_ownerWindow, x, y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
  m_position = CRVPoint<int>{x, y};
}

CRVPoint<int> CRV_LayeredWindow::GetPosition() const { return m_position; }

void CRV_LayeredWindow::SetSize(int cx, int cy) {
  SetWindowPos(m_ownerWindow, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOMOVE);
  m_size = CRVSize<int>{cx, cy};
}

CRVSize<int> CRV_LayeredWindow::GetSize() const { return m_size; }
void CRV_LayeredWindow::SetAlpha(short) {}
short CRV_LayeredWindow::GetAlpha() const { return 255; }
void CRV_LayeredWindow::SetColorKey(COLORREF) {}
COLORREF CRV_LayeredWindow::GetColorKey() const { return 0; }

void CRV_LayeredWindow::OnPaint() {
  // Needed even without listeners: it validates the update region, and without that WM_PAINT would
  // keep coming.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  ForEachLocked([&](IRV_LayeredWindowListener* listener) { listener->OnPaint(&dc, client); });
}

// TRUE tells Windows the background is done, so nothing is filled in before the listeners paint.
BOOL CRV_LayeredWindow::OnEraseBkgnd(CDC*) { return TRUE; }
