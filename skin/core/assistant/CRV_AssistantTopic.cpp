/*
 * Opens, closes, resizes and moves one topic, at once or over timer ticks. Open and Close ask the
 * sheet first, switch the collapsed flag and then reach ResizeTo. An immediate change goes
 * straight to the window, while an animated one stores a target and requests ticks through the
 * sheet. Animate then advances the stored geometry and marks it pending, and ApplyTargetRect
 * carries it to the window and its children. Size and position steps are reported to the sheet, so
 * that the topic behind can follow.
 */
#include "skin/core/assistant/CRV_AssistantTopic.h"

#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/core/assistant/AssistantGeometry.h"
#include "skin/core/assistant/AssistantMotion.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantSheet.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/listeners/CRV_Sender.h"

CRV_AssistantTopic::CRV_AssistantTopic(CRV_AssistantOptions* options)
    : CRV_AssistantBase(options), m_content(options) {
  SetBackgroundColor(options ? options->GetColor(2) : 0);
  m_content.SetOwner(this);
}

CRV_AssistantTopic::~CRV_AssistantTopic() {
  if (CRV_AssistantWnd* panel = GetAssistantWnd()) panel->UnregisterAnimated(this);
  // Children go while their objects still exist.
  if (GetSafeHwnd()) CWnd::DestroyWindow();
  // The button's window went with the topic's window above, so only the object is left to free.
  delete m_button;
  m_button = nullptr;
}

bool CRV_AssistantTopic::Row() const { return GetOptions() && (GetOptions()->GetFlags() & RVASSIST_ROW); }

int CRV_AssistantTopic::SetId(int id) {
  const int previous = m_id;
  m_id = id;
  return previous;
}

int CRV_AssistantTopic::SetIndex(int index) {
  const int previous = m_index;
  m_index = index;
  return previous;
}

int CRV_AssistantTopic::SetButtonId(int id) {
  const int previous = m_buttonId;
  m_buttonId = id;
  return previous;
}

CRV_AssistantSheet* CRV_AssistantTopic::SetSheet(CRV_AssistantSheet* sheet) {
  CRV_AssistantSheet* previous = m_sheet;
  m_sheet = sheet;
  return previous;
}

// Takes outer sizes and gives the content what margin group 1 leaves: in a column with margins
// that add up to 28, h = 200 stores 200 and gives the content 172. An unchanged extent returns
// early and leaves the content alone.
int CRV_AssistantTopic::SetOpenExtent(int w, int h) {
  const int previous = m_openExtent;
  const int extent = Extent(w, h);
  if (extent == m_openExtent) return previous;
  RECT r = Row() ? RECT{0, 0, w, 0} : RECT{0, 0, 0, h};
  if (GetOptions()) DeflateByMargins(&r, GetOptions()->GetMargins(1));
  m_content.SetExtent(Row() ? r.right - r.left : r.bottom - r.top);
  m_openExtent = extent;
  return previous;
}

int CRV_AssistantTopic::SetButtonExtent(int w, int h) {
  const int previous = m_closedExtent;
  m_closedExtent = Extent(w, h);
  return previous;
}

void CRV_AssistantTopic::SetButtonCheck(bool check) {
  if (m_button && m_button->GetSafeHwnd()) m_button->SetCheck(check ? TRUE : FALSE, TRUE);
}

// The sheet is asked before the flag or size changes here. With animation on, OnTopicOpened runs
// when the motion has only started.
bool CRV_AssistantTopic::Open(bool immediate) {
  if (IsOpen()) return false;
  if (m_sheet && !m_sheet->OnTopicOpening(this, immediate)) return false;
  // ModifyFlags takes the flags to add, then those to remove. The flag has to change before the
  // resize, because StepResize and StepFade take their direction from it and GetTargetExtent picks
  // the extent by it.
  ModifyFlags(0, RVASSISTPART_COLLAPSED);
  SetButtonCheck(true);
  ExpandToOpenExtent(immediate);
  if (m_sheet) m_sheet->OnTopicOpened(this);
  return true;
}

bool CRV_AssistantTopic::Close(bool immediate) {
  if (!IsOpen()) return false;
  if (m_sheet && !m_sheet->OnTopicClosing(this, immediate)) return false;
  ModifyFlags(RVASSISTPART_COLLAPSED, 0);
  SetButtonCheck(false);
  CollapseToButtonExtent(immediate);
  if (m_sheet) m_sheet->OnTopicClosed(this);
  return true;
}

bool CRV_AssistantTopic::Toggle(bool immediate) {
  const bool opening = !IsOpen();
  if (opening ? Open(immediate) : Close(immediate)) return true;
  // The flag opening was read before the attempt, so !opening is the state the topic still has: a
  // closed topic that was refused gets its button unchecked again.
  SetButtonCheck(!opening);
  return false;
}

bool CRV_AssistantTopic::RefreshFill(bool immediate) {
  if (!(GetFlags() & RVASSISTPART_FILL) || !IsOpen()) return false;
  ExpandToOpenExtent(immediate);
  return true;
}

bool CRV_AssistantTopic::ExpandToOpenExtent(bool immediate) {
  if ((GetFlags() & RVASSISTPART_FILL) && m_sheet) {
    SIZE free{0, 0};
    m_sheet->GetFreeExtent(this, &free);
    // The new extent is stored before FitToTopics runs, since GetTargetExtent reports it from here
    // on.
    SetOpenExtent(free.cx, free.cy);
  }
  if (m_sheet) m_sheet->FitToTopics();
  if (Row()) return ResizeTo(m_openExtent, GetStoredHeight(), immediate, true);
  return ResizeTo(GetStoredWidth(), m_openExtent, immediate, true);
}

bool CRV_AssistantTopic::CollapseToButtonExtent(bool immediate) {
  if (m_sheet) m_sheet->FitToTopics();
  if (Row()) return ResizeTo(m_closedExtent, GetStoredHeight(), immediate, true);
  return ResizeTo(GetStoredWidth(), m_closedExtent, immediate, true);
}

// Both children are cut from the same full rectangle, with margin group 0 for the button and group
// 1 for the content.
bool CRV_AssistantTopic::LayoutForSize(int w, int h) {
  if (!GetOptions()) return false;
  if (m_button && m_button->GetSafeHwnd()) {
    RECT r{0, 0, w, h};
    DeflateByMargins(&r, GetOptions()->GetMargins(0));
    m_button->CWnd::SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOREDRAW | RVASSIST_SWP_QUIET);
  }
  RECT r{0, 0, w, h};
  DeflateByMargins(&r, GetOptions()->GetMargins(1));
  if (m_content.GetSafeHwnd()) m_content.Place(r);
  return true;
}

void CRV_AssistantTopic::SetText(const char* text) {
  // The caption is kept even without a button window; CreateButtonWindow hands it over later.
  m_caption = text ? text : "";
  if (m_button && m_button->GetSafeHwnd()) m_button->SetWindowText(m_caption);
}

bool CRV_AssistantTopic::AttachContentWindow(CWnd* window) { return m_content.AttachWindow(window); }

void CRV_AssistantTopic::RefreshColors() {
  SetBackgroundColor(GetOptions() ? GetOptions()->GetColor(2) : 0);
  m_content.RefreshColors();
}

void CRV_AssistantTopic::FitToSheet() {
  if (m_sheet && m_sheet->GetSafeHwnd()) {
    RECT client;
    m_sheet->GetClientRect(&client);
    // Across the stacking direction the topic takes the sheet's client size. Its extent along the
    // stack stays the same, so the sheet is not notified.
    const int cross = Row() ? client.bottom - client.top : client.right - client.left;
    if (Row() && GetStoredHeight() != cross) ResizeTo(GetStoredWidth(), cross, true, false);
    if (!Row() && GetStoredWidth() != cross) ResizeTo(cross, GetStoredHeight(), true, false);
  }
  if (m_button) m_button->FitToTopic();
  if (m_content.GetSafeHwnd()) m_content.Layout();
}

void CRV_AssistantTopic::ApplyInfo(const CRV_AssistantTopicInfo& info) {
  m_id = info.id;
  if (info.fill) ModifyFlags(RVASSISTPART_FILL, 0);
  SetText(info.caption);
  if (info.followSize) m_content.EnableFollowSize(true);
}

bool CRV_AssistantTopic::CreateTopic(const CRV_AssistantTopicInfo& info, const RECT& rect, CWnd* parent,
                                     bool toolTips) {
  // Must be set before CreatePart, because the button is created with this id while WM_CREATE is
  // handled.
  m_buttonId = info.buttonId;
  if (!CreatePart(rect, parent, false, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0)) return false;
  ApplyInfo(info);
  AttachContentWindow(info.window);
  SetOpenExtent(rect.right - rect.left, rect.bottom - rect.top);
  // Growing an empty rectangle by margin group 1 gives the extent with no content: margins of 24
  // and 4 along the stack make a closed extent of 28.
  RECT closed{0, 0, 0, 0};
  if (GetOptions()) InflateByMargins(&closed, GetOptions()->GetMargins(1));
  SetButtonExtent(closed.right - closed.left, closed.bottom - closed.top);
  // The topic was built open with its button checked, so a collapsed one is closed afterwards,
  // once both extents are known.
  if (!info.open) Close(true);
  if (toolTips) CWnd::EnableToolTips(TRUE);
  ShowWindow(SW_SHOW);
  return true;
}

void CRV_AssistantTopic::CreateButtonObject() {
  CRV_AssistantWnd* panel = GetAssistantWnd();
  CRV_AssistantButton* button =
      panel ? panel->FireCreateTopicButton(CRV_Sender(this), this, GetOptions()) : nullptr;
  m_button = button ? button : new CRV_AssistantButton();
  m_button->SetOptions(GetOptions());
  m_button->SetTopic(this);
  m_button->CRV_UniButtonListenerAccu::RegisterListener(this, 0);
}

void CRV_AssistantTopic::CreateButtonWindow(const RECT& rect) {
  if (!m_button->Create(rect, this, m_buttonId)) return;
  m_button->SetCheck(TRUE, TRUE);
  if (!m_caption.IsEmpty()) m_button->SetWindowText(m_caption);
}

// ---- motion ------------------------------------------------------------------------

bool CRV_AssistantTopic::ResizeTo(int w, int h, bool immediate, bool notify) {
  const int flags = GetOptions() ? GetOptions()->GetFlags() : 0;
  if (!immediate) {
    // Starting from the stored size lets a change of direction midway go on from where the topic
    // stands. An animation already running picks up the new values without a second request.
    m_startSize = SIZE{GetStoredWidth(), GetStoredHeight()};
    m_targetSize = SIZE{w, h};
    m_resizeStart = timeGetTime();
    if (flags & RVASSIST_VEILS) {
      ModifyFlags(RVASSISTPART_FADE, 0);
      if (m_sheet) m_sheet->RequestAnimation(this);
    }
    if (flags & RVASSIST_ANIMATE_RESIZE) {
      if (GetFlags() & RVASSISTPART_RESIZE_ANIMATION) return true;
      ModifyFlags(RVASSISTPART_RESIZE_ANIMATION, 0);
      if (m_sheet) m_sheet->RequestAnimation(this);
      return true;
    }
  }
  // Reached for immediate changes, and for the others when RVASSIST_ANIMATE_RESIZE is off.
  // Clearing the flags keeps a running animation from overwriting the size set here.
  ModifyFlags(0, RVASSISTPART_RESIZE_ANIMATION | RVASSISTPART_FADE);
  LayoutForSize(w, h);
  if (GetSafeHwnd()) {
    CRV_AssistantBase::SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | RVASSIST_SWP_QUIET);
  } else {
    SetStoredSize(w, h);
  }
  NotifySizing(w, h, true, notify);
  return true;
}

bool CRV_AssistantTopic::MoveTo(POINT point, bool immediate, bool notify) {
  const int flags = GetOptions() ? GetOptions()->GetFlags() : 0;
  if (!immediate) {
    m_moveTarget = point;
    if (flags & RVASSIST_ANIMATE_MOVE) {
      // A moving topic only gets a new target; its velocity is kept, so it turns towards the new
      // place without a stop.
      if (GetFlags() & RVASSISTPART_MOVE_ANIMATION) return true;
      ModifyFlags(RVASSISTPART_MOVE_ANIMATION, 0);
      if (m_sheet) m_sheet->RequestAnimation(this);
      return true;
    }
  }
  m_moveTarget = point;
  ModifyFlags(0, RVASSISTPART_MOVE_ANIMATION);
  // Back to rest, so that the next animated move does not start with the speed of an interrupted
  // one.
  m_remainder = m_velocity = m_acceleration = 0;
  if (GetSafeHwnd()) {
    CRV_AssistantBase::SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | RVASSIST_SWP_QUIET);
  } else {
    SetStoredPosition(point.x, point.y);
  }
  NotifyMoving(point.x, point.y, true, notify);
  return true;
}

bool CRV_AssistantTopic::NotifySizing(int w, int h, bool done, bool notify) {
  if (notify && m_sheet) m_sheet->OnTopicSizing(this, w, h, done);
  // When done is set, the caller has already applied the geometry. Otherwise only the stored
  // values changed, and the flags mark them as still to be applied.
  if (!done) ModifyFlags(RVASSISTPART_GEOMETRY_PENDING | RVASSISTPART_SIZE_CHANGED, 0);
  return true;
}

bool CRV_AssistantTopic::NotifyMoving(int x, int y, bool done, bool notify) {
  if (notify && m_sheet) m_sheet->OnTopicMoving(this, x, y, done);
  if (!done) ModifyFlags(RVASSISTPART_GEOMETRY_PENDING | RVASSISTPART_POS_CHANGED, 0);
  return true;
}

void CRV_AssistantTopic::StepResize(DWORD now) {
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
  // gives 32.
  const uint32_t elapsed = now - m_resizeStart;
  const double a = GetOptions() ? GetOptions()->GetMotionParam(0) : 0.0;
  const bool shrinking = (GetFlags() & RVASSISTPART_COLLAPSED) != 0;
  bool done = false;
  const int extent =
      ResizeExtentAt(Extent(m_startSize.cx, m_startSize.cy), Extent(m_targetSize.cx, m_targetSize.cy), shrinking, a,
                     elapsed, &done);
  if (done) ModifyFlags(0, RVASSISTPART_RESIZE_ANIMATION);
  if (Row()) {
    SetStoredSize(extent, GetStoredHeight());
  } else {
    SetStoredSize(GetStoredWidth(), extent);
  }
  // Even the last step reports "not done": the tick applies the final size
  // and the topic behind moves on its spring.
  NotifySizing(GetStoredWidth(), GetStoredHeight(), false, true);
}

void CRV_AssistantTopic::StepFade(DWORD /*now*/) {
  bool done = false;
  // The level is worked out from the extent reached, not from the time, so the fade keeps pace
  // with the resize.
  const int level = FadeLevel(Extent(GetStoredWidth(), GetStoredHeight()), m_closedExtent, m_openExtent,
                              (GetFlags() & RVASSISTPART_COLLAPSED) != 0, &done);
  if (done) ModifyFlags(0, RVASSISTPART_FADE);
  m_content.SetLevel(static_cast<BYTE>(level));
}

void CRV_AssistantTopic::StepMove(DWORD now) {
  CRV_AssistantWnd* panel = GetAssistantWnd();
  RVAssistantTimerEntry entry;
  if (panel) panel->GetTimerEntry(0, &entry);
  // The spring advances by the time since the timer's last tick; without a panel it gets zero
  // steps.
  const uint32_t steps = panel ? now - entry.lastTick : 0;
  SpringParams params;
  if (const CRV_AssistantOptions* o = GetOptions()) {
    params.stiffness = o->GetMotionParam(3);
    params.friction = o->GetMotionParam(4);
    params.restThreshold = o->GetMotionParam(6);
    params.maxLead = o->GetIntParam(1);
  }
  const bool row = Row();
  const int stored = row ? GetStoredX() : GetStoredY();
  const int target = row ? m_moveTarget.x : m_moveTarget.y;
  SpringState state;
  state.position = stored + m_remainder;
  state.velocity = m_velocity;
  state.acceleration = m_acceleration;
  StepSpring(&state, target, steps, params);
  // The window sits on whole pixels, so the fraction is carried to the next tick: stored 100 with
  // a remainder of 0.75, advanced by 0.5, gives 101.25, kept as 101 and 0.25. Without the
  // remainder, a move slower than one pixel per tick would stall.
  const int whole = static_cast<int>(state.position);
  m_remainder = state.position - whole;
  m_velocity = state.velocity;
  m_acceleration = state.acceleration;
  if (state.atRest) {
    ModifyFlags(0, RVASSISTPART_MOVE_ANIMATION);
    m_remainder = m_velocity = m_acceleration = 0;
  }
  // Once at rest the exact target is taken, not the truncated position, which could be a pixel
  // short.
  const int x = row ? (state.atRest ? target : whole) : GetStoredX();
  const int y = row ? GetStoredY() : (state.atRest ? target : whole);
  SetStoredPosition(x, y);
  NotifyMoving(x, y, false, true);
}

// The resize runs before the fade, which reads the extent just stored. The tick that ends a motion
// still returns true.
bool CRV_AssistantTopic::Animate(DWORD now) {
  bool ran = false;
  if (GetFlags() & RVASSISTPART_RESIZE_ANIMATION) {
    StepResize(now);
    ran = true;
  }
  if (GetFlags() & RVASSISTPART_FADE) {
    StepFade(now);
    ran = true;
  }
  if (GetFlags() & RVASSISTPART_MOVE_ANIMATION) {
    StepMove(now);
    ran = true;
  }
  return ran;
}

void CRV_AssistantTopic::ApplyTargetRect(UINT flags) {
  // A pure move leaves the children where they are inside the topic, so they are laid out only
  // after a size change.
  if (GetFlags() & RVASSISTPART_SIZE_CHANGED) LayoutForSize(GetStoredWidth(), GetStoredHeight());
  CRV_AssistantBase::SetWindowPos(nullptr, GetStoredX(), GetStoredY(), GetStoredWidth(), GetStoredHeight(), flags);
}

void CRV_AssistantTopic::OnButtonUp(const CRV_Sender& sender, UINT /*flags*/, const CPoint& /*point*/) {
  // The cast goes through CRV_UniButton first, since another base of the button could have a
  // different address and the comparison would fail.
  if (m_button && sender.GetSender() == static_cast<void*>(static_cast<CRV_UniButton*>(m_button))) Toggle(false);
}

LRESULT CRV_AssistantTopic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE) return CRV_AssistantBase::WindowProc(message, wParam, lParam);
  const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
  // A nonzero result from the base class is passed on before any child is made.
  if (result != 0) return result;
  RECT client;
  GetClientRect(&client);
  RECT buttonRect = client;
  if (GetOptions()) DeflateByMargins(&buttonRect, GetOptions()->GetMargins(0));
  CreateButtonObject();
  CreateButtonWindow(buttonRect);
  RECT contentRect = client;
  if (GetOptions()) DeflateByMargins(&contentRect, GetOptions()->GetMargins(1));
  m_content.CreateChild(contentRect, this, true);
  return 0;
}
