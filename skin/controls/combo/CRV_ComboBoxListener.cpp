/*
 * Gives listeners their do-nothing defaults and carries combo events from the control to whoever
 * listens. Two events are plain announcements; the other two are questions, whose bool tells the
 * caller whether a listener dealt with the matter. All four share one guard word, so handling one
 * event does not block a different one.
 */
#include "skin/controls/combo/CRV_ComboBoxListener.h"

#include "skin/controls/combo/CRV_ComboBoxListenerAccu.h"

void CRV_ComboBoxListener::OnComboSelChange(const CRV_Sender&) {}
bool CRV_ComboBoxListener::OnComboSetupDropButton(const CRV_Sender&, CWnd*, const tagsRVBTemplate*) { return false; }
void CRV_ComboBoxListener::OnComboBeforeMenu(const CRV_Sender&) {}
bool CRV_ComboBoxListener::OnComboQueryItemText(const CRV_Sender&, int, CString&) { return false; }

CRV_ComboBoxListenerAccu::~CRV_ComboBoxListenerAccu() = default;

void CRV_ComboBoxListenerAccu::FireComboSelChange(const CRV_Sender& sender) {
  Notify<CRV_ComboBoxListener>(EVENT_SELCHANGE, m_guard, EVENT_SELCHANGE,
                               [&](CRV_ComboBoxListener* l) { l->OnComboSelChange(sender); });
}

bool CRV_ComboBoxListenerAccu::FireComboSetupDropButton(const CRV_Sender& sender, CWnd* button,
                                                        const tagsRVBTemplate* buttonTemplate) {
  // Stays false when no listener is reached, for example on a re-entrant call, so the caller sees
  // the request as unhandled.
  bool done = false;
  Fire<CRV_ComboBoxListener>(EventKind::AllEvent, EVENT_SETUPDROPBUTTON, m_guard, EVENT_SETUPDROPBUTTON,
                             [&](CRV_ComboBoxListener* l) {
                               done = l->OnComboSetupDropButton(sender, button, buttonTemplate);
                               // Inverted because the callback returns true to go on; a further
                               // listener would overwrite done.
                               return !done;
                             });
  return done;
}

void CRV_ComboBoxListenerAccu::FireComboBeforeMenu(const CRV_Sender& sender) {
  Notify<CRV_ComboBoxListener>(EVENT_BEFOREMENU, m_guard, EVENT_BEFOREMENU,
                               [&](CRV_ComboBoxListener* l) { l->OnComboBeforeMenu(sender); });
}

bool CRV_ComboBoxListenerAccu::FireComboQueryItemText(const CRV_Sender& sender, int index, CString& text) {
  bool done = false;
  Fire<CRV_ComboBoxListener>(EventKind::AllEvent, EVENT_QUERYITEMTEXT, m_guard, EVENT_QUERYITEMTEXT,
                             [&](CRV_ComboBoxListener* l) {
                               // Every listener asked gets the same string, so an edit stays in
                               // the caller's text even if the answer is false.
                               done = l->OnComboQueryItemText(sender, index, text);
                               return !done;
                             });
  return done;
}
