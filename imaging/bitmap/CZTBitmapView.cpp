// Preparing the loaded pixels for the view: crop, rotation, fitting to the
// view or to its height, and the resize of a picture request.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/bake/CommentDrawing.h"
#include "imaging/bake/EditBake.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "imaging/bitmap/WorkingImageMeters.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

// Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
int ZTBitmapViewStride(int width) { return (3 * width + 3) & ~3; }

// No image gives 0 by 0, which callers catch by testing cx.
SIZE ImageSize(IPackedBitmapAbstraction* image) {
  SIZE size{0, 0};
  if (image) image->GetSize(&size);
  return size;
}

// Exact comparison works here because a reset crop stores precisely 0 and 1.
bool IsWholeCrop(const PictureEditParameters& p) {
  return p.cropLeft == 0 && p.cropRight == 1 && p.cropTop == 0 && p.cropBottom == 1;
}

// An empty, reversed or out-of-range crop is refused, and so is one left at all zeros; Fit and
// FitToHeight then use the whole picture.
bool IsUsableCrop(const PictureEditParameters& p) {
  return p.cropLeft >= 0 && p.cropTop >= 0 && p.cropLeft < p.cropRight && p.cropTop < p.cropBottom &&
         p.cropRight <= 1 && p.cropBottom <= 1;
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270, while
// 450 becomes 90 directly.
double Normalised(double degrees) {
  double angle = std::fmod(degrees, 360.0);
  if (angle < 0) angle += 360.0;
  return angle;
}

// The crop of `size` in pixels, rows counted from the top.
RECT CropRect(const PictureEditParameters& p, SIZE size) {
  // Fractions of a pixel are cut off: 0.25 to 0.75 of 1001 pixels gives 250 to 750.
  RECT r{static_cast<LONG>(size.cx * p.cropLeft), static_cast<LONG>(size.cy * p.cropTop),
         static_cast<LONG>(size.cx * p.cropRight), static_cast<LONG>(size.cy * p.cropBottom)};
  // A very thin crop can fall to nothing after the cut, such as 0.501 to 0.505 of 100 pixels,
  // which is 50 to 50. It keeps one pixel, so later divisions by its height stay valid.
  r.right = std::max(r.right, r.left + 1);
  r.bottom = std::max(r.bottom, r.top + 1);
  ClampRect(&r, 0, 0, size.cx, size.cy);
  return r;
}

// The view state after the picture was fitted unturned.
void NoteFitted(PictureViewState& view, const CDibStretchParams& done) {
  // resultRect is the part of the target the picture really covers, which can be smaller than the
  // target when the aspect is kept.
  view.outputWidth = done.resultRect.right - done.resultRect.left;
  view.outputHeight = done.resultRect.bottom - done.resultRect.top;
  view.rotatedWidth = view.pictureWidth;
  view.rotatedHeight = view.pictureHeight;
  view.drawScale = done.resultScale;
}

}  // namespace

// Replaces m_image with a scaled copy, using the aspect, enlarging and background settings of the
// view. A null sourceRect takes the whole picture. On failure the old image stays in place and
// result is not written.
bool CZTBitmap::StretchInto(int width, int height, const RECT* sourceRect, CDibStretchParams* result) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (!m_image) return false;
  IPackedBitmapAbstraction* target = NewImage(width, height);
  if (!target) return false;
  CDibStretchParams request;
  request.target = target->GetHeader();
  request.source = m_image->GetHeader();
  request.keepAspect = m_info.view.keepAspect;
  request.enlargeSmall = m_info.view.enlargeSmall;
  request.boxFilterAllowed = 1;
  if (m_info.view.hasBackground) {
    request.fillBackground = 1;
    request.backgroundColour = m_info.view.backgroundColor;
  }
  if (sourceRect) request.sourceRect = *sourceRect;
  if (!HighQualityStretchDib(&request)) {
    target->Release();
    return false;
  }
  // From here on the image belongs to m_image, so only the failure path above releases it.
  SetImage(target);
  if (result) *result = request;
  return true;
}

int CZTBitmap::PrepareView(bool rotate) {
  // ApplyRequests compares this with the view's current setting to notice that the picture must be
  // prepared again.
  m_enlargePrepared = m_info.view.enlargeSmall;
  return rotate ? Rotate() : Fit();
}

// Returns 1 when the picture is ready and 0 when there is nothing to show or the stretch failed.
// Zoom is tried first, then the panorama view, then the ordinary fit.
int CZTBitmap::Fit() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  // Cleared before any exit, so that only a zoom prepared in this call counts as prepared.
  m_zoomPrepared = 0;
  m_zoomFactorPrepared = 0;
  PictureViewState& view = m_info.view;
  const PictureEditParameters& p = m_info.parameters;
  if (p.panoramaScrolling == 0) SetPanoramaView(false);
  if (view.zoomActive) {
    // The picture stays unscaled and uncropped here, and the zoom works from it.
    m_zoom.Prepare(m_image, m_info);
    m_zoomPrepared = 1;
    m_zoomFactorPrepared = view.zoomFactor;
    return 1;
  }
  if (m_panoramaView && !view.noPanorama) return FitToHeight();
  const SIZE image = ImageSize(m_image);
  if (image.cx <= 0) return 0;
  const bool cropped = view.applyEdits && IsUsableCrop(p);
  const RECT source = cropped ? CropRect(p, image) : RECT{0, 0, image.cx, image.cy};
  int width = source.right - source.left, height = source.bottom - source.top;
  if (view.fitToView) width = view.targetWidth, height = view.targetHeight;
  if (width <= 0 || height <= 0) return 0;
  // For now this is the size of the source section, which the test below needs; NoteFitted then
  // replaces it with the size really shown.
  view.outputWidth = source.right - source.left;
  view.outputHeight = source.bottom - source.top;
  CDibStretchParams done;
  const BITMAPINFOHEADER* header = m_image->GetHeader();
  // The source section must be the whole picture as well. If half of a 1000 by 800 picture is
  // cropped for a 1000 by 800 view, the first two comparisons hold, yet the stretch is still
  // needed.
  if (width == image.cx && height == image.cy && view.outputWidth == image.cx && view.outputHeight == image.cy &&
      header->biBitCount == 24 && header->biCompression == BI_RGB) {
    // Already fitted: a stretch to the same size would only copy every
    // pixel into a second picture of the same size.
    done.resultRect = RECT{0, 0, width, height};
    done.resultScale = 1.0;
  } else if (!StretchInto(width, height, &source, &done)) {
    return 0;
  }
  NoteFitted(view, done);
  return 1;
}

int CZTBitmap::FitToHeight() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  PictureViewState& view = m_info.view;
  const PictureEditParameters& p = m_info.parameters;
  const SIZE image = ImageSize(m_image);
  if (image.cx <= 0) return 0;
  const bool cropped = view.applyEdits && IsUsableCrop(p);
  const RECT source = cropped ? CropRect(p, image) : RECT{0, 0, image.cx, image.cy};
  const int w = source.right - source.left, h = source.bottom - source.top;
  int height = view.targetHeight;
  // A picture lower than the view keeps its own height unless enlarging is allowed.
  if (h < height && !view.enlargeSmall) height = h;
  if (height <= 0) return 0;
  // The width follows from the height: a section of 12000 by 2000 at height 1000 becomes 6000
  // wide. The product is formed in 64 bits, since long panoramas could overflow an int.
  const int width = std::max(1, static_cast<int>(static_cast<long long>(height) * w / h));
  CDibStretchParams done;
  if (!StretchInto(width, height, &source, &done)) return 0;
  NoteFitted(view, done);
  view.outputFlag = 1;
  return 1;
}

// Copies raw bytes at three per pixel, so the image must already be 24-bit. A crop that covers the
// whole picture succeeds without a copy.
bool CZTBitmap::CropImage() {
  const SIZE image = ImageSize(m_image);
  const RECT r = CropRect(m_info.parameters, image);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width == image.cx && height == image.cy) return true;
  IPackedBitmapAbstraction* target = NewImage(width, height);
  if (!target) return false;
  const BYTE* from = m_image->GetBits();
  BYTE* to = target->GetBits();
  // With a picture 100 rows high and a crop from 20 to 70, the first row copied is stored row 30,
  // which is row 69 from the top.
  for (int y = 0; y < height; ++y) {
    // Bottom-up rows: the crop's last row is the first stored.
    const int sourceRow = image.cy - r.bottom + y;
    std::memcpy(to + size_t(y) * ZTBitmapViewStride(width), from + size_t(sourceRow) * ZTBitmapViewStride(image.cx) + 3 * r.left,
                size_t(width) * 3);
  }
  // The swap comes last because the loop reads from the old image's bits.
  SetImage(target);
  return true;
}

// Returns 0 both when there is nothing to turn and when a step fails. The angle is handled after
// crop and before fitting, except where a right-angle turn can be done on an already reduced
// picture.
int CZTBitmap::Rotate() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  PictureViewState& view = m_info.view;
  const PictureEditParameters& p = m_info.parameters;
  if (p.rotation == 0 || !view.applyEdits || !m_image) return 0;
  CSharedPerformanceMeterScope timed(GetBitmapRotationMeter());
  const double angle = Normalised(p.rotation);
  const SIZE image = ImageSize(m_image);
  // The angle is a computed double, so right angles are recognised within a small tolerance.
  const auto near = [angle](double right) { return std::fabs(angle - right) < 1e-10; };
  const bool quarter = near(90) || near(270);
  const long long vw = view.targetWidth, vh = view.targetHeight;
  if (!view.zoomActive && view.fitToView && IsWholeCrop(p) && (quarter || near(180)) && vw > 0 && vh > 0 &&
      2 * vw * vw < static_cast<long long>(image.cx) * image.cy) {
    // Reduce first, then turn the small picture.
    CDibStretchParams done;
    // A quarter turn swaps the sides, so the stretch aims at the swapped view: for 800 by 600 it
    // makes 600 by 800, which is 800 by 600 once turned.
    if (!StretchInto(static_cast<int>(quarter ? vh : vw), static_cast<int>(quarter ? vw : vh), nullptr, &done))
      return 0;
    IPackedBitmapAbstraction* turned = NewImage(static_cast<int>(vw), static_cast<int>(vh));
    if (!turned) return 0;
    const SIZE stretched = ImageSize(m_image);
    if (near(90))
      RotateDib90Clockwise(m_image->GetBits(), stretched.cx, stretched.cy, turned->GetBits());
    else if (near(270))
      RotateDib90CounterClockwise(m_image->GetBits(), stretched.cx, stretched.cy, turned->GetBits());
    else
      RotateDib180(m_image->GetBits(), stretched.cx, stretched.cy, turned->GetBits());
    SetImage(turned);
    const int rw = done.resultRect.right - done.resultRect.left, rh = done.resultRect.bottom - done.resultRect.top;
    // The covered area was measured before the turn, so its sides are swapped here as well.
    view.outputWidth = quarter ? rh : rw;
    view.outputHeight = quarter ? rw : rh;
    view.drawScale = done.resultScale;
    return 1;
  }
  if (!CropImage()) return 0;
  const SIZE crop = ImageSize(m_image);
  const double radians = angle * 3.14159265358979323846 / 180;
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  // The box just holds the turned picture: 400 by 300 at 30 degrees gives 346.4 + 150, so 496
  // wide, and 200 + 259.8, so 460 high. Quarter turns take the sides directly and avoid rounding.
  // The absolute values above make this hold for angles in every quadrant.
  const int boxWidth = quarter ? crop.cy : std::max(1, static_cast<int>(std::lround(crop.cx * c + crop.cy * s)));
  const int boxHeight = quarter ? crop.cx : std::max(1, static_cast<int>(std::lround(crop.cx * s + crop.cy * c)));
  IPackedBitmapAbstraction* box = NewImage(boxWidth, boxHeight);
  if (!box) return 0;
  if (!RotateDib(box->GetHeader(), m_image->GetHeader(), angle)) {
    box->Release();
    return 0;
  }
  SetImage(box);
  view.rotatedWidth = boxWidth;
  view.rotatedHeight = boxHeight;
  view.pictureAspect = double(boxWidth) / boxHeight;
  view.outputWidth = boxWidth;
  view.outputHeight = boxHeight;
  if (!view.noPanorama) {
    if (m_panoramaChange == 0 && p.panoramaScrolling == 0) SetPanoramaView(false);
    if (m_panoramaView) return FitToHeight();
  }
  if (view.zoomActive) {
    // The turned box is zoomed as an upright picture is.
    m_zoom.Prepare(m_image, m_info);
    m_zoomPrepared = 1;
    m_zoomFactorPrepared = view.zoomFactor;
    return 1;
  }
  if (view.fitToView && vw > 0 && vh > 0) {
    // For views under 10000 pixels a difference of a single pixel exceeds this tolerance, so there
    // only an exact match skips the stretch.
    if (std::fabs(double(boxWidth) / vw - 1) > 0.0001 || std::fabs(double(boxHeight) / vh - 1) > 0.0001) {
      CDibStretchParams done;
      // No source rectangle is given, because CropImage has already taken the crop out of the
      // pixels.
      if (!StretchInto(static_cast<int>(vw), static_cast<int>(vh), nullptr, &done)) return 0;
      view.outputWidth = done.resultRect.right - done.resultRect.left;
      view.outputHeight = done.resultRect.bottom - done.resultRect.top;
      view.drawScale = done.resultScale;
    } else {
      view.drawScale = 1.0;
    }
  }
  return 1;
}

// Gives the sides of the picture as recorded at full size, swapped for a quarter turn, for an
// aspect free of the rounding in a reduced image. The result is 0 by 0 when an applied crop or a
// free angle makes those sides meaningless.
SIZE CZTBitmap::GetShownShape() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  const SIZE image = ImageSize(m_image);
  const PictureEditParameters& p = m_info.parameters;
  const double angle = m_info.view.applyEdits ? Normalised(p.rotation) : 0;
  const bool quarter = std::fabs(angle - 90) < 1e-10 || std::fabs(angle - 270) < 1e-10;
  const bool byQuarters = quarter || angle < 1e-10 || std::fabs(angle - 180) < 1e-10;
  if (image.cx <= 0 || image.cy <= 0 || m_pictureWidth <= 0 || m_pictureHeight <= 0 || !byQuarters ||
      (m_info.view.applyEdits && !IsWholeCrop(p)))
    return SIZE{0, 0};
  const SIZE shape = quarter ? SIZE{m_pictureHeight, m_pictureWidth} : SIZE{m_pictureWidth, m_pictureHeight};
  // Only while the image still has that shape, give or take the pixel a
  // reduced decode adds.
  const int64_t off = int64_t{image.cx} * shape.cy - int64_t{image.cy} * shape.cx;
  // One pixel of width shifts the difference by shape.cy and one of height by shape.cx. For 4000
  // by 3000, an image of 1001 by 750 is off by 3000 and passes the limit of 7000; 1003 by 750 is
  // off by 9000 and does not.
  return std::abs(off) <= int64_t{shape.cx} + shape.cy ? shape : SIZE{0, 0};
}

// Fits the picture into the given box and keeps its aspect: 4000 by 3000 into 800 by 800 gives 800
// by 600.
int CZTBitmap::Resize(int width, int height, int enlarge) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  const SIZE image = ImageSize(m_image);
  if (image.cx <= 0 || width <= 0 || height <= 0) return 0;
  int w = width, h = height;
  double aspect = double(image.cx) / image.cy;
  // A reduced image of 1001 by 750 would by itself give a height of 599 in that box; the full
  // shape gives 600.
  if (const SIZE shape = GetShownShape(); shape.cx > 0) aspect = double(shape.cx) / shape.cy;
  // Rounded to the nearest pixel, as the thumbnails' fit is.
  if (double(width) / height >= aspect)
    w = std::max(1, static_cast<int>(std::lround(height * aspect)));
  else
    h = std::max(1, static_cast<int>(std::lround(width / aspect)));
  // StretchInto reads this setting from the view, so it is replaced for the one call and put back
  // whether or not the call succeeds.
  const BYTE keep = m_info.view.enlargeSmall;
  m_info.view.enlargeSmall = enlarge ? 1 : 0;
  m_info.view.keepAspect = 1;
  const bool done = StretchInto(w, h, nullptr, nullptr);
  m_info.view.enlargeSmall = keep;
  return done ? 1 : 0;
}

// The steps build on each other: load, resize, edits, display gamma, comment. On failure the block
// stays null; on success it points into m_image and remains owned by this picture.
BOOL CZTBitmap::LoadWithRequest(const CPictureSaveParams& request, BITMAPINFOHEADER** block) {
  if (block) *block = nullptr;
  if (!request.reencode || !request.sourcePath[0]) return FALSE;
  PictureViewState& view = m_info.view;
  view.keepAspect = 1;
  // When the side file is copied along, the edits stay out of the pixels.
  view.applyEdits = request.applyEdits && !request.copySideFile ? 1 : 0;
  view.fitToView = 0;
  view.enlargeSmall = request.noEnlarging ? 0 : 1;
  view.noRotation = 0;
  view.targetWidth = request.targetWidth;
  view.targetHeight = request.targetHeight;
  view.noPanorama = 1;
  const bool fitted = request.resize && request.targetWidth > 0 && request.targetHeight > 0;
  m_decodeCover = fitted ? SIZE{request.targetWidth, request.targetHeight} : SIZE{0, 0};
  const int loaded = Load(request.sourcePath);
  // Put back before the result is tested, so that a failed load leaves no size behind for the next
  // one.
  m_decodeCover = SIZE{0, 0};
  if (!loaded) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  const SIZE image = ImageSize(m_image);
  const int tw = request.targetWidth, th = request.targetHeight;
  const bool differs = image.cx != tw || image.cy != th;
  // Without enlarging, one smaller side is enough: 1000 by 800 is left alone for 2000 by 1500 but
  // resized for 800 by 1500.
  if (m_image && request.resize && tw > 0 && th > 0 && differs && (request.enlarge || tw < image.cx || th < image.cy))
    if (!Resize(tw, th, request.enlarge)) return FALSE;
  if (!m_image) return FALSE;
  // Read again because Resize may have replaced the image and its bits.
  SIZE size{0, 0};
  m_image->GetSize(&size);
  BYTE* bits = m_image->GetBits();
  if (view.applyEdits && bits) {
    // The tone and colour edits go into the pixels through the engine's
    // effects; without an engine they cannot be baked.
    const EditBake bake = BuildEditBake(m_info.parameters);
    // With no effect to apply the engine is not needed, so its absence fails only a picture that
    // has such edits.
    if (bake.mask.Any()) {
      IWorkingImageServices* services = GetWorkingImageServices();
      if (!services || !services->ProcessBitmap(bake.mask, &bake.params, bits, size.cx, size.cy, EditBake::kContextId))
        return FALSE;
    }
  }
  if (request.applyDisplayGamma && bits) {
    // The picture is to look as on screen, where the engine lays its
    // display gamma over it.
    IWorkingImageServices* services = GetWorkingImageServices();
    // Without an engine the gamma counts as 0 and the step is skipped, rather than failing as the
    // edits do.
    const int gamma = services ? services->GetDisplayGamma() : 0;
    if (gamma != 0) {
      // Fresh parameters carry only the gamma, so the edits baked above are not applied twice.
      PictureEditParameters display;
      display.gamma = gamma;
      const EditBake bake = BuildEditBake(display);
      if (!services->ProcessBitmap(bake.mask, &bake.params, bits, size.cx, size.cy, EditBake::kContextId))
        return FALSE;
    }
  }
  // Drawn last, so that neither the edits nor the gamma alter the text's colours.
  if (request.drawComment && bits) DrawPictureComment(m_info.parameters, bits, size.cx, size.cy);
  if (block) *block = m_image->GetHeader();
  return TRUE;
}
