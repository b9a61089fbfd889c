#pragma once
// The automatic pan across a panorama shown at the view's height: it moves
// a few pixels a frame to the end, rests there for a while, comes back
// and rests again. A drag takes it over (manual), a flick sets it going
// again in a direction and at a speed of its own.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class PanoramaPan {
 public:
  // The picture's rectangle and the view's size; the pan starts at the
  // left, forward, after a rest.
  void Configure(const RECT& picture, int viewWidth, int viewHeight);
  bool IsConfiguredFor(const RECT& picture, int viewWidth, int viewHeight) const;
  // One frame on (a manual pan stays); the part of the picture to show.
  RECT Step();
  // `automatic` 0 stops the pan where it is. Otherwise it moves in
  // `direction` (1 forward, 0 back); a step of 1 keeps the step it had,
  // one of 0 or less moves by its magnitude, a larger one by the value.
  void SetManual(int automatic, int direction, int step);
  // Moves a manual pan by `delta`, held inside the picture.
  void Offset(int delta);
  int GetPosition() const { return m_position; }
  int GetStep() const { return m_step; }
  bool IsManual() const { return m_manual; }
  bool IsForward() const { return m_forward; }

 private:
  int End() const;
  RECT Visible() const;

  RECT m_picture{0, 0, 0, 0};
  int m_viewWidth = 0, m_viewHeight = 0;
  int m_position = 0;
  int m_step = 2;
  int m_pause = 0;
  bool m_forward = true;
  bool m_manual = false;
};
