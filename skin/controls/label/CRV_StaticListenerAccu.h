#pragma once
// The listeners of a skinned label, one mask and re-entry bit per event.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;

class CRV_StaticListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_PAINTED = 0x1;
  static constexpr DWORD EVENT_DRAW_TEXT = 0x2;
  static constexpr DWORD EVENT_LBUTTON_DOWN = 0x4;
  static constexpr DWORD EVENT_LBUTTON_UP = 0x8;

  ~CRV_StaticListenerAccu() override;

  virtual void FirePainted(const CRV_Sender& sender, CDC* dc);
  // True when a listener drew the text; the first true stops the delivery.
  virtual bool FireDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect, unsigned int format,
                            int reserved);
  virtual void FireLButtonDown(const CRV_Sender& sender, UINT flags, POINT* point);
  virtual void FireLButtonUp(const CRV_Sender& sender, UINT flags, POINT* point);

 private:
  DWORD m_guard = 0;
};
