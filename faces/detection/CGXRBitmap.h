#pragma once
// The picture the red-eye search hands the face detector, counted: the
// detector may keep a reference past the call, the last Release frees it.

#include "libs/lentix/IGXRBitmap.h"

class CGXRBitmap : public IGXRBitmap {
 public:
  // The bits stay the caller's and must outlive every reference.
  CGXRBitmap(unsigned char* bits, int width, int height, int stride)
      : m_bits(bits), m_width(width), m_height(height), m_stride(stride) {}
  int AddRef() override { return ++m_refs; }
  int Release() override;
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override;

 private:
  ~CGXRBitmap() override = default;
  int m_refs = 0;
  unsigned char* m_bits;
  int m_width, m_height, m_stride;
};
