#pragma once
// Signatures of real photographs for the similarity tests: a JPEG decoded
// by the real decoder, the four photo descriptors extracted as the
// extractor does (colour layout adapted on the way), the container marked
// with the photo version "V10".

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CVXtrDescriptors.h"
#include "libs/lentix/IppImage.h"
#include "tests/libs/lentix/PhotoFiles.h"

namespace lentix_test {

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
