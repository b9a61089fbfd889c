#pragma once
// The record sent first with nearly every toolkit event: who fires, and an
// extra value the event defines (a control's dialog control ID). Built on the
// stack just before the event and gone after it; receivers keep no pointer.

#include "platform/base/WinTypes.h"

class CRV_Sender {
 public:
  explicit CRV_Sender(void* sender = nullptr, UINT_PTR extra = 0) : m_sender(sender), m_extra(extra) {}
  virtual ~CRV_Sender();

  void* GetSender() const { return m_sender; }
  UINT_PTR GetExtra() const { return m_extra; }

 private:
  void* m_sender;
  UINT_PTR m_extra;
};
