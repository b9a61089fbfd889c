#pragma once
// A control that paints into a render context of its own and can be
// composed by its dialog. The control supplies the painting and the mouse
// handling; the rest is the drawer part that controls share.

#include "platform/base/WinTypes.h"

class CDC;
class IRVMemoryRC;
struct tagsRVDrawerMouse;

class IRVMemoryRCDrawer {
 public:
  virtual ~IRVMemoryRCDrawer() = default;
  // Paints the control into its render context.
  virtual void Repaint(CDC* target) = 0;
  virtual bool IsComposed() = 0;
  virtual void Invalidate(bool invalidate) = 0;
  virtual bool IsInvalidating() = 0;
  // A mouse event routed by the manager.
  virtual void OnMouse(tagsRVDrawerMouse& mouse, bool routed) = 0;
  // The point in dialog coordinates lies on the visible part of the control.
  virtual bool ContainsPoint(POINT point) = 0;
  virtual IRVMemoryRC* GetRenderContext() = 0;
  virtual void ForwardMouse(tagsRVDrawerMouse& mouse) = 0;
  virtual void RequestBackground(CDC* target) = 0;
};
