#pragma once
// The part of a skinned dialog that owns its drawing manager. A control
// finds it by casting its parent window and hands it its drawer when the
// dialog composes its controls off-screen.

class IRVMemoryRCDrawer;

class IRVMemoryRCDrawingHandler {
 public:
  virtual ~IRVMemoryRCDrawingHandler() = default;
  // True when the dialog has a drawing manager.
  virtual bool HasManager() const = 0;
  virtual bool AddDrawer(IRVMemoryRCDrawer* drawer) = 0;
  virtual bool RemoveDrawer(IRVMemoryRCDrawer* drawer) = 0;
};
