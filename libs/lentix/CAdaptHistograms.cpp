#include "libs/lentix/CAdaptHistograms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "libs/lentix/BlockMeans.h"
#include "libs/lentix/VXtrException.h"

namespace {

// Grid sizes beyond these are no descriptor this library makes.
constexpr int32_t kMaxBlocks = 64;
constexpr int32_t kMaxBins = 4096;

bool ReadInt(const CFeatureObject<float>& feature, const char* name, int32_t& value) {
  return const_cast<CFeatureObject<float>&>(feature).getIntParam(value, name, false);
}

}  // namespace

void TemporalDifference(const HeapMatrix<float>& in, HeapMatrix<float>& out, bool absolute) {
  out.setSize(in.rows(), in.cols());
  for (uint32_t e = 0; e < in.rows(); ++e) {
    for (uint32_t i = 0; i < in.cols(); ++i) {
      const float d = e == 0 ? 0.0f : in(e, i) - in(e - 1, i);
      out(e, i) = absolute ? std::fabs(d) : d;
    }
  }
}

HeapMatrix<float>& CAdaptEdgeHist::Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool) {
  if (feature == nullptr) {
    throw VXtrException("Error: EdgeHist feature adaption failed");
  }
  const HeapMatrix<float>& in = feature->matrix();
  if (m_mode == 0) {
    int32_t edges = 0;
    int32_t xBlocks = 0;
    int32_t yBlocks = 0;
    if (!ReadInt(*feature, "Edges", edges) || !ReadInt(*feature, "XBlocks", xBlocks) ||
        !ReadInt(*feature, "YBlocks", yBlocks) || xBlocks != 4 || yBlocks != 4 || edges <= 0 || edges > 16 ||
        (in.rows() > 0 && in.cols() < 16u * edges)) {
      throw VXtrException("Error: EdgeHist feature adaption failed");
    }
    const uint32_t e = static_cast<uint32_t>(edges);
    out.setSize(in.rows(), 32 * e);
    std::fill_n(out.data(), out.count(), 0.0f);
    for (uint32_t r = 0; r < in.rows(); ++r) {
      std::copy_n(&in(r, 0), 16 * e, &out(r, 0));
      makeMeans5(&in(r, 0), 4, 4, e, &out(r, 16 * e), 16);
    }
    return out;
  }
  if (m_mode == 1) {
    switch (m_adaptType) {
      case 0:
        out = in;
        return out;
      case 1:
      case 2:
        TemporalDifference(in, out, m_adaptType == 2);
        return out;
      default:
        throw VXtrException("wrong adapt type");
    }
  }
  throw std::string("Error in AdaptEdgeHist constructor");
}

CAdaptColHistBlocks::CAdaptColHistBlocks(int32_t mode, int32_t adaptType, int32_t fixedBins, int32_t channels,
                                         const std::vector<float>& weights)
    : CAdaptBase(mode),
      m_adaptType(adaptType),
      m_fixedBins(fixedBins),
      m_channels(channels),
      m_weights(weights),
      m_weighting(weights.size() >= 3) {}

const SAdaptOutputFormat& CAdaptColHistBlocks::GetOutputFormat() {
  if (m_mode == 0) {
    return formatOfLength(384);
  }
  if (m_mode != 1) {
    throw VXtrException("Error: adaption colhistblocks wrong mode");
  }
  if (m_channels != 1 && m_channels != 3) {
    throw VXtrException("Error: adaption colhistblocks wrong channels num");
  }
  constexpr int32_t kGridX = 2;
  constexpr int32_t kGridY = 2;
  const int32_t b = m_channels == 1 ? 64 : 32;
  switch (m_adaptType) {
    case 0:
    case 3:
      return formatOfLength(b * m_channels * kGridX * kGridY);
    case 1:
      return formatOfLength(b * m_channels);
    case 2:
      return formatOfLength(m_channels * m_fixedBins * kGridX * kGridY);
    default:
      throw VXtrException("Error: adaption colhistblocks wrong adaptType");
  }
}

HeapMatrix<float>& CAdaptColHistBlocks::Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool) {
  const char* failed = "Error: ColHistBlocks feature adaption failed";
  if (feature == nullptr || (m_mode != 0 && m_mode != 1)) {
    throw VXtrException(failed);
  }
  int32_t channels = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t bins[3] = {0, 0, 0};
  if (!ReadInt(*feature, "ColChannelNum", channels) || (channels != 1 && channels != 3) ||
      !ReadInt(*feature, "XBlocks", x) || !ReadInt(*feature, "YBlocks", y) ||
      !ReadInt(*feature, "BinsCh1", bins[0]) ||
      (channels == 3 && (!ReadInt(*feature, "BinsCh2", bins[1]) || !ReadInt(*feature, "BinsCh3", bins[2])))) {
    throw VXtrException(failed);
  }
  const HeapMatrix<float>& in = feature->matrix();
  if (x <= 0 || y <= 0 || x > kMaxBlocks || y > kMaxBlocks) {
    throw VXtrException(failed);
  }
  uint32_t start[3] = {0, 0, 0};  // first bin of channel k within a block's A bins
  uint32_t a = 0;
  for (int32_t k = 0; k < channels; ++k) {
    if (bins[k] <= 0 || bins[k] > kMaxBins) {
      throw VXtrException(failed);
    }
    start[k] = a;
    a += static_cast<uint32_t>(bins[k]);
  }
  const uint32_t blocks = static_cast<uint32_t>(x * y);
  // Every channel's histograms are read from the row: it must hold them.
  if (in.rows() > 0 && in.cols() < blocks * a) {
    throw VXtrException(failed);
  }
  if (m_mode == 0) {
    const uint32_t meanStart = blocks * a;
    out.setSize(in.rows(), a * (x + 1) * (y + 1));
    std::fill_n(out.data(), out.count(), 0.0f);
    for (uint32_t r = 0; r < in.rows(); ++r) {
      float* row = &out(r, 0);
      std::copy_n(&in(r, 0), blocks * a, row);
      uint32_t meansAt = meanStart;
      for (int32_t k = 0; k < channels; ++k) {
        const uint32_t bk = static_cast<uint32_t>(bins[k]);
        float* channelBlocks = row + blocks * start[k];
        float* channelMeans = row + meansAt;
        makeMeans3(channelBlocks, static_cast<uint32_t>(x), static_cast<uint32_t>(y), bk, channelMeans,
                   static_cast<uint32_t>(x + y + 1));
        const float weight = m_weighting ? m_weights[k] : 1.0f;
        auto accumulate = [&](float* histograms, uint32_t count) {
          for (uint32_t h = 0; h < count; ++h) {
            float* hist = histograms + h * bk;
            for (uint32_t j = 1; j < bk; ++j) {
              hist[j] += hist[j - 1];
            }
            if (m_weighting) {
              for (uint32_t j = 0; j < bk; ++j) {
                hist[j] *= weight;
              }
            }
          }
        };
        accumulate(channelBlocks, blocks);
        accumulate(channelMeans, static_cast<uint32_t>(x + y + 1));
        meansAt += (x + y + 1) * bk;
      }
    }
    return out;
  }
  switch (m_adaptType) {
    case 0:
      out = in;
      break;
    case 1: {
      out.setSize(in.rows(), a);
      // One buffer for every row and channel: the means of the widest channel.
      std::vector<float> means((x + y + 1) * static_cast<std::size_t>(*std::max_element(bins, bins + channels)));
      for (uint32_t r = 0; r < in.rows(); ++r) {
        for (int32_t k = 0; k < channels; ++k) {
          makeMeans3(&in(r, blocks * start[k]), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                     static_cast<uint32_t>(bins[k]), means.data(), static_cast<uint32_t>(x + y + 1));
          std::copy_n(means.data(), bins[k], &out(r, start[k]));
        }
      }
      break;
    }
    case 2: {
      const uint32_t width = static_cast<uint32_t>(m_fixedBins) * blocks * channels;
      for (int32_t k = 0; k < channels; ++k) {
        if (m_fixedBins <= 0 || bins[k] % m_fixedBins != 0) {
          throw VXtrException("ColHistBlocks adpation to fixed bins not possible");
        }
      }
      out.setSize(in.rows(), width);
      std::fill_n(out.data(), out.count(), 0.0f);
      for (uint32_t r = 0; r < in.rows(); ++r) {
        for (int32_t k = 0; k < channels; ++k) {
          const uint32_t n = static_cast<uint32_t>(bins[k] / m_fixedBins);
          const uint32_t first = blocks * start[k];
          const uint32_t end = first + blocks * static_cast<uint32_t>(bins[k]);
          for (uint32_t i = first; i < end; i += n) {
            if (i / n >= width) {
              throw VXtrException("ColHistBlocks adpation to fixed bins not possible");
            }
            float sum = 0;
            for (uint32_t j = 0; j < n; ++j) {
              sum += in(r, i + j);
            }
            out(r, i / n) = sum / static_cast<float>(n);
          }
        }
      }
      break;
    }
    case 3:
      TemporalDifference(in, out, false);
      break;
    default:
      break;
  }
  return out;
}
