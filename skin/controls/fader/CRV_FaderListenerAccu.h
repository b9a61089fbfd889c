#pragma once
// The listeners of a skinned slider; each event has its own re-entry bit,
// which is also its registration mask bit (0x2 belongs to no event).

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;

class CRV_FaderListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_POSCHANGED = 0x1;
  static constexpr DWORD EVENT_KEYDOWN = 0x4;
  static constexpr DWORD EVENT_KEYUP = 0x8;
  static constexpr DWORD EVENT_MOUSEBUTTON = 0x10;
  static constexpr DWORD EVENT_ZOOMPAINT = 0x20;
  static constexpr DWORD EVENT_QUERYPAGESTEP = 0x40;
  static constexpr DWORD EVENT_PAGESTEP = 0x80;

  ~CRV_FaderListenerAccu() override;

  virtual void FirePosChanged(const CRV_Sender& sender, long position, int horizontal);
  virtual void FireKeyDown(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags);
  virtual void FireKeyUp(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags);
  virtual void FireMouseButton(const CRV_Sender& sender, int what, UINT id);
  // True when a listener painted; the first one that does ends the walk.
  virtual bool FireZoomPaint(const CRV_Sender& sender, CDC* dc, const RECT& rect);
  // False when a listener vetoes the step (true when nobody listens).
  virtual bool FireQueryPageStep(const CRV_Sender& sender, int step);
  virtual void FirePageStep(const CRV_Sender& sender, int step);

 private:
  DWORD m_guard = 0;
};
