#pragma once
// Frames straight onto a display: windowed into a window through a stretch
// surface, or with the display taken exclusively in a mode the settings
// choose, falling back to modes the display has, and presented through a
// back buffer (optionally fed from a 320 x 240 stretch surface). The
// display mode of the desktop comes back when the object goes.

#include <memory>

#include "platform/user/DisplayModes.h"
#include "video/exclusive/CZTDirectDraw.h"
#include "video/exclusive/IFullscreen.h"

class CExclSurface : public CFullscreenBase {
 public:
  // `useChosenDevice` false opens the primary display whatever is chosen.
  explicit CExclSurface(bool useChosenDevice);
  ~CExclSurface() override;

  bool InitWindowed(HWND window) override;
  bool InitExclusive(HWND window, HWND owner) override;
  void GetSurfaceSize(int* width, int* height) override;
  void ShowFrame(const BYTE* frame, size_t size, bool newContent) override;
  void SetMinimumSize(int width, int height) override;
  long ResizeStretchSurface(int width, int height) override;
  void UseSlideshowSettings() override;

  // What the fall-back reached.
  const lumira::user::DisplayMode& GetDisplayMode() const { return m_displayMode; }
  // For a look at what is shown; null before initialisation.
  lumira::user::OutputSurface* BackBuffer() const { return m_backBuffer.get(); }
  lumira::user::OutputSurface* StretchSurface() const { return m_stretch.get(); }

 private:
  bool SetDisplayModeWithFallback();
  bool TryMode(int width, int height, int bitsPerPixel);
  void ReleaseSurfaces();
  lumira::user::SurfaceFormat StretchFormat() const;

  CZTDirectDraw m_directDraw;
  int m_display = -1;
  HWND m_window = nullptr;
  std::unique_ptr<lumira::user::OutputSurface> m_backBuffer;
  std::unique_ptr<lumira::user::OutputSurface> m_stretch;
  DirectDrawModeInfo m_wanted;
  int m_minimumWidth = 0;
  int m_minimumHeight = 0;
  lumira::user::DisplayMode m_displayMode;
  bool m_windowed = false;
  bool m_exclusive = false;
  int m_stretchWidth = 0;
  int m_stretchHeight = 0;
};
