/*
 * Reports each face as fractions of the image size, so that a caller needs no pixel dimensions.
 */
#include "libs/detect/CFaceRects.h"

EGXRReturn CFaceRects::GetRect(unsigned index, float* x, float* y, float* width, float* height) {
  if (index >= m_faces.size() || x == nullptr || y == nullptr || width == nullptr || height == nullptr) {
    return GXR_Error;
  }
  // An x of 50 in an image 200 wide gives 0.25.
  const S_FaceRect& r = m_faces[index];
  const auto w = static_cast<float>(m_width);
  const auto h = static_cast<float>(m_height);
  *x = static_cast<float>(r.x) / w;
  *y = static_cast<float>(r.y) / h;
  *width = static_cast<float>(r.width) / w;
  *height = static_cast<float>(r.height) / h;
  return GXR_Ok;
}
