#pragma once
// A small 24-bit bottom-up frame made by a test: padded rows, a pixel
// pattern of its own, and pixel access by memory row and column.

#include <cstdint>
#include <vector>

namespace lumira::test {

struct TestFrame {
  int width;
  int height;
  int stride;
  std::vector<uint8_t> bytes;

  TestFrame(int w, int h) : width(w), height(h), stride((w * 3 + 3) & ~3), bytes(static_cast<size_t>(stride) * h) {}

  // Every byte a different value, padding included.
  static TestFrame Pattern(int w, int h) {
    TestFrame f(w, h);
    for (size_t i = 0; i < f.bytes.size(); ++i) f.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return f;
  }
  static TestFrame Filled(int w, int h, uint8_t blue, uint8_t green, uint8_t red) {
    TestFrame f(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) f.Set(x, y, blue, green, red);
    return f;
  }

  uint8_t* Pixel(int x, int y) { return bytes.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3; }
  const uint8_t* Pixel(int x, int y) const {
    return bytes.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
  }
  void Set(int x, int y, uint8_t blue, uint8_t green, uint8_t red) {
    uint8_t* p = Pixel(x, y);
    p[0] = blue, p[1] = green, p[2] = red;
  }
  uint8_t* data() { return bytes.data(); }
  int size() const { return static_cast<int>(bytes.size()); }
};

}  // namespace lumira::test
