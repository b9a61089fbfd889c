#pragma once
// A window that shows the rendering engine's output. On each tick the
// registry lets the active target of the highest priority render the frame
// and hands copies of it to the other active targets.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CVideoEngine;

class IVideoTarget {
 public:
  virtual ~IVideoTarget() = default;
  // The target wants frames now.
  virtual BOOL IsActive() = 0;
  // Draws the engine's current frame; nonzero when other targets may copy it.
  virtual BOOL RenderFrame(CVideoEngine* engine) = 0;
  // Hands this target's current frame to `target` through its ShowBitmap.
  virtual void PassFrameTo(IVideoTarget* target) = 0;
  // Shows a packed 24-bit DIB another target produced.
  virtual void ShowBitmap(const BITMAPINFOHEADER* picture) = 0;
  // The highest non-negative priority renders.
  virtual int GetPriority() = 0;
  virtual HWND GetWindow() = 0;
  // Redraws the last picture without a new frame.
  virtual void Repaint() = 0;
};
