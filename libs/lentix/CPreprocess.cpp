#include "libs/lentix/CPreprocess.h"

#include <algorithm>
#include <cstring>

#include "libs/lentix/CPreGeometry.h"
#include "libs/lentix/LentixException.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"
#include "platform/kernel/DebugStream.h"

namespace {

bool IsGrey8(const IppImage& image) {
  return image.isValid() && image.channels() == 1 && image.depth() == kDepth8u && !image.planar() &&
         image.width() > 0 && image.height() > 0;
}

// The working mask at the source's size, resized from the stored one when
// the size changed; false when there is no mask, a throw when the resize
// cannot reach the source's size.
bool PrepareMask(const IppImage& src, const IppImage& mask, IppImage& workMask) {
  if (!mask.isValid()) {
    return false;
  }
  if (workMask.width() != src.width() || workMask.height() != src.height()) {
    if (!ResizeImage(workMask, mask, static_cast<double>(src.width()) / mask.width(),
                     static_cast<double>(src.height()) / mask.height(), 4) ||
        workMask.width() != src.width() || workMask.height() != src.height()) {
      throw LentixException("resize of mask not possible");
    }
  }
  return true;
}

// The histogram of the source (256 bins over 0..256) under the mask, or of
// the whole image; returns the pixels counted.
int SourceHistogram(const IppImage& src, const IppImage& mask, IppImage& workMask, int32_t* hist, int levels,
                    int lower, int upper) {
  if (!IsGrey8(src)) {
    throw LentixException("Wrong number of channels for HistEqualozation");
  }
  if (PrepareMask(src, mask, workMask)) {
    int32_t full[257];
    const int n = MaskHistogram(src, workMask, full);
    if (n == 0) {
      throw LentixException("maskHistogram error");
    }
    std::copy_n(full, levels, hist);
    return n;
  }
  if (!EvenHistogram(src, hist, levels, lower, upper)) {
    throw LentixException("Error histogram processing");
  }
  return src.width() * src.height();
}

}  // namespace

CPreMask::CPreMask(const IppImage& mask, int /*value*/) : m_workMask(kFormatRgb), m_mask(mask) {}

const std::string& CPreMask::GetName() const {
  static const std::string name = "Add Mask";
  return name;
}

void CPreMask::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  const bool resize = m_workMask.width() != src.width() || m_workMask.height() != src.height();
  if (!PrepareMask(src, m_mask, m_workMask)) {
    throw LentixException("resize of mask not possible");
  }
  if (resize) {
    CDebugStream() << "mask size after resize: " << m_workMask.width() << " x " << m_workMask.height() << std::endl;
  }
  dst.ensureLike(src);
  if (!IsGrey8(src) || m_workMask.channels() != 1) {
    throw LentixException("wrong number of channels in mask module");
  }
  for (int y = 0; y < src.height(); ++y) {
    const unsigned char* in = PictureRow(src, y);
    const unsigned char* mask = PictureRow(m_workMask, y);
    unsigned char* out = PictureRow(dst, y);
    for (int x = 0; x < src.width(); ++x) {
      out[x] = in[x] & mask[x];
    }
  }
}

const std::string& CPreCrop::GetName() const {
  static const std::string name = "Crop";
  return name;
}

void CPreCrop::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  if (!src.isValid() || src.depth() != kDepth8u || src.planar() || (src.channels() != 1 && src.channels() != 3) ||
      m_x < 0 || m_y < 0 || m_width <= 0 || m_height <= 0 || int64_t{m_x} + m_width > src.width() ||
      int64_t{m_y} + m_height > src.height()) {
    throw LentixException("wrong input image in crop module");
  }
  if (dst.width() != m_width || dst.height() != m_height || dst.channels() != src.channels() ||
      dst.depth() != kDepth8u || dst.planar() || dst.orientation() != src.orientation()) {
    dst.allocate(m_height, m_width, src.channels(), kDepth8u, false, src.formatCode(), src.orientation());
  }
  const std::size_t bytes = std::size_t{src.channels()} * m_width;
  for (int y = 0; y < m_height; ++y) {
    std::memcpy(PictureRow(dst, y), PictureRow(src, m_y + y) + std::size_t{src.channels()} * m_x, bytes);
  }
}

CPreHistEq::CPreHistEq(int32_t levelCount, int32_t lowerLevel, int32_t upperLevel, const IppImage& mask)
    : m_levelCount(std::clamp(levelCount, 1, 256)),
      m_lowerLevel(lowerLevel),
      m_upperLevel(upperLevel),
      m_levels(m_levelCount + 1),
      m_hist(m_levelCount),
      m_values(m_levelCount),
      m_mask(mask) {}

const std::string& CPreHistEq::GetName() const {
  static const std::string name = "Histogram Equalization";
  return name;
}

void CPreHistEq::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  const int n =
      SourceHistogram(src, m_mask, m_workMask, m_hist.data(), m_levelCount, m_lowerLevel, m_upperLevel);
  EqualisationLookup(m_hist.data(), m_levelCount, n, m_values.data(), m_levels.data());
  if (!MapThroughLookup(src, dst, m_values.data(), m_levels.data(), m_levelCount)) {
    throw LentixException("Error histogram processing");
  }
}

CPreHistAdapt::CPreHistAdapt(float lowFraction, float highFraction, const IppImage& mask)
    : m_lowFraction(lowFraction), m_highFraction(highFraction), m_mask(mask) {}

const std::string& CPreHistAdapt::GetName() const {
  static const std::string name = "Historam Adaption";
  return name;
}

void CPreHistAdapt::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  const int n = SourceHistogram(src, m_mask, m_workMask, m_hist, 256, 0, 256);
  const float inverse = 1.0f / static_cast<float>(n);
  int low = 0;
  int high = 255;
  bool haveLow = false;
  bool haveHigh = false;
  float lowSum = 0;
  float highSum = 0;
  for (int i = 0, j = 255; i < 256 && !(haveLow && haveHigh); ++i, --j) {
    if (!haveLow) {
      lowSum += m_hist[i] * inverse;
      if (lowSum >= m_lowFraction) {
        low = i;
        haveLow = true;
      }
    }
    if (!haveHigh) {
      highSum += m_hist[j] * inverse;
      if (highSum >= m_highFraction) {
        high = j;
        haveHigh = true;
      }
    }
  }
  if (high < low) {
    if (low != 0) {
      low = high - 1;
    } else {
      high = 1;
    }
  }
  for (int v = 0; v < 256; ++v) {
    if (v <= low) {
      m_values[v] = 0;
    } else if (v >= high) {
      m_values[v] = 255;
    } else {
      m_values[v] = static_cast<int32_t>(static_cast<float>(v - low) / static_cast<float>(high - low) * 256.0f);
    }
    m_levels[v] = v;
  }
  m_levels[256] = 256;
  if (!MapThroughLookup(src, dst, m_values, m_levels, 257)) {
    throw LentixException("Error histogram processing");
  }
}

const std::string& CPreLocalHistEq::GetName() const {
  static const std::string name = "LocalHistEq";
  return name;
}

void CPreLocalHistEq::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  if (!IsGrey8(src)) {
    throw LentixException("Wrong number of channels for HistEqualozation");
  }
  dst.ensureLike(src);
  const int w = src.width();
  const int h = src.height();
  auto at = [&](int x, int y) { return src.row(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)]; };
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      int hist[256] = {};
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          ++hist[at(x + dx, y + dy)];
        }
      }
      const int centre = src.row(y)[x];
      float c = 0;
      for (int k = 0; k <= centre; ++k) {
        c += hist[k] * 0.04f;
      }
      dst.row(y)[x] = static_cast<unsigned char>(std::min(255, static_cast<int>(c * 255 + 0.5f)));
    }
  }
}

const std::string& CPreColorConvert::GetName() const {
  static const std::string name = "Color Convertion RGB2xxx";
  return name;
}

void CPreColorConvert::Process(const IppImage& src, IppImage& dst, const FacePointMap&) {
  if (src.formatCode() != kFormatRgb) {
    throw LentixException("No RGB Input Image");
  }
  bool converted = true;
  switch (m_target) {
    case 0:
    case 2:
      dst.copyFrom(src);
      break;
    case 1:
      converted = ConvertRGBToGray(src, dst);
      break;
    case 3:
      converted = SwapRedBlue(src, dst);
      break;
    case 4:
      converted = ConvertRGBToHSV(src, dst);
      break;
    case 5:
      converted = ConvertRGBToYUV(src, dst);
      break;
    default:
      throw LentixException("Color Space to convert to is not supported");
  }
  if (!converted) {
    throw LentixException("error converting color space of ippimage");
  }
}

CPreprocessHolder::CPreprocessHolder(uint32_t flags, std::vector<std::unique_ptr<CPreprocessBase>> modules,
                                     const IppImage& mask) {
  if (!modules.empty()) {
    m_modules = std::move(modules);
    return;
  }
  const IppImage empty;
  if (flags & 0x01) {
    m_modules.push_back(std::make_unique<CPreColorConvert>(1));
  }
  if (flags & 0x02) {
    m_modules.push_back(std::make_unique<CPreGeometry>(3, 96, 120, static_cast<double>(0.37f),
                                                       static_cast<double>(0.42f), 0.48));
  }
  if (flags & 0x08) {
    m_modules.push_back(std::make_unique<CPreLocalHistEq>());
  }
  if (flags & 0x40) {
    m_modules.push_back(std::make_unique<CPreCrop>(16, 30, 64, 80));
  }
  if (flags & 0x10) {
    m_modules.push_back(std::make_unique<CPreHistEq>(256, 0, 256, empty));
  }
  if (flags & 0x20) {
    m_modules.push_back(std::make_unique<CPreHistAdapt>(0.0f, 0.0f, empty));
  }
  if (flags & 0x04) {
    m_modules.push_back(std::make_unique<CPreMask>(mask, 128));
  }
}

void CPreprocessHolder::Apply(const IppImage& input, IppImage& output, const FacePointMap& points) {
  try {
    IppImage running(input);
    for (const auto& module : m_modules) {
      module->Process(running, output, points);
      running.copyFrom(output);
    }
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    throw LentixException("Unknown Exception in preprocess");
  }
}
