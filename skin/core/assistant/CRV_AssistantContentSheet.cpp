/*
 * Keeps one borrowed host window inside the page and mirrors its rectangle in m_hostedRect, so
 * moves and resizes that change nothing are skipped. Attaching settles the parent, the cached
 * rectangle, the size, the origin and then the scroll bars, in that order. Later size changes go
 * through Resize, which FitToContent feeds with the content area's cross extent. Scrolling arrives
 * as SetContentOrigin and only moves the hosted window.
 */
#include "skin/core/assistant/CRV_AssistantContentSheet.h"

#include "skin/core/assistant/CRV_AssistantContent.h"

CRV_AssistantContentSheet::CRV_AssistantContentSheet(CRV_AssistantOptions* options)
    : CRV_AssistantBase(options), m_viewport(options) {
  SetBackgroundColor(options ? options->GetColor(0) : 0);
  // SetView copies this page's background colour into the viewport, so the colour has to be set
  // first.
  m_viewport.SetView(this);
}

CRV_AssistantContentSheet::~CRV_AssistantContentSheet() {
  // The viewport is a child of this window: take it down while its object
  // still exists.
  if (GetSafeHwnd()) CWnd::DestroyWindow();
}

// The flag alone is not enough: this class makes the viewport window only during WM_CREATE, so
// setting the flag on a page that already exists does not skin it.
bool CRV_AssistantContentSheet::Skinned() const {
  return GetOptions() && (GetOptions()->GetFlags() & RVASSIST_SKINNED_SCROLLBARS) && m_viewport.GetSafeHwnd();
}

CWnd* CRV_AssistantContentSheet::Holder() { return Skinned() ? static_cast<CWnd*>(&m_viewport) : this; }

bool CRV_AssistantContentSheet::EnableFollowSize(bool follow) {
  if (follow) ModifyFlags(RVASSISTPART_FOLLOW_SIZE, 0);
  return true;
}

bool CRV_AssistantContentSheet::AttachWindow(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return false;
  m_hosted = window;
  CWnd* holder = Holder();
  window->SetParent(holder);
  // Read after SetParent and converted to the holder's client coordinates, because the later
  // SetWindowPos calls place the window in those coordinates.
  window->GetWindowRect(&m_hostedRect);
  holder->ScreenToClient(&m_hostedRect);
  RECT client;
  GetClientRect(&client);
  SizeAttachedWindow(client.right - client.left, client.bottom - client.top);
  MoveAttachedWindow(POINT{client.left, client.top});
  UpdateScrollBars();
  return true;
}

// False means that nothing was sized because following is off or no window is attached; an
// unchanged size still answers true.
bool CRV_AssistantContentSheet::SizeAttachedWindow(int width, int height) {
  if (!(GetFlags() & RVASSISTPART_FOLLOW_SIZE) || !m_hosted) return false;
  if (m_hostedRect.right - m_hostedRect.left != width || m_hostedRect.bottom - m_hostedRect.top != height) {
    m_hostedRect.right = m_hostedRect.left + width;
    m_hostedRect.bottom = m_hostedRect.top + height;
    m_hosted->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  return true;
}

// The cached size is carried over to the new corner. With {0, 0, 200, 600} cached, origin {0, -40}
// gives {0, -40, 200, 560}, which shows the content 40 pixels further down.
bool CRV_AssistantContentSheet::MoveAttachedWindow(POINT origin) {
  if (!m_hosted) return false;
  if (m_hostedRect.left != origin.x || m_hostedRect.top != origin.y) {
    const int width = m_hostedRect.right - m_hostedRect.left;
    const int height = m_hostedRect.bottom - m_hostedRect.top;
    m_hostedRect = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
    m_hosted->SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  return true;
}

void CRV_AssistantContentSheet::SyncAttachedSize() {
  if (!(GetFlags() & RVASSISTPART_FOLLOW_SIZE)) return;
  RECT client;
  GetClientRect(&client);
  SizeAttachedWindow(client.right - client.left, client.bottom - client.top);
}

void CRV_AssistantContentSheet::LayoutScrollWnd() {
  if (!Skinned()) return;
  RECT client;
  GetClientRect(&client);
  m_viewport.LayoutScrollBars(client);
}

// The page's own window changes first, because the steps after it read its new client rectangle.
bool CRV_AssistantContentSheet::Resize(int width, int height) {
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | RVASSIST_SWP_QUIET);
  SyncAttachedSize();
  LayoutScrollWnd();
  UpdateScrollBars();
  return true;
}

bool CRV_AssistantContentSheet::MoveTo(POINT point) {
  SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOREDRAW | RVASSIST_SWP_QUIET);
  return true;
}

// Stacked topics keep the page's height and take the area's width: a 180 x 300 page in an area 200
// wide becomes 200 x 300. Without an owner window the cross extent is 0.
bool CRV_AssistantContentSheet::FitToContent() {
  RECT own;
  GetClientRect(&own);
  RECT area{0, 0, 0, 0};
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->GetClientRect(&area);
  const bool row = GetOptions() && (GetOptions()->GetFlags() & RVASSIST_ROW);
  if (row) return Resize(own.right - own.left, area.bottom - area.top);
  return Resize(area.right - area.left, own.bottom - own.top);
}

void CRV_AssistantContentSheet::RefreshColors() {
  SetBackgroundColor(GetOptions() ? GetOptions()->GetColor(0) : 0);
  m_viewport.RefreshColor();
}

// Asks the window itself instead of the cache. With nothing attached the answer is an empty
// rectangle and still true; only a null pointer gives false.
bool CRV_AssistantContentSheet::GetContentRect(RECT* rect) {
  if (!rect) return false;
  *rect = RECT{0, 0, 0, 0};
  if (m_hosted && m_hosted->GetSafeHwnd()) {
    m_hosted->GetWindowRect(rect);
    ScreenToClient(rect);
  }
  return true;
}

bool CRV_AssistantContentSheet::SetContentOrigin(POINT origin) { return MoveAttachedWindow(origin); }

CRV_AssistantScrollWnd* CRV_AssistantContentSheet::GetBarViewport() const {
  return Skinned() ? const_cast<CRV_AssistantScrollWnd*>(&m_viewport) : nullptr;
}

LRESULT CRV_AssistantContentSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
    // The viewport needs this window as its parent, so it is made only once the base has accepted
    // the creation. If no viewport window results, the page still opens and Skinned() stays false,
    // which makes the page itself the holder.
    if (result != -1 && GetOptions() && (GetOptions()->GetFlags() & RVASSIST_SKINNED_SCROLLBARS)) {
      RECT client;
      GetClientRect(&client);
      m_viewport.CreateChild(client, this, true);
    }
    return result;
  }
  return CRV_AssistantBase::WindowProc(message, wParam, lParam);
}
