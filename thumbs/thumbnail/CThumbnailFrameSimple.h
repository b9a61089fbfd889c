#pragma once
// A plain outline of one width and colour around the picture.

#include "thumbs/thumbnail/IThumbnailFrame.h"

class CThumbnailFrameSimple final : public IThumbnailFrame {
 public:
  CThumbnailFrameSimple(int width, COLORREF colour);
  void Draw(CDC* dc, const RECT* pictureRect) override;

 private:
  int m_width;
  COLORREF m_colour;
};
