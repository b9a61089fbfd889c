/*
 * Passes each panel event to the listeners in one of two ways. Fire collects answers and ends at
 * the first false one, which suits questions that can be refused and, with the answer negated,
 * requests to create something. Notify is for events that are already over and takes no answer.
 * Each event's constant goes in twice, as its mask bit and as its bit in m_busy.
 */
#include "skin/core/assistant/CRV_AssistantWndListenerAccu.h"

#include "skin/core/assistant/CRV_AssistantWndListener.h"

namespace {
}  // namespace

CRV_AssistantWndListenerAccu::~CRV_AssistantWndListenerAccu() = default;

// "Stop at the first true" is the all-of rule on the negated answer.
BOOL CRV_AssistantWndListenerAccu::FireCreateScrollBar(const CRV_Sender& sender, CRV_AssistantScrollBar* bar,
                                                       const RECT& rect, CWnd* parent, int orientation, int id) {
  const DWORD bit = EVENT_CREATESCROLLBAR;
  // With two listeners answering FALSE and TRUE, the lambda gives true, then false; Fire ends with
  // false and the caller gets TRUE. If every listener declines, Fire gives true and the caller
  // gets FALSE: no listener made the bar's window.
  return !Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit,
                  [&](CRV_AssistantWndListener* l) { return !l->OnCreateScrollBar(sender, bar, rect, parent, orientation, id); });
}

CRV_AssistantButton* CRV_AssistantWndListenerAccu::FireCreateTopicButton(const CRV_Sender& sender,
                                                                         CRV_AssistantTopic* topic,
                                                                         CRV_AssistantOptions* options) {
  const DWORD bit = EVENT_CREATETOPICBUTTON;
  // Stays null when no handler is called, as in a nested firing of this event.
  CRV_AssistantButton* button = nullptr;
  Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit, [&](CRV_AssistantWndListener* l) {
    // Each answer overwrites the last, so the round has to end at the first button: a further call
    // would replace the pointer and lose it.
    button = l->OnCreateTopicButton(sender, topic, options);
    return button == nullptr;
  });
  return button;
}

BOOL CRV_AssistantWndListenerAccu::FireCreateTopicButtonWindow(const CRV_Sender& sender, CRV_AssistantButton* button,
                                                               const RECT& rect, CWnd* parent, int id) {
  // This bit differs from the one in FireCreateTopicButton, so this event can fire from inside a
  // handler of that one.
  const DWORD bit = EVENT_CREATETOPICBUTTONWINDOW;
  return !Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit,
                  [&](CRV_AssistantWndListener* l) { return !l->OnCreateTopicButtonWindow(sender, button, rect, parent, id); });
}

BOOL CRV_AssistantWndListenerAccu::FireTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                                    BOOL immediate) {
  const DWORD bit = EVENT_TOPICOPENING;
  // One refusal is enough to answer FALSE. The comparison turns any nonzero BOOL into true, so a
  // handler returning 2 consents as well.
  return Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit,
                 [&](CRV_AssistantWndListener* l) { return l->OnTopicOpening(sender, topic, immediate) != FALSE; });
}

void CRV_AssistantWndListenerAccu::FireTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  const DWORD bit = EVENT_TOPICOPENED;
  Notify<CRV_AssistantWndListener>(bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { l->OnTopicOpened(sender, topic); });
}

BOOL CRV_AssistantWndListenerAccu::FireTopicClosing(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                                    BOOL immediate) {
  const DWORD bit = EVENT_TOPICCLOSING;
  return Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit,
                 [&](CRV_AssistantWndListener* l) { return l->OnTopicClosing(sender, topic, immediate) != FALSE; });
}

void CRV_AssistantWndListenerAccu::FireTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  const DWORD bit = EVENT_TOPICCLOSED;
  Notify<CRV_AssistantWndListener>(bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { l->OnTopicClosed(sender, topic); });
}

// Listeners have only the description to judge by here; the topic pointer first reaches them in
// FireTopicAdded.
BOOL CRV_AssistantWndListenerAccu::FireTopicAdding(const CRV_Sender& sender, const CRV_AssistantTopicInfo& info) {
  const DWORD bit = EVENT_TOPICADDING;
  return Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { return l->OnTopicAdding(sender, info) != FALSE; });
}

void CRV_AssistantWndListenerAccu::FireTopicAdded(const CRV_Sender& sender, CRV_AssistantTopic* topic,
                                                  const CRV_AssistantTopicInfo& info) {
  const DWORD bit = EVENT_TOPICADDED;
  Notify<CRV_AssistantWndListener>(bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { l->OnTopicAdded(sender, topic, info); });
}

BOOL CRV_AssistantWndListenerAccu::FireTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  const DWORD bit = EVENT_TOPICREMOVING;
  return Fire<CRV_AssistantWndListener>(EventKind::AllEvent, bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { return l->OnTopicRemoving(sender, topic) != FALSE; });
}

// Plain numbers keep this event free of the topic object, unlike FireTopicRemoving, which still
// hands it out.
void CRV_AssistantWndListenerAccu::FireTopicRemoved(const CRV_Sender& sender, int id, int formerIndex) {
  const DWORD bit = EVENT_TOPICREMOVED;
  Notify<CRV_AssistantWndListener>(bit, m_busy, bit, [&](CRV_AssistantWndListener* l) { l->OnTopicRemoved(sender, id, formerIndex); });
}
