#pragma once
// The part of a skinned dialog that owns its drawing manager and composes
// the render contexts of its controls into its own painting. A control
// finds it by casting its parent window and hands it its drawer when the
// dialog composes its controls off-screen.

#include "platform/base/WinTypes.h"

class CDC;
class IRVMemoryRC;
class IRVMemoryRCDrawer;

class IRVMemoryRCDrawingHandler {
 public:
  virtual ~IRVMemoryRCDrawingHandler() = default;
  // True when the dialog has a drawing manager.
  virtual bool HasManager() const = 0;
  virtual bool AddDrawer(IRVMemoryRCDrawer* drawer) = 0;
  virtual bool RemoveDrawer(IRVMemoryRCDrawer* drawer) = 0;
  virtual bool IsCompositionActive() = 0;
  // Composes the registered drawers over `rect` of the target.
  virtual bool DrawDrawers(IRVMemoryRC* target, const RECT& rect, int flag) = 0;
  // `rect` in the window's client coordinates.
  virtual void InvalidateArea(const RECT& rect) = 0;
  virtual void InvalidateAll() = 0;
  // The window's own background for `rect`, painted into the target.
  virtual void PaintBackground(CDC* target, const RECT& rect) = 0;
};
