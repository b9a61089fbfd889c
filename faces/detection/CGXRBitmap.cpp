/*
 * Lends out a caller's pixel buffer and, at the last Release, deletes the wrapper but not the
 * pixels.
 */
#include "faces/detection/CGXRBitmap.h"

int CGXRBitmap::Release() {
  const int left = --m_refs;
  if (left <= 0) delete this;
  return left;
}

EGXRReturn CGXRBitmap::GetData(unsigned char*& bits, int& height, int& width, int& stride) {
  bits = m_bits;
  height = m_height;
  width = m_width;
  stride = m_stride;
  return m_bits ? GXR_Ok : GXR_Error;
}
