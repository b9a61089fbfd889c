#pragma once
// A face image becomes a sequence of block-DCT vectors: overlapping square
// blocks read in vertical strips from left to right, each strip from top to
// bottom and opened by a separator vector, each block giving its
// lowest-frequency coefficients in zigzag order.

#include <cstdint>
#include <memory>

#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/ObsSeq.h"

namespace platform {
class BlockDct;
}

namespace hmm_mirvo {

class FeatureExtraction {
 public:
  FeatureExtraction();
  ~FeatureExtraction();
  FeatureExtraction(const FeatureExtraction&) = delete;
  FeatureExtraction& operator=(const FeatureExtraction&) = delete;

  // A sequence of `coefficients` columns, or null (after a message) for a
  // missing image, an extraction type other than the block DCT, or settings
  // that give no block grid.
  ObsSeqPtr create(const Image* image);

  // The block grid of the last call.
  struct Grid {
    int32_t step = 0, blocksAcross = 0, blocksDown = 0, leftMargin = 0, topMargin = 0, horizontalRest = 0,
            verticalRest = 0, blockSize = 0, overlap = 0;
  };
  const Grid& grid() const { return m_grid; }

  int32_t extractionType = 0;  // 0 block DCT, 1 Gabor (not available)
  int32_t targetWidth = 66;
  int32_t targetHeight = 86;
  bool subtract128 = false;
  int32_t overlap = 12;
  int32_t coefficients = 15;
  int32_t blockSize = 16;
  int32_t transformSize = 5;
  bool noSeparators = false;
  bool cosineTransform = true;  // false: the sign approximation
  float separatorValue = 1000.0f;
  float scale = 1.0f;
  float blocksPerSide = 0.0f;

 private:
  const platform::BlockDct& transform(int32_t size);

  Grid m_grid;
  std::unique_ptr<platform::BlockDct> m_dct;
};

}  // namespace hmm_mirvo
