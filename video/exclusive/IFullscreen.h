#pragma once
// What a window asks of a full-screen or windowed output: prepare it, the
// frame size it wants, and frames to show. Calls come under the owning
// window's surface lock; creation and deletion on the GUI thread.

#include <cstddef>

#include "platform/base/WinTypes.h"

class IFullscreen {
 public:
  virtual ~IFullscreen() = default;
  virtual bool InitWindowed(HWND) { return false; }
  // `owner` (the calling output window or null) changes only the step
  // number a failure shows.
  virtual bool InitExclusive(HWND window, HWND owner) = 0;
  virtual void GetSurfaceSize(int* width, int* height) = 0;
  // A packed 24-bit frame: a 40-byte header, then bottom-up rows.
  virtual void ShowFrame(const BYTE* frame, size_t size, bool newContent) = 0;
  virtual void SetMinimumSize(int width, int height) = 0;
  virtual long ResizeStretchSurface(int width, int height) = 0;
  virtual void UseSlideshowSettings() = 0;
};

class CFullscreenBase : public IFullscreen {};
