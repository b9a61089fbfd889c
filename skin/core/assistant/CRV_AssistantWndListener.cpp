/*
 * Supplies the answer for each event a host does not override, so a listener without overrides
 * leaves the panel's behaviour as it is. FALSE or null from a creation event means that nothing
 * was made here, and the next listener is asked; TRUE from an event asked beforehand means
 * consent.
 */
#include "skin/core/assistant/CRV_AssistantWndListener.h"

CRV_AssistantWndListener::~CRV_AssistantWndListener() = default;

BOOL CRV_AssistantWndListener::OnCreateScrollBar(const CRV_Sender&, CRV_AssistantScrollBar*, const RECT&, CWnd*, int,
                                                 int) {
  return FALSE;
}

CRV_AssistantButton* CRV_AssistantWndListener::OnCreateTopicButton(const CRV_Sender&, CRV_AssistantTopic*,
                                                                   CRV_AssistantOptions*) {
  return nullptr;
}

BOOL CRV_AssistantWndListener::OnCreateTopicButtonWindow(const CRV_Sender&, CRV_AssistantButton*, const RECT&, CWnd*,
                                                         int) {
  return FALSE;
}

BOOL CRV_AssistantWndListener::OnTopicOpening(const CRV_Sender&, CRV_AssistantTopic*, BOOL) { return TRUE; }
void CRV_AssistantWndListener::OnTopicOpened(const CRV_Sender&, CRV_AssistantTopic*) {}
BOOL CRV_AssistantWndListener::OnTopicClosing(const CRV_Sender&, CRV_AssistantTopic*, BOOL) { return TRUE; }
void CRV_AssistantWndListener::OnTopicClosed(const CRV_Sender&, CRV_AssistantTopic*) {}
BOOL CRV_AssistantWndListener::OnTopicAdding(const CRV_Sender&, const CRV_AssistantTopicInfo&) { return TRUE; }
void CRV_AssistantWndListener::OnTopicAdded(const CRV_Sender&, CRV_AssistantTopic*, const CRV_AssistantTopicInfo&) {}
BOOL CRV_AssistantWndListener::OnTopicRemoving(const CRV_Sender&, CRV_AssistantTopic*) { return TRUE; }
// Gets the id and former index instead of a topic pointer, so an override has to find any data it
// keeps by these numbers.
void CRV_AssistantWndListener::OnTopicRemoved(const CRV_Sender&, int, int) {}
