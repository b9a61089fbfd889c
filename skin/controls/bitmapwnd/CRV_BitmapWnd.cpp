/*
 * A window whose look comes from a skin folder. LoadSkin reads the layout file and the numbered
 * images, the Create...FromSkin methods hand both to child controls, and image 1 supplies the
 * window's border and client area when painting. The window also moves by dragging its grab area,
 * relays private mouse messages to its children, sends keys to its owner and opens help topics.
 * ReleaseSkin drops the images, tooltip and region, and LoadSkin calls it before loading anew.
 */
#include "skin/controls/bitmapwnd/CRV_BitmapWnd.h"

#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/base/RectFunctions.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CWindowDC.h"
#include "platform/user/User.h"
#include "skin/controls/bitmapwnd/IRVHelpService.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/knobfader/CRV_KnobFader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"

namespace {

constexpr UINT kForwardedFirst = 0x900A;
constexpr UINT kForwardedLast = 0x9010;
// Relayed messages get numbers of their own, 7 higher: 0x900A goes out as 0x9011 and 0x9010 as
// 0x9017. They lie outside the forwarded range, so a child of this same class does not relay them
// again.
constexpr UINT kRelayOffset = 0x9011 - 0x900A;

// The folder of `path` with its trailing backslash ("" without one).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Looks in the skin folder first, then in the fallback folder. The first file that exists decides:
// if it cannot be decoded, the fallback copy is not tried.
bool LoadImage(CRV_DIB& image, const std::string& name, const std::string& extension, const std::string& skin,
               const std::string& fallback) {
  for (const std::string& folder : {skin, fallback}) {
    const std::string path = folder + name + "." + extension;
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    return _stricmp(extension.c_str(), "bmp") == 0 ? image.LoadBMP(path.c_str()) : image.LoadFromFile(path.c_str());
  }
  return false;
}

int BorderOr(int metric, int fallback) {
  const int value = GetSystemMetrics(metric);
  return value ? value : fallback;
}

struct Relay {
  UINT message;
  WPARAM wParam;
  POINT screen;
};

// Called for every descendant window, not just direct children. It always returns TRUE, so the
// enumeration goes on and every visible window under the point gets the message.
BOOL CALLBACK RelayToChild(HWND child, LPARAM param) {
  const Relay& relay = *reinterpret_cast<const Relay*>(param);
  if (!IsWindowVisible(child)) return TRUE;
  RECT client;
  GetClientRect(child, &client);
  POINT point = relay.screen;
  // An empty client area needs no conversion, since no point lies inside an empty rectangle and
  // the test below skips the window.
  if (!IsRectEmpty(&client)) ScreenToClient(child, &point);
  if (!PtInRect(&client, point)) return TRUE;
  // Posted, not sent, so no child handles it during the enumeration. The point is packed with y in
  // the low word and x in the high word: (10, 20) becomes 0x000A0014.
  PostMessage(child, relay.message, relay.wParam,
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.y), static_cast<WORD>(point.x))));
  return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRV_BitmapWnd, CWnd)
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SHOWWINDOW()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_DESTROY()
ON_WM_GETDLGCODE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CRV_BitmapWnd::CRV_BitmapWnd() = default;

// The images free themselves, but the region is a raw GDI handle that has to be deleted
// explicitly.
CRV_BitmapWnd::~CRV_BitmapWnd() { ReleaseSkin(); }

bool CRV_BitmapWnd::Create(const tagsRVBitmapWndCreate& record) {
  m_createFlags = record.flags;
  m_helpId = record.helpId;
  m_parentWindow = record.parent;
  const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                        ::GetSysColorBrush(COLOR_WINDOW),
                                        ::LoadIcon(::GetModuleHandle(nullptr),
                                                   MAKEINTRESOURCE(LOWORD(record.icon))));
  DWORD style = (record.flags & RVBW_CHILD) ? (WS_CHILD | WS_VISIBLE | WS_BORDER) : WS_POPUPWINDOW;
  DWORD exStyle = (record.flags & RVBW_TOOLWINDOW) ? WS_EX_TOOLWINDOW : 0;
  // A tool window is created without a parent even when the record names one; the record's parent
  // is still kept in m_parentWindow.
  HWND parent = (record.flags & RVBW_TOOLWINDOW) || !record.parent ? nullptr : record.parent->GetSafeHwnd();
  const RECT& r = record.rect;
  if (!cls || !CreateEx(exStyle, cls, record.title.c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, nullptr))
    return false;
  // The window sits at its normal rectangle; the show command applies now.
  ShowWindow(record.showCommand);
  return true;
}

// Numbers start at 1. An image that was never loaded and one that came out empty both give null,
// so callers need just one test.
const CRV_DIB* CRV_BitmapWnd::GetImage(int number) const {
  if (number < 1 || number > kImageCount) return nullptr;
  const CRV_DIB* image = m_images[number - 1].get();
  return image && !image->IsEmpty() ? image : nullptr;
}

// The cast is valid because the images are held as non-const objects; only the const lookup adds
// the const.
CRV_DIB* CRV_BitmapWnd::Image(int number) { return const_cast<CRV_DIB*>(GetImage(number)); }

// Needs a loaded skin: the button takes its layout from m_ini and its pictures from here. An
// optional image that was not loaded is passed as null.
void CRV_BitmapWnd::CreateButtonFromSkin(const char* section, const char* name, CRV_UniButton& button, UINT id,
                                         UINT flags, const char* text, const char* defaultPrefix) {
  button.CreateFromIni(section, name, id, flags, text, defaultPrefix, &m_ini, Image(1), Image(2), Image(6),
                       Image(5), this, 0, Image(7));
}

void CRV_BitmapWnd::CreateLabelFromSkin(const char* section, const char* name, CRV_Static& label, int id,
                                        unsigned int flags, int height, const char* fallbackPrefix) {
  label.InitFromIniFile(section, name, id, flags, height, fallbackPrefix, &m_ini, Image(1), this);
}

bool CRV_BitmapWnd::CreateKnobFaderFromSkin(const char* section, const char* name, CRV_KnobFader& fader, int id,
                                            unsigned int flags, int maximum, int defaultValue, int value) {
  return fader.CreateFromIni(section, name, id, flags, maximum, defaultValue, value, &m_ini, Image(1), Image(2),
                             this);
}

void CRV_BitmapWnd::CreateMeterFromSkin(const char* section, const char* name, CRV_PeakMeterCtrl& meter, int id,
                                        unsigned int flags, float fullScale) {
  meter.InitFromIniFile(section, name, id, flags, fullScale, &m_ini, Image(1), Image(2), this);
}

// Also clears the owner, creation flags and movable state, so LoadSkin must set what it needs
// after this call, not before.
void CRV_BitmapWnd::ReleaseSkin() {
  m_owner = nullptr;
  m_createFlags = 0;
  m_movable = false;
  for (auto& image : m_images) image.reset();
  m_toolTip.reset();
  if (m_region) {
    ::DeleteObject(m_region);
    m_region = nullptr;
  }
}

bool CRV_BitmapWnd::LoadSkin(HWND owner, const char* skinPath, const char* defaultPath, const char* background,
                             const char* second, const char* hover, DWORD flags, const char* name4,
                             const char* name3, const char* name6, const char* name7, const char* extension) {
  // Checked before anything is released, so a call with a missing required argument leaves the
  // current skin working.
  if (!skinPath || !defaultPath || !background || !second) return false;
  ReleaseSkin();
  m_owner = owner;
  m_movable = (flags & RVBW_MOVABLE) != 0;
  // Only the folder part counts: C:\skins\blue\a.txt gives C:\skins\blue\, but C:\skins\blue
  // without a final separator gives C:\skins\.
  const std::string skin = FolderOf(skinPath), fallback = FolderOf(defaultPath);
  m_ini.SetFileName((skin + "surface.ini").c_str(), (fallback + "surface.ini").c_str());
  const std::string ext = extension && *extension ? extension : "jpg";
  auto load = [&](int number, const char* name) {
    m_images[number - 1] = std::make_unique<CRV_DIB>();
    return LoadImage(*m_images[number - 1], name, ext, skin, fallback);
  };
  // Images 1 and 2 are required: if the first fails the second is not tried, and no optional image
  // is loaded unless both succeed.
  bool ok = load(1, background) && load(2, second);
  if (ok) {
    // Each optional image is tried even if an earlier one failed; a single failure still makes the
    // result false.
    if (name4 && *name4) ok &= load(4, name4);
    if (name3 && *name3) ok &= load(3, name3);
    if (hover && *hover && g_bShapedControls) ok &= load(5, hover);
    if (name6 && *name6) ok &= load(6, name6);
    if (name7 && *name7) ok &= load(7, name7);
    if ((flags & RVBW_SIZE_TO_BACKGROUND) && GetSafeHwnd()) {
      RECT rect;
      GetWindowRect(&rect);
      // MoveWindow expects parent client coordinates for a child window but screen coordinates for
      // a top-level one, and GetWindowRect always gives the latter.
      if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) parent->ScreenToClient(&rect);
      MoveWindow(rect.left, rect.top, m_images[0]->GetWidth(), std::abs(m_images[0]->GetHeight()));
    }
  }
  // The tooltip needs an existing window. A skin loaded before Create therefore gets none until
  // LoadSkin runs again.
  if (GetSafeHwnd()) CreateToolTip();
  return ok;
}

bool CRV_BitmapWnd::CreateToolTip() {
  if (!g_bTooltips) return false;
  m_toolTip = std::make_unique<CRV_ToolTip>();
  return m_toolTip->Create(this, 0x1803, nullptr) != FALSE;
}

LRESULT CRV_BitmapWnd::OnToolTipNeedText(int, NMHDR* notification, LRESULT*) {
  auto* info = reinterpret_cast<NMTTDISPINFO*>(notification);
  // With this flag idFrom holds the control's window handle, which is turned into the control id
  // that the tooltip works with.
  if (m_toolTip && info && (info->uFlags & TTF_IDISHWND))
    m_toolTip->Show(::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)), nullptr, 0);
  return 0;
}

bool CRV_BitmapWnd::GetIniRect(const char* section, const char* key, RECT& rect) const {
  int v[4];
  const bool found = m_ini.GetQuad(section, key, v);
  rect = RECT{v[0], v[1], v[2], v[3]};
  return found;
}

bool CRV_BitmapWnd::GetButtonIniRect(const char* section, const char* prefix, const char* name,
                                     const char* defaultPrefix, RECT& rect) const {
  int v[4];
  const bool found = m_ini.GetButtonQuad(section, prefix, name, defaultPrefix, v);
  rect = RECT{v[0], v[1], v[2], v[3]};
  return found;
}

// Handles the private mouse range, tooltip text requests and help before the normal message map
// sees them; everything else goes on to CWnd.
LRESULT CRV_BitmapWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kForwardedFirst && message <= kForwardedLast) return OnForwardedMouse(wParam, lParam);
  if (message == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXT) {
    LRESULT result = 0;
    return OnToolTipNeedText(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), &result);
  }
  if (message == kCommandHelp) return OnCommandHelp(lParam);
  // A zero lParam means the command came from a menu or accelerator, not from a control. It asks
  // for the window's own topic.
  if (message == WM_COMMAND && LOWORD(wParam) == kHelpCommandId && lParam == 0) {
    OnCommandHelp(0);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CRV_BitmapWnd::OnCommandHelp(LPARAM context) {
  if (!m_helpEnabled) return 0;
  // An explicit topic is used as given. Zero stands for the window's own help id plus a base, and
  // if that id is zero too there is nothing to open.
  DWORD topic = static_cast<DWORD>(context);
  if (topic == 0) {
    if (m_helpId == 0) return 0;
    topic = m_helpId + kDialogHelpBase;
  }
  if (IRVHelpService* help = GetRVHelpService()) help->OpenHelpContext(topic);
  return 1;
}

LRESULT CRV_BitmapWnd::OnForwardedMouse(WPARAM wParam, LPARAM lParam) {
  // The handler gets only the parameters, so the message number is read from MFC's record of the
  // current message.
  const MSG* current = GetCurrentMessage();
  if (!g_bShapedControls || !current) return 0;
  // x in the high word, y in the low word, as the buttons send it.
  POINT screen{static_cast<short>(HIWORD(static_cast<DWORD>(lParam))),
               static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))};
  // Screen coordinates are common to all windows; each child converts them to its own client area.
  ClientToScreen(&screen);
  // A local is enough here, because EnumChildWindows returns only after the last callback.
  Relay relay{current->message + kRelayOffset, wParam, screen};
  ::EnumChildWindows(m_hWnd, RelayToChild, reinterpret_cast<LPARAM>(&relay));
  return 0;
}

void CRV_BitmapWnd::OnNcPaint() {
  const CRV_DIB* image = GetImage(1);
  // Without a background image the system draws the standard border.
  if (!image) {
    Default();
    return;
  }
  const int b = BorderOr(SM_CXBORDER, 3);
  RECT window;
  GetWindowRect(&window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  const int ih = std::abs(image->GetHeight()), iw = image->GetWidth();
  // A window DC starts at the window's outer corner, not the client corner, so it can paint the
  // border.
  CWindowDC dc(this);
  HDC hdc = dc.GetSafeHdc();
  // The image spans the whole window including its border: the top and bottom strips come from its
  // first and last rows, the sides from single columns stretched to the border's width.
  image->StretchDraw(hdc, 0, 0, width, b, 0, 0, iw, b);
  image->StretchDraw(hdc, 0, height - b, width, b, 0, ih - b, iw, b);
  image->StretchDraw(hdc, 0, b, b, height - 2 * b, 0, 1, 1, ih - 2);
  image->StretchDraw(hdc, width - b, b, b, height - 2 * b, iw - 1, b, 1, ih - 2);
}

// No erasing before painting, which avoids a flash of the class brush behind the image.
BOOL CRV_BitmapWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CRV_BitmapWnd::OnPaint() {
  if (::IsIconic(m_hWnd)) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    return;
  }
  // The paint DC must be made even if nothing is drawn: it validates the update region, and
  // without that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  const RECT update = dc.m_ps.rcPaint;
  HDC hdc = dc.GetSafeHdc();
  // The image offset by the border continues the picture drawn in OnNcPaint without a jump at the
  // client edge.
  if (const CRV_DIB* image = GetImage(1)) {
    const int bx = BorderOr(SM_CXBORDER, 1), by = BorderOr(SM_CYBORDER, 1);
    // Only what the image covers: client (x, y) shows image (x + bx, y + by).
    RECT covered{0, 0, image->GetWidth() - bx, std::abs(image->GetHeight()) - by};
    RECT part;
    if (::IntersectRect(&part, &update, &covered))
      image->DrawPart(hdc, part.left, part.top, part.right - part.left, part.bottom - part.top, part.left + bx,
                      part.top + by);
    return;
  }
  HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  ::FillRect(hdc, &update, white);
  RECT client;
  GetClientRect(&client);
  ::SetTextColor(hdc, RGB(0, 0, 0));
  ::SetBkMode(hdc, TRANSPARENT);
  ::DrawText(hdc, kMissingBackground, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CRV_BitmapWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_movable && PtInRect(&m_grabArea, point)) {
    // Capture keeps the mouse messages coming when a fast drag leaves the window.
    SetCapture();
    m_grabbing = true;
    m_grabPoint = point;
  }
  CWnd::OnLButtonDown(flags, point);
}

void CRV_BitmapWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (m_grabbing) {
    m_grabbing = false;
    ::ReleaseCapture();
  }
  CWnd::OnLButtonUp(flags, point);
}

void CRV_BitmapWnd::OnMouseMove(UINT flags, CPoint point) {
  if (m_grabbing) {
    RECT rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) parent->ScreenToClient(&rect);
    // The point is relative to the window, which moves along. Grabbed at (10, 10) and now at (14,
    // 9), the window shifts by 4 and -1, and the cursor is again over the grab point. m_grabPoint
    // must therefore not be updated during a drag.
    MoveWindow(rect.left + point.x - m_grabPoint.x, rect.top + point.y - m_grabPoint.y, rect.right - rect.left,
               rect.bottom - rect.top, TRUE);
    return;
  }
  if (g_bTooltips && m_toolTip) m_toolTip->RelayMouseMove(point.x, point.y, 0);
  CWnd::OnMouseMove(flags, point);
}

void CRV_BitmapWnd::OnShowWindow(BOOL show, UINT status) {
  // Also runs on hiding. m_windowRect is read first and again after a resize, so it holds the
  // final rectangle.
  CWnd::OnShowWindow(show, status);
  GetWindowRect(&m_windowRect);
  const CRV_DIB* image = GetImage(1);
  if (image && !(GetStyle() & WS_CHILD)) {
    const int width = image->GetWidth(), height = std::abs(image->GetHeight());
    int top = m_windowRect.top;
    const int limit = GetSystemMetrics(SM_CYMAXIMIZED);
    // Moves the window up so its bottom edge stays within the maximized height: with a limit of
    // 1040, a top of 900 and a height of 300, the top becomes 740.
    if (top + height > limit) top = limit - height;
    MoveWindow(m_windowRect.left, top, width, height, TRUE);
    GetWindowRect(&m_windowRect);
  }
  if (show && !m_shownOnce) {
    // Set before the call, so a show message raised inside OnFirstShow does not start it a second
    // time.
    m_shownOnce = true;
    OnFirstShow();
  }
}

// Packs the repeat count and flags back into one lParam as Windows delivers them. The message is
// sent, so the owner has dealt with the key before this window's default handling runs.
void CRV_BitmapWnd::SendKeyToOwner(UINT message, UINT key, UINT repeat, UINT flags) {
  if (m_owner) ::SendMessage(m_owner, message, key, static_cast<LPARAM>(MAKELONG(repeat, flags)));
}

void CRV_BitmapWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  SendKeyToOwner(WM_KEYDOWN, key, repeat, flags);
  CWnd::OnKeyDown(key, repeat, flags);
}
void CRV_BitmapWnd::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  SendKeyToOwner(WM_KEYUP, key, repeat, flags);
  CWnd::OnKeyUp(key, repeat, flags);
}
void CRV_BitmapWnd::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  SendKeyToOwner(WM_SYSKEYDOWN, key, repeat, flags);
  CWnd::OnSysKeyDown(key, repeat, flags);
}
void CRV_BitmapWnd::OnSysKeyUp(UINT key, UINT repeat, UINT flags) {
  SendKeyToOwner(WM_SYSKEYUP, key, repeat, flags);
  CWnd::OnSysKeyUp(key, repeat, flags);
}

void CRV_BitmapWnd::OnDestroy() {
  if (g_bTooltips) m_toolTip.reset();
  CWnd::OnDestroy();
  // A window created again from this object counts as new, and its first showing calls OnFirstShow
  // once more.
  m_shownOnce = false;
}

// Claims all keys, so a dialog's keyboard navigation does not consume Tab or the arrows before
// they can be passed to the owner.
UINT CRV_BitmapWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS; }
