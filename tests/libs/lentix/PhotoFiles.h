#pragma once
// Real photographs as files for the similarity tests: JPEG decoding and
// encoding by the real codecs, and variants of a photograph (resized,
// re-encoded, colours swapped, mirrored) written as JPEG files, so that
// every signature comes from a decoded file. Needs no part of the
// identification library.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "libs/lentix/IGXRBitmap.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/TempDir.h"

namespace lentix_test {

// Bottom-up B, G, R rows with DIB stride.
struct Picture {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> bits;
  uint8_t* at(int x, int row) { return &bits[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 3]; }
  const uint8_t* at(int x, int row) const {
    return &bits[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 3];
  }
};

inline Picture Blank(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.stride = (width * 3 + 3) & ~3;
  p.bits.assign(static_cast<std::size_t>(p.stride) * height, 0);
  return p;
}

// The host's bitmap over a picture, as the program hands one to the
// extractor; the picture stays the caller's.
class PictureBitmap : public IGXRBitmap {
 public:
  explicit PictureBitmap(Picture& picture) : m_picture(picture) {}
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_picture.bits.data();
    height = m_picture.height;
    width = m_picture.width;
    stride = m_picture.stride;
    return GXR_Ok;
  }

 private:
  Picture& m_picture;
};

inline bool DecodeJpeg(const std::string& linuxPath, Picture& out) {
  return lumira::imaging::DecodeJpegFile(platform::ToDrivePath(linuxPath).c_str(), [&](int w, int h, int s) {
    out.width = w;
    out.height = h;
    out.stride = s;
    out.bits.assign(static_cast<std::size_t>(s) * h, 0);
    return out.bits.data();
  });
}

inline bool EncodeJpeg(const std::string& linuxPath, const Picture& p, int quality) {
  return lumira::imaging::EncodeJpegFile(platform::ToDrivePath(linuxPath).c_str(), p.bits.data(), p.width, p.height,
                                         true, quality);
}

// Bilinear, to the given size.
inline Picture Resized(const Picture& in, int width, int height) {
  Picture out = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    const float fy = std::max(0.0f, (y + 0.5f) * in.height / height - 0.5f);
    const int y0 = std::min(static_cast<int>(fy), in.height - 1);
    const int y1 = std::min(y0 + 1, in.height - 1);
    const float wy = fy - static_cast<float>(y0);
    for (int x = 0; x < width; ++x) {
      const float fx = std::max(0.0f, (x + 0.5f) * in.width / width - 0.5f);
      const int x0 = std::min(static_cast<int>(fx), in.width - 1);
      const int x1 = std::min(x0 + 1, in.width - 1);
      const float wx = fx - static_cast<float>(x0);
      for (int c = 0; c < 3; ++c) {
        const float top = in.at(x0, y0)[c] * (1 - wx) + in.at(x1, y0)[c] * wx;
        const float bottom = in.at(x0, y1)[c] * (1 - wx) + in.at(x1, y1)[c] * wx;
        out.at(x, y)[c] = static_cast<uint8_t>(top * (1 - wy) + bottom * wy + 0.5f);
      }
    }
  }
  return out;
}

// Channels in the order `order` names them (a permutation of 0, 1, 2),
// mirrored left to right when asked.
inline Picture Recoloured(const Picture& in, const int order[3], bool mirrored) {
  Picture out = Blank(in.width, in.height);
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      const uint8_t* from = in.at(mirrored ? in.width - 1 - x : x, y);
      for (int c = 0; c < 3; ++c) {
        out.at(x, y)[c] = from[order[c]];
      }
    }
  }
  return out;
}

// The 40 fixture photographs as (name, Linux path), written into `dir`:
// the rose photograph, an exact copy of its file, a copy resized by 1.5 and
// one re-encoded at quality 50, and 36 others made from the other four test
// photographs (the colour channels in each of their six orders, three of
// them also mirrored). `photos` is the folder of the five test photographs.
inline std::vector<std::pair<std::string, std::string>> WriteFixturePhotoFiles(const lumira::test::TempDir& dir,
                                                                                const std::string& photos) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("rose", photos + "/rose.jpg");
  std::filesystem::copy_file(photos + "/rose.jpg", dir.file("rose-copy.jpg"));
  files.emplace_back("rose-copy", dir.file("rose-copy.jpg"));
  Picture rose;
  EXPECT_TRUE(DecodeJpeg(photos + "/rose.jpg", rose));
  EXPECT_TRUE(EncodeJpeg(dir.file("rose-resized.jpg"), Resized(rose, rose.width * 3 / 2, rose.height * 3 / 2), 90));
  files.emplace_back("rose-resized", dir.file("rose-resized.jpg"));
  EXPECT_TRUE(EncodeJpeg(dir.file("rose-reencoded.jpg"), rose, 50));
  files.emplace_back("rose-reencoded", dir.file("rose-reencoded.jpg"));
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const char* other : {"logo", "wizard", "swirl", "granite"}) {
    Picture p;
    EXPECT_TRUE(DecodeJpeg(photos + "/" + other + ".jpg", p)) << other;
    for (int variant = 0; variant < 9; ++variant) {
      const std::string name = std::string(other) + "-" + std::to_string(variant);
      EXPECT_TRUE(EncodeJpeg(dir.file(name + ".jpg"), Recoloured(p, orders[variant % 6], variant >= 6), 85));
      files.emplace_back(name, dir.file(name + ".jpg"));
    }
  }
  return files;
}

}  // namespace lentix_test
