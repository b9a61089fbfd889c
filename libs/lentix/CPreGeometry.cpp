#include "libs/lentix/CPreGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "libs/lentix/LentixException.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"
#include "platform/imaging/PixelTransforms.h"
#include "platform/kernel/DebugStream.h"

namespace {

constexpr const char* kNoCoordinates = "no coordinates for geometry correction present";

bool Usable(const FacePoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -1.0f && p.x <= 2.0f && p.y >= -1.0f && p.y <= 2.0f;
}

// The points present of `wanted`, in order, up to the first absent one.
bool Lookup(const FacePointMap& points, std::initializer_list<int32_t> wanted, FacePointMap& local) {
  for (int32_t index : wanted) {
    const auto it = points.find(index);
    if (it == points.end() || !Usable(it->second)) {
      return false;
    }
    local[index] = it->second;
  }
  return true;
}

// Memory row r of an image holds picture row a r + b.
struct RowMap {
  double a;
  double b;
};
RowMap RowsOf(const IppImage& image) {
  return image.orientation() == kOrientBottomLeft ? RowMap{-1.0, image.height() - 1.0} : RowMap{1.0, 0.0};
}

}  // namespace

CPreGeometry::CPreGeometry(int32_t type, int32_t outWidth, int32_t outHeight, double eyeDistanceFraction,
                           double anchorYFraction, double mouthDistanceFraction)
    : m_eyeDistanceFraction(eyeDistanceFraction),
      m_anchorYFraction(anchorYFraction),
      m_mouthDistanceFraction(mouthDistanceFraction),
      m_type(type),
      m_outWidth(outWidth),
      m_outHeight(outHeight) {}

const std::string& CPreGeometry::GetName() const {
  static const std::string name = "Geometry correction";
  return name;
}

void CPreGeometry::Process(const IppImage& src, IppImage& dst, const FacePointMap& points) {
  FacePointMap local;
  const bool haveFeatures = Lookup(points, {0, 1, 2}, local);
  const bool haveBox = Lookup(points, {3, 4}, local);
  int algorithm = m_type;
  if (m_type == 3) {
    algorithm = haveFeatures ? 1 : 0;
  }
  // Absent points would read as (0, 0) and throw the face into a corner (or
  // divide by a zero distance): every algorithm needs its own points.
  const bool complete = (algorithm == 0 && haveBox) || (algorithm == 1 && haveFeatures) ||
                        (algorithm == 2 && haveFeatures);
  if (algorithm >= 0 && algorithm <= 2 && !complete) {
    throw LentixException(kNoCoordinates);
  }
  if (!src.isValid() || src.depth() != kDepth8u || src.planar() || (src.channels() != 3 && src.channels() != 1)) {
    throw LentixException("geometry correction wrong number of channels");
  }
  if (m_outWidth <= 0 || m_outHeight <= 0 || m_outWidth > 4096 || m_outHeight > 4096) {
    throw LentixException("Wrong type of geometry correction");
  }
  const double w = src.width();
  const double h = src.height();
  FacePoint p0 = local[0];
  FacePoint p1 = local[1];
  const FacePoint p2 = local[2];
  const double dx = w * (p1.x - p0.x);
  const double dy = h * (p1.y - p0.y);
  const double eyeDistance = std::sqrt(dx * dx + dy * dy);
  if (algorithm != 0 && !(eyeDistance >= 1.0)) {
    throw LentixException(kNoCoordinates);
  }
  const double scale = m_outWidth / eyeDistance * m_eyeDistanceFraction;
  double theta = std::atan2(dy, dx);
  const double e = p2.y - p0.y;
  double v = e * std::cos(theta) - e * std::sin(theta);
  if ((p2.y > p0.y && p1.x > p2.x) || (p0.y > p2.y && p2.x > p1.x)) {
    v = std::fabs(v);
  }
  if (algorithm != 0 && static_cast<float>(v) > 0.0f) {
    std::swap(p0, p1);
    theta = std::atan2(-dy, -dx);
  }
  dst.allocate(m_outHeight, m_outWidth, src.channels(), kDepth8u, false, src.formatCode(), kOrientBottomLeft);
  std::memset(dst.data(), 0, dst.totalSize());
  switch (algorithm) {
    case 0:
      CropByFaceBox(src, dst, local[3], local[4]);
      break;
    case 1: {
      const double cx = std::trunc(w * (p0.x + 0.5 * (p1.x - p0.x)));
      const double cy = std::trunc(h * (p0.y + 0.5 * (p1.y - p0.y)));
      WarpFace(src, dst, cx, cy, theta, scale, scale);
      break;
    }
    case 2: {
      const double ax = w * (p0.x + 0.5 * (p1.x - p0.x));
      const double ay = h * (p0.y + 0.5 * (p1.y - p0.y));
      const double mx = w * p2.x - ax;
      const double my = h * p2.y - ay;
      const double d = std::sqrt(mx * mx + my * my);
      if (!(d >= 1.0)) {
        throw LentixException(kNoCoordinates);
      }
      WarpFace(src, dst, std::trunc(ax), std::trunc(ay), theta, scale, m_mouthDistanceFraction / d * m_outHeight);
      break;
    }
    default:
      throw LentixException("Wrong type of geometry correction");
  }
}

void CPreGeometry::WarpFace(const IppImage& src, IppImage& dst, double cx, double cy, double theta, double sx,
                            double sy) const {
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double a11 = sx * c;
  const double a12 = sx * s;
  const double a13 = m_outWidth * 0.5 - sx * (cx * c + cy * s);
  const double a21 = -sy * s;
  const double a22 = sy * c;
  const double a23 = sy * (cx * s - cy * c) + m_outHeight * m_anchorYFraction;
  // The matrix works on picture rows; fold in how each image stores them.
  const RowMap in = RowsOf(src);
  const RowMap out = RowsOf(dst);
  const double matrix[6] = {
      a11,
      a12 * in.a,
      a12 * in.b + a13,
      out.a * a21,
      out.a * a22 * in.a,
      out.a * (a22 * in.b + a23) + out.b,
  };
  if (!imgprim::WarpAffine(src.data(), src.step(), src.width(), src.height(), static_cast<int>(src.channels()),
                           dst.data(), dst.step(), dst.width(), dst.height(), matrix,
                           imgprim::Interpolation::Cubic)) {
    throw LentixException("ippStsCoeffErr: the warp matrix is singular or the sizes are wrong");
  }
}

void CPreGeometry::CropByFaceBox(const IppImage& src, IppImage& dst, const FacePoint& p3, const FacePoint& p4) const {
  const double w = src.width();
  const double h = src.height();
  const double d = std::trunc(w * p4.x - w * p3.x);
  if (!(d >= 1.0)) {
    throw LentixException(kNoCoordinates);
  }
  const int cropW = static_cast<int>(d * 0.42 / m_eyeDistanceFraction);
  const int cropH = static_cast<int>(static_cast<double>(m_outHeight) * cropW / m_outWidth);
  int x0 = static_cast<int>(w * p3.x + 0.5 * d - 0.5 * cropW);
  int y0 = static_cast<int>(h * p3.y + 0.36 * d - m_anchorYFraction * cropH);
  const double factor = m_outWidth * m_eyeDistanceFraction / (d * 0.42);
  CDebugStream() << "width: " << src.width() << " height: " << src.height() << "\n"
            << "x: " << x0 << " y: " << y0 << " w: " << cropW << " h: " << cropH << std::endl;
  int rectW = cropW;
  int rectH = cropH;
  double destW = m_outWidth;
  double destH = m_outHeight;
  int xOffset = 0;
  int yOffset = 0;
  if (cropW > src.width() || x0 + cropW > src.width()) {
    destW = std::trunc(destW - (x0 + cropW - w) * factor);
  }
  if (cropH > src.height() || y0 + cropH > src.height()) {
    destH = std::trunc(destH - (y0 + cropH - h) * factor);
  }
  if (x0 < 0) {
    rectW -= -x0;
    destW = std::trunc(destW - -x0 * factor);
    xOffset = -x0;
    x0 = 0;
  }
  if (y0 < 0) {
    rectH -= -y0;
    destH = std::trunc(destH - -y0 * factor);
    yOffset = -y0;
    y0 = 0;
  }
  const int offX = static_cast<int>(xOffset * factor);
  const int offY = static_cast<int>(yOffset * factor);
  CDebugStream() << "xOff: " << offX << " yOff: " << offY << " factor: " << factor << std::endl;
  // The rectangle kept inside the source and the written area inside the
  // output, whatever the box said.
  rectW = std::min(rectW, src.width() - x0);
  rectH = std::min(rectH, src.height() - y0);
  const int areaW = static_cast<int>(std::min<double>(destW, m_outWidth - offX));
  const int areaH = static_cast<int>(std::min<double>(destH, m_outHeight - offY));
  if (rectW <= 0 || rectH <= 0 || areaW <= 0 || areaH <= 0 || x0 >= src.width() || y0 >= src.height()) {
    return;
  }
  // Both images' rows run the same way in memory, so the block can be
  // resized as stored: its first memory row is its top or bottom row alike.
  const bool srcUp = src.orientation() == kOrientBottomLeft;
  const bool dstUp = dst.orientation() == kOrientBottomLeft;
  const int srcRow = srcUp ? src.height() - y0 - rectH : y0;
  const int dstRow = dstUp ? dst.height() - offY - areaH : offY;
  const unsigned channels = src.channels();
  const unsigned char* from = src.row(srcRow) + std::size_t{channels} * x0;
  unsigned char* to = dst.row(dstRow) + std::size_t{channels} * offX;
  if (srcUp != dstUp) {
    IppImage flipped;
    flipped.allocate(src.height(), src.width(), channels, kDepth8u, false, src.formatCode(),
                     srcUp ? kOrientTopLeft : kOrientBottomLeft);
    for (int r = 0; r < src.height(); ++r) {
      std::memcpy(flipped.row(r), src.row(src.height() - 1 - r), std::size_t{channels} * src.width());
    }
    const int row = dstUp ? src.height() - y0 - rectH : y0;
    if (!imgprim::Resize(flipped.row(row) + std::size_t{channels} * x0, flipped.step(), rectW, rectH,
                         static_cast<int>(channels), to, dst.step(), areaW, areaH, factor, factor,
                         imgprim::Interpolation::Cubic)) {
      throw LentixException("ippStsSizeErr: crop of the face box failed");
    }
    return;
  }
  if (!imgprim::Resize(from, src.step(), rectW, rectH, static_cast<int>(channels), to, dst.step(), areaW, areaH,
                       factor, factor, imgprim::Interpolation::Cubic)) {
    throw LentixException("ippStsSizeErr: crop of the face box failed");
  }
}
