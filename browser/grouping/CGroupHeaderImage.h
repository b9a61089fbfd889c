#pragma once
// The picture behind a group header row: a left cap and a right cap drawn
// as they are and the middle stretched over the rest of the row. With a
// colour key, key-coloured pixels let the row's background through (a mask
// drawn with SRCAND, then the picture with SRCINVERT).

#include <memory>

#include "platform/gdi/GdiTypes.h"

class CRVDCLayer;

class CGroupHeaderImage {
 public:
  CGroupHeaderImage();
  ~CGroupHeaderImage();
  CGroupHeaderImage(const CGroupHeaderImage&) = delete;
  CGroupHeaderImage& operator=(const CGroupHeaderImage&) = delete;

  // `fileName` in the current skin folder; `colourKey` null for none. A
  // picture that does not load leaves the image empty (nothing is drawn).
  bool Load(const char* fileName, const COLORREF* colourKey, int leftCap, int rightCap);
  // The same with a whole path (drive form).
  bool LoadFromPath(const char* path, const COLORREF* colourKey, int leftCap, int rightCap);
  void Draw(HDC dc, int x, int y, int width, int height) const;

  bool IsEmpty() const { return !m_image; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetLeftCap() const { return m_leftCap; }

 private:
  std::unique_ptr<CRVDCLayer> m_image;
  std::unique_ptr<CRVDCLayer> m_mask;
  int m_leftCap = 0;
  int m_rightCap = 0;
  int m_width = 0;
  int m_height = 0;
};
