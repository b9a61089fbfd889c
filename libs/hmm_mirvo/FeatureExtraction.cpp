#include "libs/hmm_mirvo/FeatureExtraction.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "platform/signal/BlockDct.h"

namespace hmm_mirvo {

namespace {

using Position = std::pair<int32_t, int32_t>;  // (row, col): vertical, horizontal frequency

const Position kZigzag[] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 1}, {3, 0},
                            {4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}, {0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1},
                            {5, 0}, {6, 0}, {5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}};

// The coefficient positions of a vector length, or an empty list for a
// length that has none.
std::vector<Position> positionsFor(int32_t length) {
  switch (length) {
    case 1:
    case 3:
    case 6:
    case 10:
    case 15:
    case 21:
    case 28:
      return {std::begin(kZigzag), std::begin(kZigzag) + length};
    case 8:
      return {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {1, 1}, {0, 2}, {1, 2}, {2, 1}};
    case 13: {
      std::vector<Position> p(std::begin(kZigzag), std::begin(kZigzag) + 10);
      p.insert(p.end(), {{3, 1}, {2, 2}, {1, 3}});
      return p;
    }
    default:
      return {};
  }
}

// The image one pixel larger on every side, borders repeating their inner
// neighbours.
ImagePtr padByOne(const Image& image) {
  const int32_t w = image.width, h = image.height;
  auto out = createImage(w + 2, h + 2, kGrey);
  for (int32_t y = 0; y < h + 2; ++y) {
    const int32_t* in = image.row(0, std::clamp(y - 1, 0, h - 1));
    int32_t* o = out->row(0, y);
    for (int32_t x = 0; x < w + 2; ++x) o[x] = in[std::clamp(x - 1, 0, w - 1)];
  }
  return out;
}

}  // namespace

FeatureExtraction::FeatureExtraction() {
  if (overlap < 0 || overlap > blockSize) overlap = static_cast<int32_t>(std::floor(0.75 * blockSize + 0.5));
}

FeatureExtraction::~FeatureExtraction() = default;

const platform::BlockDct& FeatureExtraction::transform(int32_t size) {
  const auto basis = cosineTransform ? platform::BlockDct::Basis::Cosine : platform::BlockDct::Basis::Sign;
  if (!m_dct || m_dct->size() != size || m_dct->basis() != basis) {
    m_dct = std::make_unique<platform::BlockDct>(size, basis);
  }
  return *m_dct;
}

ObsSeqPtr FeatureExtraction::create(const Image* image) {
  if (!image) {
    logError("FeatureExtraction::create IMAGE =0");
    return nullptr;
  }
  if (extractionType == 1) {
    logError("CFeatureExtraction::create type = GABOR. Not implemented.");
    return nullptr;
  }
  if (extractionType != 0) return nullptr;
  const std::vector<Position> positions = positionsFor(coefficients);
  if (positions.empty()) {
    logError("FeatureExtraction::create coefficient count " + std::to_string(coefficients) + " not supported");
    return nullptr;
  }

  ImagePtr scaled;
  const Image* work = image;
  if (image->width != targetWidth || image->height != targetHeight) {
    scaled = scaleImage(image, static_cast<float>(targetWidth) / image->width,
                        static_cast<float>(targetHeight) / image->height);
    work = scaled.get();
  }

  Grid g;
  g.blockSize = blockSize;
  g.overlap = overlap;
  g.step = g.blockSize - g.overlap;
  const int32_t w = work->width, h = work->height;
  if (blocksPerSide != 0) {
    const double f = std::sqrt(double(w) * h / (double(blocksPerSide) * blocksPerSide));
    g.blockSize = static_cast<int32_t>(std::floor(f + 0.5));
    g.overlap = static_cast<int32_t>(std::floor(0.75 * f + 0.5));
    logProgress("blocksize " + std::to_string(g.blockSize) + " overlap " + std::to_string(g.overlap) + " pixel");
    g.step = g.blockSize - g.overlap;
  }
  // A step of 0 would divide by zero, and a block larger than the image
  // gives no grid: neither has a sequence.
  if (g.step < 1 || g.blockSize < 1 || g.blockSize > 1024 || g.blockSize > w || g.blockSize > h) {
    logError("FeatureExtraction::create no block grid for block size " + std::to_string(g.blockSize) +
             " and overlap " + std::to_string(g.overlap));
    return nullptr;
  }
  int32_t lastDiagonal = 0;
  for (const auto& [row, col] : positions) lastDiagonal = std::max(lastDiagonal, row + col);
  if (transformSize < lastDiagonal) {
    logError("FeatureExtraction::create transform size " + std::to_string(transformSize) +
             " does not reach the coefficients");
    return nullptr;
  }
  g.blocksAcross = (w - g.overlap) / g.step;
  g.horizontalRest = (w - g.overlap) % g.step;
  g.leftMargin = g.horizontalRest / 2;
  g.blocksDown = (h - g.overlap) / g.step;
  g.verticalRest = (h - g.overlap) % g.step;
  g.topMargin = g.verticalRest / 2;

  ImagePtr padded;
  if (g.horizontalRest < 2 || g.verticalRest < 2) {
    padded = padByOne(*work);
    work = padded.get();
    ++g.leftMargin;
    ++g.topMargin;
  }
  m_grid = g;

  const int32_t frames = g.blocksAcross * (g.blocksDown + (noSeparators ? 0 : 1));
  auto seq = createObsSeq(frames, coefficients);
  if (!seq) throw HmmException("memory full");

  const platform::BlockDct& dct = transform(g.blockSize);
  const int32_t b = g.blockSize;
  std::vector<double> block(static_cast<std::size_t>(b) * b), coeffs(block.size());
  const double s = scale / (static_cast<double>(b) * 256);
  const double offset = subtract128 ? 128.0 : 0.0;
  int32_t t = 0;
  for (int32_t j = 0; j < g.blocksAcross; ++j) {
    if (!noSeparators) {
      float* v = seq->frame(t++);
      std::fill(v, v + coefficients, separatorValue);
    }
    for (int32_t k = 0; k < g.blocksDown; ++k) {
      const int32_t left = g.leftMargin + g.step * j, top = g.topMargin + g.step * k;
      for (int32_t y = 0; y < b; ++y) {
        const int32_t* in = work->row(0, top + y) + left;
        for (int32_t x = 0; x < b; ++x) block[static_cast<std::size_t>(y) * b + x] = in[x] - offset;
      }
      dct.Forward(block.data(), transformSize, coeffs.data());
      float* v = seq->frame(t++);
      for (int32_t n = 0; n < coefficients; ++n) {
        const auto [row, col] = positions[n];
        double d = 0;
        if (row < b && col < b) d = std::trunc(256 * coeffs[static_cast<std::size_t>(row) * b + col] + 0.5);
        v[n] = static_cast<float>(s * d);
      }
    }
  }
  seq->len = t;
  return seq;
}

}  // namespace hmm_mirvo
