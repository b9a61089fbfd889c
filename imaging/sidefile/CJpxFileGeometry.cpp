// The size and the point mapping of a picture's edited result: crop,
// rotation and the rotated crop fitted into the rotated picture.
#include <cmath>

#include "imaging/record/CPointQuad.h"
#include "imaging/sidefile/CJpxFile.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The cast cuts towards zero, so halves move away from it: 2.5 gives 3 and -2.5 gives -3.
LONG JpxFileGeometryRoundAway(double value) { return static_cast<LONG>(value > 0 ? value + 0.5 : value - 0.5); }

struct Fit {
  CPointQuad crop;
  bool ok = false;
};

// The crop in picture coordinates counted from the bottom row, rotated,
// given the kept aspect and shrunk into the rotated picture.
Fit FitCrop(CJpxFile& file, int width, int height, double radians) {
  Fit fit;
  if (width <= 0 || height <= 0) return fit;
  const double w = width, h = height;
  const double left = file.GetCropLeft(), right = file.GetCropRight();
  const double top = file.GetCropTop(), bottom = file.GetCropBottom();
  CPointQuad picture;
  picture.Init(0, 0, w, h);
  // Top and bottom change places because y counts upwards here: with a height of 100, a crop from
  // 0.1 to 0.6 spans y 40 to 90.
  fit.crop.Init(w * left, h * (1 - bottom), w * right, h * (1 - top));
  double aspect = w / h;
  // The crop's shape in pixels: half the width and the full height of a 400 x 200 picture give 0.5
  // / 1 * 400 / 200 = 1. An empty crop keeps the picture's own aspect, which avoids a division by
  // zero.
  if (right - left > 0 && bottom - top > 0) aspect = (right - left) / (bottom - top) * w / h;
  picture.Rotate(radians);
  fit.crop.Rotate(radians);
  fit.crop.UpdateBounds();
  // Turns up to 0.01 radians, about 0.6 degrees, leave the crop's aspect alone.
  if (std::fabs(radians) > 0.01) {
    const double fixed = file.GetFixedAspectRatio();
    fit.crop.SetAspect(fixed > 0 ? fixed : CPointQuad::AspectForAngle(radians, aspect));
  }
  fit.ok = fit.crop.ShrinkInto(picture) != 0;
  return fit;
}

POINT Rounded(double x, double y) { return POINT{static_cast<LONG>(x + 0.5), static_cast<LONG>(y + 0.5)}; }

}  // namespace

SIZE CJpxFile::GetResultSize(int width, int height) {
  const Fit fit = FitCrop(*this, width, height, GetRotation() * kRadiansPerDegree);
  if (!fit.ok) return SIZE{0, 0};
  // The edges are rounded before they are subtracted: 0.4 and 10.6 give 11 - 0 = 11, where
  // rounding the difference of 10.2 would give 10.
  return SIZE{JpxFileGeometryRoundAway(fit.crop.MaxX()) - JpxFileGeometryRoundAway(fit.crop.MinX()),
              JpxFileGeometryRoundAway(fit.crop.MaxY()) - JpxFileGeometryRoundAway(fit.crop.MinY())};
}

bool CJpxFile::MapSourceToResult(const POINT& point, int width, int height, POINT& out) {
  // MapResultToSource uses the same negated angle and the same truncated crop corner, so the two
  // undo each other up to rounding. Change them together.
  const double radians = -GetRotation() * kRadiansPerDegree;
  const Fit fit = FitCrop(*this, width, height, radians);
  if (!fit.ok) return false;
  const double c = std::cos(radians), s = std::sin(radians);
  const double x = c * point.x - s * point.y, y = c * point.y + s * point.x;
  out = Rounded(x - static_cast<LONG>(fit.crop.MinX()), y - static_cast<LONG>(fit.crop.MinY()));
  return true;
}

bool CJpxFile::MapResultToSource(const POINT& point, int width, int height, POINT& out) {
  const double radians = -GetRotation() * kRadiansPerDegree;
  const Fit fit = FitCrop(*this, width, height, radians);
  if (!fit.ok) return false;
  // The corner is added back before turning, the reverse of the order in MapSourceToResult.
  const double x = point.x + static_cast<LONG>(fit.crop.MinX()), y = point.y + static_cast<LONG>(fit.crop.MinY());
  const double c = std::cos(-radians), s = std::sin(-radians);
  out = Rounded(c * x - s * y, c * y + s * x);
  return true;
}
