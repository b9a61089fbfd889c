#pragma once
// The listeners of a point field. The field fires each event itself; an
// event raised while one is being delivered is dropped.

#include <functional>

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_PointFieldListener;

class CRV_PointFieldListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_BUTTONDOWN = 0x1;
  static constexpr DWORD EVENT_RIGHTBUTTONDOWN = 0x2;
  static constexpr DWORD EVENT_BUTTONUP = 0x4;
  static constexpr DWORD EVENT_POSITION = 0x8;
  static constexpr DWORD EVENT_DRAWPOINT = 0x10;
  static constexpr DWORD EVENT_DRAWFOREGROUND = 0x20;
  static constexpr DWORD EVENT_DRAWMIDDLE = 0x40;
  static constexpr DWORD EVENT_DRAWBACKGROUND = 0x80;
  static constexpr DWORD EVENT_CANMOVEPOINT = 0x100;
  static constexpr DWORD EVENT_POINTMOVED = 0x200;

  ~CRV_PointFieldListenerAccu() override;

 protected:
  // Every listener selected by the event's bit, in registration order.
  void FireEach(DWORD event, const std::function<void(CRV_PointFieldListener*)>& call);
  // The AND of the listeners' answers; true while there is none.
  bool FireAll(DWORD event, const std::function<bool(CRV_PointFieldListener*)>& call);

 private:
  DWORD m_firing = 0;
};
