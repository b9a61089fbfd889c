/*
 * Keeps a static control's caption, parent, position and size in members and brings them up to
 * date from window messages. While there is no window, the position and size setters write the
 * members directly; with a window they only call SetWindowPos, and the WM_MOVE and WM_SIZE
 * handlers store the result and announce it. Text takes the same way round through WM_SETTEXT.
 * PreSubclassWindow fills the members from an existing window, WM_CREATE from the creation record.
 */
#include "skin/controls/simple/CRV_SimpleControl.h"

#include <cstring>

#include "platform/base/Utf8.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

// A move or resize with these flags keeps the z-order and activation, paints nothing and drops the
// old pixels; callers add SWP_NOSIZE or SWP_NOMOVE for the half they leave alone.
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS;

}  // namespace

// Caption takes the address of m_self, whose value is set only in the body, so the property can be
// used from then on and not before.
CRV_SimpleControl::CRV_SimpleControl()
    : Caption(&m_self, &CRV_SimpleControl::GetCaption, &CRV_SimpleControl::SetCaption) {
  m_self = this;
}

CRV_SimpleControl::~CRV_SimpleControl() = default;

BOOL CRV_SimpleControl::ShowControl(int command) {
  if (!GetSafeHwnd()) return 0;
  return ShowWindow(command);
}

CString CRV_SimpleControl::GetCaption() const { return m_caption; }

// Leaves the window's own text alone. The sender's id is 0 while there is no window, since a
// control id can only be read from a handle.
void CRV_SimpleControl::SetCaption(CString caption) {
  m_caption = caption;
  FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this),
                                 GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0),
                      PROPERTY_TEXT);
}

CRVPoint<int> CRV_SimpleControl::GetPosition() const { return CRVPoint<int>{m_x, m_y}; }

// Without a window the members change silently; with one they change only when WM_MOVE arrives,
// and that also announces PROPERTY_POSITION.
void CRV_SimpleControl::SetPosition(CRVPoint<int> position) {
  if (!GetSafeHwnd()) {
    m_x = position.x;
    m_y = position.y;
    return;
  }
  SetWindowPos(nullptr, position.x, position.y, 0, 0, kMoveFlags | SWP_NOSIZE);
}

CRVSize<int> CRV_SimpleControl::GetSize() const {
  return CRVSize<int>{m_sizeRect.right - m_sizeRect.left, m_sizeRect.bottom - m_sizeRect.top};
}

void CRV_SimpleControl::SetSize(CRVSize<int> size) {
  if (!GetSafeHwnd()) {
    m_sizeRect = RECT{0, 0, size.cx, size.cy};
    return;
  }
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, kMoveFlags | SWP_NOMOVE);
}

EVisibility CRV_SimpleControl::GetVisibility() const {
  // IsWindowVisible also looks at the parents, so a shown control in a hidden dialog counts as
  // RV_HIDDEN.
  return GetSafeHwnd() && ::IsWindowVisible(GetSafeHwnd()) ? RV_VISIBLE : RV_HIDDEN;
}

void CRV_SimpleControl::SetVisibility(EVisibility visibility) {
  ShowControl(visibility == RV_VISIBLE ? SW_SHOW : SW_HIDE);
}

CString CRV_SimpleControl::GetText() const { return m_caption; }

void CRV_SimpleControl::SetText(CString text) {
  // Reaches m_caption by way of WM_SETTEXT, which also redraws an initialized control; without a
  // window the call does nothing.
  if (GetSafeHwnd()) SetWindowText(text.GetString());
}

// m_parent is a stored handle, so IsWindow is asked on each call: a parent destroyed since then
// counts as none.
HWND CRV_SimpleControl::ParentHwnd() const { return m_parent && ::IsWindow(m_parent) ? m_parent : nullptr; }

CWnd* CRV_SimpleControl::GetParentWindow() const {
  HWND parent = ParentHwnd();
  return parent ? CWnd::FromHandle(parent) : nullptr;
}

void CRV_SimpleControl::AttachToWindow() {
  const HWND self = GetSafeHwnd();
  if (!self) return;
  m_parent = ::GetParent(self);
  // Read through the window's current procedure: before subclassing this is
  // the dialog template's text.
  const int length = ::GetWindowTextLength(self);
  // One byte more than the reported length, for the terminator. The string is then cut to what was
  // copied, because GetWindowTextLength may answer more than the real length.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = ::GetWindowText(self, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  m_caption = text.c_str();
  RECT rect;
  ::GetWindowRect(self, &rect);
  // Only a child's place is relative to its parent; other windows keep screen coordinates.
  if (::GetWindowLong(self, GWL_STYLE) & WS_CHILD) ScreenToParentClient(this, &rect);
  m_x = rect.left;
  m_y = rect.top;
  m_sizeRect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

// AttachToWindow is needed for the parent handle. Name, place and size are then taken from the
// creation record, since WM_GETTEXT is already answered from m_caption and reading the window
// would only return the member itself.
void CRV_SimpleControl::ApplyCreateStruct(const CREATESTRUCT* create) {
  AttachToWindow();
  if (!create) return;
  m_caption = create->lpszName ? create->lpszName : "";
  m_sizeRect = RECT{0, 0, create->cx, create->cy};
  m_x = create->x;
  m_y = create->y;
}

bool CRV_SimpleControl::SubclassOrCreate(CWnd* parent, int id, bool subclass, bool create, DWORD style,
                                         const RECT& rect) {
  if (subclass && (!parent || !parent->GetDlgItem(id) || !SubclassDlgItem(static_cast<UINT>(id), parent)))
    return false;
  if (create && !Create("", style, rect, parent, static_cast<UINT>(id))) return false;
  return true;
}

// Converts from the parent's outer corner to its client area. With the window's left at 100 and
// the client's at 104, rect.left 10 becomes 6, while 2 becomes -2 and is clamped to 0. Clamping
// moves only that edge, so the control loses the part cut off.
void CRV_SimpleControl::MoveInParent(const RECT* rect, bool repaint) {
  const HWND parent = ParentHwnd();
  if (!parent || !rect || !GetSafeHwnd()) return;
  RECT window;
  ::GetWindowRect(parent, &window);
  // With wParam FALSE, WM_NCCALCSIZE takes a plain RECT: the window rectangle goes in and the
  // client area comes out, both in screen coordinates.
  RECT client = window;
  ::SendMessage(parent, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  RECT target = *rect;
  ::OffsetRect(&target, window.left - client.left, window.top - client.top);
  if (target.left < 0) target.left = 0;
  if (target.top < 0) target.top = 0;
  MoveWindow(&target, repaint ? TRUE : FALSE);
}

void CRV_SimpleControl::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // Has to happen before the window procedure is replaced; afterwards WM_GETTEXT would answer the
  // still empty m_caption.
  AttachToWindow();
}

LRESULT CRV_SimpleControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Focus rectangles and keyboard cues are never switched by the system.
  if (message == WM_UPDATEUISTATE) return 1;
  return CStatic::DefWindowProc(message, wParam, lParam);
}

LRESULT CRV_SimpleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      ApplyCreateStruct(reinterpret_cast<const CREATESTRUCT*>(lParam));
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      RECT rect;
      GetWindowRect(&rect);
      // Measured from the window, because lParam of WM_SIZE carries only the client size.
      m_sizeRect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
      FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this)), PROPERTY_SIZE);
      return result;
    }
    case WM_MOVE: {
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      RECT rect;
      GetWindowRect(&rect);
      ScreenToParentClient(this, &rect);
      m_x = rect.left;
      m_y = rect.top;
      FirePropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(this)), PROPERTY_POSITION);
      return result;
    }
    case WM_ENABLE:
      // Bit 0x1 of the state word is the enabled bit; the other bits are kept. The base class does
      // not see this message.
      SetState(wParam ? (GetState() | 0x1u) : (GetState() & ~0x1u));
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(m_caption.GetLength());
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      // wParam counts the terminator: with 5, at most 4 bytes of text are copied, and fewer when
      // the fourth would split a character.
      if (wParam == 0 || !buffer) return 0;
      const char* text = m_caption.GetString();
      const size_t length = std::strlen(text);
      // A cut ends on a whole character.
      const size_t fit = utf8::FitLength(text, length, static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, text, fit);
      buffer[fit] = '\0';
      return static_cast<LRESULT>(fit);
    }
    case WM_SETTEXT:
      // The base class is not called, so the window's own text stays as it is. A null lParam keeps
      // the caption but still redraws.
      if (lParam) Caption.Set(CString(reinterpret_cast<const char*>(lParam)));
      if (GetInitialized()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (g_controlMouseDownMessage != 0)
        if (HWND parent = ParentHwnd()) ::SendMessage(parent, g_controlMouseDownMessage, 0, 0);
      return CStatic::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Sent, not posted: the parent has handled the key before the base class sees it, and the
      // parent's answer is dropped.
      if (HWND parent = ParentHwnd()) ::SendMessage(parent, message, wParam, lParam);
      return CStatic::WindowProc(message, wParam, lParam);
    case WM_GETDLGCODE:
      // Keeps the dialog manager from taking Tab, Enter, Escape and the arrows, so these keys also
      // reach the handlers above and the parent.
      return DLGC_WANTALLKEYS;
    default:
      return CStatic::WindowProc(message, wParam, lParam);
  }
}
