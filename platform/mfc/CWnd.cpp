#include "platform/mfc/CWnd.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/base/CUserException.h"
#include "platform/base/RectFunctions.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/MenuItemRouting.h"
#include "platform/user/Centring.h"
#include "platform/user/Controls.h"
#include "platform/user/CreationHook.h"

namespace {

// Owner-drawn popup items are drawn and measured by their menu objects; the
// requests reach the window tracking the menu, as on the platform.
bool RouteMenuItemRequest(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_DRAWITEM) return AfxRouteMenuDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (message == WM_MEASUREITEM) return AfxRouteMenuMeasureItem(window, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  return false;
}

std::mutex g_mapMutex;
std::map<HWND, CWnd*> g_permanent;
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporary;
thread_local MSG t_current{};  // the message being handled, for Default()

const char* AfxWndClass() {
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = &AfxWndProc;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszClassName = "AfxWnd";
    return RegisterClassEx(&c) != 0;
  }();
  (void)registered;
  return "AfxWnd";
}

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      const UINT number = e->pRegistered ? *e->pRegistered : e->nMessage;
      if (number != message) continue;
      const bool command = message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
                           message == WM_REFLECT_BASE + WM_NOTIFY;
      if (command && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
      return e;
    }
    if (!map->pfnGetBaseMap) break;
  }
  return nullptr;
}

}  // namespace

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // An object going away takes its window with it, as the library does.
    HWND window = m_hWnd;
    if (::IsWindow(window)) ::DestroyWindow(window);
    std::lock_guard lock(g_mapMutex);
    auto it = g_permanent.find(window);
    if (it != g_permanent.end() && it->second == this) g_permanent.erase(it);
  }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd* CWnd::FromHandlePermanent(HWND window) {
  std::lock_guard lock(g_mapMutex);
  auto it = g_permanent.find(window);
  return it == g_permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(window)) return permanent;
  auto& slot = t_temporary[window];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = window;
  }
  return slot.get();
}

void CWnd::DeleteTempMap() {
  for (auto& [window, object] : t_temporary) object->m_hWnd = nullptr;
  t_temporary.clear();
}

BOOL CWnd::Attach(HWND window) {
  if (!window || m_hWnd) return FALSE;
  m_hWnd = window;
  std::lock_guard lock(g_mapMutex);
  g_permanent[window] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window) {
    std::lock_guard lock(g_mapMutex);
    auto it = g_permanent.find(window);
    if (it != g_permanent.end() && it->second == this) g_permanent.erase(it);
  }
  m_hWnd = nullptr;
  return window;
}

void CWnd::AttachOnCreate(HWND window, void* object) {
  auto* self = static_cast<CWnd*>(object);
  self->Attach(window);
  const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(window, GWLP_WNDPROC));
  if (proc != &AfxWndProc) {
    self->m_pfnSuper = proc;
    ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  CREATESTRUCT create{param, nullptr, idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className ? className : AfxWndClass(), exStyle};
  if (!PreCreateWindow(create)) return FALSE;
  lumira::user::SetCreationHook(&CWnd::AttachOnCreate, this);
  HWND window = ::CreateWindowEx(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                                 create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu, nullptr,
                                 create.lpCreateParams);
  lumira::user::SetCreationHook(nullptr, nullptr);
  if (!window) {
    if (m_hWnd) Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (!object) return ::DefWindowProc(window, message, wParam, lParam);
  const MSG saved = t_current;
  t_current = MSG{window, message, wParam, lParam, 0, {0, 0}};
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  t_current = saved;
  if (message == WM_NCDESTROY && object->m_hWndToolTip) {
    if (::IsWindow(object->m_hWndToolTip)) ::DestroyWindow(object->m_hWndToolTip);
    object->m_hWndToolTip = nullptr;
    object->m_lastToolWindow = nullptr;
  }
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == object) {
    if (object->m_pfnSuper) ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->m_pfnSuper));
    object->Detach();
    object->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT value = 0;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      *result = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom && OnNotify(wParam, lParam, &value)) {
      *result = value;
      return TRUE;
    }
    return FALSE;
  }
  // A scroll-bar control may handle its own requests, as the class library's
  // controls do; the parent sees them only when it does not.
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam &&
      ReflectChildNotify(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &value)) {
    *result = value;
    return TRUE;
  }
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM || message == WM_COMPAREITEM ||
      (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) {
    HWND child = nullptr;
    if (message == WM_DRAWITEM && lParam) child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
    // A measuring request names its control by id only.
    if (message == WM_MEASUREITEM && lParam && reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlType != ODT_MENU)
      child = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
    if (message >= WM_CTLCOLORMSGBOX) child = reinterpret_cast<HWND>(lParam);
    if (message == WM_DELETEITEM && lParam) child = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    if (message == WM_COMPAREITEM && lParam) child = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    if (child && message == WM_DRAWITEM && reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->CtlType == ODT_MENU) child = nullptr;
    if (child && ReflectChildNotify(child, message, wParam, lParam, &value)) {
      *result = value;
      return TRUE;
    }
  }
  const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, 0, 0);
  if (!entry) {
    if (!RouteMenuItemRequest(m_hWnd, message, lParam)) return FALSE;
    *result = TRUE;
    return TRUE;
  }
  *result = 0;
  return entry->pfn(this, wParam, lParam, result);
}



BOOL CWnd::ReflectChildNotify(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* object = FromHandlePermanent(child);
  return object && object != this && object->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    if (!entry) return FALSE;
    AFX_CTLCOLOR color{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
    LRESULT brush = 0;
    entry->pfn(this, 0, reinterpret_cast<LPARAM>(&color), &brush);
    if (!brush) return FALSE;  // no brush of its own: the parent colours it
    if (result) *result = brush;
    return TRUE;
  }
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wParam);
  if (message == WM_NOTIFY) code = reinterpret_cast<const NMHDR*>(lParam)->code;
  const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
  if (!entry) return FALSE;
  LRESULT value = 0;
  const BOOL handled = entry->pfn(this, wParam, lParam, &value);
  if (result) *result = value;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  LRESULT value = 0;
  if (control && ReflectChildNotify(control, WM_COMMAND, wParam, lParam, &value)) return TRUE;
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (ReflectChildNotify(header->hwndFrom, WM_NOTIFY, wParam, lParam, result)) return TRUE;
  AFX_NOTIFY notify{result, const_cast<NMHDR*>(header)};
  return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  const bool notification = HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY && extra;
  auto* notify = static_cast<AFX_NOTIFY*>(extra);
  // A notification's code is matched whole: the packed form keeps only its low word.
  const UINT match = notification ? notify->pNMHDR->code : static_cast<UINT>(code);
  const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), notification ? WM_NOTIFY : WM_COMMAND, match, id);
  if (!entry) return FALSE;
  if (handlerInfo) {
    handlerInfo->pTarget = this;
    return TRUE;
  }
  if (notification) {
    LRESULT ignored = 0;
    return entry->pfn(this, id, reinterpret_cast<LPARAM>(notify->pNMHDR), notify->pResult ? notify->pResult : &ignored);
  }
  LRESULT value = 0;
  return entry->pfn(this, MAKEWPARAM(id, code), 0, &value);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &t_current; }

LRESULT CWnd::Default() { return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam); }

BOOL CWnd::PreTranslateMessage(MSG* message) {
  if (m_bToolTips && message && m_hWndToolTip) FilterToolTipMessage(message);
  return FALSE;
}

BOOL CWnd::EnableToolTips(BOOL enable) {
  m_bToolTips = enable != FALSE;
  if (m_bToolTips && !m_hWndToolTip && m_hWnd) {
    m_hWndToolTip = ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP,
                                     0, 0, 0, 0, m_hWnd, nullptr, nullptr, nullptr);
  }
  if (m_hWndToolTip) ::SendMessage(m_hWndToolTip, TTM_ACTIVATE, m_bToolTips, 0);
  return m_hWndToolTip != nullptr;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  HWND child = ::ChildWindowFromPoint(m_hWnd, point);
  if (!child || child == m_hWnd || !::IsWindowVisible(child)) return -1;
  if (info) {
    info->hwnd = m_hWnd;
    info->uId = reinterpret_cast<UINT_PTR>(child);
    info->uFlags |= TTF_IDISHWND;
    info->lpszText = LPSTR_TEXTCALLBACK;
  }
  return ::GetDlgCtrlID(child);
}

void CWnd::FilterToolTipMessage(const MSG* message) {
  const UINT m = message->message;
  const bool mouse = (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
  if (!mouse || !::IsWindow(m_hWndToolTip)) return;
  if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)) return;
  POINT point{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
  if (m < WM_NCMOUSEMOVE || m > 0x00A9) ::ClientToScreen(message->hwnd, &point);
  ::ScreenToClient(m_hWnd, &point);
  TOOLINFO info{};
  info.cbSize = sizeof info;
  const INT_PTR hit = OnToolHitTest(CPoint(point.x, point.y), &info);
  const HWND toolWindow = hit == -1 ? nullptr : info.hwnd;
  const UINT_PTR toolId = hit == -1 ? 0 : info.uId;
  if (toolWindow != m_lastToolWindow || toolId != m_lastToolId) {
    if (m_lastToolWindow) {
      TOOLINFO old{};
      old.cbSize = sizeof old;
      old.hwnd = m_lastToolWindow;
      old.uId = m_lastToolId;
      ::SendMessage(m_hWndToolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&old));
    }
    m_lastToolWindow = toolWindow;
    m_lastToolId = toolId;
    if (toolWindow) {
      if (!(info.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&info.rect)) ::GetClientRect(m_hWnd, &info.rect);
      ::SendMessage(m_hWndToolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    }
  }
  ::SendMessage(m_hWndToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message) {
  for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
    if (CWnd* object = FromHandlePermanent(window))
      if (object->PreTranslateMessage(message)) return TRUE;
    if (window == stop || !(::GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessage(child, message, wParam, lParam);
    if (deep) FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  HWND after = nullptr;
  if (insertAfter == &wndTop) after = HWND_TOP;
  else if (insertAfter == &wndBottom) after = HWND_BOTTOM;
  else if (insertAfter == &wndTopMost) after = HWND_TOPMOST;
  else if (insertAfter == &wndNoTopMost) after = HWND_NOTOPMOST;
  else if (insertAfter) after = insertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  if (GetStyle() & WS_CHILD) {
    CRect area, self;
    HWND parent = ::GetParent(m_hWnd);
    ::GetClientRect(parent, &area);
    GetWindowRect(&self);
    SetWindowPos(nullptr, area.left + (area.Width() - self.Width()) / 2, area.top + (area.Height() - self.Height()) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  const POINT at = lumira::user::CentredOn(owner, m_hWnd);
  SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD old = GetStyle(), next = (old & ~remove) | add;
  if (old == next) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG>(next));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  const DWORD old = GetExStyle(), next = (old & ~remove) | add;
  if (old == next) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(next));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
BOOL CWnd::IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBufferSetLength(length), length + 1);
  text.ReleaseBuffer();
}
int CWnd::GetWindowText(LPSTR text, int size) const { return ::GetWindowText(m_hWnd, text, size); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::InvalidateRgn(HRGN region, BOOL erase) { ::InvalidateRgn(m_hWnd, region, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  const int result = ::ReleaseDC(m_hWnd, dc->m_hDC);
  CDC::ForgetTemporary(dc);
  return result;
}
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
int CWnd::OnCharToItem(UINT, CListBox*, UINT) { return static_cast<int>(Default()); }
void CWnd::OnIconEraseBkgnd(CDC*) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  if (!AfxRouteMenuDrawItem(draw)) Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) {
  if (!AfxRouteMenuMeasureItem(m_hWnd, measure)) Default();
}
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
  if (!info) return FALSE;
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
  if (!info) return FALSE;
  info->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, bar, info, redraw);
  return TRUE;
}

void CWnd::CalcWindowRect(LPRECT clientRect, UINT adjustType) {
  DWORD exStyle = GetExStyle();
  if (adjustType == adjustBorder) exStyle &= ~WS_EX_CLIENTEDGE;
  ::AdjustWindowRectEx(clientRect, GetStyle(), FALSE, exStyle);
  if (adjustType == adjustOutside) {
    const DWORD style = GetStyle();
    if (style & WS_VSCROLL) clientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) clientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  }
}
void CWnd::OnStyleChanging(int, STYLESTRUCT*) { Default(); }
void CWnd::OnStyleChanged(int, STYLESTRUCT*) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (CUserException* stopped) {
    stopped->Delete();
    return FALSE;
  }
  return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return 0;
  CWnd::FromHandle(control)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK)); }

void CWnd::CheckRadioButton(int first, int last, int id) {
  for (int button = first; button <= last; ++button)
    SendDlgItemMessage(button, BM_SETCHECK, button == id ? BST_CHECKED : BST_UNCHECKED);
}
