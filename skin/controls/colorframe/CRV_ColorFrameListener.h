#pragma once
// What a colour frame reports: a click into its caption strip.

#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

class CRV_ColorFrameListener : public virtual CRV_Listener {
 public:
  virtual void OnColorFrameCaptionClicked(const CRV_Sender&) {}
};
