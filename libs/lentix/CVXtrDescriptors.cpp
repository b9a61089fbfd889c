/*
 * Reduces an 8-bit image to a fixed-length float vector in four ways: colour spread, colour
 * histogram, local edge directions and a tiny thumbnail. Each Process checks its input and does
 * the work that can fail before it writes the result vector, so an exception leaves the previous
 * result in place. That vector is a member returned by reference. Rows are read through
 * PictureRow, or stepped according to the orientation, where their order from the top matters.
 */
#include "libs/lentix/CVXtrDescriptors.h"

#include <algorithm>
#include <cmath>

#include "libs/lentix/VXtrException.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"
#include "libs/lentix/zorm/ZORMException.h"
#include "platform/imaging/PixelTransforms.h"

namespace {

// Starting from a blank record drops whatever an earlier call left in it. Name and type id stay at
// their defaults here; CVXtrSet::Setup fills them in.
const SFeatureDescription& Describe(SFeatureDescription& record, std::map<std::string, int32_t> ints) {
  record = SFeatureDescription{};
  record.msPerRow = 200.0f;
  record.intParams = std::move(ints);
  return record;
}

// Checks the memory layout only, three interleaved 8-bit channels. The colour format code is not
// looked at, so the caller has to supply HSV.
bool IsColour8(const IppImage* image) {
  return image != nullptr && image->isValid() && image->channels() == 3 && image->depth() == kDepth8u &&
         !image->planar();
}

}  // namespace

const SFeatureDescription& CVXtrColStruct::GetParams() { return Describe(m_params, {}); }

const std::vector<float>& CVXtrColStruct::Process(const IppImage* image) {
  if (image == nullptr || !image->isValid()) {
    throw VXtrException("Null Pointer in ColStruct Descriptor process function");
  }
  const int w = image->width();
  const int h = image->height();
  // Fewer than 9 columns or rows leave no window origin: the maximum would
  // be 0 and every bin 0 / 0.
  if (w < 9 || h < 9) {
    throw VXtrException("Image too small for ColStruct Descriptor");
  }
  IppImage bins;
  // 16 * 4 * 4 levels make 256 colours, which matches the arrays below and fits the one byte read
  // per pixel.
  if (!IsColour8(image) || QuantizeColors(*image, bins, 16, 4, 4) != 0) {
    throw VXtrException("Error ColStruct HSV reduce process");
  }
  std::vector<float> s(256, 0.0f);
  int window[256];
  // A 10 x 12 image has 2 x 4 = 8 window origins, a 9 x 9 image just one.
  for (int y0 = 0; y0 < h - 8; ++y0) {
    for (int x0 = 0; x0 < w - 8; ++x0) {
      std::fill_n(window, 256, 0);
      for (int y = y0; y < y0 + 7; ++y) {
        const unsigned char* row = PictureRow(bins, y);
        for (int x = x0; x < x0 + 7; ++x) {
          ++window[row[x]];
        }
      }
      for (int b = 0; b < 256; ++b) {
        // Presence counts, not quantity: a colour filling all 49 pixels of a window adds as much
        // as a single pixel of it. That separates scattered colours from compact ones, which a
        // plain histogram cannot do.
        if (window[b] > 0) {
          s[b] += 1.0f;
        }
      }
    }
  }
  const float m = *std::max_element(s.begin(), s.end());
  if (m == 0.0f) {
    throw ZORMException("attempt to divide by zero", "zorm/operations", 426);
  }
  for (int b = 0; b < 256; ++b) {
    // The most widespread colour becomes 1; one found in 2 windows against a maximum of 8 becomes
    // 0.25.
    m_descriptor[b] = s[b] / m;
  }
  return m_descriptor;
}

const SFeatureDescription& CVXtrScalCol::GetParams() {
  return Describe(m_params, {{"numberCoeffs", 6}, {"Channels", m_channels}});
}

const std::vector<float>& CVXtrScalCol::Process(const IppImage* image) {
  if (image == nullptr || !image->isValid()) {
    throw VXtrException("Null Pointer in Layout Descriptor process function");
  }
  if (image->width() < 2 || image->height() < 2) {
    throw VXtrException("Image too small for ScalCol Descriptor");
  }
  IppImage bins;
  if (!IsColour8(image) || QuantizeColors(*image, bins, 16, 4, 4) != 0) {
    throw VXtrException("Error ScalCol process");
  }
  for (int i = 0; i <= 256; ++i) {
    m_levels[i] = i;
  }
  if (!EvenHistogram(bins, m_hist, 256, 0, 256)) {
    throw VXtrException("Error histogram processing");
  }
  // Dividing by the pixel count makes images of different sizes comparable: 50 of 200 pixels give
  // 0.25, and the bins add up to 1 apart from rounding.
  const float inverse = 1.0f / static_cast<float>(image->width() * image->height());
  for (int i = 0; i < 256; ++i) {
    m_descriptor[i] = inverse * static_cast<float>(m_hist[i]);
  }
  return m_descriptor;
}

CVxtrEdgeHistogram::CVxtrEdgeHistogram(const SEdgeHistogramConfig& c)
    : m_name(c.name),
      m_equalise(c.equalise),
      m_format(c.formatCode),
      m_channels(c.channels),
      m_channelOffset(c.channelOffset),
      m_x(c.xBlocks),
      m_y(c.yBlocks),
      m_subImages(c.xBlocks * c.yBlocks),
      m_edges(c.noEdgeBin ? 6 : 5) {
  // These checks must precede the assigns below, which turn the grid into array sizes. The channel
  // offset has to lie inside a pixel, because EdgeType adds it to each pixel's first byte.
  if (m_x <= 0 || m_y <= 0 || m_x > 64 || m_y > 64 || m_channels <= 0 || m_channelOffset < 0 ||
      m_channelOffset >= m_channels) {
    throw VXtrException("Wrong sub-image grid or channels in EdgeHistogram Extraction");
  }
  // The values of one sub-image lie together, one per edge type: a 4 x 4 grid with 6 types makes
  // 96.
  m_descriptor.assign(static_cast<std::size_t>(m_edges) * m_subImages, 0.0f);
  m_blockCounts.assign(m_subImages, 0);
  m_edgeCounts.assign(static_cast<std::size_t>(m_edges) * m_subImages, 0);
}

const SFeatureDescription& CVxtrEdgeHistogram::GetParams() {
  return Describe(m_params, {{"XBlocks", m_x}, {"YBlocks", m_y}, {"Edges", m_edges}});
}

int CVxtrEdgeHistogram::EdgeType(const IppImage& image, int x0, int y0, int size) const {
  const int half = size / 2;
  double m[4] = {0, 0, 0, 0};
  // Picture rows from the block's top, whichever way memory runs.
  const unsigned char* top = PictureRow(image, y0);
  const std::ptrdiff_t down = image.orientation() == kOrientBottomLeft ? -static_cast<std::ptrdiff_t>(image.step())
                                                                       : static_cast<std::ptrdiff_t>(image.step());
  for (int r = 0; r < 2 * half; ++r) {
    const unsigned char* row = top + r * down;
    for (int c = 0; c < 2 * half; ++c) {
      // Sums the four quadrants: 0 top left, 1 top right, 2 bottom left, 3 bottom right. An even
      // size, as Process passes, lets them cover the whole block.
      m[(r >= half ? 2 : 0) + (c >= half ? 1 : 0)] += row[(x0 + c) * m_channels + m_channelOffset];
    }
  }
  const double area = static_cast<double>(size) * size / 4.0;
  for (double& v : m) {
    v /= area;
  }
  constexpr double kRoot2 = 1.4142135623730951;
  // The order gives the type number: vertical, horizontal, 45°, 135°, non-directional. A block
  // with means 100 on the left and 0 on the right gives 200, 0, 141, 141 and 0, hence type 0.
  const double strengths[5] = {
      std::fabs(m[0] + m[2] - m[1] - m[3]), std::fabs(m[0] + m[1] - m[2] - m[3]), kRoot2 * std::fabs(m[0] - m[3]),
      kRoot2 * std::fabs(m[1] - m[2]),      2.0 * std::fabs(m[0] - m[1] - m[2] + m[3]),
  };
  int best = 0;
  for (int t = 1; t < 5; ++t) {
    // The strict comparison lets the lower type win a tie.
    if (strengths[t] > strengths[best]) {
      best = t;
    }
  }
  // A flat block has strength 0 everywhere, falls below the threshold and becomes type 5, no edge.
  return strengths[best] < m_threshold ? 5 : best;
}

const std::vector<float>& CVxtrEdgeHistogram::Process(const IppImage* image) {
  if (image == nullptr || !image->isValid() || image->depth() != kDepth8u || image->planar() ||
      static_cast<int32_t>(image->channels()) != m_channels) {
    throw VXtrException("Wrong number of channel in EdgeHistogram Extraction");
  }
  if (image->width() < 8 || image->height() < 8) {
    throw VXtrException("Image to small for EdgeHistogram Extraction and could not be resized");
  }
  IppImage temporary;
  // Equalisation applies to single-channel images only; others pass through as they are.
  if (m_equalise != 0 && m_channels == 1) {
    EqualizeHistogram(*image, temporary, 256, 0, 256);
  } else {
    temporary.wrap(*image);
  }
  // A shorter side of 70 or more is used unscaled. Smaller images are enlarged to 70, so that they
  // too yield enough blocks.
  if (std::min(temporary.width(), temporary.height()) > 69) {
    m_work.wrap(temporary);
  } else if (IppiUtils_ResizeToFixedShorterSide(temporary, m_work, 70, 4) != 0) {
    throw VXtrException("Image to small for EdgeHistogram Extraction and could not be resized");
  }
  const uint32_t w = static_cast<uint32_t>(m_work.width());
  const uint32_t h = static_cast<uint32_t>(m_work.height());
  // Picks an even block side that gives roughly the wanted number of blocks. For 640 x 480,
  // sqrt(307200 / 1100) is 16.7, which becomes 16 and gives 40 x 30 = 1200 blocks. Even sides
  // split into equal halves, and the minimum of 2 keeps the loops below advancing.
  int bs = static_cast<int>(std::trunc(std::sqrt(static_cast<long double>(w * h) / m_wantedBlocks) * 0.5L)) * 2;
  bs = std::max(bs, 2);
  std::fill(m_blockCounts.begin(), m_blockCounts.end(), 0);
  std::fill(m_edgeCounts.begin(), m_edgeCounts.end(), 0);
  // Blocks that would cross the right or bottom border are left out.
  for (uint32_t y0 = 0; y0 + bs <= h; y0 += bs) {
    for (uint32_t x0 = 0; x0 + bs <= w; x0 += bs) {
      // The block's top left corner decides its sub-image, even if the block reaches into the
      // next. With 4 columns on a width of 640, x0 = 160 falls in column 1 and x0 = 624 in column
      // 3.
      const uint32_t g = (y0 * m_y / h) * m_x + (x0 * m_x / w);
      ++m_blockCounts[g];
      const int t = EdgeType(m_work, static_cast<int>(x0), static_cast<int>(y0), bs);
      // With five types a block without an edge has no slot but is still in the block count, so
      // the shares of a sub-image can add up to less than 1.
      if (m_edges == 6 || t != 5) {
        ++m_edgeCounts[g * m_edges + t];
      }
    }
  }
  // A sub-image without a whole block (an extreme aspect ratio) would give
  // 0 / 0: refuse the image instead of storing NaN.
  if (std::find(m_blockCounts.begin(), m_blockCounts.end(), 0) != m_blockCounts.end()) {
    throw VXtrException("EdgeHistogram sub-image without a whole block");
  }
  for (std::size_t i = 0; i < m_descriptor.size(); ++i) {
    m_descriptor[i] = static_cast<float>(m_edgeCounts[i]) / static_cast<float>(m_blockCounts[i / m_edges]);
  }
  return m_descriptor;
}

CVXtrLayoutDescriptor::CVXtrLayoutDescriptor(int32_t channels) : m_channels(channels) {
  if (channels != 1 && channels != 3) {
    throw VXtrException("Wrong number of channels in layout descriptor");
  }
  m_descriptor.assign(64 * static_cast<std::size_t>(channels), 0.0f);
}

const SFeatureDescription& CVXtrLayoutDescriptor::GetParams() {
  return Describe(m_params, {{"numberCoeffs", 6}, {"Channels", m_channels}});
}

const std::vector<float>& CVXtrLayoutDescriptor::Process(const IppImage* image) {
  if (image == nullptr || !image->isValid()) {
    throw VXtrException("Null Pointer in Layout Descriptor process function");
  }
  const IppiRoi roi = image->roi();
  if (static_cast<int32_t>(image->channels()) != m_channels || image->depth() != kDepth8u || image->planar()) {
    throw VXtrException("Wrong number of channels in layout descriptor");
  }
  // An image under 8 x 8 would be enlarged into a thumbnail of invented
  // detail: refuse it.
  if (roi.width < 8 || roi.height < 8) {
    throw VXtrException("Image too small for Layout Descriptor");
  }
  IppImage thumb;
  // The thumbnail takes over the input's orientation because the resize works in memory order;
  // PictureRow then finds the top row in either case.
  thumb.allocate(8, 8, image->channels(), kDepth8u, false, image->formatCode(), image->orientation());
  // Starts at the region of interest, not at the image corner. One byte per channel is assured by
  // the depth check above.
  const unsigned char* origin = image->data() + static_cast<std::size_t>(roi.y) * image->step() +
                                static_cast<std::size_t>(roi.x) * image->channels();
  if (!imgprim::Resize(origin, image->step(), roi.width, roi.height, m_channels, thumb.data(), thumb.step(), 8, 8,
                       8.0 / roi.width, 8.0 / roi.height, imgprim::Interpolation::Linear)) {
    throw VXtrException("Resize failed in Layout Descriptor");
  }
  std::size_t i = 0;
  for (int y = 0; y < 8; ++y) {
    const unsigned char* row = PictureRow(thumb, y);
    // Reads just the pixel bytes, 24 per row with 3 channels, and leaves out any padding at the
    // row's end.
    for (int x = 0; x < 8 * m_channels; ++x) {
      m_descriptor[i++] = row[x];
    }
  }
  return m_descriptor;
}
