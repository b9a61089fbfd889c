/*
 * Resamples, crops and reloads an image's pixels while keeping its outline and crop fields in
 * step. Project and ProjectRows both run Warp, which asks a map for the source position of each
 * output pixel, fills new rows and only then swaps them in. WarpQuadToFile samples a four-cornered
 * region into a BMP file and can read it back as the new picture. ReloadPixels returns to the
 * pixels of a file, using the outline that CompleteOutline saved.
 */
#include <algorithm>
#include <cstring>

#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/BmpRowWriter.h"
#include "libs/seamjoin/ForEachRow.h"
#include "libs/seamjoin/PanoFile.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PointSamplers.h"
#include "libs/seamjoin/VignetteCorrector.h"
#include "libs/seamjoin/WarpMap.h"

namespace seamjoin {
namespace {

constexpr int kBlankSide = 16;

void ForwardProgress(int position, int total) { Services().ReportProgress(position, total); }

void StorePixel(uint8_t* to, uint64_t value, int bytes) {
  // The lowest byte goes first, so with 4 bytes the value 0x00112233 is stored as 33 22 11 00.
  for (int b = 0; b < bytes; ++b) to[b] = static_cast<uint8_t>(value >> (8 * b));
}

}  // namespace

uint32_t PanoImage::SampleAt(double x, double y) const { return SampleBilinearSkippingEmpty(x, y, RowsOf(*this)); }

uint64_t PanoImage::SampleAt16(double x, double y) const { return SampleBilinear16(x, y, RowsOf(*this)); }

void PanoImage::BecomeBlank(int width, int height) { ReplacePixels(AllocateImageRows(width, height, bytesPerPixel()), width, height); }

void PanoImage::CropLeft(int n) {
  // At least one column always stays. With a width of 100 and n = 30, 70 columns remain; a corner
  // at x = 95 moves to 65 and one at 20 stops at 0. leftCrop is overwritten, not added to, so it
  // holds the latest cut only.
  n = std::clamp(n, 0, width() - 1);
  const int kept = width() - n;
  auto rows = AllocateImageRows(kept, height(), bytesPerPixel());
  const size_t bytes = static_cast<size_t>(bytesPerPixel());
  for (int y = 0; y < height(); ++y) std::memcpy(rows->Row(y), GetRow(y) + n * bytes, kept * bytes);
  ReplacePixels(std::move(rows), kept, height());
  leftCrop = n;
  for (PanoPoint& corner : outline) corner.x = std::clamp(corner.x - n, 0.0, kept - 1.0);
}

void PanoImage::CropRight(int n) {
  n = std::clamp(n, 0, width() - 1);
  const int kept = width() - n;
  auto rows = AllocateImageRows(kept, height(), bytesPerPixel());
  const size_t bytes = static_cast<size_t>(bytesPerPixel());
  for (int y = 0; y < height(); ++y) std::memcpy(rows->Row(y), GetRow(y), kept * bytes);
  ReplacePixels(std::move(rows), kept, height());
  rightCrop = n;
  // Cutting on the right moves no column, so only the two right-hand corners need limiting.
  for (int corner : {1, 2}) outline[corner].x = std::min(outline[corner].x, kept - 1.0);
}

// Only the left corners are measured; the right ones mirror them. With outWidth 200 and a top left
// x of 12, the top right x is 187. The checks afterwards keep opposite corners at least one pixel
// apart, and the copy in savedOutline is what ReloadPixels later restores.
void PanoImage::CompleteOutline(bool haveTopLeft, bool haveBottomLeft, int outWidth) {
  PanoPoint& tl = outline[0];
  PanoPoint& tr = outline[1];
  PanoPoint& br = outline[2];
  PanoPoint& bl = outline[3];
  if (!haveTopLeft) tl = {0, 0};
  if (!haveBottomLeft) bl = {0, height() - 1.0};
  tr = {outWidth - tl.x - 1, tl.y};
  br = {outWidth - bl.x - 1, bl.y};
  if (tl.x >= tr.x) tr.x = tl.x + 1;
  if (br.x <= bl.x) br.x = bl.x + 1;
  if (tl.y >= bl.y) bl.y = tl.y + 1;
  if (tr.y >= br.y) br.y = tr.y + 1;
  savedOutline = outline;
}

template <typename Map>
bool PanoImage::Warp(const Map& map, double vignetteMix, double vignetteStrength, bool recordOutline,
                     bool reportProgress, bool rowWise) {
  const int outWidth = map.OutWidth();
  const int bytes = bytesPerPixel();
  // The samplers read this image during the whole pass, so the result needs rows of its own until
  // the last pixel is done.
  auto rows = AllocateImageRows(outWidth, height(), bytes);
  std::unique_ptr<VignetteCorrector> vignette;
  if (vignetteStrength != 0)
    vignette = std::make_unique<VignetteCorrector>(width(), height(), vignetteStrength * 100, vignetteMix, bytes == 8);
  if (rowWise) outline = {PanoPoint{double(outWidth), double(height())}, PanoPoint{0, double(height())},
                          PanoPoint{0, 0}, PanoPoint{double(outWidth), 0}};
  struct Context {
    PanoImage* self;
    const Map* map;
    RowBuffer* out;
    const VignetteCorrector* vignette;
    bool record, rowWise, haveTopLeft = false, haveBottomLeft = false;
    int outWidth;
  } context{this, &map, rows.get(), vignette.get(), recordOutline, rowWise, false, false, outWidth};

  const RowFunction row = [](int i, void* raw) {
    auto& c = *static_cast<Context*>(raw);
    PanoImage& image = *c.self;
    const int bpp = image.bytesPerPixel();
    bool looked = false;
    uint8_t* out = c.out->Row(i);
    for (int j = 0; j < c.outWidth; ++j) {
      double x = 0, y = 0;
      c.map->Map(j, i, x, y);
      uint64_t pixel = bpp == 4 ? image.SampleAt(x, y) : image.SampleAt16(x, y);
      // The correction gets the source position, not the output one, because shading belongs to
      // the place in the original photo.
      if (c.vignette) pixel = bpp == 4 ? c.vignette->Apply(static_cast<uint32_t>(pixel), x, y) : c.vignette->Apply16(pixel, x, y);
      StorePixel(out + static_cast<size_t>(j) * bpp, pixel, bpp);
      // Only the first column of a row whose source x is not negative counts, as that is where the
      // picture's left edge lies. A negative y there still uses up the row's one look.
      if (!c.record || looked || x < 0) continue;
      looked = true;
      PanoPoint& tl = image.outline[0];
      PanoPoint& bl = image.outline[3];
      if (y >= 0 && (c.rowWise || !c.haveTopLeft)) {
        // Row-wise maps take the smallest column and row over all hits; other maps keep the first
        // hit.
        tl = c.rowWise && c.haveTopLeft ? PanoPoint{std::min(tl.x, double(j)), std::min(tl.y, double(i))}
                                        : PanoPoint{double(j), double(i)};
        c.haveTopLeft = true;
      }
      if ((y >= image.height() || i == image.height() - 1) && !c.haveBottomLeft) {
        bl = {double(j), i - 2.0};
        c.haveBottomLeft = true;
      }
    }
  };
  ForEachRow(row, &context, 0, height(), reportProgress ? ForwardProgress : nullptr, 0, height(), 20);
  ReplacePixels(std::move(rows), outWidth, height());
  projected = true;
  if (recordOutline) {
    CompleteOutline(context.haveTopLeft, context.haveBottomLeft, outWidth);
  }
  return true;
}

bool PanoImage::Project(const WarpInputs& lens, double vignetteMix, double vignetteStrength, bool recordOutline,
                        bool reportProgress) {
  WarpInputs in = lens;
  in.width = width();
  in.height = height();
  return Warp(WarpMap(in), vignetteMix, vignetteStrength, recordOutline, reportProgress, false);
}

bool PanoImage::ProjectRows(const WarpInputs& lens, double vignetteMix, double vignetteStrength, bool recordOutline,
                            bool reportProgress, const TiltExtras* extras) {
  WarpInputs in = lens;
  in.width = width();
  in.height = height();
  return Warp(TiltWarpMap(in, 0, extras), vignetteMix, vignetteStrength, recordOutline, reportProgress, true);
}

bool PanoImage::WarpQuadToFile(const Quad& q, const std::string& path, bool bicubic, int progressFrom, int progressTo,
                               bool keepInFile) {
  if (q.width <= 0 || q.height <= 0 || !HasPixels()) return false;
  const int bpp = bytesPerPixel();
  std::vector<uint8_t> row;
  try {
    row.resize(static_cast<size_t>(q.width) * bpp);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    return false;
  }
  BmpRowWriter writer;
  // The marker travels with the pixels, so empty parts stay empty on reload.
  if (!writer.Open(q.width, q.height, path, true, bpp)) return false;
  const RowAccess rows = RowsOf(*this);
  const double w = q.width, h = q.height;
  bool ok = true;
  for (int k = 1; k <= q.height; ++k) {
    if ((k - 1) % 5 == 0)
      Services().ReportProgress(progressFrom + (100 * (k - 1) / q.height) * (progressTo - progressFrom) / 100,
                                progressTo);
    // Rows are made from the bottom up. For height 4, k = 1 gives f = 3, so the row starts three
    // quarters of the way down the left side. Its step blends both edges: with output width 100, a
    // top edge of 80 and a bottom edge of 100 it is (80 * 1 + 100 * 3) / 400 = 0.95.
    const int f = q.height - k;
    double px = q.tlX + (q.blX - q.tlX) * static_cast<double>(f) / h;
    double py = q.tlY + (q.blY - q.tlY) * static_cast<double>(f) / h;
    const double sx = ((q.trX - q.tlX) * static_cast<double>(k) + (q.brX - q.blX) * static_cast<double>(f)) / (w * h);
    const double sy = ((q.trY - q.tlY) * static_cast<double>(k) + (q.brY - q.blY) * static_cast<double>(f)) / (w * h);
    for (int j = 0; j < q.width; ++j, px += sx, py += sy) {
      const uint64_t pixel = bpp == 4 ? (bicubic ? SampleBicubic(px, py, rows) : SampleBilinear(px, py, rows))
                                      : (bicubic ? SampleBicubic16(px, py, rows) : SampleBilinear16(px, py, rows));
      StorePixel(row.data() + static_cast<size_t>(j) * bpp, pixel, bpp);
    }
    // WriteRow stands first so that it still runs after an earlier failure, while `ok` remembers
    // that failure.
    ok = writer.WriteRow(row.data(), q.width) && ok;
  }
  if (!writer.Close() || !ok) return false;
  // The file is the result here, so the image shrinks to a small blank. Otherwise the file is only
  // a stopover and is removed after loading.
  if (keepInFile) {
    BecomeBlank(kBlankSide, kBlankSide);
    return true;
  }
  try {
    ReplacePixels(AllocateImageRows(q.width, q.height, bpp), q.width, q.height);
  } catch (const std::bad_alloc&) {
    PanoFile::Remove(path);
    BecomeBlank(kBlankSide, kBlankSide);
    return false;
  }
  const bool loaded = LoadBmp(*this, path);
  PanoFile::Remove(path);
  return loaded;
}

bool PanoImage::ReloadPixels(const std::string& path, int& leftCropOut, int& rightCropOut) {
  leftCropOut = rightCropOut = 0;
  int fileWidth = 0, fileHeight = 0;
  if (!ReadBmpSize(path, fileWidth, fileHeight)) {
    BecomeBlank(width(), height());
    return false;
  }
  // Compared before the pixels are replaced, since that changes width() and height(). A different
  // size means the geometry had changed, so the saved outline returns and the old crops pass to
  // the caller; with equal sizes both outputs stay 0.
  if (fileWidth != width() || fileHeight != height()) {
    outline = savedOutline;
    leftCropOut = leftCrop;
    rightCropOut = rightCrop;
    leftCrop = rightCrop = 0;
  }
  ReplacePixels(AllocateImageRows(fileWidth, fileHeight, bytesPerPixel()), fileWidth, fileHeight);
  return LoadBmp(*this, path);
}

}  // namespace seamjoin
