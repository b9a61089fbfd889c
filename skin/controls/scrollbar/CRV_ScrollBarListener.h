#pragma once
// What a skinned scroll bar tells its listeners, with the bar's scroll
// information; the sender record carries the bar and its control id.

#include "platform/user/UserTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

class CRV_ScrollBarListener : public virtual CRV_Listener {
 public:
  virtual void OnScrollBarPosChanged(const CRV_Sender&, SCROLLINFO*) {}
  // `less` is true for the up or left arrow.
  virtual void OnScrollBarArrow(const CRV_Sender&, SCROLLINFO*, bool) {}
};
