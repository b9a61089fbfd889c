#pragma once
// The listener list of a skinned menu. The sender record names the menu and
// carries its menu handle as the extra value.

#include "platform/user/UserTypes.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_MenuItem;
class CRV_Sender;

class CRV_MenuListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_ITEM_DRAWN = 0x01;

  ~CRV_MenuListenerAccu() override;

  virtual void FireItemDrawn(const CRV_Sender& sender, CDC* dc, const DRAWITEMSTRUCT* draw, CRV_MenuItem* item);

 private:
  DWORD m_guard = 0;
};
