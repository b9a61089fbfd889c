#pragma once
// The listeners of a skinned edit. One guard covers every event, so the edit
// cannot report again from inside a listener's handler.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRV_EditListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_CHANGED = 0x1;
  static constexpr DWORD EVENT_VALUESET = 0x2;
  static constexpr DWORD EVENT_SETFOCUS = 0x4;
  static constexpr DWORD EVENT_ENABLE = 0x8;
  static constexpr DWORD EVENT_DESTROY = 0x10;
  static constexpr DWORD EVENT_KILLFOCUS = 0x20;

  ~CRV_EditListenerAccu() override;

  void FireEditChanged(const CRV_Sender& sender);
  void FireEditValueSet(const CRV_Sender& sender);
  void FireEditSetFocus(const CRV_Sender& sender);
  void FireEditEnable(const CRV_Sender& sender, bool enabled);
  void FireEditDestroy(const CRV_Sender& sender);
  void FireEditKillFocus(const CRV_Sender& sender);

 private:
  static constexpr DWORD kGuard = 1;
  DWORD m_guard = 0;
};
