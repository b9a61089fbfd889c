#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"

#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

// The default skin beside the program, ending in a separator.
std::string DefaultSkinFolder() { return platform::GetProgramDataFolder() + "\\Skins\\Default\\"; }

std::string CurrentSkinFolder() {
  IDialogApplication* application = GetDialogApplication();
  return application ? std::string(application->GetSkinFolderPath().GetString()) : std::string();
}

}  // namespace

CEmbeddedBitmapWnd::CEmbeddedBitmapWnd(CWnd* parent) : m_parent(parent) { SetClippingParent(parent); }

CEmbeddedBitmapWnd::~CEmbeddedBitmapWnd() = default;

bool CEmbeddedBitmapWnd::Load(const char* name, bool withDefaultSkin) {
  m_name = name ? name : "";
  CString background, second, hover, fourth, third, sixth, extension;
  GetBitmapNames(background, second, hover, fourth, third, sixth, extension);
  const std::string skin = CurrentSkinFolder();
  if (skin.empty()) return false;
  // Without the default skin the current one is its own fallback.
  const std::string fallback = withDefaultSkin ? DefaultSkinFolder() : skin;
  HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
  return LoadSkin(owner, skin.c_str(), fallback.c_str(), background.GetString(), second.GetString(), hover.GetString(),
                  0, fourth.GetString(), third.GetString(), sixth.GetString(), "", extension.GetString());
}

void CEmbeddedBitmapWnd::SetupStretch(const char* section, const char* prefix) {
  SetZoomByMouse(false);
  CRV_DIB* background = Image(1);
  if (!background) return;
  const std::string p = prefix ? prefix : "";
  RECT hr, vr;
  const bool hasH = GetIniRect(section, (p + "_StretchH").c_str(), hr);
  const bool hasV = GetIniRect(section, (p + "_StretchV").c_str(), vr);
  const int h[4] = {static_cast<int>(hr.left), static_cast<int>(hr.top), static_cast<int>(hr.right),
                    static_cast<int>(hr.bottom)};
  const int v[4] = {static_cast<int>(vr.left), static_cast<int>(vr.top), static_cast<int>(vr.right),
                    static_cast<int>(vr.bottom)};
  if (!hasH && !hasV) {
    ReadZoomSettings((p + "_Stretch").c_str());
    return;
  }
  const bitmap_wnd::ZoomSetup s = bitmap_wnd::EmbeddedStretch(hasH ? h : nullptr, hasV ? v : nullptr,
                                                              SIZE{background->GetWidth(), background->GetHeight()});
  SetZoomMode(s.mode);
  GetZoom().Setup(this, s.zoomArea, s.interior, s.top, s.left, s.right, s.bottom, 1);
  GetZoom().AddDib(background);
}

void CEmbeddedBitmapWnd::OnSizeChanged(UINT type, int, int) {
  const CRV_DIB* background = GetImage(1);
  if ((type != SIZE_RESTORED && type != SIZE_MAXIMIZED) || !background) return;
  RECT window;
  GetWindowRect(&window);
  ZoomBy((window.right - window.left) - background->GetWidth(), (window.bottom - window.top) - background->GetHeight(),
         0, 0);
}

void CEmbeddedBitmapWnd::OnParentClip(CDC* dc, CWnd* parent) { ExcludeChildFromClip(this, dc, parent); }

BOOL CEmbeddedBitmapWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kEmbeddedOwnCommand && m_parent && m_parent->GetSafeHwnd())
    m_parent->SendMessage(WM_COMMAND, wParam, lParam);
  return CTessoBitmapWnd::OnCommand(wParam, lParam);
}

LRESULT CEmbeddedBitmapWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool toParent = message == WM_HSCROLL || message == WM_VSCROLL || message == kEmbeddedParentNotify;
  if (toParent && m_parent && m_parent->GetSafeHwnd()) {
    const LRESULT answer = m_parent->SendMessage(message, wParam, lParam);
    return message == kEmbeddedParentNotify ? 0 : answer;
  }
  if (message == WM_SIZE) {
    const LRESULT result = CTessoBitmapWnd::WindowProc(message, wParam, lParam);
    OnSizeChanged(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return result;
  }
  return CTessoBitmapWnd::WindowProc(message, wParam, lParam);
}
