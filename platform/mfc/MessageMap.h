/*
 * Builds, for each class that expands the macros, a static table of message numbers and
 * captureless lambdas. BEGIN_MESSAGE_MAP opens the function that holds the table, each ON_ macro
 * adds one or more rows, and END_MESSAGE_MAP closes it with an empty row and a link to the base
 * class's table. A lookup starts at the virtual GetMessageMap, so it begins with the most derived
 * map, and can follow pfnGetBaseMap upwards. A row's lambda casts the window to the class that
 * declared the map, unpacks the parameters and writes the answer through `result` where the
 * handler has one.
 */
#pragma once
// Message maps of the class library. Each entry names a message (or a
// command or notification code with a range of control ids) and a small
// function that unpacks WPARAM and LPARAM and calls the handler of the
// class that declared the map, so that handlers keep their usual typed
// signatures. A class's map links to its base class's map.

#include "platform/base/Geometry.h"
#include "platform/user/UserTypes.h"

// Declarations are enough here, but the macros expand to casts from CWnd and calls of
// CDC::FromHandle, so a source file that uses them needs both full classes first.
class CWnd;
class CDC;

// One row of a map. The columns are filled by position in the macros below, so a change in the
// order of the fields has to be made in every one of them.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  // The notification code for commands and notifications; 0 in rows for plain messages.
  UINT nCode;
  // First and last control id of the row; a row for a single id holds it in both fields, and plain
  // messages leave both 0.
  UINT nID;
  UINT nLastID;
  // Handles the message for `window`; false lets the search go on.
  BOOL (*pfn)(CWnd* window, WPARAM wParam, LPARAM lParam, LRESULT* result);
  const UINT* pRegistered;  // ON_REGISTERED_MESSAGE: the message number, known at run time
};

// The base map is reached through a function, not a pointer to the map, so no map depends on
// another source file's statics being initialised first.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notifications reflected back to the control that sent them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Every WM_CTLCOLOR* kind comes back to the control as this one message,
// with the kind as nCtlType.
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds follow the order of the WM_CTLCOLOR* message numbers: WM_CTLCOLORSTATIC (0x0138) less
// WM_CTLCOLORMSGBOX (0x0132) is 6.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Travels by pointer in the lParam of a reflected colour message; ON_WM_CTLCOLOR_REFLECT reads the
// device context and the kind from it.
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;
};

#define afx_msg

// Goes inside the class body. The static function is protected so that a derived class's map can
// take its address; the virtual one finds the map of the object's real class. The macro ends in
// `private:`, so members declared after it are private until the next access specifier.
#define DECLARE_MESSAGE_MAP()                        \
 protected:                                          \
  static const AFX_MSGMAP* GetThisMessageMap();      \
  const AFX_MSGMAP* GetMessageMap() const override;  \
                                                     \
 private:

// Belongs at namespace scope in one source file, since it defines two non-inline members. The
// aliases ThisClass and TheBaseClass let the entry macros name the classes without being told
// them. The lambdas are written inside a member function, so handlers may be protected or private.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                               \
    using ThisClass = theClass;                                                    \
    using TheBaseClass = baseClass;                                                \
    static const AFX_MSGMAP_ENTRY entries[] = {
// The closing row has a null pfn. That sets it apart from an ON_REGISTERED_MESSAGE row, whose
// nMessage is 0 as well. Both tables are static, so the returned pointer stays valid for the whole
// run.
#define END_MESSAGE_MAP()                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                              \
  }                                                                             \
  ;                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &messageMap;                                                           \
  }

// The row for a plain message. The lambda captures nothing, or it could not convert to the pfn
// pointer, so `body` can use only self, wParam, lParam and result. The cast to ThisClass is
// unchecked: the map must be used with objects of that class. TRUE is returned whatever the
// handler did, which ends the search; for a void handler *result keeps the value it had. Commas in
// `body` must stand inside parentheses, or the preprocessor splits the argument.
#define LUMIRA_MSG_ENTRY(message, body) \
  {message, 0, 0, 0, [](CWnd* w_, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL { \
     auto* self = static_cast<ThisClass*>(w_); (void)self; (void)wParam; (void)lParam; (void)result; body; return TRUE; }, nullptr},

// The halves are read as signed numbers, as points left of or above the origin need: lParam
// 0x000AFFFB gives (-5, 10). It works only where a variable named lParam is in scope.
#define LUMIRA_LPARAM_POINT CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))

// The handler's value becomes the message's answer; -1 from OnCreate makes window creation fail.
#define ON_WM_CREATE() \
  LUMIRA_MSG_ENTRY(WM_CREATE, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() LUMIRA_MSG_ENTRY(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() LUMIRA_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() LUMIRA_MSG_ENTRY(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() LUMIRA_MSG_ENTRY(WM_PAINT, self->OnPaint())
#define ON_WM_NCPAINT() LUMIRA_MSG_ENTRY(WM_NCPAINT, self->OnNcPaint())
// The answer tells the system whether the background was erased, so it is passed on.
#define ON_WM_ERASEBKGND() \
  LUMIRA_MSG_ENTRY(WM_ERASEBKGND, *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
#define ON_WM_SIZE() \
  LUMIRA_MSG_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// Signed, since a window on a monitor left of the primary one has a negative x.
#define ON_WM_MOVE() LUMIRA_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// The id keeps pointer width, because programs may use an address as a timer id.
#define ON_WM_TIMER() LUMIRA_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)))
// Shared by the mouse messages that carry key flags in wParam and a point in lParam; their
// handlers return nothing.
#define LUMIRA_MOUSE_ENTRY(message, handler) \
  LUMIRA_MSG_ENTRY(message, self->handler(static_cast<UINT>(wParam), LUMIRA_LPARAM_POINT))
#define ON_WM_MOUSEMOVE() LUMIRA_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() LUMIRA_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() LUMIRA_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() LUMIRA_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() LUMIRA_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() LUMIRA_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() LUMIRA_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() LUMIRA_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() LUMIRA_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() LUMIRA_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() LUMIRA_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave())
// The turn is the signed high word: one notch towards the user arrives as 0xFF88 and must become
// -120, not 65416. Unlike the button messages, the point is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                  \
  LUMIRA_MSG_ENTRY(WM_MOUSEWHEEL, *result = self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), \
                                                               LUMIRA_LPARAM_POINT))
// Splits lParam into the repeat count (low word) and the flags (high word, with the scan code in
// its low byte). The cast to DWORD first drops the upper half of a 64-bit LPARAM.
#define LUMIRA_KEY_ENTRY(message, handler)                                                       \
  LUMIRA_MSG_ENTRY(message, self->handler(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD>(lParam)), \
                                          HIWORD(static_cast<DWORD>(lParam))))
#define ON_WM_KEYDOWN() LUMIRA_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() LUMIRA_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() LUMIRA_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() LUMIRA_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() LUMIRA_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
// The bar is the scroll-bar control that sent the request, null for the
// window's own bars; the controls derive from CWnd alone, so the object's
// address is the control's.
#define LUMIRA_SCROLL_ENTRY(message, handler)                                                        \
  LUMIRA_MSG_ENTRY(message, self->handler(LOWORD(wParam), HIWORD(wParam),                            \
                                          reinterpret_cast<CScrollBar*>(                             \
                                              CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))))
// The position is only 16 bits wide: 70000 would arrive as 4464, so longer ranges have to ask the
// scroll bar for its position.
#define ON_WM_HSCROLL() LUMIRA_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() LUMIRA_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
// The handler answers by changing the structure in place, so *result is not written.
#define ON_WM_GETMINMAXINFO() \
  LUMIRA_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
#define ON_WM_NCACTIVATE() LUMIRA_MSG_ENTRY(WM_NCACTIVATE, *result = self->OnNcActivate(static_cast<BOOL>(wParam)))
// Low word is the key, high word the caret position; the handler takes them with the list box
// between them.
#define ON_WM_CHARTOITEM()                                                                         \
  LUMIRA_MSG_ENTRY(WM_CHARTOITEM,                                                                  \
                   *result = self->OnCharToItem(LOWORD(wParam),                                    \
                                                reinterpret_cast<CListBox*>(                       \
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(lParam))), \
                                                HIWORD(wParam)))
#define ON_WM_ICONERASEBKGND() \
  LUMIRA_MSG_ENTRY(WM_ICONERASEBKGND, self->OnIconEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
// The window passed is the one losing the focus; in ON_WM_KILLFOCUS it is the one receiving it.
#define ON_WM_SETFOCUS() \
  LUMIRA_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
  LUMIRA_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
// The low word of lParam is the hit-test code, the high word the mouse message that caused the
// request. A nonzero answer stops further cursor handling.
#define ON_WM_SETCURSOR()                                                                        \
  LUMIRA_MSG_ENTRY(WM_SETCURSOR, *result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                             LOWORD(lParam), HIWORD(lParam)))
// The point is in screen coordinates, and (-1, -1) when the menu was asked for from the keyboard:
// lParam is then 0xFFFFFFFF, which the signed halves keep as -1.
#define ON_WM_CONTEXTMENU() \
  LUMIRA_MSG_ENTRY(WM_CONTEXTMENU,  \
                   self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LUMIRA_LPARAM_POINT))
#define ON_WM_SHOWWINDOW() \
  LUMIRA_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_ENABLE() LUMIRA_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)))
// The low word says how the window is activated or that it is deactivated; the high word is
// nonzero while it is minimised.
#define ON_WM_ACTIVATE()                                                                                 \
  LUMIRA_MSG_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                                 static_cast<BOOL>(HIWORD(wParam))))
// One macro, four rows, all leading to OnCtlColor. The literals 6, 3, 1 and 4 equal
// CTLCOLOR_STATIC, _BTN, _EDIT and _DLG. The brush handle goes back as the message's answer.
#define ON_WM_CTLCOLOR()                                                                                  \
  LUMIRA_MSG_ENTRY(WM_CTLCOLORSTATIC, *result = reinterpret_cast<LRESULT>(self->OnCtlColor(                \
                                          CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                    \
                                          CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), 6)))             \
  LUMIRA_MSG_ENTRY(WM_CTLCOLORBTN, *result = reinterpret_cast<LRESULT>(self->OnCtlColor(                   \
                                       CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                       \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), 3)))                \
  LUMIRA_MSG_ENTRY(WM_CTLCOLOREDIT, *result = reinterpret_cast<LRESULT>(self->OnCtlColor(                  \
                                        CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                      \
                                        CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), 1)))               \
  LUMIRA_MSG_ENTRY(WM_CTLCOLORDLG, *result = reinterpret_cast<LRESULT>(self->OnCtlColor(                   \
                                       CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                       \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), 4)))
// wParam is the control's id, and 0 when the request comes from a menu.
#define ON_WM_DRAWITEM() \
  LUMIRA_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
// The handler fills in the item's size through the pointer.
#define ON_WM_MEASUREITEM()                        \
  LUMIRA_MSG_ENTRY(WM_MEASUREITEM,                 \
                   self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
// A screen point goes in and a hit-test code comes back, which decides how the system treats the
// mouse there.
#define ON_WM_NCHITTEST() LUMIRA_MSG_ENTRY(WM_NCHITTEST, *result = self->OnNcHitTest(LUMIRA_LPARAM_POINT))
#define ON_WM_NCCALCSIZE() \
  LUMIRA_MSG_ENTRY(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
// Sent before the change, so edits to the structure alter the new position; ON_WM_WINDOWPOSCHANGED
// reports it afterwards.
#define ON_WM_WINDOWPOSCHANGING() \
  LUMIRA_MSG_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
  LUMIRA_MSG_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
// lParam names the window that gains the capture.
#define ON_WM_CAPTURECHANGED() \
  LUMIRA_MSG_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))))
#define ON_WM_GETDLGCODE() LUMIRA_MSG_ENTRY(WM_GETDLGCODE, *result = self->OnGetDlgCode())
// wParam is GWL_STYLE (-16) or GWL_EXSTYLE (-20), hence the cast to a signed int.
#define ON_WM_STYLECHANGING()                                                                      \
  LUMIRA_MSG_ENTRY(WM_STYLECHANGING,                                                              \
                   self->OnStyleChanging(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam)))
#define ON_WM_STYLECHANGED()                                                                       \
  LUMIRA_MSG_ENTRY(WM_STYLECHANGED,                                                               \
                   self->OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam)))
// wParam names the edge being dragged; lParam points to the drag rectangle, which the handler may
// change.
#define ON_WM_SIZING() \
  LUMIRA_MSG_ENTRY(WM_SIZING, self->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)))
// The system uses the low four bits of wParam itself and they are passed on as they are, so a
// handler masks with 0xFFF0 before comparing with an SC_ value.
#define ON_WM_SYSCOMMAND() LUMIRA_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam))

// For messages without a macro of their own: the handler gets both parameters raw and must return
// an LRESULT.
#define ON_MESSAGE(message, memberFxn) LUMIRA_MSG_ENTRY(message, *result = self->memberFxn(wParam, lParam))
// The number comes from registration at run time, so the row stores the address of the variable
// instead of its value. The variable must be a UINT that lives as long as the static table.
#define ON_REGISTERED_MESSAGE(variable, memberFxn)                                                 \
  {0, 0, 0, 0, [](CWnd* w_, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL {              \
     *result = static_cast<ThisClass*>(w_)->memberFxn(wParam, lParam); return TRUE; }, &(variable)},

// The row for WM_COMMAND and WM_NOTIFY, with a code and an id range as further keys.
// Common-control codes are negative, so they are cast to match the unsigned code in NMHDR:
// NM_CLICK (-2) becomes 0xFFFFFFFE. Without the casts the braces would reject the narrowing.
#define LUMIRA_COMMAND_ENTRY(message, code, first, last, body)                                     \
  {message, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last),           \
   [](CWnd* w_, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL {                          \
     auto* self = static_cast<ThisClass*>(w_); (void)wParam; (void)lParam; (void)result; body; return TRUE; }, nullptr},

// Code 0 is what menu items send, and also the value of BN_CLICKED, so this row matches a button's
// click too.
#define ON_COMMAND(id, memberFxn) LUMIRA_COMMAND_ENTRY(WM_COMMAND, 0, id, id, self->memberFxn())
// The handler serves many ids, so it is told which one was used, taken from the low word of
// wParam.
#define ON_COMMAND_RANGE(first, last, memberFxn) \
  LUMIRA_COMMAND_ENTRY(WM_COMMAND, 0, first, last, self->memberFxn(LOWORD(wParam)))
#define ON_CONTROL(code, id, memberFxn) LUMIRA_COMMAND_ENTRY(WM_COMMAND, code, id, id, self->memberFxn())
#define ON_CONTROL_RANGE(code, first, last, memberFxn) \
  LUMIRA_COMMAND_ENTRY(WM_COMMAND, code, first, last, self->memberFxn(LOWORD(wParam)))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Control notifications by name, as the class library spells them.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Codes repeat between control classes, CBN_SELCHANGE and LBN_SELCHANGE both being 1, so the id
// has to tell the controls apart.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
// A static control sends this only if it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// The handler returns nothing through the macro; it gets `result` and writes its own answer there.
#define ON_NOTIFY(code, id, memberFxn) \
  LUMIRA_COMMAND_ENTRY(WM_NOTIFY, code, id, id, self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))
// The sender's id is read from the NMHDR, so the handler can tell the controls of the range apart.
#define ON_NOTIFY_RANGE(code, first, last, memberFxn)                   \
  LUMIRA_COMMAND_ENTRY(WM_NOTIFY, code, first, last,                    \
                       self->memberFxn(static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom), \
                                       reinterpret_cast<NMHDR*>(lParam), result))
// The control colours itself: CtlColor(CDC*, UINT kind) answers its brush,
// or null to leave the colouring to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                  \
  LUMIRA_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                 \
                   *result = reinterpret_cast<LRESULT>(self->CtlColor(                            \
                       CDC::FromHandle(reinterpret_cast<AFX_CTLCOLOR*>(lParam)->hDC),             \
                       reinterpret_cast<AFX_CTLCOLOR*>(lParam)->nCtlType)))
// The control handles its own notification, so its id does not matter and the range spans every
// UINT. The message number is 0xBC00 + 0x0111 = 0xBD11, which keeps it apart from a WM_COMMAND
// sent by the control's children.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFFFFFF, self->memberFxn())
// Same scheme with WM_NOTIFY: 0xBC00 + 0x004E = 0xBC4E.
#define ON_NOTIFY_REFLECT(code, memberFxn)                         \
  LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0xFFFFFFFF, \
                       self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))
