/*
 * Scales, turns, converts and fills the pixel rows of packed DIBs. HighQualityStretchDib brings a
 * source that is not plain 24-bit into that form, works out the source region and target area, and
 * then copies rows one to one or lends both buffers to the image library through IplView.
 * RotateDib moves pixels exactly for quarter and half turns when the target's size fits, and
 * leaves other angles to the library. Both refuse top-down DIBs through IsUsable, so row 0 in
 * memory is the bottom of the picture.
 */
#include "imaging/dib/DibUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/ipl/IplWrappers.h"
#include "gfx/dib/DibRowConverters.h"
#include "gfx/imagefile/DibLimits.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"

namespace {

constexpr double kDibUtilityPi = 3.14159265358979323846;

// Rounds a row up to whole 4-byte units: width 5 needs 15 bytes and takes (15 + 3) & ~3 = 16,
// width 4 stays at 12.
int Stride24(int width) { return (width * 3 + 3) & ~3; }

// With BI_BITFIELDS three 4-byte masks stand in the table's place, hence 12. Up to 8 bits a
// biClrUsed of 0 means a full table: a 4-bit DIB has 1 << 4 = 16 entries, 64 bytes. Above 8 bits
// there is a table only if biClrUsed says so.
unsigned ColourTableBytes(const BITMAPINFOHEADER* dib) {
  if (dib->biCompression == BI_BITFIELDS) return 12;
  if (dib->biBitCount > 8) return dib->biClrUsed * 4u;
  const unsigned entries = dib->biClrUsed ? dib->biClrUsed : 1u << dib->biBitCount;
  return std::min(entries, 256u) * 4u;
}

// A usable bottom-up packed DIB of accepted size.
bool IsUsable(const BITMAPINFOHEADER* dib) {
  return dib && dib->biSize >= sizeof(BITMAPINFOHEADER) && dib->biHeight > 0 &&
         IsAcceptedDibSize(dib->biWidth, dib->biHeight, dib->biBitCount);
}

// A 24-bit image header over a DIB's rows (no copy), with a region.
struct IplView {
  IplImage image{};
  IplROI roi{};
  IplView(const BITMAPINFOHEADER* dib, const BYTE* bits) {
    image.nSize = sizeof(IplImage);
    image.nChannels = 3;
    image.depth = IPL_DEPTH_8U;
    std::memcpy(image.colorModel, "RGB", 4);
    std::memcpy(image.channelSeq, "BGR", 4);
    image.dataOrder = IPL_DATA_ORDER_PIXEL;
    image.origin = IPL_ORIGIN_BL;
    image.align = IPL_ALIGN_DWORD;
    image.width = dib->biWidth;
    image.height = dib->biHeight;
    image.widthStep = Stride24(dib->biWidth);
    image.imageSize = image.widthStep * image.height;
    image.imageData = reinterpret_cast<char*>(const_cast<BYTE*>(bits));
    image.imageDataOrigin = image.imageData;
    roi = IplROI{0, 0, 0, image.width, image.height};
  }
  // The image points at the view's own roi member, so a copied view would still refer to the first
  // one's region. Until this is called, image.roi is null and the library works on the whole
  // image.
  void SetRegion(int x, int y, int w, int h) {
    roi = IplROI{0, x, y, w, h};
    image.roi = &roi;
  }
};

void CopyRegion(const BYTE* source, int sourceStride, int sx, int sy, BYTE* target, int targetStride, int tx, int ty,
                int width, int height) {
  for (int y = 0; y < height; ++y)
    std::memcpy(target + static_cast<size_t>(ty + y) * targetStride + static_cast<size_t>(tx) * 3,
                source + static_cast<size_t>(sy + y) * sourceStride + static_cast<size_t>(sx) * 3,
                static_cast<size_t>(width) * 3);
}

}  // namespace

const BYTE* PackedDibBits(const BITMAPINFOHEADER* dib) {
  return reinterpret_cast<const BYTE*>(dib) + dib->biSize + ColourTableBytes(dib);
}

BYTE* PackedDibBits(BITMAPINFOHEADER* dib) {
  return reinterpret_cast<BYTE*>(dib) + dib->biSize + ColourTableBytes(dib);
}

void InitDibHeader(BITMAPINFOHEADER* header, int width, int height, int bitCount) {
  if (!header) return;
  std::memset(header, 0, sizeof(BITMAPINFOHEADER));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bitCount);
  header->biSizeImage = static_cast<DWORD>(Stride24(width) * height);
  header->biXPelsPerMeter = 180;
  header->biYPelsPerMeter = 180;
}

BITMAPINFOHEADER* ConvertTo24Bit(const BITMAPINFOHEADER* dib) {
  if (!IsUsable(dib) || dib->biSize != sizeof(BITMAPINFOHEADER)) return nullptr;
  if (dib->biCompression != BI_RGB && dib->biCompression != BI_BITFIELDS) return nullptr;
  const size_t pixels = static_cast<size_t>(Stride24(dib->biWidth)) * dib->biHeight;
  auto* result = static_cast<BITMAPINFOHEADER*>(std::calloc(sizeof(BITMAPINFOHEADER) + pixels, 1));
  if (!result) return nullptr;
  *result = *dib;
  result->biBitCount = 24;
  result->biCompression = BI_RGB;
  result->biSizeImage = static_cast<DWORD>(pixels);
  // With no colours declared, PackedDibBits finds the new pixels directly behind the header, where
  // out points; a count kept from the source would shift it by 4 bytes an entry.
  result->biClrUsed = result->biClrImportant = 0;
  BYTE* out = reinterpret_cast<BYTE*>(result + 1);
  bool ok = false;
  if (dib->biBitCount == 24) {
    std::memcpy(out, PackedDibBits(dib), pixels);
    ok = true;
  } else {
    ok = ConvertRowsTo24(reinterpret_cast<const BITMAPINFO*>(dib), PackedDibBits(dib),
                         reinterpret_cast<const BITMAPINFO*>(result), out);
  }
  if (!ok) {
    std::free(result);
    return nullptr;
  }
  return result;
}

int HighQualityStretchDib(CDibStretchParams* p) {
  if (!p || !IsUsable(p->target) || p->target->biBitCount != 24 || !IsUsable(p->source)) return 0;
  const BITMAPINFOHEADER* source = p->source;
  BITMAPINFOHEADER* converted = nullptr;
  // A converted copy belongs to this call and is freed on every exit below; std::free accepts the
  // null of the other case.
  if (source->biBitCount != 24 || source->biCompression != BI_RGB) {
    converted = ConvertTo24Bit(source);
    if (!converted) return 0;
    source = converted;
  }
  BITMAPINFOHEADER* target = p->target;
  const int sw = source->biWidth, sh = source->biHeight, tw = target->biWidth, th = target->biHeight;
  const int sStride = Stride24(sw), tStride = Stride24(tw);
  const BYTE* sBits = PackedDibBits(source);
  BYTE* tBits = PackedDibBits(target);
  const RECT& crop = p->sourceRect;
  const bool cropping = crop.right != crop.left && crop.bottom != crop.top;
  const bool hasTargetRect = p->targetRect.right != p->targetRect.left && p->targetRect.bottom != p->targetRect.top;

  if (sw == tw && sh == th && !cropping && !hasTargetRect) {
    CopyRegion(sBits, sStride, 0, 0, tBits, tStride, 0, 0, sw, sh);
    p->roiUsed = 0;
    p->resultRect = RECT{0, 0, sw, sh};
    p->resultScale = 1.0;
    std::free(converted);
    return 1;
  }

  // Source region in memory rows (the DIB is bottom-up).
  int srcX = 0, srcY = 0, srcW = sw, srcH = sh;
  bool roi = false;
  if (cropping) {
    RECT c = crop;
    ClampRect(&c, 0, 0, sw, sh);
    srcX = c.left;
    // The crop counts from the top, memory from the bottom: with sh = 100, top = 10 and bottom =
    // 30 the region starts at memory row 70 and is 20 rows high.
    srcY = sh - c.bottom;
    srcW = c.right - c.left;
    srcH = c.bottom - c.top;
    roi = true;
    // A crop wholly outside the source clamps to size zero and a reversed one gives a negative
    // size; both fail before the target is touched.
    if (srcW <= 0 || srcH <= 0) {
      std::free(converted);
      return 0;
    }
  }
  // COLORREF keeps red in the low byte while FillDibRows expects blue there, so the two change
  // places. Without fillBackground the surround is black.
  auto fill = [&]() {
    const DWORD colour = p->fillBackground ? (GetRValue(p->backgroundColour) << 16) |
                                                 (GetGValue(p->backgroundColour) << 8) | GetBValue(p->backgroundColour)
                                           : 0;
    FillDibRows(tBits, tw, th, tStride, colour);
  };
  int areaX = 0, areaY = 0, areaW = tw, areaH = th;
  bool hasRegion = false;
  if (hasTargetRect) {
    RECT r = p->targetRect;
    ClampRect(&r, 0, 0, tw, th);
    areaX = r.left, areaY = r.top, areaW = r.right - r.left, areaH = r.bottom - r.top;
    hasRegion = true;
    fill();
  } else if (p->keepAspect) {
    fill();
    // A source narrower in proportion gets side margins: 400x300 into 800x400 has 1.33 < 2, so the
    // margin is (800 - 533.3) * 0.5 = 133 and areaW 534. A wider one gets them above and below:
    // 400x200 into 300x300 leaves 75 and areaH 150.
    const double a = srcW, b = srcH, g = static_cast<double>(tw) / th;
    if (a / b < g) {
      const int margin = std::max(0, static_cast<int>((tw - a * th / b) * 0.5));
      areaX = margin, areaW = tw - 2 * margin;
      hasRegion = true;
    } else if (a / b > g) {
      const int margin = std::max(0, static_cast<int>((th - b * tw / a) * 0.5));
      areaY = margin, areaH = th - 2 * margin;
      hasRegion = true;
    }
  }
  const int wantedW = cropping ? srcW : static_cast<int>(sw * p->zoom);
  const int wantedH = cropping ? srcH : static_cast<int>(sh * p->zoom);
  // The size is kept only when the area exceeds it in both directions. At zoom 1 a 100x50 source
  // in a 400x400 target first gets the letter-box area 400x200 at row 100, then 100x50 at (150,
  // 175).
  if (!p->enlargeSmall && areaW > wantedW * p->zoom && areaH > wantedH * p->zoom) {
    const int w = static_cast<int>(wantedW * p->zoom), h = static_cast<int>(wantedH * p->zoom);
    areaX += (areaW - w) / 2;
    areaY += (areaH - h) / 2;
    areaW = w, areaH = h;
    hasRegion = true;
  }
  if (areaW <= 0 || areaH <= 0) {
    std::free(converted);
    return 0;
  }
  roi = roi || hasRegion;

  if (areaW == srcW && areaH == srcH) {
    CopyRegion(sBits, sStride, srcX, srcY, tBits, tStride, areaX, areaY, srcW, srcH);
  } else {
    IplView from(source, sBits), to(target, tBits);
    from.SetRegion(srcX, srcY, srcW, srcH);
    to.SetRegion(areaX, areaY, areaW, areaH);
    // Integer division with the + 1 asks for slightly more than a halving: 800 to 400 gives 800 /
    // 401 = 1 and does not average, 800 to 399 gives 800 / 400 = 2 and does. Averaging outranks
    // nearestNeighbour.
    const bool averaging = p->boxFilterAllowed && wantedW / (areaW + 1) >= 2 && wantedH / (areaH + 1) >= 2;
    const int interpolation = averaging ? IPL_INTER_SUPER : p->nearestNeighbour ? IPL_INTER_NN : IPL_INTER_LINEAR;
    // Only the area-averaging reduction is timed.
    CSharedPerformanceMeter* meter = averaging ? &GetHqStretchMeter() : nullptr;
    // Stop may only follow a start that TryStart granted, so its answer is kept.
    const bool timed = meter && meter->TryStart();
    WrapIplResize(&from.image, &to.image, areaW, srcW, areaH, srcH, interpolation);
    if (timed) meter->Stop();
  }
  p->roiUsed = roi ? 1 : 0;
  p->resultRect = RECT{srcX, srcY, srcX + areaW, srcY + areaH};
  // The mean of both axis scales: 100x100 into 200x300 gives (3 + 2) * 0.5 = 2.5.
  p->resultScale = (static_cast<double>(areaH) / srcH + static_cast<double>(areaW) / srcW) * 0.5;
  std::free(converted);
  return 1;
}

CSharedPerformanceMeter& GetHqStretchMeter() {
  static CSharedPerformanceMeter meter("HQ Stretch", 10, "VideoEngine");
  static CSharedPerformanceMeter firstPass("HQ Stretch pass1", 10, "VideoEngine");
  return meter;
}

// The defaults of CDibStretchParams apply: the whole source, linear interpolation and a black
// surround. The result fields are dropped with the request.
int StretchDibToFit(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int keepAspect) {
  CDibStretchParams request;
  request.target = target;
  request.source = source;
  request.keepAspect = keepAspect;
  return HighQualityStretchDib(&request);
}

// The source's bottom-right pixel lands at the bottom left. target needs Stride24(height) * width
// bytes and must not overlap source; its row padding is not written.
void RotateDib90Clockwise(const BYTE* source, int width, int height, BYTE* target) {
  const int sStride = Stride24(width), tStride = Stride24(height);
  // Target is height wide and width high: target(x = j, y = i) = source(x = width - 1 - i, y = j).
  for (int i = 0; i < width; ++i) {
    BYTE* out = target + static_cast<size_t>(i) * tStride;
    const int sx = width - 1 - i;
    for (int j = 0; j < height; ++j) std::memcpy(out + j * 3, source + static_cast<size_t>(j) * sStride + sx * 3, 3);
  }
}

// Reads target(x = j, y = i) from source(x = i, y = height - 1 - j), so the bottom-left pixel
// lands at the bottom right.
void RotateDib90CounterClockwise(const BYTE* source, int width, int height, BYTE* target) {
  const int sStride = Stride24(width), tStride = Stride24(height);
  for (int i = 0; i < width; ++i) {
    BYTE* out = target + static_cast<size_t>(i) * tStride;
    for (int j = 0; j < height; ++j)
      std::memcpy(out + j * 3, source + static_cast<size_t>(height - 1 - j) * sStride + i * 3, 3);
  }
}

// Rows and columns are both reversed; reversing the rows alone would mirror the picture.
void RotateDib180(const BYTE* source, int width, int height, BYTE* target) {
  const int stride = Stride24(width);
  for (int i = 0; i < height; ++i) {
    const BYTE* in = source + static_cast<size_t>(i) * stride;
    BYTE* out = target + static_cast<size_t>(height - 1 - i) * stride;
    for (int x = 0; x < width; ++x) std::memcpy(out + (width - 1 - x) * 3, in + x * 3, 3);
  }
}

int RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, double degrees) {
  if (!IsUsable(target) || !IsUsable(source) || target->biBitCount != 24 || source->biBitCount != 24 ||
      !std::isfinite(degrees))
    return 0;
  // Brings the angle into one turn: 450 becomes 90 and -90 becomes 270. fmod is exact, so whole
  // multiples of 90 meet the equality tests below.
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  const int sw = source->biWidth, sh = source->biHeight, tw = target->biWidth, th = target->biHeight;
  const BYTE* sBits = PackedDibBits(source);
  BYTE* tBits = PackedDibBits(target);
  // Quarter turns move pixels exactly; interpolation would blur them and
  // leave edge pixels black.
  if (degrees == 90.0 && tw == sh && th == sw) return RotateDib90Clockwise(sBits, sw, sh, tBits), 1;
  if (degrees == 270.0 && tw == sh && th == sw) return RotateDib90CounterClockwise(sBits, sw, sh, tBits), 1;
  if (degrees == 180.0 && tw == sw && th == sh) return RotateDib180(sBits, sw, sh, tBits), 1;
  if (degrees == 0.0 && tw == sw && th == sh) {
    std::memcpy(tBits, sBits, static_cast<size_t>(Stride24(sw)) * sh);
    return 1;
  }
  const double radians = degrees * kDibUtilityPi / 180.0;
  double xShift = 0, yShift = 0;
  // This shift holds the source's centre in place during the turn; half the size difference then
  // carries it to the target's centre. A 100x50 source in a 120x120 target adds 10 and 35.
  WrapIplGetRotateShift(sw / 2, sh / 2, radians, &xShift, &yShift);
  xShift += (tw - sw) / 2;
  yShift += (th - sh) * 0.5;
  IplView from(source, sBits), to(target, tBits);
  WrapIplRotate(&from.image, &to.image, radians, xShift, yShift, IPL_INTER_LINEAR);
  return 1;
}

// 0x00FF8000 is stored as the bytes 00 80 FF. Padding at the row ends keeps its contents.
void FillDibRows(BYTE* firstRow, int width, int rows, int stride, DWORD colour) {
  if (!firstRow || width <= 0 || rows <= 0) return;
  const BYTE b = colour & 0xFF, g = (colour >> 8) & 0xFF, r = (colour >> 16) & 0xFF;
  for (int y = 0; y < rows; ++y) {
    BYTE* row = firstRow + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) row[x * 3] = b, row[x * 3 + 1] = g, row[x * 3 + 2] = r;
  }
}

// Edges are clamped one by one and not reordered: left 120 and right 150 against a maximum of 100
// both become 100, a width of 0 that callers can detect.
void ClampRect(RECT* rect, int minX, int minY, int maxX, int maxY) {
  if (!rect) return;
  rect->left = std::max<LONG>(minX, std::min<LONG>(rect->left, maxX));
  rect->right = std::max<LONG>(minX, std::min<LONG>(rect->right, maxX));
  rect->top = std::max<LONG>(minY, std::min<LONG>(rect->top, maxY));
  rect->bottom = std::max<LONG>(minY, std::min<LONG>(rect->bottom, maxY));
}

// Each edge is cut toward zero by itself: at 0.5, 3 becomes 1 and -3 becomes -1.
void ScaleRect(RECT* rect, double factor) {
  if (!rect) return;
  rect->left = static_cast<LONG>(rect->left * factor);
  rect->top = static_cast<LONG>(rect->top * factor);
  rect->right = static_cast<LONG>(rect->right * factor);
  rect->bottom = static_cast<LONG>(rect->bottom * factor);
}
