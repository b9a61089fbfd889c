/*
 * Passes a drop-down container's four events on to its listeners through the base's Notify. Each
 * event uses its own constant twice, as the event to deliver and as its bit in the shared m_guard,
 * so delivering one event does not mark another as being delivered. The command is the one event
 * that brings an answer back.
 */
#include "skin/controls/dropdown/CRV_DropDownContainerListenerAccu.h"

#include "skin/controls/dropdown/CRV_DropDownContainerListener.h"

using Listener = CRV_DropDownContainerListener;

CRV_DropDownContainerListenerAccu::~CRV_DropDownContainerListenerAccu() = default;

void CRV_DropDownContainerListenerAccu::FireDropDownButtonDown(const CRV_Sender& sender, UINT flags,
                                                               const CPoint& point) {
  Notify<Listener>(Listener::EVENT_BUTTON_DOWN, m_guard, Listener::EVENT_BUTTON_DOWN,
                   [&](Listener* l) { l->OnDropDownButtonDown(sender, flags, point); });
}

bool CRV_DropDownContainerListenerAccu::FireDropDownCommand(const CRV_Sender& sender, int command) {
  bool all = true;
  Notify<Listener>(Listener::EVENT_COMMAND, m_guard, Listener::EVENT_COMMAND, [&](Listener* l) {
    // A refusal clears the flag and does not end the round, so listeners after it still get the
    // command. Answers of true, false, true give false.
    if (!l->OnDropDownCommand(sender, command)) all = false;
  });
  return all;
}

void CRV_DropDownContainerListenerAccu::FireDropDownDialogLoaded(const CRV_Sender& sender,
                                                                 CRV_BeautyDialog* dialog) {
  Notify<Listener>(Listener::EVENT_DIALOG_LOADED, m_guard, Listener::EVENT_DIALOG_LOADED,
                   [&](Listener* l) { l->OnDropDownDialogLoaded(sender, dialog); });
}

void CRV_DropDownContainerListenerAccu::FireDropDownControl(const CRV_Sender& sender, CRV_BeautyDialog* dialog,
                                                            int id) {
  Notify<Listener>(Listener::EVENT_CONTROL, m_guard, Listener::EVENT_CONTROL,
                   [&](Listener* l) { l->OnDropDownControl(sender, dialog, id); });
}
