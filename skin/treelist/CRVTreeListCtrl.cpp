/*
 * Keeps a tree of pooled elements under a private root and turns changes to it into stale layout,
 * repaints and notifications. Public calls first filter their element argument through IsElement,
 * and many log a bad one with RecordError. Inserting, detaching and deleting edit the child lists
 * and mark the layout stale; code that needs positions calls UpdateLayout before reading them.
 * Notifications are sent synchronously to a target window and to listeners, so foreign code can
 * run inside a call made here.
 */
#include "skin/treelist/CRVTreeListCtrl.h"

#include <algorithm>
#include <cstring>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/base/Utf8.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CImageList.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListManager.h"

namespace {

// Applies to controls made by CreateTreeListCtrl; whoever calls the constructor directly passes a
// style of their own.
constexpr DWORD kFactoryStyle = TLCS_MULTISELECT | TLCS_NODRAGOUT | TLCS_VSCROLL | TLCS_HSCROLL | TLCS_HEADER;

CRVTreeListManager& Pool() { return CRVTreeListManager::Instance(); }

// Case-insensitive order of two labels: ASCII is folded byte by byte, and
// from the first other byte on the comparison folds whole characters.
int CompareLabels(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    // All bytes before this point matched as ASCII, so both pointers stand at the start of a
    // character and the remainder can be compared as UTF-8.
    if ((x | y) >= 0x80) return utf8::CompareNoCase(a, b);
    const int fx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
    const int fy = (y >= 'A' && y <= 'Z') ? y + 32 : y;
    // For "Zeta" and "apple" this gives 122 - 97 = 25, so "apple" comes first. A label that is a
    // prefix of the other sorts before it: "ab" against "abc" gives 0 - 99.
    if (fx != fy) return fx - fy;
    // The folded bytes are equal here, so a zero in one label means that both have ended.
    if (x == 0) return 0;
  }
}

// Rebuilds the child list of `parent` in the order of `less`, and with
// `recursive` every level below it.
template <typename Less>
void SortChildrenOf(TreeElement* parent, const Less& less, bool recursive, std::vector<TreeElement*>& scratch) {
  // Lists of one or no child are left alone. The pointers are copied out first because rebuilding
  // the list overwrites its links. std::sort is not stable, so children that compare equal may
  // change places.
  if (parent->ChildCount() > 1) {
    scratch.clear();
    for (TreeElement* e = parent->FirstChild(); e; e = e->NextSibling()) scratch.push_back(e);
    std::sort(scratch.begin(), scratch.end(), less);
    TreeList::NewList(&parent->children, nullptr);
    for (TreeElement* e : scratch) TreeList::AddTail(&parent->children, e, nullptr);
  }
  // This level is already relinked, so the deeper calls may reuse the same scratch vector.
  if (recursive)
    for (TreeElement* e = parent->FirstChild(); e; e = e->NextSibling()) SortChildrenOf(e, less, true, scratch);
}

// Arial 9 point at 96 dots per inch.
LOGFONT ElementLogFont() {
  LOGFONT font{};
  // 9 points are 9 * 96 / 72 = 12 pixels; the minus sign asks for character height instead of cell
  // height.
  font.lfHeight = -12;
  font.lfWeight = FW_NORMAL;
  std::strcpy(font.lfFaceName, "Arial");
  return font;
}

}  // namespace

// Sets up everything that can exist without a window; CreateControl makes the window later. The
// background names are only stored here, a null one as an empty string.
CRVTreeListCtrl::CRVTreeListCtrl(HWND notifyWindow, DWORD style, COLORREF textColour, COLORREF backgroundColour,
                                 const char* background, const char* secondBackground, UINT buttonBitmap)
    : m_root(std::make_shared<TreeElement>()),
      m_notifyWindow(notifyWindow),
      m_style(style),
      m_bkColour(backgroundColour),
      m_textColour(textColour) {
  m_root->state = TLCIS_VISIBLE | TLCIS_EXPANDED;
  m_logFont = ElementLogFont();
  m_font = new CFont;
  m_font->CreateFontIndirect(&m_logFont);
  // A null argument gives a memory DC that matches the screen, so no window is needed for it. The
  // destructor deletes it.
  m_measureDc = ::CreateCompatibleDC(nullptr);
  m_glideClock = std::make_unique<CRVHighPerformanceTimer>();
  m_backgroundNames[0] = background ? background : "";
  m_backgroundNames[1] = secondBackground ? secondBackground : "";
  // Zero means no built-in buttons. The list is built in a local pointer and adopted only if
  // loading, creating and adding all succeed, so a failure at any step leaves the members
  // untouched. Magenta pixels become transparent.
  if (buttonBitmap) {
    CBitmap bitmap;
    auto list = std::make_unique<CImageList>();
    if (bitmap.LoadBitmap(buttonBitmap) && list->Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4) &&
        list->Add(&bitmap, RGB(255, 0, 255)) >= 0) {
      m_builtinButtons = std::move(list);
      // m_builtinButtons owns the list, while m_buttons just points at the one in use and may
      // later be switched by SetImageList.
      m_buttons = m_builtinButtons.get();
    }
  }
}

CRVTreeListCtrl::~CRVTreeListCtrl() {
  // Runs first, while window, font and notification target are still in place, because it sends
  // TLCN_REMOVED and returns the elements to the pool.
  DeleteAllElements();
  for (HBITMAP& bitmap : m_background) {
    if (bitmap) ::DeleteObject(bitmap);
    bitmap = nullptr;
  }
  RefreshLayer();
  ForgetClipRegion();
  if (m_paintBuffer) ::DeleteObject(m_paintBuffer);
  delete m_font;
  if (m_measureDc) ::DeleteDC(m_measureDc);
  DestroyHeader();
  DestroySliders();
  DestroySysScrollBars();
  // Covers a control deleted without an earlier DestroyWindow call; DestroyTreeListCtrl makes that
  // call itself.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CRVTreeListCtrl::CreateControl(CWnd* parent, const RECT& rect, UINT id) {
  // Without CS_DBLCLKS the window would get no double-click messages. The null brush stops Windows
  // from erasing the background before each paint.
  const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
  return Create(cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// ---------------------------------------------------------------- notifications

LRESULT CRVTreeListCtrl::Notify(int code, LPARAM argument) {
  // The target window is asked first and the listeners second. If both are active, the listeners'
  // answer replaces the window's; if neither is, the answer stays 0.
  LRESULT answer = 0;
  // The target may have been destroyed since it was set, hence the IsWindow test. TLCXS_NOMESSAGES
  // silences this path only, not the listeners.
  if (!(m_exStyle & TLCXS_NOMESSAGES) && m_notifyMessage > 0 && m_notifyWindow && ::IsWindow(m_notifyWindow))
    answer = ::SendMessage(m_notifyWindow, static_cast<UINT>(m_notifyMessage), static_cast<WPARAM>(code), argument);
  if (m_exStyle & TLCXS_LISTENERS)
    answer = FireNotification(CRV_Sender(this, GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0), code,
                              argument);
  return answer;
}

LRESULT CRVTreeListCtrl::NotifyElement(int code, TreeElement* element, const POINT* screenPoint,
                                       TreeElement* reference, UINT flags, TreeElement* extra) {
  // Element, point and mouse events go nowhere without a target; others
  // (such as the selection change) still reach the listeners.
  const bool targetOnly = (code >= TLCN_LBUTTONDOWN && code <= TLCN_EXPANDED) || code == TLCN_VIEWCHANGED ||
                          code == TLCN_REMOVED || code == TLCN_MOVED || code == TLCN_MOVING || code == TLCN_FOCUS ||
                          code == TLCN_ENDLABELEDIT;
  // Leaving here also skips the layout pass that finding the element's position could need.
  if (targetOnly && (m_notifyMessage <= 0 || !m_notifyWindow)) return 0;
  m_messageData.lastNotifyExtra = extra;
  // The record and its one-entry element array live on this stack frame, so a receiver must copy
  // what it wants to keep after returning.
  TreeElement* one = element;
  tagsTLCNSelection record;
  record.flags = flags;
  record.count = element ? 1 : 0;
  record.elements = &one;
  record.reference = reference;
  POINT point{0, 0};
  if (screenPoint) {
    // A given point is already in screen coordinates and is passed on unchanged.
    point = *screenPoint;
  } else if (element) {
    // Without a point, the element's top left corner is reported. Layout positions are relative to
    // the content, so the list origin is added and the scroll offset taken away: list top 20,
    // layout top 100 and offset 60 give 60, which is then converted to screen coordinates.
    UpdateLayout();
    point = POINT{ListRect().left + element->layoutRect.left - m_actual.x,
                  ListRect().top + element->layoutRect.top - m_actual.y};
    if (GetSafeHwnd()) ClientToScreen(&point);
  }
  record.x = point.x;
  record.y = point.y;
  return Notify(code, reinterpret_cast<LPARAM>(&record));
}

void CRVTreeListCtrl::RecordError(HRESULT code) {
  // Moves each entry back one place and drops the oldest: A, B, C followed by new error D becomes
  // D, A, B. The copy has to run from the end, since source and destination overlap.
  std::move_backward(m_errors.begin(), m_errors.end() - 1, m_errors.end());
  m_errors[0] = code;
}

HRESULT CRVTreeListCtrl::GetLastError(int index) {
  if (index < 0 || index >= static_cast<int>(m_errors.size())) return E_FAIL;
  return m_errors[static_cast<size_t>(index)];
}

int CRVTreeListCtrl::SetNotifyTarget(int message, CWnd* window) {
  // A message number of 0 or less turns off messages to the window, while listeners can still be
  // served.
  m_notifyMessage = message;
  if (window) m_notifyWindow = window->GetSafeHwnd();
  return 1;
}

// ---------------------------------------------------------------- elements

bool CRVTreeListCtrl::IsElement(const TreeElement* element) {
  // The TLC_ values are markers in pointer form and must not be dereferenced. The test looks at
  // the pointer value alone, so it cannot tell whether an element has been deleted since.
  return element && element != TLC_ROOT && element != TLC_FIRST && element != TLC_LAST && element != TLC_SORT;
}

TreeElement* CRVTreeListCtrl::ResolveParent(TreeElement* parent) {
  // Null and each of the markers stand for the top level.
  return IsElement(parent) ? parent : m_root.get();
}

TreeElement* CRVTreeListCtrl::Link(TreeElement* element, const char* text, int32_t data, TreeElement* parent,
                                   TreeElement* after) {
  // Common end of all insert calls. With a null element it takes a new one from the pool, visible
  // from the start; otherwise it links the one given.
  TreeElement* owner = ResolveParent(parent);
  if (!element) {
    element = Pool().CreateTreeElement(TLCIS_VISIBLE);
    if (!element) return nullptr;
  }
  ++m_count;
  // Zero data and null text mean "leave as is", which lets InsertElement link an existing element
  // without wiping its contents.
  if (data) element->data = data;
  if (text) element->SetText(text);
  if (after == TLC_FIRST) {
    TreeList::AddHead(&owner->children, element, nullptr);
  } else if (IsElement(after) && after->parent == owner) {
    TreeList::InsertAfter(&owner->children, element, after, nullptr);
  } else {
    // A sibling of another parent would corrupt that parent's list: such a
    // position counts as "last".
    TreeList::AddTail(&owner->children, element, nullptr);
  }
  // The parent pointer doubles as the "is linked" mark: InsertElement refuses an element that has
  // one, and Unlink does nothing for an element without one.
  element->parent = owner;
  InvalidateLayout();
  return element;
}

TreeElement* CRVTreeListCtrl::InsertElement(TreeElement* element, TreeElement* parent, TreeElement* after) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return nullptr;
  }
  // Linking an element twice would tie two lists together.
  if (element->parent) {
    RecordError(E_INVALIDARG);
    return nullptr;
  }
  return Link(element, nullptr, 0, parent, after);
}

TreeElement* CRVTreeListCtrl::InsertText(const char* text, int32_t data, TreeElement* parent, TreeElement* after) {
  // Null is refused but an empty string is fine, which is what InsertData relies on.
  if (!text) {
    RecordError(E_POINTER);
    return nullptr;
  }
  return Link(nullptr, text, data, parent, after);
}

TreeElement* CRVTreeListCtrl::InsertData(int32_t data, TreeElement* parent, TreeElement* after) {
  return InsertText("", data, parent, after);
}

TreeElement* CRVTreeListCtrl::InsertTextOnly(const char* text, TreeElement* parent, TreeElement* after) {
  return InsertText(text, 0, parent, after);
}

TreeElement* CRVTreeListCtrl::InsertTextState(const char* text, int32_t data, UINT state, TreeElement* parent,
                                              TreeElement* after) {
  TreeElement* element = InsertText(text, data, parent, after);
  // Link has already made the element visible, and SetState keeps that bit unless the state
  // carries TLCIS_SETVISIBLE. Passing just TLCIS_SELECTED therefore does not hide the new element.
  if (element) SetState(element, state);
  return element;
}

TreeElement* CRVTreeListCtrl::InsertDataState(int32_t data, UINT state, TreeElement* parent, TreeElement* after) {
  return InsertTextState("", data, state, parent, after);
}

TreeElement* CRVTreeListCtrl::InsertTextStateOnly(const char* text, UINT state, TreeElement* parent,
                                                  TreeElement* after) {
  return InsertTextState(text, 0, state, parent, after);
}

void CRVTreeListCtrl::ForgetRemembered() {
  // These are raw pointers into the tree. After a removal any of them could refer to an element
  // that is gone, so all are dropped without checking which ones lay in the removed part.
  m_firstVisible = m_partlyHidden = m_lastVisible = m_pressed = m_dropTarget = m_hoverElement = nullptr;
  m_markShown = false;
}

int CRVTreeListCtrl::Unlink(TreeElement* element, bool notify) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  TreeElement* parent = element->parent;
  // An element that is not linked gives 0 without recording an error.
  if (!parent) return 0;
  --m_count;
  TreeList::Remove(element, &parent->children.count);
  element->parent = nullptr;
  ForgetRemembered();
  InvalidateLayout();
  // Sent last, when the list is consistent again, so the receiver may query the control. The
  // element itself is not freed and keeps its children, ready for InsertElement.
  if (notify) Notify(TLCN_REMOVED, reinterpret_cast<LPARAM>(&m_selection));
  return 1;
}

int CRVTreeListCtrl::DetachElement(TreeElement* element) { return Unlink(element, true); }
int CRVTreeListCtrl::DetachElementQuiet(TreeElement* element) { return Unlink(element, false); }

void CRVTreeListCtrl::DeleteSubtree(TreeElement* element) {
  while (TreeElement* child = element->FirstChild()) DeleteSubtree(child);
  // Label edits that refer to the element keep their entry but lose the pointer, which would
  // otherwise outlive the element.
  for (auto& editing : m_editing)
    if (editing.second == element) editing.second = nullptr;
  // Taking the element out of its parent's list is also what ends the caller's loop, which keeps
  // asking for the first child. A detached element has no parent and skips this step. The parent
  // is cleared last because Remove needs its child counter.
  if (element->parent) {
    --m_count;
    TreeList::Remove(element, &element->parent->children.count);
    element->parent = nullptr;
  }
  Pool().FreeTreeElement(element);
}

int CRVTreeListCtrl::DeleteElement(TreeElement* element) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  DeleteSubtree(element);
  ForgetRemembered();
  InvalidateLayout();
  // One message covers the whole subtree, however many elements went with it.
  Notify(TLCN_REMOVED, reinterpret_cast<LPARAM>(&m_selection));
  return 1;
}

int CRVTreeListCtrl::DeleteAllElements() {
  while (TreeElement* child = m_root->FirstChild()) DeleteSubtree(child);
  ForgetRemembered();
  InvalidateLayout();
  // Nothing is left to scroll, so both the wanted and the actual offset return to the origin.
  m_wanted = m_actual = POINT{0, 0};
  Notify(TLCN_REMOVED, reinterpret_cast<LPARAM>(&m_selection));
  return 1;
}

UINT CRVTreeListCtrl::SetState(TreeElement* element, UINT state) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  const UINT old = element->state;
  // Protects visibility from callers that pass a plain state. With old visible and expanded and
  // new just selected, the result is selected and visible; the expanded bit goes, because the call
  // replaces the state instead of merging it.
  if (!(state & TLCIS_SETVISIBLE)) state = (state & ~TLCIS_VISIBLE) | (old & TLCIS_VISIBLE);
  constexpr UINT kStored = TLCIS_STOREDMASK;
  // Bits outside the stored mask survive from the old state and cannot be set by the caller.
  element->state = (old & ~kStored) | (state & kStored);
  // Just these two bits decide which elements take up room, so a change of selection, for example,
  // gets by with a repaint.
  if (((state ^ old) & TLCIS_VISIBLE) || ((state ^ old) & TLCIS_EXPANDED)) {
    InvalidateLayout();
    SetWantedX(m_wanted.x, false);
    SetWantedY(m_wanted.y, false);
  }
  InvalidateList();
  return old;
}

UINT CRVTreeListCtrl::GetState(TreeElement* element) { return IsElement(element) ? element->state : 0; }

UINT CRVTreeListCtrl::ModifyState(TreeElement* element, UINT set, UINT clear) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  // A bit present in both arguments ends up cleared. To hide an element, pass TLCIS_SETVISIBLE in
  // set and TLCIS_VISIBLE in clear; without the former, SetState restores the visible bit.
  return SetState(element, (element->state | set) & ~clear);
}

// ---------------------------------------------------------------- expand and collapse

void CRVTreeListCtrl::ClampAfterCollapse() {
  UpdateLayout();
  // With content 300 high and a list of 200 the largest offset is 100, so an offset of 160 is
  // pulled back to 100. Content shorter than the list gives a limit of 0.
  const int limit = std::max(0, static_cast<int>(m_content.cy) - ListHeight());
  if (m_actual.y > limit) {
    // Setting both offsets leaves no difference between them to scroll through.
    m_wanted.y = m_actual.y = limit;
    m_scrollBarsValid = false;
    InvalidateList();
  }
}

bool CRVTreeListCtrl::CollapseWalk(TreeElement* element, bool clearBit, std::vector<TreeElement*>* changed) {
  // Clears selection below a collapsing element and passes it upward, so that it does not remain
  // on rows that are no longer shown.
  bool selectedBelow = false;
  if (clearBit && (element->state & TLCIS_EXPANDED)) {
    element->state &= ~TLCIS_EXPANDED;
    if (changed) changed->push_back(element);
  }
  for (TreeElement* child = element->FirstChild(); child; child = child->NextSibling()) {
    // The child is walked before its own bit is tested, so selection climbs level by level: with A
    // > B > C and C selected, B takes it from C and then A from B. Children lose their expanded
    // bit only when a change list was given, which is the recursive case.
    CollapseWalk(child, changed != nullptr, changed);
    if (child->state & TLCIS_SELECTED) {
      child->state &= ~TLCIS_SELECTED;
      element->state |= TLCIS_SELECTED;
      selectedBelow = true;
    }
  }
  return selectedBelow;
}

void CRVTreeListCtrl::ExpandWalk(TreeElement* element, bool recursive, std::vector<TreeElement*>* changed) {
  // An element without children normally cannot expand. With TLCS_CHILDRENCALLBACK it can, so that
  // TLCN_EXPANDED gives the receiver a chance to fill it.
  if (element->ChildCount() == 0 && !(m_style & TLCS_CHILDRENCALLBACK)) return;
  if (!(element->state & TLCIS_EXPANDED)) {
    element->state |= TLCIS_EXPANDED;
    // Elements that were already expanded are not listed and so not reported. The list must not be
    // null here, unlike in CollapseWalk.
    changed->push_back(element);
  }
  if (!recursive) return;
  for (TreeElement* child = element->FirstChild(); child; child = child->NextSibling())
    if (child->ChildCount() > 0) ExpandWalk(child, true, changed);
}

int CRVTreeListCtrl::ExpandOne(TreeElement* element, int code, int recursive) {
  std::vector<TreeElement*> changed;
  int report = 0;  // TLCN_ code, or 0 for "by final state"
  // A toggle is settled once from the element's own bit; with the recursive flag its descendants
  // then all go the same way.
  if (code == 3) code = (element->state & TLCIS_EXPANDED) ? 1 : 2;
  if (code == 1) {
    // Without the recursive flag the children keep their bits but are still
    // walked, so that a selection inside moves up to the collapsed element.
    const bool wasExpanded = (element->state & TLCIS_EXPANDED) != 0;
    if (recursive) {
      CollapseWalk(element, true, &changed);
    } else {
      element->state &= ~TLCIS_EXPANDED;
      CollapseWalk(element, false, nullptr);
      if (wasExpanded) changed.push_back(element);
    }
    report = TLCN_COLLAPSED;
  } else if (code == 2) {
    ExpandWalk(element, recursive != 0, &changed);
    report = TLCN_EXPANDED;
  } else if (code == 0x8000) {
    while (TreeElement* child = element->FirstChild()) DeleteElement(child);
    // The expanded bit goes too: otherwise the next expand finds it set,
    // reports nothing, and a list filled on demand stays empty.
    element->state &= ~TLCIS_EXPANDED;
    InvalidateList();
    // Listed even if the element was not expanded or had no children, so this code always ends
    // with a TLCN_COLLAPSED report.
    changed.push_back(element);
    report = TLCN_COLLAPSED;
  } else {
    // Unknown codes change nothing and still count as success.
    return 1;
  }
  InvalidateLayout();
  // Reports go out after all bits are set and the layout is marked stale, so receivers see the
  // finished state. The vector holds plain pointers, so each element in it has to live until it
  // has been reported.
  for (TreeElement* e : changed) NotifyElement(report, e, nullptr, nullptr);
  // A collapse may leave the offset past the shorter content; checked once
  // for the whole call, so that collapsing every top-level element stays
  // one layout pass.
  if (report == TLCN_COLLAPSED && !recursive && !changed.empty()) m_clampPending = true;
  return 1;
}

int CRVTreeListCtrl::ExpandEx(TreeElement* element, int code, int recursive) {
  InvalidateLayout();
  int result = 0;
  if (element == TLC_ROOT) {
    // ExpandOne runs notification receivers, which may alter the top-level list; walking a copy
    // keeps the loop independent of the sibling links.
    std::vector<TreeElement*> top;
    for (TreeElement* e = m_root->FirstChild(); e; e = e->NextSibling()) top.push_back(e);
    for (TreeElement* e : top) result |= ExpandOne(e, code, recursive);
  } else if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  } else {
    result = ExpandOne(element, code, recursive);
  }
  // The flag is reset before the clamp, which then runs once however many elements were collapsed.
  if (m_clampPending) {
    m_clampPending = false;
    ClampAfterCollapse();
  }
  InvalidateList();
  return result;
}

// ---------------------------------------------------------------- navigation

TreeElement* CRVTreeListCtrl::GetNextElement(TreeElement* element, int code) {
  // Code 0 records an error, while an unknown code just gives null.
  switch (code) {
    case 0: RecordError(E_POINTER); return nullptr;
    case 1: return GetNextSibling(element);
    case 2: return GetPrevSibling(element);
    case 3: return GetParent(element);
    case 4: return IsElement(element) ? element->FirstChild() : m_root->FirstChild();
    case 5: return GetFirstVisible();
    case 6: return GetNextVisible(element);
    case 9: {
      // Depth-first, collapsed subtrees included.
      TreeElement* e = m_root->FirstChild();
      // Goes down to the first child where there is one, otherwise climbs until an ancestor has a
      // next sibling. For A with children B and C, followed by D, the order is A, B, C, D: from C
      // it climbs to A and moves on to D. Reaching the root ends the search.
      while (e) {
        if (e->state & TLCIS_SELECTED) return e;
        if (TreeElement* child = e->FirstChild()) {
          e = child;
          continue;
        }
        while (e && e != m_root.get() && !e->NextSibling()) e = e->parent;
        e = (e && e != m_root.get()) ? e->NextSibling() : nullptr;
      }
      return nullptr;
    }
    default: return nullptr;
  }
}

TreeElement* CRVTreeListCtrl::GetChild(TreeElement* element) {
  if (element == TLC_ROOT) element = m_root->FirstChild();
  return IsElement(element) ? element->FirstChild() : nullptr;
}

TreeElement* CRVTreeListCtrl::GetNextSibling(TreeElement* element) {
  // A detached element has no parent and so reports no siblings.
  return IsElement(element) && element->parent ? element->NextSibling() : nullptr;
}

TreeElement* CRVTreeListCtrl::GetPrevSibling(TreeElement* element) {
  return IsElement(element) && element->parent ? element->PrevSibling() : nullptr;
}

TreeElement* CRVTreeListCtrl::GetParent(TreeElement* element) {
  if (!IsElement(element)) return nullptr;
  // The internal root stays private: a top-level element reports no parent.
  return element->parent == m_root.get() ? nullptr : element->parent;
}

TreeElement* CRVTreeListCtrl::GetFirstRoot() { return m_root->FirstChild(); }

TreeElement* CRVTreeListCtrl::GetNextVisible(TreeElement* element) {
  if (element == TLC_ROOT) return m_root->FirstChild();
  if (!IsElement(element)) return nullptr;
  TreeElement* e = element;
  while (true) {
    TreeElement* next = nullptr;
    // Descends only through elements that are both expanded and visible, so the subtree of a
    // hidden or collapsed element is passed over as a whole.
    if ((e->state & TLCIS_EXPANDED) && (e->state & TLCIS_VISIBLE) && e->FirstChild()) {
      next = e->FirstChild();
    } else {
      TreeElement* up = e;
      while (up && up != m_root.get() && !up->NextSibling()) up = up->parent;
      next = (up && up != m_root.get()) ? up->NextSibling() : nullptr;
    }
    // A hidden candidate becomes the new starting point. If A is expanded and holds just a hidden
    // B, and D follows A, then the step from A finds B, skips it with its children, climbs back to
    // A and returns D.
    if (!next || (next->state & TLCIS_VISIBLE)) return next;
    e = next;
  }
}

TreeElement* CRVTreeListCtrl::GetPrevVisible(TreeElement* element) {
  if (element == TLC_ROOT) return m_root->FirstChild();
  if (!IsElement(element)) return nullptr;
  TreeElement* e = element;
  while (true) {
    TreeElement* prev = e->PrevSibling();
    if (prev) {
      while ((prev->state & TLCIS_EXPANDED) && prev->LastChild()) prev = prev->LastChild();
    } else {
      // A first child is preceded by its parent; the first top-level element has nothing before
      // it.
      prev = e->parent == m_root.get() ? nullptr : e->parent;
    }
    if (!prev || (prev->state & TLCIS_VISIBLE)) return prev;
    e = prev;
  }
}

TreeElement* CRVTreeListCtrl::GetFirstSelected() {
  // Walks only what GetNextVisible reaches, so a selected element inside a collapsed branch is not
  // found. GetNextElement with code 9 searches those branches too.
  for (TreeElement* e = m_root->FirstChild(); e; e = GetNextVisible(e))
    if (e->state & TLCIS_SELECTED) return e;
  return nullptr;
}

TreeElement* CRVTreeListCtrl::GetNextSelected(TreeElement* element) {
  if (!IsElement(element)) return nullptr;
  for (TreeElement* e = GetNextVisible(element); e; e = GetNextVisible(e))
    if (e->state & TLCIS_SELECTED) return e;
  return nullptr;
}

int CRVTreeListCtrl::GetSelectedCount() {
  int count = 0;
  // Counts by the same walk, so it leaves out selected elements in collapsed branches.
  for (TreeElement* e = m_root->FirstChild(); e; e = GetNextVisible(e))
    if (e->state & TLCIS_SELECTED) ++count;
  return count;
}

// ---------------------------------------------------------------- element values

CString CRVTreeListCtrl::GetElementText(TreeElement* element) {
  return IsElement(element) ? CString(element->text) : CString();
}

int32_t CRVTreeListCtrl::GetElementData(TreeElement* element) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return -1;
  }
  return element->data;
}

int CRVTreeListCtrl::SetElementText(TreeElement* element, const char* text) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  element->SetText(text);
  InvalidateList();
  return 1;
}

int CRVTreeListCtrl::SetElementData(TreeElement* element, int32_t value) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  element->data = value;
  InvalidateList();
  return 1;
}

int CRVTreeListCtrl::HasChildren(TreeElement* element) {
  // For TLC_ROOT the question becomes whether the list holds any element at all.
  if (element == TLC_ROOT) element = m_root.get();
  return IsElement(element) || element == m_root.get() ? element->ChildCount() > 0 : 0;
}

int CRVTreeListCtrl::GetImages(TreeElement* element, int* image, int* selectedImage) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  // Either output pointer may be null if the caller does not want that value.
  if (image) *image = element->image;
  if (selectedImage) *selectedImage = element->selectedImage;
  return 1;
}

int CRVTreeListCtrl::SetImages(TreeElement* element, int image, int selectedImage) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  element->image = image;
  element->selectedImage = selectedImage;
  return 1;
}

int CRVTreeListCtrl::GetItem(tagsTLCItem* item) {
  if (!item || !(item->mask & TLCIF_ELEMENT) || !IsElement(item->element)) {
    RecordError(E_POINTER);
    return 0;
  }
  TreeElement* e = item->element;
  if (item->mask & TLCIF_CHILDREN) item->children = e->ChildCount() > 0 ? 1 : 0;
  if (item->mask & TLCIF_IMAGE) item->image = e->image;
  if (item->mask & TLCIF_SELECTEDIMAGE) item->selectedImage = e->selectedImage;
  if (item->mask & TLCIF_DATA) item->data = e->data;
  if (item->mask & TLCIF_STATE) item->state = e->state;
  if (item->mask & TLCIF_TEXT) item->text = e->text;
  return 1;
}

int CRVTreeListCtrl::SetItem(const tagsTLCItem* item) {
  if (!item || !(item->mask & TLCIF_ELEMENT) || !IsElement(item->element)) {
    RecordError(E_POINTER);
    return 0;
  }
  TreeElement* e = item->element;
  if (item->mask & TLCIF_IMAGE) e->image = item->image;
  if (item->mask & TLCIF_SELECTEDIMAGE) e->selectedImage = item->selectedImage;
  if (item->mask & TLCIF_DATA) e->data = item->data;
  // Goes through SetState so that the visibility rule and the layout update apply here as well.
  if (item->mask & TLCIF_STATE) SetState(e, item->state);
  // Null text is skipped even when its mask bit is set.
  if ((item->mask & TLCIF_TEXT) && item->text) SetElementText(e, item->text);
  return 1;
}

int CRVTreeListCtrl::SetElementMargins(TreeElement* element, const RECT* insets) {
  if (!IsElement(element) || !insets) {
    RecordError(E_POINTER);
    return 0;
  }
  // The size check below reads layoutRect, which must be current.
  UpdateLayout();
  const RECT& r = element->layoutRect;
  // In an element 100 wide, 60 and 40 are accepted and 60 and 41 refused. A refusal returns 0 but
  // records no error.
  if (insets->left < 0 || insets->top < 0 || insets->right < 0 || insets->bottom < 0 ||
      insets->left + insets->right > r.right - r.left || insets->top + insets->bottom > r.bottom - r.top)
    return 0;
  element->margins = *insets;
  return 1;
}

int CRVTreeListCtrl::GetElementMargins(TreeElement* element, RECT* insets) {
  if (!IsElement(element) || !insets) {
    RecordError(E_POINTER);
    return 0;
  }
  *insets = element->margins;
  return 1;
}

int CRVTreeListCtrl::ClipElement(TreeElement* element, const RECT* clip) {
  if (!IsElement(element) || !clip) {
    RecordError(E_POINTER);
    return 0;
  }
  UpdateLayout();
  const RECT& r = element->layoutRect;
  // Shifts the element from content to window coordinates, the system in which the clip rectangle
  // is taken.
  const int dx = ListRect().left - m_actual.x, dy = ListRect().top - m_actual.y;
  const RECT w{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  // Each margin is the amount the clip cuts off that side, never below 0. An element from 10 to
  // 110 with a clip from 30 to 200 gets 20 on the left and 0 on the right.
  element->margins = RECT{std::max(0, static_cast<int>(clip->left - w.left)), std::max(0, static_cast<int>(clip->top - w.top)),
                          std::max(0, static_cast<int>(w.right - clip->right)), std::max(0, static_cast<int>(w.bottom - clip->bottom))};
  return 1;
}

// ---------------------------------------------------------------- sorting

int CRVTreeListCtrl::SortChildrenEx(TreeElement* element, int ascending, int recursive, int) {
  std::vector<TreeElement*> scratch;
  // Descending order tests for > 0 instead of negating the ascending test, because std::sort
  // requires that equal labels compare false both ways round.
  if (ascending)
    SortChildrenOf(
        ResolveParent(element), [](TreeElement* a, TreeElement* b) { return CompareLabels(a->text, b->text) < 0; },
        recursive != 0, scratch);
  else
    SortChildrenOf(
        ResolveParent(element), [](TreeElement* a, TreeElement* b) { return CompareLabels(a->text, b->text) > 0; },
        recursive != 0, scratch);
  InvalidateLayout();
  return 1;
}

int CRVTreeListCtrl::SortChildrenByColumnEx(TreeElement* element, int key, int ascending, int recursive,
                                            TLCCompareCallback compare) {
  // The compare callback wins if given; the column text is the fallback, so one of the two must
  // exist.
  if (!compare && !m_columnText) return 0;
  TLCColumnTextCallback columnText = m_columnText;
  char keyText[16];
  // The text callback takes the key as decimal text. The longest 32-bit value, -2147483648, needs
  // 12 bytes with its terminator.
  std::snprintf(keyText, sizeof keyText, "%d", key);
  auto less = [&](TreeElement* a, TreeElement* b) {
    int c;
    if (compare) {
      c = compare(a->data, b->data, key);
    } else {
      std::vector<char> ta(1024, '\0'), tb(1024, '\0');
      UINT format = 2048;
      columnText(a->data, ta.data(), 1024, keyText, &format);
      // The format is an in-out argument that the first call may have changed, so the second
      // starts from the same value again. The sort itself does not use it.
      format = 2048;
      columnText(b->data, tb.data(), 1024, keyText, &format);
      // Ends both texts inside their buffers even if the callback filled them completely.
      ta[1023] = tb[1023] = '\0';
      c = CompareLabels(ta.data(), tb.data());
    }
    return ascending ? c < 0 : c > 0;
  };
  // Sorting by column works one level down: each child's children are
  // sorted, so a call on the root orders the second level.
  std::vector<TreeElement*> scratch;
  // A std::function is used because the lambda has to call itself by name.
  std::function<void(TreeElement*)> visit = [&](TreeElement* parent) {
    for (TreeElement* child = parent->FirstChild(); child; child = child->NextSibling()) {
      // A group whose first child carries data 0 keeps its order, as the callbacks identify an
      // element by its data alone.
      if (child->ChildCount() > 0 && child->FirstChild()->data != 0) SortChildrenOf(child, less, false, scratch);
      if (recursive) visit(child);
    }
  };
  visit(ResolveParent(element));
  InvalidateLayout();
  return 1;
}

// ---------------------------------------------------------------- properties

TLCColumnTextCallback CRVTreeListCtrl::SetColumnTextCallback(TLCColumnTextCallback callback) {
  m_columnText = callback;
  return callback;
}

void CRVTreeListCtrl::SetIndent(int pixels) {
  m_indent = pixels;
  InvalidateLayout();
}

COLORREF CRVTreeListCtrl::SetBkColor(COLORREF colour) {
  const COLORREF old = m_bkColour;
  m_bkColour = colour;
  // The cached background layers go as well, so that they are not reused with the old colour.
  RefreshLayer();
  InvalidateList();
  return old;
}

COLORREF CRVTreeListCtrl::SetTextColor(COLORREF colour) {
  const COLORREF old = m_textColour;
  m_textColour = colour;
  InvalidateList();
  return old;
}

COLORREF CRVTreeListCtrl::SetSelBkColor(COLORREF colour) {
  const COLORREF old = m_selBkColour;
  m_selBkColour = colour;
  InvalidateList();
  return old;
}

COLORREF CRVTreeListCtrl::SetHighlightTextColor(COLORREF colour) {
  const COLORREF old = m_highlightColour;
  m_highlightColour = colour;
  InvalidateList();
  return old;
}

int CRVTreeListCtrl::SetItemHeight(int height) {
  // Read before the new height is stored, so that the caller gets the former one. The result is
  // cut to 16 bits: 70000 would come back as 4464.
  const int old = RowHeight(nullptr);
  m_fixedRowHeight = height;
  InvalidateLayout();
  InvalidateList();
  return static_cast<int16_t>(old);
}

int CRVTreeListCtrl::SetFont(CFont* font) {
  if (!font) {
    RecordError(E_POINTER);
    return 0;
  }
  // Passing the font already in use must not delete it. The log font copy is refreshed below to
  // match the new object.
  if (font != m_font) delete m_font;
  m_font = font;
  font->GetLogFont(&m_logFont);
  InvalidateLayout();
  InvalidateList();
  return 1;
}

int CRVTreeListCtrl::SetFontIndirect(const LOGFONT* font) {
  if (!font) {
    RecordError(E_POINTER);
    return 0;
  }
  // This form of new gives null on failure, which is tested together with font creation. On
  // success SetFont takes over the object; on failure the previous font stays in use.
  auto* object = new (std::nothrow) CFont;
  if (!object || !object->CreateFontIndirect(font)) {
    delete object;
    RecordError(E_OUTOFMEMORY);
    return 0;
  }
  return SetFont(object);
}

UINT CRVTreeListCtrl::SetTextFormat(UINT format) {
  const UINT old = m_textFormat;
  m_textFormat = format;
  return old;
}

void CRVTreeListCtrl::SetStyle(DWORD style) {
  const DWORD old = m_style;
  m_style = style;
  // Header and scroll bars are child parts that need the window, so before it exists only the
  // style word is stored.
  if (GetSafeHwnd()) {
    if (style & TLCS_HEADER)
      CreateHeader();
    else
      DestroyHeader();
    if (style & TLCS_SYSSCROLLBARS)
      CreateSysScrollBars();
    else
      DestroySysScrollBars();
  }
  if (old != style) {
    InvalidateLayout();
    InvalidateList();
  }
}

void CRVTreeListCtrl::SetExStyle(DWORD exStyle) {
  const DWORD old = m_exStyle;
  m_exStyle = exStyle;
  if (old != exStyle) InvalidateList();
}

int CRVTreeListCtrl::EnableCheckToggle(int flag) {
  m_checkToggle = flag;
  return flag;
}

int CRVTreeListCtrl::EnableDragMove(int flag) {
  m_dragMove = flag;
  return flag;
}

CImageList* CRVTreeListCtrl::GetImageList(int type) {
  switch (type) {
    case 0: return m_images;
    case 2: return m_selectedImages;
    // The built-in list is reported as null, which keeps the control's own object out of callers'
    // hands.
    case 3: return m_buttons == m_builtinButtons.get() ? nullptr : m_buttons;
    default: RecordError(E_INVALIDARG); return nullptr;
  }
}

CImageList* CRVTreeListCtrl::SetImageList(CImageList* list, int type) {
  // Fetches the old list and also records the error for an unknown type.
  CImageList* old = GetImageList(type);
  switch (type) {
    case 0: m_images = list; break;
    case 2: m_selectedImages = list; break;
    case 3:
      // A null list, or one with fewer than five images, brings the built-in buttons back. Lists
      // are held as plain pointers that the destructor does not free, so a caller's list must
      // outlive its use here.
      m_buttons = (list && list->GetImageCount() >= 5) ? list : m_builtinButtons.get();
      break;
    default: return nullptr;
  }
  InvalidateLayout();
  InvalidateList();
  return old;
}

int CRVTreeListCtrl::GetVersionInfo(tagsTLCVersionInfo* info) {
  // The size field shows which layout the caller was built with; a mismatch is refused before
  // anything is written.
  if (!info || info->size != TLC_VERSIONINFO_SIZE) {
    RecordError(info ? E_INVALIDARG : E_POINTER);
    return 0;
  }
  *info = tagsTLCVersionInfo{};
  info->version = 2;
  ::GetModuleFileName(nullptr, info->modulePath, sizeof info->modulePath);
  return 1;
}

void CRVTreeListCtrl::GetDrawPosition(int* row, int* depth) {
  if (row) *row = m_drawRow;
  if (depth) *depth = m_drawDepth;
}

void CRVTreeListCtrl::InvalidateList() {
  if (GetSafeHwnd()) {
    // Limited to the list area, so the header is not repainted along with it. Nothing is erased
    // beforehand.
    RECT list = ListRect();
    ::InvalidateRect(GetSafeHwnd(), &list, FALSE);
  }
}

void CRVTreeListCtrl::RedrawElement(TreeElement* element) {
  if (!IsElement(element) || !GetSafeHwnd()) {
    // Null or a marker such as TLC_ROOT repaints the whole list.
    InvalidateList();
    return;
  }
  UpdateLayout();
  RECT r = element->layoutRect;
  ::OffsetRect(&r, ListRect().left - m_actual.x, ListRect().top - m_actual.y);
  // In this mode an element occupies a full row, so the strip is widened to the list's edges to
  // cover what is drawn beside the element.
  if (m_viewMode == 0) {
    r.left = ListRect().left;
    r.right = ListRect().right;
  }
  ::InvalidateRect(GetSafeHwnd(), &r, FALSE);
}

void CRVTreeListCtrl::RefreshLayer() {
  // Drops the cached background pieces together with the clip region; handle and size are reset as
  // a pair so that neither describes a deleted bitmap.
  ForgetClipRegion();
  if (m_solidLayer) ::DeleteObject(m_solidLayer);
  m_solidLayer = nullptr;
  m_solidLayerSize = SIZE{0, 0};
  m_layer.reset();
}

// ---------------------------------------------------------------- factory

// The drag and no-drop cursors belong to dragging, which this control does
// not offer yet.
CRVTreeListCtrl* CreateTreeListCtrl(CWnd* parent, const RECT& rect, const char* background,
                                    const char* secondBackground, UINT id, UINT buttonBitmap, UINT dragCursor,
                                    UINT noDropCursor) {
  // The parent also becomes the notification target. The smart pointer frees the half-built
  // control if window creation fails below.
  auto control = std::make_unique<CRVTreeListCtrl>(parent ? parent->GetSafeHwnd() : nullptr, kFactoryStyle,
                                                   0x000000, 0xFFFFFF, background, secondBackground, buttonBitmap);
  auto load = [](UINT resource) {
    // Resource 0 means no cursor of that kind.
    return resource ? ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(resource)) : nullptr;
  };
  control->SetDragCursors(load(dragCursor), load(noDropCursor));
  if (!control->CreateControl(parent, rect, id)) return nullptr;
  // From here on the caller owns the control and gives it back through DestroyTreeListCtrl.
  return control.release();
}

int DestroyTreeListCtrl(CRVTreeListCtrl* control) {
  if (!control) return 0;
  // The window goes first, while the object is still whole, so messages sent during its
  // destruction reach a live control.
  control->DestroyWindow();
  delete control;
  return 1;
}
