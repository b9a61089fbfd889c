#pragma once
// The host's side of the library's interfaces, as the program implements
// them: a bottom-up 24-bit bitmap with rows padded to 4 bytes, and a memory
// byte stream.

#include <algorithm>
#include <cstring>
#include <vector>

#include "libs/hmm_mirvo/Image.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IGXR_CBStream.h"

namespace hmm_test {

class HostBitmap : public IGXRBitmap {
 public:
  // The picture's top row is the last row in memory. Grey images give three
  // equal bytes; RGB images their planes.
  // With `topDown` the first row in memory is the top row instead.
  explicit HostBitmap(const hmm_mirvo::Image& image, bool topDown = false)
      : m_width(image.width), m_height(image.height), m_stride((image.width * 3 + 3) / 4 * 4),
        m_bits(static_cast<std::size_t>(m_stride) * image.height, 0xEE) {
    for (int y = 0; y < m_height; ++y) {
      unsigned char* row = m_bits.data() + static_cast<std::size_t>(topDown ? y : m_height - 1 - y) * m_stride;
      for (int x = 0; x < m_width; ++x) {
        const int c = image.channels;
        row[3 * x + 0] = static_cast<unsigned char>(image.row(c == 3 ? 2 : 0, y)[x]);
        row[3 * x + 1] = static_cast<unsigned char>(image.row(c == 3 ? 1 : 0, y)[x]);
        row[3 * x + 2] = static_cast<unsigned char>(image.row(0, y)[x]);
      }
    }
  }
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    if (fail) return GXR_Error;
    bits = m_bits.data();
    height = m_height;
    width = m_width;
    stride = m_stride;
    return GXR_Ok;
  }
  bool fail = false;

 private:
  int m_width, m_height, m_stride;
  std::vector<unsigned char> m_bits;
};

class MemoryStream : public IGXR_CBStream {
 public:
  EGXRReturn Read(unsigned char* buf, int& len) override {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(len, 0)), bytes.size() - readPos);
    if (n == 0) return GXR_Error;
    std::memcpy(buf, bytes.data() + readPos, n);
    readPos += n;
    return GXR_Ok;
  }
  EGXRReturn Write(const unsigned char* buf, int len) override {
    if (writeResult != GXR_Ok) return writeResult;
    bytes.insert(bytes.end(), buf, buf + len);
    return GXR_Ok;
  }
  int GetSize() override { return static_cast<int>(bytes.size()); }

  std::vector<unsigned char> bytes;
  std::size_t readPos = 0;
  EGXRReturn writeResult = GXR_Ok;
};

}  // namespace hmm_test
