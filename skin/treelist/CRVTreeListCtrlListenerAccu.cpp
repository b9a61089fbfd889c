/*
 * Turns a notification code into calls on the registered tree-list listeners. FireNotification
 * asks RouteOf for the event's bit and a small function that calls the matching listener method,
 * then hands both to the Notify template together with the m_busy state. A code without a route
 * reaches no listener and answers 0.
 */
#include "skin/treelist/CRVTreeListCtrlListenerAccu.h"

#include "skin/treelist/CRVTreeListCtrlListener.h"
#include "skin/treelist/TreeListDefs.h"

namespace {

// The events without a bit share the re-entry bit of the focus event.
constexpr DWORD kFocusBit = 0x80000000;

// The call is a plain function pointer, so the lambdas stored here cannot capture anything; sender
// and argument are passed in each time.
struct Route {
  DWORD bit;  // 0: mask-0 listeners only
  LRESULT (*call)(CRVTreeListCtrlListener*, const CRV_Sender&, LPARAM);
};

// Void methods are wrapped to return 0, which gives every route the same signature.
#define TLC_VOID(fn) [](CRVTreeListCtrlListener* l, const CRV_Sender& s, LPARAM a) -> LRESULT { l->fn(s, a); return 0; }
#define TLC_ANSWER(fn) [](CRVTreeListCtrlListener* l, const CRV_Sender& s, LPARAM a) -> LRESULT { return l->fn(s, a); }

// Each non-zero bit belongs to one event, so a new event needs a free one. The bits do not follow
// the order of the codes. On an unknown code the route is left untouched.
bool RouteOf(int code, Route* route) {
  switch (code) {
    case TLCN_DRAGCURSOR: *route = {0x1, TLC_ANSWER(OnDragCursor)}; return true;
    case TLCN_DROPOUTSIDE: *route = {0x2, TLC_VOID(OnDropOutside)}; return true;
    case TLCN_LBUTTONDOWN: *route = {0x4, TLC_VOID(OnLButtonDown)}; return true;
    case TLCN_RBUTTONDOWN: *route = {0x8, TLC_VOID(OnRButtonDown)}; return true;
    case TLCN_LBUTTONUP: *route = {0x10, TLC_VOID(OnLButtonUp)}; return true;
    case TLCN_RBUTTONUP: *route = {0x20, TLC_VOID(OnRButtonUp)}; return true;
    case TLCN_LBUTTONDBLCLK: *route = {0x40, TLC_VOID(OnLButtonDblClk)}; return true;
    case TLCN_RBUTTONDBLCLK: *route = {0x80, TLC_VOID(OnRButtonDblClk)}; return true;
    case TLCN_COLLAPSED: *route = {0x100, TLC_VOID(OnCollapsed)}; return true;
    case TLCN_EXPANDED: *route = {0x200, TLC_VOID(OnExpanded)}; return true;
    case TLCN_SELCHANGED: *route = {0x1000, TLC_VOID(OnSelChanged)}; return true;
    case TLCN_VIEWCHANGED: *route = {0x2000, TLC_VOID(OnViewChanged)}; return true;
    case TLCN_SIZECHANGED: *route = {0x4000, TLC_VOID(OnSizeChanged)}; return true;
    case TLCN_REMOVED: *route = {0x10000, TLC_VOID(OnRemoved)}; return true;
    case TLCN_DELETEKEY: *route = {0x80000, TLC_VOID(OnDeleteKey)}; return true;
    case TLCN_CUSTOMDRAW: *route = {0x100000, TLC_VOID(OnCustomDraw)}; return true;
    case TLCN_DRAWBACKGROUND: *route = {0, TLC_VOID(OnDrawBackground)}; return true;
    case TLCN_DRAWELEMENT: *route = {0x200000, TLC_VOID(OnDrawElement)}; return true;
    case TLCN_CHECKCHANGED: *route = {0x400000, TLC_VOID(OnCheckChanged)}; return true;
    case TLCN_MOVED: *route = {0x400, TLC_VOID(OnMoved)}; return true;
    case TLCN_SETCURSOR: *route = {0x800000, TLC_ANSWER(OnSetCursor)}; return true;
    case TLCN_HASCHILDREN: *route = {0x1000000, TLC_ANSWER(OnHasChildren)}; return true;
    case TLCN_KEY: *route = {0x4000000, TLC_VOID(OnKey)}; return true;
    // OnSize takes no argument, so the macros do not fit and the lambda is written out; the same
    // goes for OnCheckClick.
    case TLCN_SIZE:
      *route = {0x8000000, [](CRVTreeListCtrlListener* l, const CRV_Sender& s, LPARAM) -> LRESULT { l->OnSize(s); return 0; }};
      return true;
    case TLCN_MEASURE: *route = {0x10000000, TLC_ANSWER(OnMeasure)}; return true;
    case TLCN_MOVING: *route = {0x800, TLC_VOID(OnMoving)}; return true;
    case TLCN_CHECKCLICK:
      *route = {0x20000000, [](CRVTreeListCtrlListener* l, const CRV_Sender& s, LPARAM) -> LRESULT { l->OnCheckClick(s); return 0; }};
      return true;
    case TLCN_SCROLLBUTTON: *route = {0x40000000, TLC_VOID(OnScrollButton)}; return true;
    case TLCN_FOCUS: *route = {kFocusBit, TLC_VOID(OnFocus)}; return true;
    case TLCN_ENDLABELEDIT: *route = {0, TLC_VOID(OnEndLabelEdit)}; return true;
    case TLCN_COLUMNCLICK: *route = {0, TLC_VOID(OnColumnClick)}; return true;
    case TLCN_HOVER: *route = {0, TLC_VOID(OnHover)}; return true;
    default: return false;
  }
}

#undef TLC_VOID
#undef TLC_ANSWER

}  // namespace

CRVTreeListCtrlListenerAccu::~CRVTreeListCtrlListenerAccu() = default;

LRESULT CRVTreeListCtrlListenerAccu::FireNotification(const CRV_Sender& sender, int code, LPARAM argument) {
  Route route{};
  if (!RouteOf(code, &route)) return 0;
  // A guard of 0 could mark nothing in m_busy. TLCN_HOVER therefore goes out with mask 0 and guard
  // 0x80000000, while TLCN_KEY uses 0x4000000 for both.
  const DWORD guardBit = route.bit ? route.bit : kFocusBit;
  LRESULT answer = 0;
  // Each listener called overwrites the answer, so the last one wins; if none is called it stays
  // 0.
  Notify<CRVTreeListCtrlListener>(route.bit, m_busy, guardBit, [&](CRVTreeListCtrlListener* l) { answer = route.call(l, sender, argument); });
  return answer;
}
