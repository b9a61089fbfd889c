#pragma once
// Told after every item a skinned menu has drawn, so that an owner can add
// its own decoration to the item.

#include "platform/user/UserTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_MenuItem;
class CRV_Sender;

class CRV_MenuListener : public virtual CRV_Listener {
 public:
  virtual void OnItemDrawn(const CRV_Sender& sender, CDC* dc, const DRAWITEMSTRUCT* draw, CRV_MenuItem* item);
};
