/*
 * Describes a borrowed picture to the face libraries, refusing one without pixels or with a
 * non-positive size.
 */
#include "faces/detection/CLentixBmp.h"

CLentixBmp::CLentixBmp(unsigned char* bits, int width, int height) : m_bits(bits), m_width(width), m_height(height) {}

EGXRReturn CLentixBmp::GetData(unsigned char*& bits, int& height, int& width, int& stride) {
  if (!m_bits || m_width <= 0 || m_height <= 0) return GXR_Error;
  bits = m_bits;
  height = m_height;
  width = m_width;
  // Rows are padded to 4 bytes: width 5 needs 15 and takes 16.
  stride = (m_width * 3 + 3) & ~3;
  return GXR_Ok;
}
