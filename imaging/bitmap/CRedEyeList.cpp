/*
 * Keeps a locked list of red-eye rectangles, exchanges it with a side file and corrects the marked
 * pixels. Apply takes a copy of the list, scales it to the size of the decoded picture and hands
 * each rectangle to CorrectRect, which works on the pixels alone and needs no lock. The mutex is
 * not recursive, so a method that holds it must not call another one that locks.
 */
#include "imaging/bitmap/CRedEyeList.h"

#include <algorithm>
#include <cmath>

#include "imaging/sidefile/CJpxFile.h"

namespace {

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Blends a channel between its pulled value and its old one. v is the distance from the ellipse's
// centre, 0 there and 1 on the border; keep is the share of the excess over the darkest channel
// that survives at the centre. With value 200, darkest 50 and keep 0.1, the centre gives 65 and v
// = 0.5 gives 132.
BYTE Pull(double v, int value, int darkest, double keep) {
  return static_cast<BYTE>((1 - v) * (darkest + (value - darkest) * keep) + v * value);
}

}  // namespace

void CRedEyeList::Add(const RECT& rect) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_rects.push_front(rect);
  m_changed = true;
}

void CRedEyeList::Remove(const RECT& rect) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = std::find_if(m_rects.begin(), m_rects.end(), [&](const RECT& r) { return Equal(r, rect); });
  if (it != m_rects.end()) m_rects.erase(it);
}

void CRedEyeList::AddAll(const std::vector<RECT>& rects) {
  for (const RECT& r : rects) Add(r);
}

void CRedEyeList::RemoveAll(const std::vector<RECT>& rects) {
  for (const RECT& r : rects) Remove(r);
}

void CRedEyeList::Clear() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_rects.clear();
}

bool CRedEyeList::HasWork() const {
  std::lock_guard<std::mutex> hold(m_lock);
  // A waiting detection counts as work even with no rectangles, until Apply drops it.
  return m_detectionPending || !m_rects.empty();
}

bool CRedEyeList::IsEmpty() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_rects.empty();
}

bool CRedEyeList::IsChanged() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_changed;
}

std::vector<RECT> CRedEyeList::GetRects() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return {m_rects.begin(), m_rects.end()};
}

void CRedEyeList::RequestDetection(double angle, const std::string& path) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_detectionPending = true;
  m_angle = angle;
  m_path = path;
}

void CRedEyeList::WriteToSideFile(CJpxFile& file) {
  // GetRects locks for itself, so this copy has to be taken before the lock below.
  const std::vector<RECT> rects = GetRects();
  file.ClearRedEyeRects();
  for (size_t i = 0; i < rects.size(); ++i) file.AddRedEyeRect(rects[i], static_cast<int>(i));
  std::lock_guard<std::mutex> hold(m_lock);
  m_changed = false;
}

bool CRedEyeList::ReadFromSideFile(CJpxFile& file) {
  bool any = false;
  int index = file.GetFirstRedEyeIndex();
  std::lock_guard<std::mutex> hold(m_lock);
  m_rects.clear();
  RECT rect{};
  while (index >= 0)
    if (file.GetRedEyeRect(index, rect)) {
      m_rects.push_front(rect);
      any = true;
    }
  m_changed = false;
  return any;
}

void CRedEyeList::Apply(BYTE* bits, int width, int height, int fullWidth, int fullHeight) {
  if (!bits || width <= 0 || height <= 0 || fullWidth <= 0 || fullHeight <= 0) return;
  std::vector<RECT> rects;
  {
    // The lock covers only the copy, so other threads can edit the list while the pixels are being
    // corrected.
    std::lock_guard<std::mutex> hold(m_lock);
    m_detectionPending = false;
    rects.assign(m_rects.begin(), m_rects.end());
  }
  // A picture decoded reduced holds the rectangles at its own scale.
  const double sx = double(width) / fullWidth, sy = double(height) / fullHeight;
  for (RECT r : rects) {
    if (width != fullWidth || height != fullHeight) {
      // Rounding outward keeps a small rectangle from collapsing: at a quarter of the size, 10..13
      // becomes 2..4.
      r.left = static_cast<LONG>(r.left * sx), r.right = static_cast<LONG>(std::ceil(r.right * sx));
      r.top = static_cast<LONG>(r.top * sy), r.bottom = static_cast<LONG>(std::ceil(r.bottom * sy));
    }
    CorrectRect(r, bits, width, height);
  }
}

void CRedEyeList::CorrectRect(const RECT& rect, BYTE* bits, int width, int height) {
  // A rectangle may reach the right and bottom border: its edges are
  // exclusive.
  if (!bits || rect.left < 0 || rect.left >= rect.right || rect.right > width || rect.top < 0 ||
      rect.top >= rect.bottom || rect.bottom > height)
    return;
  const int cx = (rect.left + rect.right) / 2;
  // Rows in memory run from the bottom up, so the centre is mirrored: with height 100, top 10 and
  // bottom 30 it is row 80, and the loop covers rows 70 to 89.
  const int cy = (2 * height - rect.top - rect.bottom) / 2;
  const double ay = double(rect.top + cy - height) * (rect.top + cy - height);
  const double ax = double(cx - rect.left) * (cx - rect.left);
  if (ax <= 0 || ay <= 0) return;  // a line has no inside
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
  const int stride = (3 * width + 3) & ~3;
  for (int r = height - rect.bottom; r < height - rect.top; ++r) {
    BYTE* row = bits + size_t(r) * stride;
    for (int c = rect.left; c < rect.right; ++c) {
      const double v = std::sqrt((r - cy) * double(r - cy) / ay + (c - cx) * double(c - cx) / ax);
      if (v >= 1) continue;
      BYTE* p = row + 3 * c;
      // Taken before the first write, so all three channels are pulled toward the same value.
      const int m = std::min({p[0], p[1], p[2]});
      p[0] = Pull(v, p[0], m, 0.3);
      p[1] = Pull(v, p[1], m, 0.4);
      p[2] = Pull(v, p[2], m, 0.1);
    }
  }
}
