/*
 * Creates a topic's button from whichever source the panel's options offer and fits it into the
 * topic's client area. SetOptions and SetTopic store plain pointers, which must outlive their use
 * here. Options must be set before Create, which otherwise fails, and FitToTopic does nothing
 * until topic, options and both windows exist.
 */
#include "skin/core/assistant/CRV_AssistantButton.h"

#include "platform/user/User.h"
#include "skin/core/assistant/AssistantGeometry.h"
#include "skin/core/assistant/CRV_AssistantBase.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/listeners/CRV_Sender.h"

CRV_AssistantButton::CRV_AssistantButton() = default;
CRV_AssistantButton::~CRV_AssistantButton() = default;

CRV_AssistantOptions* CRV_AssistantButton::SetOptions(CRV_AssistantOptions* options) {
  CRV_AssistantOptions* previous = m_optionRecord;
  m_optionRecord = options;
  return previous;
}

CRV_AssistantTopic* CRV_AssistantButton::SetTopic(CRV_AssistantTopic* topic) {
  CRV_AssistantTopic* previous = m_topic;
  m_topic = topic;
  return previous;
}

bool CRV_AssistantButton::Create(const RECT& rect, CWnd* parent, int id) {
  const UINT controlId = static_cast<UINT>(id);
  if (m_optionRecord) {
    // The sources are tried in order and the first one present decides: if its window cannot be
    // made, the next is not tried.
    if (const void* record = m_optionRecord->GetButtonRecord(1)) {
      CreateFromIniDescription(parent, controlId, static_cast<const CRV_UniButtonIniDescription*>(record));
      return true;
    }
    if (const void* record = m_optionRecord->GetButtonRecord(0)) {
      // SS_NOTIFY makes a static control receive mouse messages, which it would otherwise let
      // through to its parent.
      if (!CWnd::Create("Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, controlId)) return false;
      return ApplySetupRecord(parent, controlId, static_cast<const CRV_UniButtonSetupRecord*>(record)) != FALSE;
    }
    if (CRV_AssistantWnd* panel = m_optionRecord->GetAssistantWnd()) {
      return panel->FireCreateTopicButtonWindow(CRV_Sender(this), this, rect, parent, id) != FALSE;
    }
  }
  return false;
}

void CRV_AssistantButton::FitToTopic() {
  if (!m_topic || !m_topic->GetSafeHwnd() || !GetSafeHwnd() || !m_optionRecord) return;
  RECT r;
  m_topic->GetClientRect(&r);
  // The margins are taken from the topic's client rectangle, so this must run again whenever the
  // topic changes size.
  DeflateByMargins(&r, m_optionRecord->GetMargins(0));
  CWnd::SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     RVASSIST_SWP_QUIET);
}
