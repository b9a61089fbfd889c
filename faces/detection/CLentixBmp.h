#pragma once
// A bottom-up 24-bit picture held elsewhere, as the face libraries read it.
// Not reference-counted: it lives on the caller's stack for one call.

#include "libs/lentix/IGXRBitmap.h"

class CLentixBmp : public IGXRBitmap {
 public:
  CLentixBmp(unsigned char* bits, int width, int height);
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override;

 private:
  unsigned char* m_bits;
  int m_width, m_height;
};
