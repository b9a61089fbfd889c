#pragma once
// The listeners of a skinned scroll bar; one flag guards both events, so a
// listener cannot make the bar report again from inside a handler.

#include "platform/user/UserTypes.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRV_ScrollBarListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_ARROW = 0x1;
  static constexpr DWORD EVENT_POSCHANGED = 0x2;

  ~CRV_ScrollBarListenerAccu() override;

  virtual void FirePosChanged(const CRV_Sender& sender, SCROLLINFO* info);
  virtual void FireArrow(const CRV_Sender& sender, SCROLLINFO* info, bool less);

 private:
  static constexpr DWORD kGuard = 1;
  DWORD m_guard = 0;
};
