#pragma once
// Composes the controls of a dialog that paint into render contexts of
// their own into the dialog's context, and routes the mouse among them.

#include "skin/core/listeners/IRVMemoryRCDrawerListener.h"

class IRVMemoryRC;

class IRVMemoryRCDrawingManager : public IRVMemoryRCDrawerListener {
 public:
  virtual bool AddDrawer(IRVMemoryRCDrawer* drawer) = 0;
  virtual bool RemoveDrawer(IRVMemoryRCDrawer* drawer) = 0;
  virtual RECT GetDirtyRect() = 0;
  virtual IRVMemoryRCDrawer* FindDrawer(POINT point) = 0;
  virtual bool DrawInto(IRVMemoryRC* target, const RECT& rect, int mode) = 0;
};
