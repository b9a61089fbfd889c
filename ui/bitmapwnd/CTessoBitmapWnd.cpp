#include "ui/bitmapwnd/CTessoBitmapWnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/knobfader/CRV_KnobFader.h"
#include "skin/controls/label/CRV_Static.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/dialogs/SkinFunctions.h"
#include "ui/tooltip/CTessoToolTip.h"

using bitmap_wnd::ZoomMode;

namespace {

LPCSTR CursorOf(ZoomMode mode) {
  switch (mode) {
    case ZoomMode::Both:
      return IDC_SIZENWSE;
    case ZoomMode::HeightOnly:
      return IDC_SIZENS;
    case ZoomMode::WidthOnly:
      return IDC_SIZEWE;
    case ZoomMode::None:
      break;
  }
  return IDC_ARROW;
}

ZoomMode ModeOfCursor(UINT kind) {
  switch (kind) {
    case CGUIZoom::kBoth:
      return ZoomMode::Both;
    case CGUIZoom::kHeightOnly:
      return ZoomMode::HeightOnly;
    case CGUIZoom::kWidthOnly:
      return ZoomMode::WidthOnly;
    default:
      return ZoomMode::None;
  }
}

std::string LoadTessoBitmapWndText(UINT id, int size) {
  if (!id) return std::string();
  std::string text(static_cast<size_t>(size), '\0');
  const int length = ::LoadString(::GetModuleHandle(nullptr), id, text.data(), size);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

SIZE ScreenArea(int cx, int cy) { return SIZE{::GetSystemMetrics(cx), ::GetSystemMetrics(cy)}; }

}  // namespace

BEGIN_MESSAGE_MAP(CTessoBitmapWnd, CRV_BitmapWnd)
ON_WM_SHOWWINDOW()
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CTessoBitmapWnd::CTessoBitmapWnd() = default;

CTessoBitmapWnd::~CTessoBitmapWnd() = default;

void CTessoBitmapWnd::ReadZoomSettings(const char* section) {
  GetIniRect(section, "ZoomHandle", m_zoomHandle);
  bitmap_wnd::ZoomKeys keys;
  RECT area, interior, top, bottom, left, right;
  keys.stretchTop = GetIniRect(section, "ZoomStretchTop", top);
  keys.stretchBottom = GetIniRect(section, "ZoomStretchBottom", bottom);
  keys.stretchLeft = GetIniRect(section, "ZoomStretchLeft", left);
  keys.stretchRight = GetIniRect(section, "ZoomStretchRight", right);
  keys.interior = GetIniRect(section, "Interior", interior);
  keys.zoomArea = GetIniRect(section, "ZoomArea", area);
  CRV_DIB* background = Image(1);
  keys.backgroundBitmap = background != nullptr;
  m_mode = bitmap_wnd::DecideZoomMode(keys);
  if (!keys.zoomArea) area = background ? RECT{0, 0, background->GetWidth(), background->GetHeight()} : RECT{};
  if (m_mode == ZoomMode::HeightOnly) top = bottom = interior;
  if (m_mode == ZoomMode::WidthOnly) left = right = interior;
  if (m_mode == ZoomMode::None) return;
  // The background and the button faces drawn from the second and the
  // mouse-over bitmap follow the zoom.
  m_zoom.AddDib(background);
  m_zoom.AddDib(Image(2));
  m_zoom.AddDib(Image(6));
  m_zoom.Setup(this, area, interior, top, left, right, bottom, 1);
}

void CTessoBitmapWnd::CreateLabel(const char* section, const char* name, CRV_Static& label, int id, unsigned int style,
                                  int defaultHeight, UINT stringId) {
  CreateLabelFromSkin(section, name, label, id, style, defaultHeight, nullptr);
  if (!label.GetSafeHwnd()) return;
  if (stringId) label.SetText(LoadTessoBitmapWndText(stringId, 260).c_str(), true);
  RECT offset;
  if (GetIniRect(section, (std::string(name) + "TextOffset").c_str(), offset)) label.SetTextMarginsRect(offset);
  LOGFONTA font{};
  ReadSkinFont(section, &font);
  RECT height;
  char key[300];
  std::snprintf(key, sizeof key, "%sheight", name);
  if (GetIniRect(section, key, height)) font.lfHeight = height.left > 0 ? -height.left : height.left;
  label.SetFonts(&font, 7);
}

void CTessoBitmapWnd::CreateSkinButton(const char* section, const char* name, CRV_UniButton& button, UINT id,
                                       UINT flags, UINT stringId, const char* defaultPrefix) {
  CreateButtonFromSkin(section, name, button, id, flags, LoadTessoBitmapWndText(stringId, 100).c_str(), defaultPrefix);
  if (!button.GetSafeHwnd()) return;
  LOGFONTA font{};
  ReadSkinFont(section, &font);
  // Normal, pressed, disabled and mouse-over.
  for (UINT kind : {1u, 2u, 4u, 8u}) button.SetFont(&font, kind, FALSE);
}

bool CTessoBitmapWnd::CreateKnob(const char* section, const char* name, CRV_KnobFader& knob, int id, unsigned int flags,
                                 int maximum, int defaultValue, int value) {
  return CreateKnobFaderFromSkin(section, name, knob, id, flags, maximum, defaultValue, value);
}

bool CTessoBitmapWnd::CreateToolTip() {
  EnableToolTips(TRUE);
  m_tip = std::make_unique<CTessoToolTip>();
  if (m_tip->Create(this)) return true;
  m_tip.reset();
  return false;
}

LRESULT CTessoBitmapWnd::OnToolTipNeedText(int, NMHDR* notification, LRESULT*) {
  auto* info = reinterpret_cast<NMTTDISPINFO*>(notification);
  if (m_tip && info && (info->uFlags & TTF_IDISHWND)) {
    CWnd* main = AfxGetMainWnd();
    m_tip->ShowControlTooltip(::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)), this,
                              dynamic_cast<IDialogKeyHandler*>(main));
  }
  return 0;
}

BOOL CTessoBitmapWnd::PreTranslateMessage(MSG* message) {
  if (message && message->message == kBitmapWndPreTranslate) {
    HWND owner = GetOwnerWindow();
    if (owner && ::IsWindow(owner))
      return static_cast<BOOL>(::SendMessage(owner, message->message, message->wParam, message->lParam));
  }
  return CRV_BitmapWnd::PreTranslateMessage(message);
}

LRESULT CTessoBitmapWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MENUCHAR) return 0x10000;  // close the menu without a beep
  for (UINT forwarded : kBitmapWndMainMessages)
    if (message == forwarded) {
      CWnd* main = AfxGetMainWnd();
      return main && main->GetSafeHwnd() && main != this ? main->SendMessage(message, wParam, lParam) : 0;
    }
  return CRV_BitmapWnd::WindowProc(message, wParam, lParam);
}

void CTessoBitmapWnd::SetCursorMode(ZoomMode mode) {
  if (mode == m_cursor) return;
  m_cursor = mode;
  ::SetCursor(::LoadCursor(nullptr, CursorOf(mode)));
}

void CTessoBitmapWnd::DropZoomCursor() {
  if (IsDragging()) return;
  if (m_cursor != ZoomMode::None) ::ReleaseCapture();
  SetCursorMode(ZoomMode::None);
}

void CTessoBitmapWnd::OnMouseMove(UINT flags, CPoint point) {
  if (m_mode != ZoomMode::None && m_zoomByMouse) {
    const RECT& grab = GetGrabArea();
    if (::PtInRect(&grab, point)) {
      DropZoomCursor();
    } else if (!IsGrabbing()) {
      if (::PtInRect(&m_zoomHandle, point)) {
        if (m_cursor == ZoomMode::None) {
          SetCapture();
          SetCursorMode(m_mode);
        }
      } else {
        const WORD hit = bitmap_wnd::RestrictHit(m_zoom.HitTestBorder(point.x, point.y, this), m_mode);
        if (!hit) {
          DropZoomCursor();
        } else if (m_cursor == ZoomMode::None) {
          SetCapture();
          SetCursorMode(ModeOfCursor(m_zoom.CursorForHit(hit)));
        }
      }
    }
    if (IsDragging()) {
      OnZoomDrag(point);
      RebuildRegion();
    }
  }
  if (HWND owner = GetOwnerWindow(); owner && ::IsWindow(owner))
    ::PostMessage(owner, kBitmapWndMouseNotify, 0,
                  static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.y), static_cast<WORD>(point.x))));
  CRV_BitmapWnd::OnMouseMove(flags, point);
}

void CTessoBitmapWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_cursor != ZoomMode::None && m_zoomByMouse) {
    SetCapture();
    m_directions = bitmap_wnd::PressDirections(m_zoom.HitTestBorder(point.x, point.y, this));
    m_dragStart = point;
    ClientToScreen(&m_dragStart);
    m_dragGrowth = m_zoom.GetGrowth();
  }
  CRV_BitmapWnd::OnLButtonDown(flags, point);
}

void CTessoBitmapWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (IsDragging()) {
    OnZoomDrag(point);
    RebuildRegion();
    ::ReleaseCapture();
    m_directions = 0;
    SetCursorMode(ZoomMode::None);
  }
  CRV_BitmapWnd::OnLButtonUp(flags, point);
}

void CTessoBitmapWnd::OnZoomDrag(POINT point) {
  if (m_mode == ZoomMode::None) return;
  ClientToScreen(&point);
  const SIZE growth = bitmap_wnd::DragGrowth(m_dragGrowth, m_dragStart, point, m_directions, m_mode, m_cursor);
  const int fromLeft = (m_directions & bitmap_wnd::kHitLeft) ? -1 : 0;
  const int fromTop = (m_directions & bitmap_wnd::kHitTop) ? -1 : 0;
  m_zoom.Resize(growth.cx, growth.cy, nullptr, m_shapeKind == kShapePolygon ? &m_shape : nullptr, fromLeft, fromTop);
  FollowZoom();
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

bool CTessoBitmapWnd::ZoomBy(int dx, int dy, int fromLeft, int fromTop) {
  if (!bitmap_wnd::RestrictZoomBy(m_mode, dx, dy)) return false;
  const int state = m_zoom.GetState();
  if (state != 1 && state != 2) return false;
  m_zoom.ResizeBy(dx, dy, m_shapeKind == kShapePolygon ? &m_shape : nullptr, fromLeft, fromTop);
  FollowZoom();
  const SIZE growth = m_zoom.GetGrowth();
  return growth.cx > 0 || growth.cy > 0;
}

void CTessoBitmapWnd::FollowZoom() {
  if (m_shapeKind != kShapeEllipse) return;
  for (POINT& p : m_shape) p = m_zoom.MapPoint(p.x, p.y);
}

void CTessoBitmapWnd::SetShape(int kind, std::vector<POINT> points) {
  m_shapeKind = kind;
  m_shape = std::move(points);
}

void CTessoBitmapWnd::RebuildRegion() {
  const int state = m_zoom.GetState();
  if ((state != 1 && state != 2) || m_shape.empty() || !GetSafeHwnd()) return;
  HRGN region = nullptr;
  if (m_shapeKind == kShapeRoundRect && m_shape.size() >= 3) {
    const RECT box = bitmap_wnd::RoundRegionBox(m_shape.data(), m_zoom.GetGrowth());
    region = ::CreateRoundRectRgn(box.left, box.top, box.right, box.bottom, m_shape[2].x, m_shape[2].y);
  } else if (m_shapeKind == kShapeEllipse && m_shape.size() >= 2) {
    region = ::CreateEllipticRgn(m_shape[0].x, m_shape[0].y, m_shape[1].x, m_shape[1].y);
  } else if (m_shape.size() >= 4) {
    region = ::CreatePolygonRgn(m_shape.data(), static_cast<int>(m_shape.size()), ALTERNATE);
  }
  if (!region) return;
  // The window owns the region once it is set; the old one goes with it.
  SetWindowRgn(region, TRUE);
  m_region = nullptr;
}

void CTessoBitmapWnd::StorePlacement() {
  auto* places = dynamic_cast<IBitmapWndPlacements*>(AfxGetMainWnd());
  if (!places || !m_placementId || !GetSafeHwnd()) return;
  RECT window;
  GetWindowRect(&window);
  places->SetBitmapWndPlacement(m_placementId,
                                bitmap_wnd::StoreRelativeToCentre(window, ScreenArea(SM_CXMAXIMIZED, SM_CYMAXIMIZED)));
}

void CTessoBitmapWnd::RestorePlacement() {
  auto* places = dynamic_cast<IBitmapWndPlacements*>(AfxGetMainWnd());
  const CRV_DIB* background = GetImage(1);
  RECT stored;
  if (!places || !m_placementId || !background || !places->GetBitmapWndPlacement(m_placementId, stored)) return;
  const SIZE bitmap{background->GetWidth(), background->GetHeight()};
  const RECT r = bitmap_wnd::RestoreFromCentre(stored, ScreenArea(SM_CXMAXIMIZED, SM_CYMAXIMIZED), bitmap,
                                               ScreenArea(SM_CXSCREEN, SM_CYSCREEN));
  MoveWindow(r.left, r.top, bitmap.cx, bitmap.cy, TRUE);
  ZoomBy((r.right - r.left) - bitmap.cx, (r.bottom - r.top) - bitmap.cy, 0, 0);
  RebuildRegion();
}

void CTessoBitmapWnd::OnShowWindow(BOOL show, UINT status) {
  if (!show) StorePlacement();
  CRV_BitmapWnd::OnShowWindow(show, status);
  if (show) RestorePlacement();
}

void CTessoBitmapWnd::OnDestroy() {
  StorePlacement();
  m_tip.reset();
  CRV_BitmapWnd::OnDestroy();
}
