#pragma once
// The listeners of a colour frame: one event, mask bit 0x1.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRV_ColorFrameListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_CAPTION_CLICKED = 0x1;

  ~CRV_ColorFrameListenerAccu() override;

 protected:
  void FireCaptionClicked(const CRV_Sender& sender);

 private:
  DWORD m_guard = 0;
};
