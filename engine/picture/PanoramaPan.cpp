/*
 * Slides a window as wide as the view across a picture's rectangle, one step a call. Configure
 * puts it at the left with a pause to wait out; Step then counts the pause down, moves, and at
 * either end clamps, turns round and sets the pause again. m_position is an offset from the
 * picture's left edge, kept between 0 and End().
 */
#include "engine/picture/PanoramaPan.h"

#include <algorithm>
#include <cstdlib>

#include "engine/picture/PictureZoom.h"
#include "platform/base/RectFunctions.h"

void PanoramaPan::Configure(const RECT& picture, int viewWidth, int viewHeight) {
  m_picture = picture;
  m_viewWidth = viewWidth;
  m_viewHeight = viewHeight;
  m_position = 0;
  m_step = picturezoom::PanStep(picture.bottom - picture.top);
  m_pause = picturezoom::kPanPauseFrames;
  m_forward = true;
  m_manual = false;
}

bool PanoramaPan::IsConfiguredFor(const RECT& picture, int viewWidth, int viewHeight) const {
  return ::EqualRect(&picture, &m_picture) && viewWidth == m_viewWidth && viewHeight == m_viewHeight;
}

// A 3000 pixel picture in a 1000 pixel view gives 2000; a picture narrower than the view gives 0.
int PanoramaPan::End() const { return std::max(0, static_cast<int>(m_picture.right - m_picture.left) - m_viewWidth); }

RECT PanoramaPan::Visible() const {
  const int left = static_cast<int>(m_picture.left) + m_position;
  return RECT{left, m_picture.top, left + m_viewWidth, m_picture.bottom};
}

RECT PanoramaPan::Step() {
  if (m_manual) return Visible();
  if (m_pause > 0) {
    --m_pause;
    return Visible();
  }
  if (m_forward) {
    m_position += m_step;
    if (m_position >= End()) {
      m_position = End();
      m_forward = false;
      m_pause = picturezoom::kPanPauseFrames;
    }
  } else {
    m_position -= m_step;
    if (m_position <= 0) {
      m_position = 0;
      m_forward = true;
      m_pause = picturezoom::kPanPauseFrames;
    }
  }
  return Visible();
}

void PanoramaPan::SetManual(int automatic, int direction, int step) {
  m_manual = automatic == 0;
  if (m_manual) return;
  m_forward = direction != 0;
  if (step <= 0)
    m_step = std::max(1, std::abs(step));
  else if (step > 1)
    m_step = step;
  // Without this a flick during a rest would wait the pause out before it moved.
  m_pause = 0;
}

void PanoramaPan::Offset(int delta) { m_position = std::clamp(m_position + delta, 0, End()); }
