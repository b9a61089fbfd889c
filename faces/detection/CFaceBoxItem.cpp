/*
 * Turns a face from a detection, a stored position or three marked points into one item with a
 * drawable box and a position for the unedited photo. Each Init method resets the item, sets its
 * mode and the photo size, and then derives the rest, so the size must be in place before anything
 * is clipped. CMirvoPhotoGeometry converts between edited and unedited coordinates; without an
 * owner that conversion is skipped.
 */
#include "faces/detection/CFaceBoxItem.h"

#include <algorithm>
#include <cmath>

#include "faces/detection/CMirvoPhotoGeometry.h"

void CFaceBoxItem::Reset(const CMirvoPhotoGeometry* owner) {
  *this = CFaceBoxItem();
  m_owner = owner;
}

// Edges may equal the width or height. A rectangle wholly outside collapses to zero extent on the
// border.
void CFaceBoxItem::Clip(RECT& r) const {
  r.left = std::clamp<LONG>(r.left, 0, m_width);
  r.right = std::clamp<LONG>(r.right, 0, m_width);
  r.top = std::clamp<LONG>(r.top, 0, m_height);
  r.bottom = std::clamp<LONG>(r.bottom, 0, m_height);
}

void CFaceBoxItem::InitFromDetection(const CMirvoPhotoGeometry* owner, double rotation, SIZE photo,
                                     const TMirvoRect& r) {
  Reset(owner);
  m_mode = 1;
  m_rotation = rotation;
  m_width = photo.cx;
  m_height = photo.cy;
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  // The y axis flips, so the top comes from y1. In a 200 x 100 photo, x 0.25 to 0.75 and y 0.5 to
  // 0.75 give left 50, top 25, right 150, bottom 50.
  m_rect = RECT{static_cast<LONG>(w * r.x0), m_height - static_cast<LONG>(h * r.y1), static_cast<LONG>(w * r.x1),
                m_height - static_cast<LONG>(h * r.y0)};
  m_normalised = r;
  // The position comes from the rectangle itself, not from the larger box that ComputeBox makes.
  if (m_owner) m_owner->EditedRectToUnedited(m_position, m_rect);
  ComputeBox();
}

bool CFaceBoxItem::InitFromStored(const CMirvoPhotoGeometry* owner, SIZE photo, double rotation,
                                  const float position[4]) {
  Reset(owner);
  m_mode = 1;
  m_rotation = rotation;
  m_width = photo.cx;
  m_height = photo.cy;
  POINT p{}, q{};
  if (m_owner) m_owner->UneditedRectToEdited(position, p, q);
  // Mapped corners may arrive swapped and make these negative; the centre still comes out right
  // and squaring removes the sign.
  const LONG hw = (q.x - p.x) / 2, hh = (q.y - p.y) / 2;
  const POINT c{p.x + hw, p.y + hh};
  if (c.x < 0 || c.y < 0 || c.x >= m_width || c.y >= m_height) return false;
  // The radius is half the diagonal: corners (100,100) and (160,180) give halves 30 and 40, centre
  // (130,140) and radius 50.
  const LONG radius = static_cast<LONG>(std::sqrt(static_cast<double>(hw) * hw + static_cast<double>(hh) * hh));
  m_rect = RECT{c.x - radius, c.y - radius, c.x + radius, c.y + radius};
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  m_normalised = TMirvoRect{m_rect.left / w, m_rect.right / w, (m_height - m_rect.bottom) / h,
                            (m_height - m_rect.top) / h};
  // The stored position is kept as given, so reopening a face adds no rounding error to it.
  std::copy(position, position + 4, m_position);
  // The rectangle is already widened to its diagonal; ComputeBox would widen it again.
  m_box = m_rect;
  Clip(m_box);
  return true;
}

void CFaceBoxItem::InitFromPoints(const CMirvoPhotoGeometry* owner, double rotation, SIZE photo, POINT leftEye,
                                  POINT rightEye, POINT mouth) {
  Reset(owner);
  m_mode = 0;
  m_rotation = rotation;
  m_width = photo.cx;
  m_height = photo.cy;
  m_leftEye = leftEye;
  m_rightEye = rightEye;
  m_mouth = mouth;
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  const POINT points[3] = {leftEye, rightEye, mouth};
  for (int i = 0; i < 3; ++i) {
    m_points[2 * i] = points[i].x / w;
    m_points[2 * i + 1] = (m_height - points[i].y) / h;
  }
  ComputeBox();
  // This must follow ComputeBox, because in this mode the position is taken from the clipped box.
  if (m_owner) m_owner->EditedRectToUnedited(m_position, m_box);
}

void CFaceBoxItem::ComputeBox() {
  RECT box{};
  if (m_mode == 1) {
    const LONG hw = (m_rect.right - m_rect.left) / 2, hh = (m_rect.bottom - m_rect.top) / 2;
    const LONG m = std::max(hw, hh);
    // The half side is the longer half times the root of 2: a 60 x 40 rectangle gives 42, so a box
    // 84 wide.
    const LONG e = static_cast<LONG>(std::sqrt(2.0 * m * m));
    box = RECT{m_rect.left + hw - e, m_rect.top + hh - e, m_rect.left + hw + e, m_rect.top + hh + e};
  } else {
    box = RECT{std::min({m_leftEye.x, m_rightEye.x, m_mouth.x}), std::min({m_leftEye.y, m_rightEye.y, m_mouth.y}),
               std::max({m_leftEye.x, m_rightEye.x, m_mouth.x}), std::max({m_leftEye.y, m_rightEye.y, m_mouth.y})};
    const LONG width = box.right - box.left, height = box.bottom - box.top;
    const LONG d = std::max(width, height);
    if (width < height) {
      box.left -= (height - width) / 2;
      box.right = box.left + d;
    } else {
      box.top -= (width - height) / 2;
      box.bottom = box.top + d;
    }
    // The squared box grows by its own side in each direction. Eyes at (40,50) and (80,50) with
    // the mouth at (60,70) give d = 40, the square (40,40)-(80,80), then (0,0)-(120,120).
    box = RECT{box.left - d, box.top - d, box.right + d, box.bottom + d};
  }
  Clip(box);
  m_box = box;
}

void CFaceBoxItem::GetPosition(S_Position& out) const {
  out = S_Position{m_normalised.x0, m_normalised.y0, m_normalised.x1, m_normalised.y1};
}

void CFaceBoxItem::GetFacePoints(S_FacePoints& out) const {
  out = S_FacePoints{m_points[0], m_points[1], m_points[2], m_points[3], m_points[4], m_points[5]};
}

void CFaceBoxItem::GetFaceRect(RECT& out) const { out = m_mode == 1 ? m_rect : m_box; }
