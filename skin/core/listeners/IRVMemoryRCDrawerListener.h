/*
 * Declares the callbacks as pure virtual, so a listener has to implement each one. The drawer
 * always comes first, which lets one listener serve several drawers. Virtual inheritance keeps a
 * single CRV_Listener base in classes that combine listener interfaces.
 */
#pragma once
// What a drawer reports to the drawing manager it was added to.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class IRVMemoryRCDrawer;
struct tagsRVDrawerMouse;

class IRVMemoryRCDrawerListener : public virtual CRV_Listener {
 public:
  virtual bool QueryComposing(IRVMemoryRCDrawer* drawer) = 0;
  virtual void SetDrawerRect(IRVMemoryRCDrawer* drawer, const RECT& rect) = 0;
  virtual void OnDrawerMoved(IRVMemoryRCDrawer* drawer, const RECT& rect) = 0;
  virtual void OnDrawerChanged(IRVMemoryRCDrawer* drawer) = 0;
  virtual bool OnDrawerDestroyed(IRVMemoryRCDrawer* drawer) = 0;
  virtual void FireInvalidate(IRVMemoryRCDrawer* drawer, CDC* target, const RECT& rect) = 0;
  virtual void RouteMouse(IRVMemoryRCDrawer* drawer, tagsRVDrawerMouse& mouse) = 0;
};
