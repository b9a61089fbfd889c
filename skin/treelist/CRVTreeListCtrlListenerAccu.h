#pragma once
// The listeners of a tree-list control. A notification code is delivered to
// each listener whose mask is 0 or holds the event's bit; while an event is
// delivered the same event is dropped. The events without a bit (custom
// draw, label edit end, column click, hover) reach only mask-0 listeners and
// share the re-entry bit of the focus event.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRVTreeListCtrlListenerAccu : public CRV_ListenerAccu {
 public:
  ~CRVTreeListCtrlListenerAccu() override;

  // Delivers notification `code` with its argument; returns the answer of
  // the events that answer (the last listener's), else 0. Codes without an
  // event return 0 and reach nobody.
  LRESULT FireNotification(const CRV_Sender& sender, int code, LPARAM argument);

 private:
  DWORD m_busy = 0;
};
