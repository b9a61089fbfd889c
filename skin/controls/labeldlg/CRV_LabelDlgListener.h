#pragma once
// What the in-place label dialog tells its listeners: that it closed. The
// listener reads the dialog's text and state inside the event. Mask bit 0x1.

#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

class CRV_LabelDlgListener : public virtual CRV_Listener {
 public:
  static constexpr unsigned long EVENT_CLOSED = 0x1;

  virtual void OnLabelDlgClosed(const CRV_Sender&) {}
};
