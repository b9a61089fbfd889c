#pragma once
// The rendering engine's operations that shortcuts reach. The engine
// registers itself in `s_current`; with none registered they do nothing.

class IVideoEngineShortcuts {
 public:
  virtual ~IVideoEngineShortcuts() = default;
  // Switches the on-screen description of pictures on or off.
  virtual void ToggleDescription() = 0;
  // Moves the zoomed view by (dx, dy), x to the right and y downward;
  // `pressed` holds the press and repeat bits of the key, `released` its
  // repeat and held-release bits.
  virtual void MoveZoom(int dx, int dy, int pressed, int released) = 0;

  static inline IVideoEngineShortcuts* s_current = nullptr;
};
