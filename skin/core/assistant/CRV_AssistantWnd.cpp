/*
 * Ties an option record, a sheet of topics and an optional viewport into one window. The parts are
 * handed the same record by pointer, so a setting goes there first and then to the windows.
 * WM_CREATE puts the sheet inside the viewport, or directly into the panel when there is none.
 * Size changes run through RelayoutAfterResize, which places the viewport, fits the sheet and then
 * updates the scroll bars.
 */
#include "skin/core/assistant/CRV_AssistantWnd.h"

#include "platform/mfc/CCmdTarget.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantVeil.h"

// The base is constructed before m_record, so the colour is read in the body, once the record
// exists.
CRV_AssistantWnd::CRV_AssistantWnd() : CRV_AssistantBase(&m_record), m_sheet(&m_record), m_viewport(&m_record) {
  SetBackgroundColor(m_record.GetColor(4));
  m_record.SetAssistantWnd(this);
  m_sheet.SetOwner(this);
  m_viewport.SetView(this);
  RegisterAnimated(&m_sheet);
}

CRV_AssistantWnd::~CRV_AssistantWnd() {
  // Emptied before the window is destroyed, so that an UpdateVeils call during the teardown finds
  // no veil to touch.
  m_veils.clear();
  // The window goes first, while every part it holds still exists.
  if (GetSafeHwnd()) CWnd::DestroyWindow();
  m_veils.clear();
}

// The flag is only a wish: until WM_CREATE has made the viewport, or when that failed, the panel
// counts as unskinned.
bool CRV_AssistantWnd::Skinned() const {
  return (m_record.GetFlags() & RVASSIST_SKINNED_SCROLLBARS) && m_viewport.GetSafeHwnd();
}

// The flags must be in the record before CreatePart, because WM_CREATE reads them to choose the
// sheet's parent. Topics come last, so a failed window creation returns before any is added,
// though the record keeps the new settings.
bool CRV_AssistantWnd::Create(const CRV_AssistantCreateInfo& info) {
  if (info.apply & RVASSIST_APPLY_FLAGS_TOPICS) m_record.ModifyFlags(info.optionFlags, ~0);
  if (info.apply & RVASSIST_APPLY_COLORS) {
    for (int i = 0; i < CRV_AssistantOptions::kColors; ++i) m_record.SetColor(i, info.colors[i]);
    RefreshColors();
  }
  if (info.apply & RVASSIST_APPLY_MARGINS) {
    m_record.SetMargins(0, info.buttonMargins);
    m_record.SetMargins(1, info.contentMargins);
  }
  if (info.apply & RVASSIST_APPLY_BUTTONS) {
    m_record.SetButtonRecord(0, info.setupRecord);
    m_record.SetButtonRecord(1, info.iniDescription);
  }
  if (info.apply & RVASSIST_APPLY_CREATE) {
    if (!CreatePart(info.rect, info.parent, info.show != 0, static_cast<DWORD>(info.style),
                    static_cast<DWORD>(info.exStyle))) {
      return false;
    }
  }
  if (info.apply & RVASSIST_APPLY_FLAGS_TOPICS) AddTopics(info.topicCount);
  return true;
}

CRV_AssistantTopic* CRV_AssistantWnd::AddTopic(const CRV_AssistantTopicInfo& info) { return m_sheet.AddTopic(info); }

bool CRV_AssistantWnd::AddTopics(int count) {
  for (int i = 0; i < count; ++i) AddTopic(CRV_AssistantTopicInfo{});
  return true;
}

bool CRV_AssistantWnd::RemoveTopic(CRV_AssistantTopic* topic) {
  return topic ? m_sheet.RemoveTopic(topic->GetIndex()) : false;
}

CRV_AssistantTopic* CRV_AssistantWnd::FindTopic(int id) const {
  for (int i = 0; i < m_sheet.GetTopicCount(); ++i) {
    CRV_AssistantTopic* topic = m_sheet.GetTopic(i);
    if (topic && topic->GetId() == id) return topic;
  }
  return nullptr;
}

int CRV_AssistantWnd::GetTopicsEnd() {
  // Without topics this asks for index -1 and counts on a null answer.
  CRV_AssistantTopic* last = m_sheet.GetTopic(m_sheet.GetTopicCount() - 1);
  if (!last || !last->GetSafeHwnd() || !GetSafeHwnd()) return 0;
  RECT r;
  last->CWnd::GetWindowRect(&r);
  ScreenToClient(&r);
  return (m_record.GetFlags() & RVASSIST_ROW) ? r.right : r.bottom;
}

void CRV_AssistantWnd::RefreshColors() {
  SetBackgroundColor(m_record.GetColor(4));
  m_sheet.RefreshColors();
  m_viewport.RefreshColor();
}

void CRV_AssistantWnd::Relayout(bool immediate) {
  m_sheet.Relayout(m_sheet.GetTopic(0), immediate);
  m_sheet.OnViewResized(immediate);
}

// The order matters: the viewport takes its new size before the sheet is fitted to it, and the
// bars are updated last, from the fitted sheet.
void CRV_AssistantWnd::RelayoutAfterResize(bool immediate) {
  if (m_record.GetFlags() & RVASSIST_SKINNED_SCROLLBARS) LayoutScrollWnd();
  m_sheet.FitToTopics();
  m_sheet.OnViewResized(immediate);
  UpdateScrollBars();
}

// The handler is kept as a bare pointer and has to outlive its use here. The flag and the sheet
// are switched even without a window, but the result, which speaks for the panel's own window
// alone, is then FALSE.
BOOL CRV_AssistantWnd::EnableToolTips(CCmdTarget* handler, BOOL enable) {
  const BOOL result = GetSafeHwnd() ? CWnd::EnableToolTips(enable) : FALSE;
  m_toolTipHandler = handler;
  ModifyFlags(enable ? RVASSISTPART_TOOLTIPS : 0, enable ? 0 : RVASSISTPART_TOOLTIPS);
  m_sheet.EnableToolTips(enable != FALSE);
  return result;
}

void CRV_AssistantWnd::OnSheetMoved(POINT /*position*/) { UpdateScrollBars(); }

// The set does not own the veils and keeps one entry for a veil registered twice. A veil must be
// unregistered before it is deleted, since UpdateVeils calls through each pointer.
void CRV_AssistantWnd::RegisterVeil(CRV_AssistantVeil* veil) {
  if (veil) m_veils.insert(veil);
}

void CRV_AssistantWnd::UnregisterVeil(CRV_AssistantVeil* veil) { m_veils.erase(veil); }

BOOL CRV_AssistantWnd::ForwardToolTipRequest(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  return m_toolTipHandler ? m_toolTipHandler->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
}

void CRV_AssistantWnd::LayoutScrollWnd() {
  if (!(m_record.GetFlags() & RVASSIST_SKINNED_SCROLLBARS) || !m_viewport.GetSafeHwnd() || !GetSafeHwnd()) return;
  RECT client;
  GetClientRect(&client);
  m_viewport.LayoutScrollBars(client);
}

// ---- the parts' operations ---------------------------------------------------------

CRV_AssistantScrollWnd* CRV_AssistantWnd::GetBarViewport() const {
  return Skinned() ? const_cast<CRV_AssistantScrollWnd*>(&m_viewport) : nullptr;
}

void CRV_AssistantWnd::UpdateVeils() {
  // UpdatePosition must not unregister its veil: erasing the current entry would invalidate this
  // loop's iterator.
  for (CRV_AssistantVeil* veil : m_veils) veil->UpdatePosition();
}

bool CRV_AssistantWnd::GetContentRect(RECT* rect) {
  if (!rect) return false;
  m_sheet.GetTargetRect(rect);
  return true;
}

void CRV_AssistantWnd::ModifyStyle(DWORD style, DWORD add, DWORD remove) {
  if (!Skinned()) {
    // A frame change with the window's own bars changes the client area
    // without a WM_SIZE here: the sheet is fitted to the new view directly.
    RECT before;
    GetClientRect(&before);
    CRV_AssistantBase::ModifyStyle(style, add, remove);
    RECT after;
    GetClientRect(&after);
    // The client rectangle starts at 0,0, so right and bottom are its size. A bar that narrows it
    // from 300 to 283 causes a relayout; a style change that leaves it alone does not.
    if (after.right != before.right || after.bottom != before.bottom) RelayoutAfterResize(true);
    return;
  }
  CRV_AssistantBase::ModifyStyle(style, add, remove);
}

bool CRV_AssistantWnd::SetContentOrigin(POINT origin) { return m_sheet.ScrollTo(origin, false); }

LRESULT CRV_AssistantWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
      if (result != 0) return result;
      RECT client;
      GetClientRect(&client);
      CWnd* holder = this;
      // Skinned cannot be asked yet because it needs the viewport's window. If that cannot be
      // created, the sheet goes straight into the panel.
      if ((m_record.GetFlags() & RVASSIST_SKINNED_SCROLLBARS) && m_viewport.CreateChild(client, this, true)) {
        holder = &m_viewport;
      }
      m_sheet.CreateChild(client, holder, true);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
      RelayoutAfterResize(true);
      return result;
    }
    default:
      break;
  }
  return CRV_AssistantBase::WindowProc(message, wParam, lParam);
}
