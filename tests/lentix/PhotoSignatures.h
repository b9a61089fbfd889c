#pragma once
// Signatures of real photographs for the similarity tests: a JPEG decoded
// by the real decoder, the four photo descriptors extracted as the
// extractor does (colour layout adapted on the way), the container marked
// with the photo version "V10". Variants of a photograph (resized,
// re-encoded, colours swapped, mirrored) are written as JPEG files and read
// back, so every signature comes from a decoded file.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lentix/CAdaptLayoutDesc.h"
#include "lentix/CAudioSignMulti.h"
#include "lentix/CVXtrDescriptors.h"
#include "lentix/IppImage.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"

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

// The four photo descriptors of a decoded picture, as one container of
// version "V10".
// The four descriptors in one set, the colour layout adapted.
struct PhotoExtractors {
  CVXtrColStruct colstruct;
  CVXtrScalCol scalcol;
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  CVXtrLayoutDescriptor layout{3};
  CAdaptLayoutDesc layoutAdapter{3, 193, 1.0f};
  CVXtrSet set;
  PhotoExtractors() {
    set.Setup({&layout, &edges, &scalcol, &colstruct}, 0);
    set.SetAdapters({{"LAYOUT", &layoutAdapter}});
  }
};

inline CAudioSignMulti PhotoSignature(Picture& p) {
  PhotoExtractors x;
  CVXtrSet& set = x.set;
  IppImage bitmap(kFormatBgr);
  bitmap.wrapMemory(p.height, p.width, 3, kDepth8u, false, static_cast<unsigned>(p.stride), p.bits.data(), kFormatBgr,
                    kOrientBottomLeft);
  set.Run(bitmap, 1, 0);
  SFeatureDescription meta;
  meta.stringParams["VER"] = "V10";
  return CAudioSignMulti(set.Finish(&meta));
}

inline CAudioSignMulti PhotoSignature(const std::string& linuxPath) {
  Picture p;
  EXPECT_TRUE(DecodeJpeg(linuxPath, p)) << linuxPath;
  return PhotoSignature(p);
}

}  // namespace lentix_test
