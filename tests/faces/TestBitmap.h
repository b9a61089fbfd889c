#pragma once
// A 96 x 96 picture as the face libraries read it, with a pattern that
// differs by seed: enough for the extractors to make a container.

#include <vector>

#include "libs/lentix/IGXRBitmap.h"

class TestBitmap : public IGXRBitmap {
 public:
  static constexpr int kSide = 96;
  explicit TestBitmap(int seed = 0) : m_bits(kSide * kSide * 3) {
    for (size_t i = 0; i < m_bits.size(); ++i)
      m_bits[i] = static_cast<unsigned char>((i * (7 + seed)) ^ (i / (kSide * 3) * 3));
  }
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_bits.data();
    height = width = kSide;
    stride = kSide * 3;
    return GXR_Ok;
  }

 private:
  std::vector<unsigned char> m_bits;
};
