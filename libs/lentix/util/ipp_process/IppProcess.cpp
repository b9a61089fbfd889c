/*
 * Resizes, converts, counts and remaps images, with no state kept between calls. The functions
 * check the source's layout first and report a refusal through their return value; those that
 * produce an image then allocate the destination with the source's orientation or make it like the
 * source. Equalisation is a chain: EvenHistogram counts the pixels, EqualisationLookup turns the
 * counts into new values, and MapThroughLookup applies them. MaskHistogram borrows ResizeImage to
 * fit the mask and PictureRow to pair rows that may be stored in opposite orders.
 */
#include "libs/lentix/util/ipp_process/IppProcess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/imaging/PixelTransforms.h"
#include "platform/kernel/DebugStream.h"

namespace {

// The pixel loops below step through a row by bytes, which holds only for interleaved 8-bit data
// with exactly this many channels.
bool Is8Bit(const IppImage& image, unsigned channels) {
  return image.isValid() && image.depth() == kDepth8u && !image.planar() && image.channels() == channels;
}

// Codes other than 2, 3 and 4 mean nearest. ResizeImage clamps first, so a 7 arrives here as 4 and
// is cubic; IppiUtils_ResizeToFixedShorterSide passes its code on as it is, so there a 7 is
// nearest.
imgprim::Interpolation InterpolationOf(int code) {
  if (code == 2) {
    return imgprim::Interpolation::Linear;
  }
  if (code == 3 || code == 4) {
    return imgprim::Interpolation::Cubic;
  }
  return imgprim::Interpolation::Nearest;
}

using RowConversion = bool (*)(const uint8_t*, std::size_t, imgprim::ChannelOrder, uint8_t*, std::size_t, int, int);

bool ConvertFromRgb(const IppImage& src, IppImage& dst, unsigned channels, int32_t format, RowConversion convert) {
  if (!Is8Bit(src, 3) || src.formatCode() != kFormatRgb || src.width() <= 0 || src.height() <= 0) {
    return false;
  }
  // Rows are converted in stored order, so the destination must carry the same orientation or the
  // picture would turn upside down.
  dst.allocate(src.height(), src.width(), channels, kDepth8u, false, format, src.orientation());
  return convert(src.data(), src.step(), imgprim::ChannelOrder::Rgb, dst.data(), dst.step(), src.width(),
                 src.height());
}

}  // namespace

// A bottom-left image stores its last picture row first: with height 10, picture row 0 is stored
// row 9. The row must lie in 0 .. height - 1.
const unsigned char* PictureRow(const IppImage& image, int y) {
  return image.row(image.orientation() == kOrientBottomLeft ? image.height() - 1 - y : y);
}

unsigned char* PictureRow(IppImage& image, int y) {
  return image.row(image.orientation() == kOrientBottomLeft ? image.height() - 1 - y : y);
}

bool ResizeImage(IppImage& dst, const IppImage& src, double fx, double fy, int interpolation) {
  interpolation = std::clamp(interpolation, 0, 4);
  if (!src.isValid() || src.depth() != kDepth8u || src.planar() || (src.channels() != 1 && src.channels() != 3)) {
    return false;
  }
  const IppiRoi roi = src.roi();
  // The new size comes from the whole image, not from the region of interest. Halves round up: a
  // width of 101 at 0.5 gives 51.
  const double w = std::trunc(src.width() * fx + 0.5);
  const double h = std::trunc(src.height() * fy + 0.5);
  // Stated as a negated range so that a NaN size, which fails every comparison, is refused too;
  // the upper bound keeps the casts to int in range.
  if (!(w >= 1 && h >= 1 && w < 1e5 && h < 1e5) || roi.width <= 0 || roi.height <= 0) {
    return false;
  }
  dst.allocate(static_cast<int>(h), static_cast<int>(w), src.channels(), kDepth8u, false, src.formatCode(),
               src.orientation());
  // With one byte per sample, the channel count is also the pixel size in bytes.
  const unsigned char* origin = src.data() + static_cast<std::size_t>(roi.y) * src.step() +
                                static_cast<std::size_t>(roi.x) * src.channels();
  if (imgprim::Resize(origin, src.step(), roi.width, roi.height, static_cast<int>(src.channels()), dst.data(),
                      dst.step(), dst.width(), dst.height(), fx, fy, InterpolationOf(interpolation))) {
    return true;
  }
  // On this failure dst has already been reallocated to the new size, so its former picture is not
  // kept.
  CDebugStream() << "org h w " << src.height() << " " << src.width() << "\n"
            << "org soi h w step " << src.size().height << " " << src.size().width << " " << src.step() << "\n"
            << "org x y h w " << roi.x << " " << roi.y << " " << roi.height << " " << roi.width << "\n"
            << "new h w " << dst.height() << " " << dst.width() << "\n"
            << "new x y h w " << dst.roi().x << " " << dst.roi().y << " " << dst.roi().height << " "
            << dst.roi().width << "\n"
            << "new soi h w step " << dst.size().height << " " << dst.size().width << " " << dst.step() << "\n"
            << " fx fy " << fx << " " << fy << "\n"
            << "Error in resize bad size" << std::endl;
  return false;
}

int MaskHistogram(const IppImage& image, const IppImage& mask, int32_t* hist) {
  if (!Is8Bit(image, 1) || mask.channels() != 1 || !mask.isValid()) {
    return 0;
  }
  IppImage resized;
  const IppImage* m = &mask;
  if (mask.width() != image.width() || mask.height() != image.height()) {
    // The factors are the size ratios, so the resized mask should match the image; the size test
    // after it keeps marks[x] within the row if it does not.
    if (!ResizeImage(resized, mask, static_cast<double>(image.width()) / mask.width(),
                     static_cast<double>(image.height()) / mask.height(), 4) ||
        resized.width() != image.width() || resized.height() != image.height()) {
      return 0;
    }
    m = &resized;
  }
  // Cleared only after the checks, so a failure leaves hist as it was. Byte values end at 255, so
  // the last of the 257 entries stays 0.
  std::fill_n(hist, 257, 0);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const unsigned char* pixels = PictureRow(image, y);
    const unsigned char* marks = PictureRow(*m, y);
    for (int x = 0; x < image.width(); ++x) {
      if (marks[x] != 0) {
        ++hist[pixels[x]];
        ++count;
      }
    }
  }
  return count;
}

// The four RGB conversions differ only in channel count, format code and row routine; the checks
// and the allocation are shared.
bool ConvertRGBToGray(const IppImage& src, IppImage& dst) {
  return ConvertFromRgb(src, dst, 1, kFormatGrey, &imgprim::RgbToGrey);
}

bool ConvertRGBToHSV(const IppImage& src, IppImage& dst) {
  return ConvertFromRgb(src, dst, 3, kFormatHsv, &imgprim::RgbToHsv);
}

bool ConvertRGBToYUV(const IppImage& src, IppImage& dst) {
  return ConvertFromRgb(src, dst, 3, kFormatYuv, &imgprim::RgbToYuv);
}

bool ConvertRGBToLUV(const IppImage& src, IppImage& dst) {
  return ConvertFromRgb(src, dst, 3, kFormatLuv, &imgprim::RgbToLuv);
}

bool SwapRedBlue(const IppImage& src, IppImage& dst) {
  if (!Is8Bit(src, 3) || (src.formatCode() != kFormatRgb && src.formatCode() != kFormatBgr)) {
    return false;
  }
  // The format code flips with the bytes, so a second swap restores both.
  const int32_t format = src.formatCode() == kFormatRgb ? kFormatBgr : kFormatRgb;
  dst.allocate(src.height(), src.width(), 3, kDepth8u, false, format, src.orientation());
  const int width = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const unsigned char* in = src.row(y);
    unsigned char* out = dst.row(y);
    for (int x = 0; x < width; ++x) {
      // Source and destination must not share pixels: the first byte is overwritten here before it
      // is read for the third.
      out[3 * x] = in[3 * x + 2];
      out[3 * x + 1] = in[3 * x + 1];
      out[3 * x + 2] = in[3 * x];
    }
  }
  return true;
}

bool EvenHistogram(const IppImage& image, int32_t* hist, int levels, int lower, int upper) {
  if (!Is8Bit(image, 1) || levels <= 0 || (upper - lower) / levels < 1) {
    return false;
  }
  // Whole-number bins can leave a rest: 0 to 256 in 10 levels gives bins of 25, and pixels from
  // 250 up are not counted.
  const int binWidth = (upper - lower) / levels;
  const int width = image.width();
  std::fill_n(hist, levels, 0);
  for (int y = 0; y < image.height(); ++y) {
    const unsigned char* pixels = image.row(y);
    for (int x = 0; x < width; ++x) {
      // Division truncates towards zero, so a pixel slightly below lower would land in bin 0; the
      // test against lower keeps it out.
      const int bin = (pixels[x] - lower) / binWidth;
      if (pixels[x] >= lower && bin < levels) {
        ++hist[bin];
      }
    }
  }
  return true;
}

bool MapThroughLookup(const IppImage& src, IppImage& dst, const int32_t* values, const int32_t* levels, int count) {
  if (!Is8Bit(src, 1) || count <= 0) {
    return false;
  }
  int32_t table[256];
  for (int v = 0; v < 256; ++v) {
    // Starts as the identity, so values below the first level or from the last one up pass
    // unchanged. The last entry of values is therefore never used.
    table[v] = v;
    // Levels ascend: the last one not above v decides.
    for (int k = 0; k + 1 < count; ++k) {
      if (levels[k] <= v && v < levels[k + 1]) {
        table[v] = values[k];
        break;
      }
    }
  }
  dst.ensureLike(src);
  const int width = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const unsigned char* in = src.row(y);
    unsigned char* out = dst.row(y);
    for (int x = 0; x < width; ++x) {
      // Table values are 32-bit; clamping keeps one outside 0 .. 255 from wrapping in the byte.
      out[x] = static_cast<unsigned char>(std::clamp(table[in[x]], 0, 255));
    }
  }
  return true;
}

// Scales the running share of pixels to 0 .. levels - 1, rounding halves up. For 4 levels, 8
// pixels and counts 2, 2, 4, 0 the shares are 0.25, 0.5, 1, 1, giving values 1, 2, 3, 3 at lookup
// levels 0, 64, 128, 192. n must not be 0.
void EqualisationLookup(const int32_t* hist, int levels, int n, int32_t* values, int32_t* lookupLevels) {
  const float inverse = 1.0f / static_cast<float>(n);
  long double c = 0;
  for (int i = 0; i < levels; ++i) {
    c += static_cast<long double>(hist[i] * inverse);
    values[i] = static_cast<int32_t>(c * (levels - 1) + 0.5L);
    lookupLevels[i] = 256 * i / levels;
  }
}

bool EqualizeHistogram(const IppImage& src, IppImage& dst, int levels, int lower, int upper) {
  // The limit of 256 matches the fixed arrays below, and the size test keeps the pixel count
  // passed on as n above 0.
  if (!Is8Bit(src, 1) || levels <= 0 || levels > 256 || src.width() <= 0 || src.height() <= 0) {
    return false;
  }
  int32_t hist[256];
  if (!EvenHistogram(src, hist, levels, lower, upper)) {
    return false;
  }
  int32_t values[256];
  int32_t lookupLevels[256];
  EqualisationLookup(hist, levels, src.width() * src.height(), values, lookupLevels);
  return MapThroughLookup(src, dst, values, lookupLevels, levels);
}

int QuantizeColors(const IppImage& src, IppImage& dst, int levels0, int levels1, int levels2) {
  if (!Is8Bit(src, 3) || levels0 * levels1 * levels2 > 256 || src.width() <= 0 || src.height() <= 0) {
    return -1;
  }
  dst.allocate(src.height(), src.width(), 1, kDepth8u, false, kFormatGrey, src.orientation());
  // The levels of every channel value, computed once in double as stated.
  unsigned char part[3][256];
  for (int v = 0; v < 256; ++v) {
    const int q0 = static_cast<int>(v * static_cast<double>(levels0) / 256.0);
    const int q1 = static_cast<int>(v * static_cast<double>(levels1) / 256.0);
    const int q2 = static_cast<int>(v * static_cast<double>(levels2) / 256.0);
    // With 16, 4 and 4 levels the three parts fill bits 0 to 3, 4 to 5 and 6 to 7 without overlap.
    // The pixel 200, 100, 50 has bins 12, 1, 0 and becomes 12 | 16 | 0 = 28.
    part[0][v] = static_cast<unsigned char>(q0);
    part[1][v] = static_cast<unsigned char>((q1 * 16) & 0x3F);
    part[2][v] = static_cast<unsigned char>(q2 << 6);
  }
  const int width = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const unsigned char* in = src.row(y);
    unsigned char* out = dst.row(y);
    for (int x = 0; x < width; ++x, in += 3) {
      out[x] = static_cast<unsigned char>(part[0][in[0]] | part[1][in[1]] | part[2][in[2]]);
    }
  }
  return 0;
}

int IppiUtils_ResizeToFixedShorterSide(const IppImage& src, IppImage& dst, int side, int interpolation) {
  if (!src.isValid() || src.width() <= 0 || src.height() <= 0 || (src.channels() != 1 && src.channels() != 3)) {
    return -1;
  }
  double factor;
  int width;
  int height;
  // The shorter side is set to `side` exactly and the longer one is truncated: 500 x 333 with side
  // 100 gives 150 x 100. A square takes this branch.
  if (src.width() >= src.height()) {
    factor = static_cast<double>(side) / src.height();
    height = side;
    width = static_cast<int>(src.width() * factor);
  } else {
    factor = static_cast<double>(side) / src.width();
    width = side;
    height = static_cast<int>(src.height() * factor);
  }
  if (width > 100000 || height > 100000) {
    CDebugStream() << "IppiUtils_ResizeToFixedShorterSide(..): " << -1 << std::endl;
    return -1;
  }
  dst.allocate(height, width, src.channels(), src.depth(), src.planar(), src.formatCode(), src.orientation());
  // Reads the whole source; unlike ResizeImage, it ignores the region of interest.
  if (!imgprim::Resize(src.data(), src.step(), src.width(), src.height(), static_cast<int>(src.channels()),
                       dst.data(), dst.step(), width, height, factor, factor, InterpolationOf(interpolation))) {
    CDebugStream() << "IppiUtils_ResizeToFixedShorterSide(..): " << -1 << std::endl;
    return -1;
  }
  return 0;
}
