#include "skin/core/dialogs/CRV_BitmapDialog.h"

#include <cstdlib>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"

namespace {

// The folder of a path, with its trailing backslash; empty without one.
std::string FolderOf(const char* path) {
  const std::string p = path ? path : "";
  const size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

bool LoadPicture(std::unique_ptr<CRV_DIB>& picture, const std::string& path) {
  picture = std::make_unique<CRV_DIB>();
  return picture->LoadFromFile(path.c_str());
}

}  // namespace

CRV_BitmapDialog::CRV_BitmapDialog(UINT templateId, CWnd* parent, DWORD paintOptions)
    : CDialog(templateId, parent), m_templateId(templateId), m_parentWindow(parent), m_paintOptions(paintOptions) {}

CRV_BitmapDialog::~CRV_BitmapDialog() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CRV_BitmapDialog::CreateModeless() { return Create(m_templateId, m_parentWindow); }

int CRV_BitmapDialog::LoadSkin(const char* path, const char* fallbackPath, const char* name, const char* secondName,
                               DWORD flags) {
  const std::string folder = FolderOf(path);
  const std::string fallback = FolderOf(fallbackPath);
  m_skin.SetFileName((folder + "surface.ini").c_str(), (fallback + "surface.ini").c_str());
  m_dragEnabled = (flags & kDragEnabled) != 0;
  const std::string picture = std::string(name ? name : "") + ".jpg";
  const std::string second = std::string(secondName ? secondName : "") + ".jpg";
  int result = 0;
  if (LoadPicture(m_background, folder + picture)) {
    result = LoadPicture(m_second, folder + second) ? 1 : 0;
  } else if (LoadPicture(m_background, fallback + picture)) {
    LoadPicture(m_second, fallback + second);
    result = 1;
  } else {
    m_background.reset();
  }
  if (m_second && m_second->IsEmpty()) m_second.reset();
  if (flags & kFitOnLoad) FitToBitmap();
  return result;
}

void CRV_BitmapDialog::FitToBitmap() {
  if (!GetSafeHwnd() || !m_background || m_background->IsEmpty()) return;
  SetWindowPos(nullptr, 0, 0, m_background->GetWidth(), std::abs(m_background->GetHeight()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(TRUE);
}

bool CRV_BitmapDialog::ReadRect(const char* section, const char* key, RECT* rect) const {
  int quad[4] = {0, 0, 0, 0};
  if (!rect || !m_skin.GetQuad(section, key, quad)) return false;
  *rect = RECT{quad[0], quad[1], quad[2], quad[3]};
  return true;
}

void CRV_BitmapDialog::SetupButton(const char* section, const char* key, CRV_UniButton* button, UINT id, UINT style,
                                   UINT value, const char* text) {
  if (!button) return;
  button->CreateFromIni(section, key, id, style, text, nullptr, &m_skin, m_background.get(), m_second.get(), nullptr,
                        nullptr, this, value, nullptr);
}

BOOL CRV_BitmapDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_paintOptions & kFitOnInit) FitToBitmap();
  return TRUE;
}

void CRV_BitmapDialog::PaintFrame() {
  RECT window{0, 0, 0, 0};
  GetWindowRect(&window);
  const int W = window.right - window.left, H = window.bottom - window.top;
  const int w = m_background->GetWidth(), h = std::abs(m_background->GetHeight());
  int f = GetSystemMetrics(SM_CXDLGFRAME);
  int c = GetSystemMetrics(SM_CYCAPTION);
  if (f == 0) f = 3;
  if (c == 0) c = 24;
  const int F = kFrameSlice, C = kCaptionSlice;
  CDC* dc = GetWindowDC();
  if (!dc) return;
  HDC target = dc->GetSafeHdc();
  const struct {
    int x, y, cx, cy, sx, sy, scx, scy;
  } pieces[] = {
      {0, 0, W, f, 0, h - f, w, f},
      {0, f, f, c, 0, h - F - C, F, C},
      {W - f, f, f, c, w - F, h - F - C, F, C},
      {f, H - f, W - 2 * f, f, f, 0, w - 2 * f, f},
      {0, f + c, f, H - f - c, 0, 0, F, h - F - C},
      {W - f, f + c, f, H - f - c, w - F, 0, F, h - F - C},
  };
  for (const auto& p : pieces) m_background->StretchDraw(target, p.x, p.y, p.cx, p.cy, p.sx, p.sy, p.scx, p.scy, SRCCOPY);
  ReleaseDC(dc);
}

LRESULT CRV_BitmapDialog::Relay(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_bShapedControls) return 0;
  // The point comes and goes with x in the high word and y in the low one.
  POINT screen{static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam))};
  ClientToScreen(&screen);
  const UINT relayed = kFirstRelayed + (message - kFirstForwarded);
  for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    POINT point = screen;
    ::ScreenToClient(child, &point);
    RECT client{0, 0, 0, 0};
    ::GetClientRect(child, &client);
    if (!PtInRect(&client, point)) continue;
    ::PostMessage(child, relayed, wParam, MAKELPARAM(static_cast<WORD>(point.y), static_cast<WORD>(point.x)));
  }
  return 0;
}

LRESULT CRV_BitmapDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kFirstForwarded && message <= kLastForwarded) return Relay(message, wParam, lParam);
  switch (message) {
    case WM_NCPAINT:
      if ((m_paintOptions & kPaintFrame) && m_background && !m_background->IsEmpty()) {
        PaintFrame();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      if ((m_paintOptions & kPaintBackground) && m_background && !m_background->IsEmpty()) {
        RECT c{0, 0, 0, 0};
        GetClientRect(&c);
        m_background->DrawPart(reinterpret_cast<HDC>(wParam), 0, 0, c.right, c.bottom, kFrameSlice, kFrameSlice);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (m_dragEnabled) {
        SetCapture();
        GetCursorPos(&m_dragOrigin);
        ScreenToClient(&m_dragOrigin);
        m_dragging = true;
      }
      break;
    case WM_MOUSEMOVE:
      if (m_dragging) {
        POINT now{0, 0};
        GetCursorPos(&now);
        ScreenToClient(&now);
        RECT r{0, 0, 0, 0};
        GetWindowRect(&r);
        OffsetRect(&r, now.x - m_dragOrigin.x, now.y - m_dragOrigin.y);
        MoveWindow(&r, TRUE);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (m_dragging) {
        ReleaseCapture();
        m_dragging = false;
      }
      break;
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
