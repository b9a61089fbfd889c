// The mappings between the render target, the picture and relative
// coordinates, through the picture's crop, rotation and zoom.
#include <algorithm>
#include <cmath>

#include "imaging/record/CBitmapInfo.h"
#include "imaging/record/CPointQuad.h"

namespace {

// Angles are stored in degrees and multiplied by this before they reach std::cos, std::sin or a
// quad: 90 becomes about 1.5708.
constexpr double kBitmapInfoGeometryRadiansPerDegree = 0.017453292519943295;

double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Gives a rectangle at least one pixel each way by moving right and bottom; left and top stay.
// With left 10, a right of 10 or of 5 becomes 11.
void Widen(RECT& rect) {
  if (rect.right < rect.left + 1) rect.right = rect.left + 1;
  if (rect.bottom < rect.top + 1) rect.bottom = rect.top + 1;
}

// Fitted, the view shows the whole turned crop, its corners included, while
// the crop keeps only the upright part inside it: fractions of the turned
// crop's box (`turned`) become fractions of that part (`kept`).
void TurnedBoxOntoResult(CPointQuad turned, CPointQuad kept, double onX[2], double onY[2]) {
  // Both quads came by value, so refreshing their bounds here does not touch the caller's quads.
  turned.UpdateBounds();
  kept.UpdateBounds();
  const double kw = kept.MaxX() - kept.MinX(), kh = kept.MaxY() - kept.MinY();
  // With nothing kept there is no box to divide by; the fractions stay as they were passed.
  if (kw <= 0 || kh <= 0) return;
  const double tw = turned.MaxX() - turned.MinX(), th = turned.MaxY() - turned.MinY();
  // With a turned box from 0 to 200 and a kept part from 50 to 150, the fraction 0.25 is pixel 50
  // and becomes 0, while 0 becomes -0.5. Results outside 0..1 are therefore normal for a selection
  // over the turned corners; SelectionToCrop clamps only at its end.
  for (int i = 0; i < 2; ++i) {
    onX[i] = (turned.MinX() + onX[i] * tw - kept.MinX()) / kw;
    onY[i] = (turned.MinY() + onY[i] * th - kept.MinY()) / kh;
  }
}

}  // namespace

int CBitmapInfo::GetResultShare(double& wide, double& high) const {
  // Set before the checks, so a caller that ignores a 0 answer still has neutral factors.
  wide = high = 1;
  if (!picturePresent || view.pictureWidth <= 0 || view.pictureHeight <= 0) return 0;
  const double angle = parameters.rotation * kBitmapInfoGeometryRadiansPerDegree;
  CPointQuad q;
  q.InitFromCrop(this, 0);
  q.Rotate(angle);
  // The outline is copied before the fit changes q: it limits the shrink and then serves as the
  // denominator of both shares.
  CPointQuad turned = q;
  q.FitRotated(angle, parameters.fixedAspect, static_cast<double>(view.pictureWidth) / view.pictureHeight);
  if (!q.ShrinkInto(turned)) return 0;
  turned.UpdateBounds();
  q.UpdateBounds();
  const double tw = turned.MaxX() - turned.MinX(), th = turned.MaxY() - turned.MinY();
  if (tw <= 0 || th <= 0) return 0;
  // An upright part 100 wide in a turned box 200 wide gives 0.5. The clamp also keeps rounding
  // from pushing a share above 1.
  wide = std::clamp((q.MaxX() - q.MinX()) / tw, 0.0, 1.0);
  high = std::clamp((q.MaxY() - q.MinY()) / th, 0.0, 1.0);
  return 1;
}

// Works in four steps: the selection is stretched from the target to the output image, laid as a
// part onto the turned and fitted crop, turned back, and divided by the picture's size. The aspect
// is set before the fit can fail, so after a 0 only crop is sure to be untouched.
int CBitmapInfo::SelectionToCrop(double left, double right, double top, double bottom, double crop[4],
                                 double& aspect) const {
  if (!picturePresent || view.pictureWidth <= 0 || view.pictureHeight <= 0) return 0;
  const double tw = view.targetWidth, th = view.targetHeight;
  // An output smaller than the target is taken as centred in it, so fractions are stretched about
  // 0.5. With a target of 1000 and an output of 500 the factor is 2: 0.25 becomes 0 and 0.75
  // becomes 1. An unknown output size (0) or one that fills the target gives 1.
  const double sx = view.outputWidth > 0 && view.outputWidth < view.targetWidth ? tw / view.outputWidth : 1;
  const double sy = view.outputHeight > 0 && view.outputHeight < view.targetHeight ? th / view.outputHeight : 1;
  // Measured in target pixels before the stretching: half of 800 by half of 600 gives 400 / 300,
  // about 1.33. A selection without height gives 0, which means a free aspect.
  aspect = (bottom - top) * th != 0 ? (right - left) * tw / ((bottom - top) * th) : 0;
  const double l = (left - 0.5) * sx + 0.5, r = (right - 0.5) * sx + 0.5;
  const double t = (top - 0.5) * sy + 0.5, b = (bottom - 0.5) * sy + 0.5;
  const double angle = parameters.rotation * kBitmapInfoGeometryRadiansPerDegree;
  CPointQuad q;
  q.InitFromCrop(this, view.zoomActive);
  q.Rotate(angle);
  const CPointQuad rotated = q;
  q.FitRotated(angle, view.zoomActive ? view.visibleAspect : parameters.fixedAspect,
               static_cast<double>(view.pictureWidth) / view.pictureHeight);
  if (!q.ShrinkInto(rotated)) return 0;
  double onX[2] = {l, r}, onY[2] = {t, b};
  // Needs the outline from before the fit and the quad after it. While zoomed, the fractions
  // already refer to q and go on unchanged.
  if (!view.zoomActive) TurnedBoxOntoResult(rotated, q, onX, onY);
  q.SubRect(onX[0], onY[0], onX[1], onY[1]);
  q.UpdateBounds();
  // Undoing the turn makes the sides parallel to the picture's axes again, which is why the two
  // opposite corners 0 and 2 are enough to read the edges below.
  q.Rotate(-angle);
  q.UpdateBounds();
  // The order is left, right, top, bottom, unlike the corner order SubRect takes. A selection that
  // reaches past the picture ends at its edge.
  crop[0] = Clamp01(q.x[0] / view.pictureWidth);
  crop[1] = Clamp01(q.x[2] / view.pictureWidth);
  crop[2] = Clamp01(q.y[0] / view.pictureHeight);
  crop[3] = Clamp01(q.y[2] / view.pictureHeight);
  return 1;
}

// Turns target pixels into fractions, lets SelectionToCrop do the mapping and scales the crop to
// picture pixels. The casts cut off fractions: 0.25 of 4001 is 1000.25 and gives 1000. The
// picture's own size is checked by SelectionToCrop.
int CBitmapInfo::SelectionToPictureRect(const RECT& selection, RECT& pictureRect) const {
  if (!picturePresent || view.targetWidth <= 0 || view.targetHeight <= 0) return 0;
  const double tw = view.targetWidth, th = view.targetHeight;
  double crop[4] = {}, aspect = 0;
  if (!SelectionToCrop(selection.left / tw, selection.right / tw, selection.top / th, selection.bottom / th, crop,
                       aspect))
    return 0;
  pictureRect.left = static_cast<LONG>(crop[0] * view.pictureWidth);
  pictureRect.right = static_cast<LONG>(crop[1] * view.pictureWidth);
  pictureRect.top = static_cast<LONG>(crop[2] * view.pictureHeight);
  pictureRect.bottom = static_cast<LONG>(crop[3] * view.pictureHeight);
  return 1;
}

namespace {

// Scale and centre that show the crop `n` (relative) in w × h target pixels.
int ZoomOnto(const CBitmapInfo& info, const double n[4], double aspect, double w, double h, double& scale,
             POINT& centre) {
  // Divides by the picture's height without a test, so a caller must rule out an empty picture
  // first.
  const double pw = info.view.pictureWidth, ph = info.view.pictureHeight;
  const double angle = info.parameters.rotation * kBitmapInfoGeometryRadiansPerDegree;
  const double pictureAspect = pw / ph;
  CPointQuad q;
  // The indices are not in sequence because n holds left, right, top, bottom while Init takes
  // left, top, right, bottom.
  q.Init(n[0] * pw, n[2] * ph, n[1] * pw, n[3] * ph);
  q.Rotate(angle);
  const CPointQuad a = q;
  q.FitRotated(angle, info.view.zoomActive ? info.view.visibleAspect : aspect, pictureAspect);
  q.ShrinkInto(a);
  RECT box{};
  q.BoundsToRect(box);
  const double bw = box.right - box.left, bh = box.bottom - box.top;
  // The smaller ratio lets the whole crop fit: a box of 400 by 200 in a target of 800 by 600 gives
  // min(2, 3) = 2. An empty box gives 1 instead of a division by zero.
  scale = bw > 0 && bh > 0 ? std::min(w / bw, h / bh) : 1.0;
  // The whole picture goes through the same turn and fit with a free aspect; its first corner is
  // the origin from which the centre is measured.
  CPointQuad p;
  p.Init(0, 0, pw, ph);
  p.Rotate(angle);
  const CPointQuad b = p;
  p.UpdateBounds();
  p.FitRotated(angle, 0, pictureAspect);
  p.ShrinkInto(b);
  p.UpdateBounds();
  // The crop's middle in picture pixels, turned by hand with the same angle as the quads. The
  // centre is in scaled pixels: with no turn and the origin at 0, a middle of 2000 at scale 0.5
  // gives 1000. Adding 0.5 before the cast rounds positive values to the nearest pixel.
  const double u = (n[0] + n[1]) / 2 * pw, v = (n[2] + n[3]) / 2 * ph;
  const double c = std::cos(angle), s = std::sin(angle);
  centre.x = static_cast<LONG>((c * u - s * v - p.x[0]) * scale + 0.5);
  centre.y = static_cast<LONG>((c * v + s * u - p.y[0]) * scale + 0.5);
  return 1;
}

}  // namespace

int CBitmapInfo::ZoomToSelectionRect(const RECT& selection, double& scale, POINT& centre) const {
  if (!picturePresent || view.targetWidth <= 0 || view.targetHeight <= 0 || view.pictureHeight <= 0) return 0;
  const double tw = view.targetWidth, th = view.targetHeight;
  double n[4] = {}, aspect = 0;
  if (!SelectionToCrop(selection.left / tw, selection.right / tw, selection.top / th, selection.bottom / th, n,
                       aspect))
    return 0;
  // Passes the selection's own aspect, not the stored fixed one; while zoomed, ZoomOnto takes the
  // visible part's aspect instead.
  return ZoomOnto(*this, n, aspect, tw, th, scale, centre);
}

int CBitmapInfo::ZoomToCrop(int width, int height, double& scale, POINT& centre) const {
  if (!picturePresent || view.pictureWidth <= 0 || view.pictureHeight <= 0) return 0;
  // A known output size replaces the caller's; the arguments count only while either output side
  // is 0.
  if (view.outputWidth != 0 && view.outputHeight != 0) width = view.outputWidth, height = view.outputHeight;
  const double n[4] = {parameters.cropLeft, parameters.cropRight, parameters.cropTop, parameters.cropBottom};
  return ZoomOnto(*this, n, parameters.fixedAspect, width, height, scale, centre);
}

// frame is the upright part of the turned whole picture, result the part shown, in the same turned
// coordinates, and source that part turned back to picture pixels. An early 0 leaves the three
// untouched, but a 0 from a failed shrink comes with them filled.
int CBitmapInfo::GetResultRects(RECT& source, RECT& result, RECT& frame) const {
  if (!picturePresent || view.pictureWidth <= 0 || view.pictureHeight <= 0) return 0;
  const double pw = view.pictureWidth, ph = view.pictureHeight;
  const double angle = parameters.rotation * kBitmapInfoGeometryRadiansPerDegree;
  const double pictureAspect = pw / ph;
  CPointQuad picture;
  picture.Init(0, 0, pw, ph);
  picture.Rotate(angle);
  const CPointQuad rotatedPicture = picture;
  picture.FitRotated(angle, 0, pictureAspect);
  int ok = picture.ShrinkInto(rotatedPicture);
  picture.BoundsToRect(frame);
  // While zoomed the stored crop plays no part: the result is the whole frame.
  if (view.zoomActive) {
    result = frame;
    CPointQuad back = picture;
    back.Rotate(-angle);
    back.BoundsToRect(source);
  } else {
    const double cw = parameters.cropRight - parameters.cropLeft, ch = parameters.cropBottom - parameters.cropTop;
    // Relative edges hide the pixel shape, so the picture's aspect is multiplied in: a crop half
    // as wide and fully high in a 1.5 picture has 0.5 / 1 * 1.5 = 0.75.
    const double cropAspect = cw > 0 && ch > 0 ? cw / ch * pictureAspect : pictureAspect;
    CPointQuad crop;
    crop.InitFromCrop(this, 0);
    crop.Rotate(angle);
    const CPointQuad rotatedCrop = crop;
    crop.FitRotated(angle, parameters.fixedAspect, cropAspect);
    ok = crop.ShrinkInto(rotatedCrop);
    crop.BoundsToRect(result);
    CPointQuad back = crop;
    back.UpdateBounds();
    back.Rotate(-angle);
    back.BoundsToRect(source);
  }
  // A very thin crop can round to no pixels at all, so these two get at least one each way.
  Widen(source);
  Widen(result);
  return ok;
}

int CBitmapInfo::GetCropFrameInTarget(RECT& frame) const {
  if (!picturePresent) return 0;
  if (!view.zoomActive) {
    const LONG dx = view.targetWidth - view.outputWidth, dy = view.targetHeight - view.outputHeight;
    frame = RECT{dx, dy, view.targetWidth + dx, view.targetHeight + dy};
    return 1;
  }
  if (view.pictureWidth <= 0 || view.pictureHeight <= 0) return 1;
  const double pw = view.pictureWidth, ph = view.pictureHeight;
  const double angle = parameters.rotation * kBitmapInfoGeometryRadiansPerDegree;
  CPointQuad picture;
  picture.Init(0, 0, pw, ph);
  picture.Rotate(angle);
  const CPointQuad rotatedPicture = picture;
  picture.FitRotated(angle, 0, pw / ph);
  picture.ShrinkInto(rotatedPicture);
  CPointQuad crop;
  crop.InitFromCrop(this, 0);
  crop.Rotate(angle);
  const CPointQuad rotatedCrop = crop;
  crop.FitRotated(angle, parameters.fixedAspect, pw / ph);
  if (!crop.ShrinkInto(rotatedCrop)) return 1;
  // The zoom centre is in scaled pixels and has to land in the middle of the target. With a crop
  // starting 100 pixels right of the picture, zoom 2, a target of 800 and a centre of 500, left is
  // 200 + 400 - 500 = 100. Edges may fall outside the target.
  const double z = view.zoomFactor;
  const double ox = view.targetWidth / 2 - view.zoomCentre.x, oy = view.targetHeight / 2 - view.zoomCentre.y;
  frame.left = static_cast<LONG>((crop.MinX() - picture.MinX()) * z + ox);
  frame.top = static_cast<LONG>((crop.MinY() - picture.MinY()) * z + oy);
  frame.right = static_cast<LONG>((crop.MaxX() - picture.MinX()) * z + ox);
  frame.bottom = static_cast<LONG>((crop.MaxY() - picture.MinY()) * z + oy);
  return 1;
}
