#include "ui/dialogs/CRV_DlgHostingTooltipBase.h"

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "ui/dialogs/BalloonPlacement.h"

namespace {

constexpr int kCorner = 11;

std::string& HostClass() {
  static std::string name;
  return name;
}

// Frames `region` `width` pixels wide: what lies within that distance of
// its outside gets the brush.
void FrameRegion(HDC dc, HRGN region, HBRUSH border, HBRUSH inside, int width) {
  ::FillRgn(dc, region, border);
  HRGN inner = ::CreateRectRgn(0, 0, 0, 0);
  HRGN shifted = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(inner, region, nullptr, RGN_COPY);
  const POINT shifts[] = {{width, 0}, {-width, 0}, {0, width}, {0, -width}};
  for (const POINT& shift : shifts) {
    ::CombineRgn(shifted, region, nullptr, RGN_COPY);
    ::OffsetRgn(shifted, shift.x, shift.y);
    ::CombineRgn(inner, inner, shifted, RGN_AND);
  }
  ::FillRgn(dc, inner, inside);
  ::DeleteObject(shifted);
  ::DeleteObject(inner);
}

}  // namespace

CRV_DlgHostingTooltipBase::~CRV_DlgHostingTooltipBase() {
  DestroyHosted();
  if (m_hWnd) DestroyWindow();
}

COLORREF CRV_DlgHostingTooltipBase::HostedBackground() const {
  const auto* skinned = dynamic_cast<const CRV_BeautyDialog*>(m_hosted);
  if (skinned && skinned->GetBackgroundColorRef() != 0xFFFFFFFF) return skinned->GetBackgroundColorRef();
  return ::GetSysColor(COLOR_BTNFACE);
}

int CRV_DlgHostingTooltipBase::Create(UINT templateId, POINT anchor, CWnd* owner, UINT classStyle) {
  m_hosted = CreateHostedDialog(templateId, owner);
  if (!m_hosted) return 0;
  // No compositor draws shadows here.
  classStyle &= ~CS_DROPSHADOW;
  if (HostClass().empty()) {
    const char* name = AfxRegisterWndClass(classStyle, nullptr, ::CreateSolidBrush(HostedBackground()), nullptr);
    if (!name) return 0;
    HostClass() = name;
  }
  if (!CreateEx(WS_EX_TOOLWINDOW, HostClass().c_str(), "", WS_POPUP, 0, 0, 0, 0,
                owner ? owner->GetSafeHwnd() : nullptr, nullptr)) {
    DestroyHosted();
    return 0;
  }
  m_owner = owner;
  m_hosted->SetParent(this);
  PositionAt(anchor.x, anchor.y);
  return 0;
}

void CRV_DlgHostingTooltipBase::DestroyHosted() {
  if (!m_hosted) return;
  if (m_hosted->m_hWnd) m_hosted->DestroyWindow();
  delete m_hosted;
  m_hosted = nullptr;
}

void CRV_DlgHostingTooltipBase::PositionAt(int x, int y) {
  if (!m_hosted || !m_hWnd) return;
  CRect hosted;
  m_hosted->GetWindowRect(&hosted);
  BalloonRequest request;
  request.flags = m_flags;
  request.hosted = {hosted.Width(), hosted.Height()};
  request.borderWidth = m_borderWidth;
  request.anchor = {x, y};
  CRect desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  request.desktop = desktop;
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  request.virtualScreen = CRect(left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  const BalloonPlacement placement = PlaceBalloon(request);
  m_flags = placement.flags;

  const CRect& body = placement.body;
  HRGN region = placement.rounded
                    ? ::CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, kCorner, kCorner)
                    : ::CreateRectRgn(body.left, body.top, body.right, body.bottom);
  if (placement.hasPointer) {
    HRGN pointer = ::CreatePolygonRgn(placement.pointer.data(), 3, WINDING);
    ::CombineRgn(region, region, pointer, RGN_OR);
    ::DeleteObject(pointer);
  }
  ::SetWindowRgn(m_hWnd, region, TRUE);
  const int pointerTop = placement.hostedAt.y - m_borderWidth - (placement.rounded ? 5 : 0);
  HRGN hostedRegion = placement.rounded
                          ? ::CreateRoundRectRgn(0, pointerTop, hosted.Width(), hosted.Height(), kCorner, kCorner)
                          : ::CreateRectRgn(0, 0, hosted.Width(), hosted.Height());
  ::SetWindowRgn(m_hosted->m_hWnd, hostedRegion, TRUE);

  const CRect& host = placement.host;
  SetWindowPos(&CWnd::wndTop, host.left, host.top, host.Width(), host.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  m_hostedOffset = placement.hostedAt;
  m_hosted->SetWindowPos(nullptr, m_hostedOffset.x, m_hostedOffset.y, 0, 0,
                         SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOZORDER);
}

void CRV_DlgHostingTooltipBase::Draw(HDC dc) {
  CRect client;
  GetClientRect(&client);
  HBRUSH background = ::CreateSolidBrush(HostedBackground());
  ::FillRect(dc, &client, background);
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (::GetWindowRgn(m_hWnd, region) != ERROR) {
    HBRUSH border = ::CreateSolidBrush(m_borderColour);
    FrameRegion(dc, region, border, background, m_borderWidth);
    ::DeleteObject(border);
  }
  ::DeleteObject(region);
  ::DeleteObject(background);
}

LRESULT CRV_DlgHostingTooltipBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      Draw(reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_PAINT:
      PaintNothing(this);
      return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
