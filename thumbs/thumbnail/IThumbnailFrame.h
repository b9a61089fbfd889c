#pragma once
// A frame drawn around a thumbnail; its rectangle part holds the border
// widths of the four sides.

#include "platform/base/WinTypes.h"

class CDC;

class IThumbnailFrame {
 public:
  virtual ~IThumbnailFrame() = default;
  virtual void Draw(CDC* dc, const RECT* pictureRect) = 0;
  const RECT& GetBorders() const { return m_borders; }

 protected:
  RECT m_borders{};
};
