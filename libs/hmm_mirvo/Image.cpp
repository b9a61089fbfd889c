/*
 * Works on images held as separate int32 planes, with alpha apart from the colour planes: colour
 * conversion, cropping, geometry, grey-level correction, region statistics and face boxes.
 * Operations that return an image leave their source alone and write into a new one from
 * createImage, while clearImage, equalizeHistogram and removeBrightnessRamp change the image in
 * place. Rotation is built from three shears, and resizing works out factors for scaleImage, which
 * resamples columns and then rows. Refused arguments mostly come back as null or -1, but a size or
 * angle out of range and a failed image allocation throw HmmException through printError.
 */
#include "libs/hmm_mirvo/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <numbers>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"

namespace hmm_mirvo {

namespace {

constexpr int32_t kFixedOne = 4096;

// A colourspace with and without alpha belongs to the same family, because conversion arithmetic
// depends on the colour planes alone. None marks values that convertImage refuses.
enum class Family { Grey, RGB, YCbCr, HSI, None };

Family familyOf(int32_t cs) {
  switch (cs) {
    case kGrey:
    case kGreyAlpha:
      return Family::Grey;
    case kRGB:
    case kRGBAlpha:
      return Family::RGB;
    case kYCbCr:
    case kYCbCrAlpha:
      return Family::YCbCr;
    case kHSI:
    case kHSIAlpha:
      return Family::HSI;
    default:
      return Family::None;
  }
}

// A range test, so it relies on the numeric order of the colourspace constants. Renumbering them
// changes which images carry alpha through convertImage and cropImage and which ones regionMean
// weights.
bool alphaCopied(int32_t cs) { return cs >= kGreyAlpha && cs <= kYCbCrAlpha; }
bool greyLike(int32_t cs) { return cs == kGrey || cs == kGreyAlpha || cs == kYCbCr || cs == kYCbCrAlpha; }
bool alphaWeighted(int32_t cs) { return cs == kGreyAlpha || cs == kYCbCrAlpha; }

int32_t clampByte(double v) {
  // The fraction is dropped before clamping, so 254.9 becomes 254 and -0.5 becomes 0.
  const auto t = static_cast<int32_t>(v);
  return std::clamp(t, 0, 255);
}

// Every plane of an image, the alpha plane last where there is one, so that
// geometric operations move all of them alike.
template <typename ImageT>
auto planesOf(ImageT& image) {
  std::vector<decltype(image.pixels.data())> planes;
  // Row 0 of a plane serves as the start of the whole plane, so callers index it as y * width + x.
  // The pointers go into the image's own storage and must not outlive it or a resize of its
  // vectors.
  for (int32_t c = 0; c < image.channels; ++c) planes.push_back(image.row(c, 0));
  if (image.hasAlpha()) planes.push_back(image.alpha.data());
  return planes;
}

// The new image has the source's colourspace and transformed flag but not its pixels. convertImage
// and cropPlane call createImage directly and so do not carry the flag over.
ImagePtr sameShape(const Image& image, int32_t width, int32_t height) {
  auto out = createImage(width, height, image.colourspace);
  out->transformed = image.transformed;
  return out;
}

// One direction of the area resampling: each of the m output cells is the
// mean of the n input samples it covers, weighted by the covered length, in
// units of 1/4096 that add up to exactly 4096 per cell.
struct AreaWeights {
  std::vector<int32_t> first;   // first input sample of each output cell
  std::vector<int32_t> count;   // number of input samples
  std::vector<int32_t> weight;  // concatenated weights
  std::vector<std::size_t> start;

  // For n = 3 and m = 2, an input sample is 2 units long and an output cell 3. Cell 0 covers all
  // of sample 0 and half of sample 1, giving weights 2730 and 1366, which add up to 4096. When
  // enlarging, a cell may lie within one sample and takes it with the full weight.
  AreaWeights(int32_t n, int32_t m) {
    // In units where an input sample is m long and an output cell n long.
    const int64_t total = int64_t(n) * m;
    for (int32_t j = 0; j < m; ++j) {
      const int64_t lo = int64_t(j) * n;
      const int64_t hi = std::min(total, lo + n);
      const auto i0 = static_cast<int32_t>(lo / m);
      // hi is exclusive, hence the -1: without it a cell ending on a sample boundary would include
      // the next sample, and the last cell would read past the input.
      const auto i1 = static_cast<int32_t>((hi - 1) / m);
      first.push_back(i0);
      count.push_back(i1 - i0 + 1);
      start.push_back(weight.size());
      int64_t covered = 0;
      int64_t given = 0;
      for (int32_t i = i0; i <= i1; ++i) {
        const int64_t a = std::max(lo, int64_t(i) * m);
        const int64_t b = std::min(hi, int64_t(i + 1) * m);
        covered += b - a;
        // The running share is rounded and the weight is its increase, so rounding errors cannot
        // add up. Rounding each weight by itself could leave a cell short of 4096 and darken flat
        // areas.
        const int64_t upto = covered * kFixedOne / (hi - lo);
        weight.push_back(static_cast<int32_t>(upto - given));
        given = upto;
      }
    }
  }

  // The stride lets the same weights run along a row (1) or down a column (the image width); in
  // points at the first sample of that line. Half a unit is added before dividing, which rounds
  // sums of zero or more to the nearest integer.
  int32_t apply(int32_t j, const int32_t* in, std::ptrdiff_t stride) const {
    int64_t sum = 0;
    const int32_t* w = &weight[start[j]];
    for (int32_t k = 0; k < count[j]; ++k) sum += int64_t(w[k]) * in[(first[j] + k) * stride];
    return static_cast<int32_t>((sum + kFixedOne / 2) / kFixedOne);
  }
};

// A shear that moves line `line` by offset(line) pixels along it; the
// fractional part (in 1/4096) of each move is carried from pixel to pixel
// and its remainder put onto the last pixel of the line.
void shearLine(const int32_t* in, std::ptrdiff_t inStep, int32_t length, double offset, int32_t* out,
               std::ptrdiff_t outStep, int32_t outLength) {
  // Rounding down keeps the fraction from 0 up to but not including 1 for negative offsets too:
  // -0.25 becomes a shift of -1 and a fraction of 3072/4096.
  const double whole = std::floor(offset);
  const auto shift = static_cast<int32_t>(whole);
  const auto frac = static_cast<int64_t>((offset - whole) * kFixedOne);
  int64_t carried = 0;
  for (int32_t x = 0; x < length; ++x) {
    const int64_t p = in[x * inStep];
    const int64_t left = p * frac / kFixedOne;
    const int32_t at = x + shift;
    // With offset 1.25 the samples 100, 200 land as 75, 175 and 50 in cells 1 to 3: a quarter of
    // each sample moves on to the next cell, and the total stays 300. Samples falling outside the
    // output are dropped, but their carried part still reaches the next one.
    if (at >= 0 && at < outLength) out[at * outStep] = static_cast<int32_t>(p - left + carried);
    carried = left;
  }
  const int32_t last = length + shift;
  if (last >= 0 && last < outLength) out[last * outStep] = static_cast<int32_t>(carried);
}

ImagePtr shearImage(const Image& image, double shear, bool horizontal) {
  const int32_t w = image.width, h = image.height;
  const int32_t across = horizontal ? h : w;  // the lines
  const int32_t along = horizontal ? w : h;   // their length
  // Room for the largest offset, plus one cell for the remainder that shearLine puts after the
  // last pixel. Even a shear of 0 therefore enlarges the image by one.
  const auto grow = static_cast<int32_t>(std::ceil(std::fabs(shear) * (across - 1))) + 1;
  auto out = horizontal ? sameShape(image, w + grow, h) : sameShape(image, w, h + grow);
  std::fill(out->pixels.begin(), out->pixels.end(), 0);
  // createImage sets alpha to 255, so without this the corners that no source pixel reaches would
  // count as opaque.
  std::fill(out->alpha.begin(), out->alpha.end(), 0);
  // Keeps offsets from going negative. With shear -0.5 and 4 lines the base is 1.5, and the
  // offsets run 1.5, 1, 0.5, 0.
  const double base = shear >= 0 ? 0.0 : -shear * (across - 1);
  const auto src = planesOf(image);
  auto dst = planesOf(*out);
  const int32_t outLength = along + grow;
  for (std::size_t p = 0; p < src.size(); ++p) {
    for (int32_t line = 0; line < across; ++line) {
      const double offset = base + shear * line;
      if (horizontal) {
        shearLine(src[p] + std::size_t(line) * w, 1, along, offset, dst[p] + std::size_t(line) * out->width, 1,
                  outLength);
      } else {
        shearLine(src[p] + line, w, along, offset, dst[p] + line, out->width, outLength);
      }
    }
  }
  return out;
}

// Hue is the angle in whole degrees of the red and green shares around the grey point (1/3, 1/3).
// Pure red 255, 0, 0 has shares 2/3 and -1/3 off grey, so its angle of -26.6 becomes hue 333, with
// intensity 85.
void hsiFromRgb(int32_t r, int32_t g, int32_t b, int32_t& hue, int32_t& saturation, int32_t& intensity) {
  const double sum = double(r) + g + b;
  intensity = static_cast<int32_t>(sum / 3);
  // Black has no shares to compute; returning here avoids dividing by zero.
  if (sum <= 0) {
    hue = saturation = 0;
    return;
  }
  const double rr = r / sum - 1.0 / 3, gg = g / sum - 1.0 / 3;
  double angle = std::atan2(gg, rr) * 180 / std::numbers::pi;
  if (angle < 0) angle += 360;
  // The modulo turns 360, which a tiny negative angle can round up to, back into 0.
  hue = static_cast<int32_t>(angle) % 360;
  // The chromaticity's distance from grey, 255 for a pure primary.
  saturation = static_cast<int32_t>(std::sqrt(rr * rr + gg * gg) * 255 * 3 / std::sqrt(5.0));
}

// Puts the corners in order in the caller's own variables, even when the answer is false. The far
// edges are exclusive and may equal the width or height. An empty rectangle passes, so callers
// that need pixels must test for that themselves.
bool rectangleInside(const Image& image, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  return x0 >= 0 && y0 >= 0 && x1 <= image.width && y1 <= image.height;
}

}  // namespace

// Alpha is not counted, since it is stored outside the colour planes. Unknown values also fall
// into the default, so createImage checks the range before it asks.
int32_t channelsOf(int32_t cs) {
  switch (cs) {
    case kGrey:
    case kGreyAlpha:
      return 1;
    case kReserved5:
      return 2;
    default:
      return 3;
  }
}

bool colourspaceHasAlpha(int32_t cs) { return cs == kGreyAlpha || cs == kRGBAlpha || cs == kYCbCrAlpha || cs == kHSIAlpha; }

// Null is returned only for an unknown colourspace; a bad size or a failed allocation throws. The
// planes start at 0 and alpha, where present, at 255.
ImagePtr createImage(int32_t width, int32_t height, int32_t colourspace) {
  if (colourspace < 0 || colourspace > kHSIAlpha) {
    logProgress("unknown colorspace");
    return nullptr;
  }
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      int64_t(width) * height > kMaxImagePixels) {
    printError("image size %d x %d out of range", width, height);
  }
  try {
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->colourspace = colourspace;
    image->channels = channelsOf(colourspace);
    // The cast comes first so that the whole product is computed in size_t rather than in int32.
    image->pixels.resize(static_cast<std::size_t>(image->channels) * width * height);
    if (colourspaceHasAlpha(colourspace)) image->alpha.assign(static_cast<std::size_t>(width) * height, 255);
    return image;
  } catch (const std::bad_alloc&) {
    // printError does not return, so this path needs no return value.
    printError("memory full\n");
  }
}

void freeImage(Image* image) { delete image; }

// Alpha keeps its values; null is ignored.
void clearImage(Image* image) {
  if (image) std::fill(image->pixels.begin(), image->pixels.end(), 0);
}

ImagePtr convertImage(const Image* image, int32_t colourspace) {
  if (!image) return nullptr;
  const Family from = familyOf(image->colourspace), to = familyOf(colourspace);
  if (from == Family::None || to == Family::None) return nullptr;
  // HSI can be reached from RGB but not left again, except between its own variants with and
  // without alpha. Unsupported pairs give null before anything is allocated.
  if (from != to && !(to == Family::Grey && (from == Family::RGB || from == Family::YCbCr)) &&
      !(to == Family::RGB && (from == Family::Grey || from == Family::YCbCr)) &&
      !(to == Family::YCbCr && (from == Family::Grey || from == Family::RGB)) &&
      !(to == Family::HSI && from == Family::RGB)) {
    return nullptr;
  }
  auto out = createImage(image->width, image->height, colourspace);
  const std::size_t n = static_cast<std::size_t>(image->width) * image->height;
  const int32_t* s0 = image->row(0, 0);
  // Missing source planes are aliased to plane 0, so the loop can read three values per pixel
  // whatever the channel count.
  const int32_t* s1 = image->channels > 1 ? image->row(1, 0) : s0;
  const int32_t* s2 = image->channels > 2 ? image->row(2, 0) : s0;
  int32_t* d0 = out->row(0, 0);
  int32_t* d1 = out->channels > 1 ? out->row(1, 0) : nullptr;
  int32_t* d2 = out->channels > 2 ? out->row(2, 0) : nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = s0[i], b = s1[i], c = s2[i];
    if (from == to) {
      d0[i] = s0[i];
      if (d1) d1[i] = s1[i];
      if (d2) d2[i] = s2[i];
    } else if (to == Family::Grey) {
      d0[i] = from == Family::RGB ? static_cast<int32_t>(0.299 * a + 0.587 * b + 0.114 * c) : s0[i];
    } else if (to == Family::RGB) {
      if (from == Family::Grey) {
        d0[i] = d1[i] = d2[i] = s0[i];
      } else {
        d0[i] = clampByte(a + 1.402 * c);
        d1[i] = clampByte(a - 0.344136 * b - 0.714136 * c);
        d2[i] = clampByte(a + 1.772 * b);
      }
    } else if (to == Family::YCbCr) {
      if (from == Family::Grey) {
        d0[i] = s0[i];
        d1[i] = d2[i] = 0;
      } else {
        // The chroma planes are centred on 0 and hold negative values, with no offset of 128. Red
        // 255, 0, 0 becomes 76, -43, 127, and the inverse above turns that into 254, 0, 0; the
        // loss comes from dropping fractions.
        d0[i] = static_cast<int32_t>(0.299 * a + 0.587 * b + 0.114 * c);
        d1[i] = static_cast<int32_t>(0.5 * c - 0.33126 * b - 0.168736 * a);
        d2[i] = static_cast<int32_t>(0.5 * a - 0.418688 * b - 0.081312 * c);
      }
    } else {
      hsiFromRgb(s0[i], s1[i], s2[i], d0[i], d1[i], d2[i]);
    }
  }
  // If either side fails the test, an alpha plane in the result keeps the 255 set by createImage.
  if (alphaCopied(image->colourspace) && alphaCopied(colourspace)) out->alpha = image->alpha;
  return out;
}

// The far edges are exclusive, and parts outside the image are cut off rather than refused: x from
// -10 to 30 yields columns 0 to 29. Corners may come in either order; nothing left after clamping
// gives null.
ImagePtr cropImage(const Image* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!image) return nullptr;
  x0 = std::clamp(x0, 0, image->width);
  x1 = std::clamp(x1, 0, image->width);
  y0 = std::clamp(y0, 0, image->height);
  y1 = std::clamp(y1, 0, image->height);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (x0 == x1 || y0 == y1) return nullptr;
  auto out = sameShape(*image, x1 - x0, y1 - y0);
  for (int32_t c = 0; c < image->channels; ++c) {
    for (int32_t y = y0; y < y1; ++y) std::copy_n(image->row(c, y) + x0, x1 - x0, out->row(c, y - y0));
  }
  if (alphaCopied(image->colourspace)) {
    for (int32_t y = y0; y < y1; ++y) std::copy_n(image->alphaRow(y) + x0, x1 - x0, out->alphaRow(y - y0));
  }
  return out;
}

// Unlike cropImage, this refuses a rectangle that reaches outside the image. The chosen plane
// becomes a grey image without alpha.
ImagePtr cropPlane(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!image || plane < 0 || plane >= image->channels) return nullptr;
  if (!rectangleInside(*image, x0, y0, x1, y1) || x0 == x1 || y0 == y1) return nullptr;
  auto out = createImage(x1 - x0, y1 - y0, kGrey);
  for (int32_t y = y0; y < y1; ++y) std::copy_n(image->row(plane, y) + x0, x1 - x0, out->row(0, y - y0));
  return out;
}

// A nonzero a reverses rows and columns, which is a half turn, whatever b is. With a zero, a
// nonzero b mirrors left to right; with both zero the result is a plain copy.
ImagePtr flipImage(const Image* image, int32_t a, int32_t b) {
  if (!image) return nullptr;
  auto out = sameShape(*image, image->width, image->height);
  const bool reverseRows = a != 0;
  const bool reverseColumns = a != 0 || b != 0;
  const auto src = planesOf(*image);
  auto dst = planesOf(*out);
  const int32_t w = image->width, h = image->height;
  for (std::size_t p = 0; p < src.size(); ++p) {
    for (int32_t y = 0; y < h; ++y) {
      const int32_t* in = src[p] + std::size_t(reverseRows ? h - 1 - y : y) * w;
      int32_t* o = dst[p] + std::size_t(y) * w;
      if (reverseColumns) {
        std::reverse_copy(in, in + w, o);
      } else {
        std::copy_n(in, w, o);
      }
    }
  }
  return out;
}

// A cyclic shift: pixels pushed out on one side return on the other. Positive dx moves the content
// left and positive dy moves it up, because the output reads from x + dx and y + dy.
ImagePtr shiftImage(const Image* image, int32_t dx, int32_t dy) {
  if (!image) return nullptr;
  auto out = sameShape(*image, image->width, image->height);
  const int32_t w = image->width, h = image->height;
  // The remainder of a negative number is negative in C++, so the width is added and the remainder
  // taken again: -7 with width 5 gives -2, then 3. The 64-bit step keeps the addition from
  // overflowing.
  const auto sx = static_cast<int32_t>(((int64_t(dx) % w) + w) % w);
  const auto sy = static_cast<int32_t>(((int64_t(dy) % h) + h) % h);
  const auto src = planesOf(*image);
  auto dst = planesOf(*out);
  for (std::size_t p = 0; p < src.size(); ++p) {
    for (int32_t y = 0; y < h; ++y) {
      const int32_t* in = src[p] + std::size_t((y + sy) % h) * w;
      int32_t* o = dst[p] + std::size_t(y) * w;
      for (int32_t x = 0; x < w; ++x) o[x] = in[(x + sx) % w];
    }
  }
  return out;
}

// Rotates by a horizontal, a vertical and again a horizontal shear, which must stay in this order.
// The result is not cropped back: each shear adds at least one row or column, so a 10 x 10 image
// turned by 0 comes out as 12 x 11.
ImagePtr rotateImage(const Image* image, float angle) {
  if (!image) return nullptr;
  // Written as a negated range test so that a NaN angle is refused as well.
  if (!(angle >= -std::numbers::pi_v<float> / 2 && angle <= std::numbers::pi_v<float> / 2)) {
    printError("angle must be between -pi/2 and pi/2");
  }
  const double along = -std::tan(angle / 2.0);
  const double across = std::sin(static_cast<double>(angle));
  auto first = shearImage(*image, along, true);
  auto second = shearImage(*first, across, false);
  return shearImage(*second, along, true);
}

ImagePtr scaleImage(const Image* image, float fx, float fy) {
  if (!image) return nullptr;
  // Nearly a round-up, but tolerant of float error: 10 * 0.25 gives 3, while 10 * 0.2f, slightly
  // above 2, stays 2 where a true ceiling would give 3.
  const double w = std::floor(image->width * static_cast<double>(fx) + 0.999);
  const double h = std::floor(image->height * static_cast<double>(fy) + 0.999);
  // The negated form also catches NaN, and the test must precede the casts below, which are
  // undefined for values outside int32.
  if (!(w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide)) {
    printError("scaled image size out of range");
  }
  const auto outW = static_cast<int32_t>(w), outH = static_cast<int32_t>(h);
  const int32_t inW = image->width, inH = image->height;
  // Vertical first, into an image of the new height and the old width.
  auto tall = sameShape(*image, inW, outH);
  {
    const AreaWeights weights(inH, outH);
    const auto src = planesOf(*image);
    auto dst = planesOf(*tall);
    for (std::size_t p = 0; p < src.size(); ++p) {
      for (int32_t y = 0; y < outH; ++y) {
        for (int32_t x = 0; x < inW; ++x) {
          dst[p][std::size_t(y) * inW + x] =
              inH == outH ? src[p][std::size_t(y) * inW + x] : weights.apply(y, src[p] + x, inW);
        }
      }
    }
  }
  auto out = sameShape(*image, outW, outH);
  const AreaWeights weights(inW, outW);
  const auto src = planesOf(*tall);
  auto dst = planesOf(*out);
  for (std::size_t p = 0; p < src.size(); ++p) {
    for (int32_t y = 0; y < outH; ++y) {
      const int32_t* in = src[p] + std::size_t(y) * inW;
      int32_t* o = dst[p] + std::size_t(y) * outW;
      // As in the vertical pass, an unchanged size copies the samples without weighting them.
      for (int32_t x = 0; x < outW; ++x) o[x] = inW == outW ? in[x] : weights.apply(x, in, 1);
    }
  }
  return out;
}

// A side of 0 or less is derived from the other to keep the proportions; if both are, the result
// is null. A 200 x 100 image with w = 50 and h = 0 gets fx 0.25 and fy 0.255, which scaleImage
// rounds to 26 rows.
ImagePtr resizeImage(const Image* image, int32_t w, int32_t h) {
  if (!image || (w <= 0 && h <= 0)) return nullptr;
  float fx = static_cast<float>(w) / image->width;
  float fy = static_cast<float>(h) / image->height;
  if (h <= 0) fy = (image->height * fx + 0.5f) / image->height;
  if (w <= 0) fx = (image->width * fy + 0.5f) / image->width;
  return scaleImage(image, fx, fy);
}

// Changes plane 0 and returns the number of distinct levels from 0 to 511 that carry weight, or -1
// if refused. Grey values 10, 10, 20, 30 map first to 0, 127, 191 and, after stretching, to 0,
// 169, 255; the return value is 3.
int32_t equalizeHistogram(Image* image) {
  if (!image || !greyLike(image->colourspace)) return -1;
  constexpr int kLevels = 512;
  std::vector<int64_t> histogram(kLevels, 0);
  const std::size_t n = static_cast<std::size_t>(image->width) * image->height;
  int32_t* grey = image->row(0, 0);
  const bool weighted = alphaWeighted(image->colourspace);
  for (std::size_t i = 0; i < n; ++i) {
    const int32_t v = grey[i];
    if (v >= 0 && v < kLevels) histogram[v] += weighted ? image->alpha[i] : 255;
  }
  std::vector<int64_t> map(kLevels, 0);
  int64_t below = 0;
  int32_t occupied = 0, last = 0;
  for (int v = 0; v < kLevels; ++v) {
    // The map takes the weight strictly below v, so the darkest occupied level becomes 0. This
    // line must stay ahead of the addition.
    map[v] = below / static_cast<int64_t>(n);
    below += histogram[v];
    if (histogram[v] > 0) {
      ++occupied;
      last = v;
    }
  }
  // With a single occupied level the map is 0 there, and 255 stands in to avoid dividing by zero;
  // that level becomes 0.
  const int64_t divisor = map[last] != 0 ? map[last] : 255;
  for (int v = 0; v < kLevels; ++v) map[v] = map[v] * 255 / divisor;
  for (std::size_t i = 0; i < n; ++i) {
    const int32_t v = grey[i];
    grey[i] = v < 0 ? 0 : v >= kLevels ? 255 : static_cast<int32_t>(map[v]);
  }
  return occupied;
}

// Fits a plane to the brightness of plane 0 and subtracts its slope, leaving the image unchanged
// when no slope can be found. Returns 0, or -1 for a null image or an unsuitable colourspace.
int32_t removeBrightnessRamp(Image* image) {
  if (!image || !greyLike(image->colourspace)) return -1;
  const int32_t w = image->width, h = image->height;
  double a = 0, e = 0;
  if (!alphaWeighted(image->colourspace)) {
    // On a full grid the x and y slopes are independent, so sums suffice: the squared distances of
    // w columns from their centre add up to w(w² - 1)/12. One row of 100, 110, 120 gives 12 * 20 /
    // 24 = 10 per column.
    double sum = 0, sumX = 0, sumY = 0;
    for (int32_t y = 0; y < h; ++y) {
      const int32_t* row = image->row(0, y);
      for (int32_t x = 0; x < w; ++x) {
        sum += row[x];
        sumX += double(x) * row[x];
        sumY += double(y) * row[x];
      }
    }
    // A single column or row has no slope across it.
    if (w > 1) a = 12 * (sumX - (w - 1) / 2.0 * sum) / (double(h) * w * (double(w) * w - 1));
    if (h > 1) e = 12 * (sumY - (h - 1) / 2.0 * sum) / (double(w) * h * (double(h) * h - 1));
  } else {
    // Weighted least squares of v = a x + e y + c over the alpha weights.
    double s[3][3] = {}, r[3] = {};
    for (int32_t y = 0; y < h; ++y) {
      const int32_t* row = image->row(0, y);
      const int32_t* wt = image->alphaRow(y);
      for (int32_t x = 0; x < w; ++x) {
        const double q = wt[x], f[3] = {double(x), double(y), 1.0};
        for (int i = 0; i < 3; ++i) {
          r[i] += q * f[i] * row[x];
          for (int j = 0; j < 3; ++j) s[i][j] += q * f[i] * f[j];
        }
      }
    }
    const double det = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
                       s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
                       s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    // The system has no unique solution when, for example, all weight lies in one column or alpha
    // is 0 throughout. Both slopes then stay 0. Otherwise Cramer's rule gives a and e; the
    // constant term is not needed.
    if (std::fabs(det) > 1e-9) {
      a = (r[0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (r[1] * s[2][2] - s[1][2] * r[2]) +
           s[0][2] * (r[1] * s[2][1] - s[1][1] * r[2])) /
          det;
      e = (s[0][0] * (r[1] * s[2][2] - s[1][2] * r[2]) - r[0] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
           s[0][2] * (s[1][0] * r[2] - r[1] * s[2][0])) /
          det;
    }
  }
  // Shifts the correction so that a ramp along one axis is levelled to its bright end: 100, 110,
  // 120 with a = 10 gives o = 20 and becomes 120 throughout. Results are not clamped and can pass
  // 255, which equalizeHistogram handles.
  const double o = std::max({0.0, a * (w - 1), e * (h - 1)});
  for (int32_t y = 0; y < h; ++y) {
    int32_t* row = image->row(0, y);
    for (int32_t x = 0; x < w; ++x) row[x] -= static_cast<int32_t>(std::trunc(e * y + a * x - o));
  }
  return 0;
}

double regionMean(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!image || plane < 0 || plane >= image->channels) return -1;
  // A rectangle outside the image or without area gives -1, as do a null image and a bad plane.
  if (!rectangleInside(*image, x0, y0, x1, y1) || x0 == x1 || y0 == y1) return -1;
  const bool weighted = alphaCopied(image->colourspace);
  double sum = 0, weight = 0;
  for (int32_t y = y0; y < y1; ++y) {
    const int32_t* row = image->row(plane, y);
    for (int32_t x = x0; x < x1; ++x) {
      sum += row[x];
      weight += weighted ? image->alphaRow(y)[x] : 1;
    }
  }
  // A region whose alpha is 0 throughout has no weight, so it gives -1 instead of dividing by
  // zero.
  return weight > 0 ? sum / weight : -1;
}

namespace {

template <typename Pick>
int32_t regionExtreme(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t start, Pick pick) {
  // A plane number equal to the channel count is let through here because it selects the alpha
  // plane. A null image, a bad plane or absent alpha gives 0, while a rectangle outside the image
  // gives -1.
  if (!image || plane < 0 || plane > image->channels) return 0;
  if (plane == image->channels && !image->hasAlpha()) return 0;
  if (!rectangleInside(*image, x0, y0, x1, y1)) return -1;
  // An empty rectangle inside the image returns this start value unchanged: INT32_MIN from
  // regionMax, INT32_MAX from regionMin.
  int32_t best = start;
  for (int32_t y = y0; y < y1; ++y) {
    const int32_t* row = plane == image->channels ? image->alphaRow(y) : image->row(plane, y);
    for (int32_t x = x0; x < x1; ++x) best = pick(best, row[x]);
  }
  return best;
}

}  // namespace

int32_t regionMax(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return regionExtreme(image, plane, x0, y0, x1, y1, INT32_MIN, [](int32_t a, int32_t b) { return std::max(a, b); });
}

int32_t regionMin(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return regionExtreme(image, plane, x0, y0, x1, y1, INT32_MAX, [](int32_t a, int32_t b) { return std::min(a, b); });
}

// Adds a quarter of the width on both sides, 65% of the height above and 35% below. A box at 100,
// 100 of 80 x 100 in a 640 x 480 image becomes 80, 35 of 120 x 200. The sums are 64-bit so that
// extreme boxes cannot overflow.
FaceBox expandFaceBox(const FaceBox& box, const Image& image) {
  const int64_t x0 = int64_t(box.x) - box.width / 4;
  const int64_t y0 = int64_t(box.y) - static_cast<int64_t>(0.65 * box.height);
  const int64_t x1 = x0 + box.width + 2 * (box.width / 4);
  const int64_t y1 = int64_t(box.y) + box.height + static_cast<int64_t>(0.35 * box.height);
  const int64_t left = std::clamp<int64_t>(x0, 0, image.width - 1);
  const int64_t top = std::clamp<int64_t>(y0, 0, image.height - 1);
  // Using left as the lower bound keeps the width from going negative. A box wholly outside the
  // image ends with zero width or height, for which cropImage returns null.
  const int64_t right = std::clamp<int64_t>(x1, left, image.width - 1);
  const int64_t bottom = std::clamp<int64_t>(y1, top, image.height - 1);
  return FaceBox{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                 static_cast<int32_t>(bottom - top)};
}

ImagePtr cropFaceBox(const FaceBox& box, const Image* image, bool expand) {
  if (!image) return nullptr;
  const FaceBox b = expand ? expandFaceBox(box, *image) : box;
  // The edge is summed in 64 bits and limited to int32 because cropImage takes int32 corners;
  // cropImage then cuts it to the image.
  const auto x1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t(b.x) + b.width, INT32_MIN, INT32_MAX));
  const auto y1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t(b.y) + b.height, INT32_MIN, INT32_MAX));
  return cropImage(image, b.x, b.y, x1, y1);
}

// Reports a failed allocation as null, where createImage would throw. A count of 0 is valid and
// gives an empty vector.
std::unique_ptr<ValueVector> createValueVector(int32_t n) {
  if (n < 0) return nullptr;
  try {
    auto vector = std::make_unique<ValueVector>();
    vector->n = n;
    vector->values.assign(n, 0.0f);
    return vector;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void freeValueVector(ValueVector* vector) { delete vector; }

FaceBox scaleFaceBox(const FaceBox& box, float factor) {
  const auto scale = [factor](int32_t v) {
    // Halves round up for negative values too, so -2.5 becomes -2. Position and size are rounded
    // separately: x = 1 and width 1 at factor 1.5 become 2 and 2, putting the right edge at 4
    // although 2 * 1.5 is 3.
    const double s = std::floor(v * static_cast<double>(factor) + 0.5);
    // Limited before the cast, since converting a double outside int32 is undefined.
    return static_cast<int32_t>(std::clamp(s, double(INT32_MIN), double(INT32_MAX)));
  };
  return FaceBox{scale(box.x), scale(box.y), scale(box.width), scale(box.height)};
}

}  // namespace hmm_mirvo
