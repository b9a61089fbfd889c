/*
 * Owns the topics of a panel, lays them out one behind the other and scrolls by moving its own
 * window within the panel's view. Layout works with target extents, the sizes topics are heading
 * for, so positions are right while animations still run. Each position or size change of the
 * window passes through OnWindowPosChanging, which keeps the view covered whether the change comes
 * from dragging, inertia or layout. Opening, closing, adding and removing topics are first put to
 * the panel, which can refuse.
 */
#include "skin/core/assistant/CRV_AssistantSheet.h"

#include <cmath>

#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/core/assistant/AssistantGeometry.h"
#include "skin/core/assistant/AssistantMotion.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

CRV_AssistantSheet::CRV_AssistantSheet(CRV_AssistantOptions* options) : CRV_AssistantBase(options) {
  SetBackgroundColor(options ? options->GetColor(3) : 0);
  // Provides the slot for the inertia timer, which ScrollTo, StepInertia and OnAnimationTimer
  // address as 1.
  AddTimerSlots(1);
}

// Leaves the animation registry first so the panel no longer holds this sheet. The window goes
// before the topics are deleted, so the topics' child windows are destroyed while their objects
// still exist.
CRV_AssistantSheet::~CRV_AssistantSheet() {
  if (CRV_AssistantWnd* panel = GetAssistantWnd()) panel->UnregisterAnimated(this);
  if (GetSafeHwnd()) CWnd::DestroyWindow();
  for (CRV_AssistantTopic* topic : m_topics) delete topic;
  m_topics.clear();
}

CRV_AssistantWnd* CRV_AssistantSheet::SetOwner(CRV_AssistantWnd* owner) {
  CRV_AssistantWnd* previous = m_owner;
  m_owner = owner;
  return previous;
}

bool CRV_AssistantSheet::Row() const { return GetOptions() && (GetOptions()->GetFlags() & RVASSIST_ROW); }

int CRV_AssistantSheet::Spacing() const { return GetOptions() ? GetOptions()->GetIntParam(1) : 0; }

// Gives the rectangle in the parent's client coordinates, the ones SetWindowPos expects for a
// child window; without a window it is empty.
RECT CRV_AssistantSheet::WindowRectInParent() const {
  RECT r{0, 0, 0, 0};
  if (GetWindowRectOrEmpty(this, &r)) ScreenToParentClient(this, &r);
  return r;
}

// Returns null when the panel refuses the topic. The sheet owns the new topic, and the returned
// pointer is valid until RemoveTopic or the sheet's destructor deletes it.
CRV_AssistantTopic* CRV_AssistantSheet::AddTopic(const CRV_AssistantTopicInfo& info) {
  CRV_AssistantWnd* panel = GetAssistantWnd();
  if (panel && !panel->FireTopicAdding(CRV_Sender(this), info)) return nullptr;
  auto* topic = new CRV_AssistantTopic(GetOptions());
  topic->SetSheet(this);
  // The count before the topic is appended is the place it will have, which GetTopic later checks.
  topic->SetIndex(GetTopicCount());
  if (panel) panel->RegisterAnimated(topic);

  int extent = info.extent;
  // -1 asks for a derived extent: a 300 x 120 window gives 120 when stacked and 300 in a row, and
  // without a usable window integer parameter 0 decides.
  if (extent == -1) {
    RECT window{0, 0, 0, 0};
    if (info.window && GetWindowRectOrEmpty(info.window, &window)) {
      extent = Row() ? window.right - window.left : window.bottom - window.top;
    } else {
      extent = GetOptions() ? GetOptions()->GetIntParam(0) : 0;
    }
  }
  RECT rect{0, 0, 0, 0};
  if (GetSafeHwnd()) GetClientRect(&rect);
  const RECT margins = GetOptions() ? GetOptions()->GetMargins(1) : RECT{0, 0, 0, 0};
  // The extent is applied between deflating and inflating, so it measures the space inside the
  // content margins and the margins come on top.
  DeflateByMargins(&rect, margins);
  if (Row()) {
    rect.right = rect.left + extent;
  } else {
    rect.bottom = rect.top + extent;
  }
  InflateByMargins(&rect, margins);
  topic->CreateTopic(info, rect, this, panel && (panel->GetFlags() & RVASSISTPART_TOOLTIPS));

  m_topics.push_back(topic);
  // The topic must already be in the list, because the layout walks the list. Starting at the new
  // topic leaves the ones before it where they are.
  Relayout(topic, true);
  if (panel) panel->FireTopicAdded(CRV_Sender(this), topic, info);
  return topic;
}

bool CRV_AssistantSheet::RemoveTopic(int index) {
  CRV_AssistantTopic* topic = GetTopic(index);
  if (!topic) return false;
  CRV_AssistantWnd* panel = GetAssistantWnd();
  if (panel && !panel->FireTopicRemoving(CRV_Sender(this), topic)) return false;
  // Read now because the event after the deletion still reports the id.
  const int id = topic->GetId();
  m_topics.erase(m_topics.begin() + index);
  delete topic;  // destroys its window and leaves the animation registry
  // GetTopic returns null for a topic whose index differs from its place, so the topics behind the
  // gap need new numbers before anyone looks them up.
  RenumberTopics();
  if (panel) panel->FireTopicRemoved(CRV_Sender(this), id, index);
  return true;
}

CRV_AssistantTopic* CRV_AssistantSheet::GetTopic(int index) const {
  if (index < 0 || index >= GetTopicCount()) return nullptr;
  CRV_AssistantTopic* topic = m_topics[static_cast<std::size_t>(index)];
  return topic->GetIndex() == index ? topic : nullptr;
}

// Gaps count only between topics: targets of 180, 30 and 30 with spacing 20 make 280.
int CRV_AssistantSheet::GetTotalExtent() const {
  int total = 0;
  for (std::size_t i = 0; i < m_topics.size(); ++i) {
    if (i) total += Spacing();
    total += m_topics[i]->GetTargetExtent();
  }
  return total;
}

// Computes what the view leaves for one topic once the others and all gaps are taken off, but
// never less than its button needs. In a view of 400 with a total of 280, a topic of 180 gets 400
// - (280 - 180) = 300. Only the field along the stacking direction is filled.
void CRV_AssistantSheet::GetFreeExtent(const CRV_AssistantTopic* topic, SIZE* out) {
  if (!out) return;
  *out = SIZE{0, 0};
  if (!topic) return;
  RECT view{0, 0, 0, 0};
  if (m_owner) m_owner->GetViewRect(&view);
  const int viewExtent = Row() ? view.right - view.left : view.bottom - view.top;
  int free = viewExtent - (GetTotalExtent() - topic->GetTargetExtent());
  if (free < topic->GetButtonExtent()) free = topic->GetButtonExtent();
  if (Row()) {
    out->cx = free;
  } else {
    out->cy = free;
  }
}

void CRV_AssistantSheet::RefreshColors() {
  SetBackgroundColor(GetOptions() ? GetOptions()->GetColor(3) : 0);
  for (CRV_AssistantTopic* topic : m_topics) topic->RefreshColors();
}

// The sheet takes over only the view's cross extent; its length along the stack stays. Resize is
// told not to notify, so the owner is not called back from its own resize.
void CRV_AssistantSheet::OnViewResized(bool immediate) {
  if (m_owner && GetSafeHwnd()) {
    RECT view{0, 0, 0, 0};
    m_owner->GetViewRect(&view);
    RECT own;
    GetClientRect(&own);
    if (Row()) {
      if (own.bottom - own.top != view.bottom - view.top) Resize(own.right - own.left, view.bottom - view.top, false);
    } else if (own.right - own.left != view.right - view.left) {
      Resize(view.right - view.left, own.bottom - own.top, false);
    }
  }
  for (CRV_AssistantTopic* topic : m_topics) topic->FitToSheet();
  RefreshFillTopic(immediate);
}

// Adds the difference between the total and the client extent to the window size, which preserves
// any border. A window 304 high with a client height of 300 and a total of 350 becomes 354.
void CRV_AssistantSheet::FitToTopics() {
  if (!GetSafeHwnd()) return;
  RECT window;
  RECT client;
  CWnd::GetWindowRect(&window);
  GetClientRect(&client);
  const int total = GetTotalExtent();
  int w = window.right - window.left;
  int h = window.bottom - window.top;
  if (Row()) {
    w += total - (client.right - client.left);
  } else {
    h += total - (client.bottom - client.top);
  }
  Resize(w, h, true);
}

// The cursor also advances over topics before from, which are not moved, so the later ones land
// correctly. With targets 180 and 30 and spacing 20 the second topic goes to 200. Null moves all
// topics.
void CRV_AssistantSheet::PositionTopics(CRV_AssistantTopic* from, bool immediate) {
  POINT cursor{0, 0};
  bool reached = from == nullptr;
  for (CRV_AssistantTopic* topic : m_topics) {
    if (topic == from) reached = true;
    if (reached) topic->MoveTo(cursor, immediate, false);
    const int advance = topic->GetTargetExtent() + Spacing();
    if (Row()) {
      cursor.x += advance;
    } else {
      cursor.y += advance;
    }
  }
}

void CRV_AssistantSheet::RefreshFillTopic(bool immediate) {
  for (CRV_AssistantTopic* topic : m_topics) {
    // The first topic that answers true ends the search, so at most one takes the free space.
    if (topic->RefreshFill(immediate)) break;
  }
}

// Positions and the sheet's length both depend on target extents, so the filling topic is settled
// first.
void CRV_AssistantSheet::Relayout(CRV_AssistantTopic* from, bool immediate) {
  RefreshFillTopic(immediate);
  PositionTopics(from, immediate);
  FitToTopics();
}

void CRV_AssistantSheet::RenumberTopics() {
  for (std::size_t i = 0; i < m_topics.size(); ++i) m_topics[i]->SetIndex(static_cast<int>(i));
}

// The panel is asked before any topic is closed, so a refused opening leaves the others untouched.
// The loop does not leave out the topic that is about to open.
bool CRV_AssistantSheet::OnTopicOpening(CRV_AssistantTopic* topic, bool immediate) {
  CRV_AssistantWnd* panel = GetAssistantWnd();
  if (panel && !panel->FireTopicOpening(CRV_Sender(this), topic, immediate)) return false;
  if (GetOptions() && (GetOptions()->GetFlags() & RVASSIST_EXCLUSIVE)) {
    for (CRV_AssistantTopic* other : m_topics) other->Close(immediate);
  }
  return true;
}

bool CRV_AssistantSheet::OnTopicClosing(CRV_AssistantTopic* topic, bool immediate) {
  CRV_AssistantWnd* panel = GetAssistantWnd();
  return !panel || panel->FireTopicClosing(CRV_Sender(this), topic, immediate);
}

void CRV_AssistantSheet::OnTopicOpened(CRV_AssistantTopic* topic) {
  if (CRV_AssistantWnd* panel = GetAssistantWnd()) panel->FireTopicOpened(CRV_Sender(this), topic);
}

void CRV_AssistantSheet::OnTopicClosed(CRV_AssistantTopic* topic) {
  if (CRV_AssistantWnd* panel = GetAssistantWnd()) panel->FireTopicClosed(CRV_Sender(this), topic);
}

// Places the next topic behind this one's new size: at stored y 100, height 60 and spacing 20 it
// goes to 180. OnTopicMoving does the same for a changed position, so a change can travel down the
// list one topic at a time.
void CRV_AssistantSheet::OnTopicSizing(CRV_AssistantTopic* topic, int w, int h, bool done) {
  if (!topic) return;
  const std::size_t next = static_cast<std::size_t>(topic->GetIndex()) + 1;
  // A negative index needs its own test: -1 converted to size_t plus one wraps to 0 and would pass
  // the size check.
  if (topic->GetIndex() < 0 || next >= m_topics.size()) return;
  POINT p{topic->GetStoredX(), topic->GetStoredY()};
  if (Row()) {
    p.x += w + Spacing();
  } else {
    p.y += h + Spacing();
  }
  m_topics[next]->MoveTo(p, done, true);
}

void CRV_AssistantSheet::OnTopicMoving(CRV_AssistantTopic* topic, int x, int y, bool done) {
  if (!topic) return;
  const std::size_t next = static_cast<std::size_t>(topic->GetIndex()) + 1;
  if (topic->GetIndex() < 0 || next >= m_topics.size()) return;
  POINT p{topic->GetStoredX(), topic->GetStoredY()};
  if (Row()) {
    // Combines the new position with the stored size, the reverse of OnTopicSizing.
    p.x = x + topic->GetStoredWidth() + Spacing();
  } else {
    p.y = y + topic->GetStoredHeight() + Spacing();
  }
  m_topics[next]->MoveTo(p, done, true);
}

void CRV_AssistantSheet::Resize(int w, int h, bool notify) {
  if (GetSafeHwnd()) SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // OnWindowPosChanging may shift the sheet during the resize, so the owner is given the stored
  // position as it stands afterwards.
  if (notify && m_owner) m_owner->OnSheetMoved(POINT{GetStoredX(), GetStoredY()});
}

void CRV_AssistantSheet::EnableToolTips(bool enable) {
  if (GetSafeHwnd()) CWnd::EnableToolTips(enable ? TRUE : FALSE);
  for (CRV_AssistantTopic* topic : m_topics) {
    if (topic->GetSafeHwnd()) topic->CWnd::EnableToolTips(enable ? TRUE : FALSE);
  }
}

// ---- motion ------------------------------------------------------------------------

void CRV_AssistantSheet::RequestAnimation(CRV_AssistantBase* part) {
  if (CRV_AssistantWnd* panel = GetAssistantWnd()) panel->CRV_AssistantBase::RequestAnimation(part);
}

void CRV_AssistantSheet::UpdateVeils() {
  if (m_owner) m_owner->UpdateVeils();
}

// With inertia the call only sets a target. A glide already under way picks it up on its next step
// and keeps its speed, so the timer starts only when none is running. Without inertia any glide is
// cancelled and the sheet jumps. The owner is told the requested point at once in both cases.
bool CRV_AssistantSheet::ScrollTo(POINT point, bool notify) {
  if (GetOptions() && (GetOptions()->GetFlags() & RVASSIST_INERTIA)) {
    m_inertiaTarget = point;
    if (!(GetFlags() & RVASSISTPART_INERTIA)) {
      ModifyFlags(RVASSISTPART_INERTIA | RVASSISTPART_SWALLOW_TIMER, 0);
      StartTimer(1, RVASSIST_TIMER_INERTIA, RVASSIST_TIMER_INERTIA_PERIOD, timeGetTime());
    }
  } else {
    ModifyFlags(0, RVASSISTPART_INERTIA);
    if (GetSafeHwnd()) SetWindowPos(nullptr, point.x, point.y, 0, 0, kMoveFlags);
  }
  if (notify && m_owner) m_owner->OnSheetMoved(point);
  return true;
}

void CRV_AssistantSheet::StepInertia(DWORD now) {
  RVAssistantTimerEntry entry;
  GetTimerEntry(1, &entry);
  const double k = GetOptions() ? GetOptions()->GetMotionParam(1) : 0.0;
  const double f = GetOptions() ? GetOptions()->GetMotionParam(2) : 0.0;
  const RECT r = WindowRectInParent();
  const bool row = Row();
  InertiaState state;
  state.position = row ? r.left : r.top;
  state.velocity = m_inertiaVelocity;
  const int target = row ? m_inertiaTarget.x : m_inertiaTarget.y;
  // The distance still open across the stacking direction. Only the position along the stack is
  // stepped; the cross position is corrected by the final snap.
  const int cross = row ? m_inertiaTarget.y - r.top : m_inertiaTarget.x - r.left;
  ::StepInertia(&state, target, cross, now - entry.lastTick, k, f);
  m_inertiaVelocity = state.velocity;
  POINT p{r.left, r.top};
  if (row) {
    p.x = state.position;
  } else {
    p.y = state.position;
  }
  // At rest the sheet lands exactly on the target, and the speed is cleared so the next glide
  // starts from a standstill. The timer itself stops on the following tick, when OnAnimationTimer
  // finds the flag cleared.
  if (state.atRest) {
    ModifyFlags(0, RVASSISTPART_INERTIA);
    p = m_inertiaTarget;
    m_inertiaVelocity = 0;
  }
  if (GetSafeHwnd()) SetWindowPos(nullptr, p.x, p.y, 0, 0, kMoveFlags);
}

void CRV_AssistantSheet::OnAnimationTimer(UINT_PTR id, DWORD now) {
  if (id == RVASSIST_TIMER_INERTIA) {
    if (GetFlags() & RVASSISTPART_INERTIA) {
      StepInertia(now);
    } else {
      StopTimer(1);
    }
  }
  // Runs last, so StepInertia reads the slot's last tick before the base handles this one.
  CRV_AssistantBase::OnAnimationTimer(id, now);
}

// Corrects a planned move or resize in place so the sheet leaves no part of the view uncovered. In
// a view from 0 to 300, a sheet 500 high asked to go to -250 ends at -200. One 200 high at -50 is
// first put at 100, then pulled back to 0 and finally enlarged to 300.
void CRV_AssistantSheet::OnWindowPosChanging(WINDOWPOS* pos) {
  if (!pos || !m_owner) return;
  RECT view{0, 0, 0, 0};
  m_owner->GetViewRect(&view);
  const RECT current = WindowRectInParent();
  // With these flags Windows ignores the matching fields, so they may hold anything; the current
  // values make the checks below meaningful.
  if (pos->flags & SWP_NOMOVE) {
    pos->x = current.left;
    pos->y = current.top;
  }
  if (pos->flags & SWP_NOSIZE) {
    pos->cx = current.right - current.left;
    pos->cy = current.bottom - current.top;
  }
  // Clearing SWP_NOMOVE makes the corrected position count even in a call that only resizes.
  // Reaching an edge also ends a glide.
  auto moved = [&] {
    pos->flags &= ~static_cast<UINT>(SWP_NOMOVE);
    ModifyFlags(0, RVASSISTPART_INERTIA);
  };
  if (pos->x + pos->cx < view.right) {
    pos->x = view.right - pos->cx;
    moved();
  }
  if (pos->y + pos->cy < view.bottom) {
    pos->y = view.bottom - pos->cy;
    moved();
  }
  // The near edges are checked after the far ones, so a sheet smaller than the view ends up at its
  // start.
  if (pos->x > view.left) {
    pos->x = view.left;
    moved();
  }
  if (pos->y > view.top) {
    pos->y = view.top;
    moved();
  }
  // Still short at this point means the sheet is smaller than the view, so it grows to fill it.
  if (pos->x + pos->cx < view.right) {
    pos->cx = view.right - pos->x;
    pos->flags &= ~static_cast<UINT>(SWP_NOSIZE);
  }
  if (pos->y + pos->cy < view.bottom) {
    pos->cy = view.bottom - pos->y;
    pos->flags &= ~static_cast<UINT>(SWP_NOSIZE);
  }
}

void CRV_AssistantSheet::OnMouseMove(POINT client) {
  RVAssistantDragState drag;
  GetDragState(&drag);
  if (!drag.pressed) return;
  POINT mouse = client;
  // Screen coordinates are needed because the sheet moves under the mouse, which shifts its client
  // coordinates during the drag.
  ClientToScreen(&mouse);
  // Windows also sends mouse moves when a window shifts beneath a resting cursor, as this sheet
  // does while it scrolls.
  if (mouse.x == drag.lastMouse.x && mouse.y == drag.lastMouse.y) return;
  // Measured from the state at the press, so errors do not add up over many moves. Pressed at y
  // 300 with the top at -100, a mouse at 260 asks for -140.
  POINT corner{drag.rectAtPress.left, drag.rectAtPress.top};
  if (Row()) {
    corner.x += mouse.x - drag.pressPoint.x;
  } else {
    corner.y += mouse.y - drag.pressPoint.y;
  }
  ScrollTo(corner, true);
}

LRESULT CRV_AssistantSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case WM_MOUSEMOVE:
      // The casts to short keep negative coordinates, which occur when the mouse is left of or
      // above the window during a captured drag.
      OnMouseMove(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      break;
    default:
      break;
  }
  return CRV_AssistantBase::WindowProc(message, wParam, lParam);
}
