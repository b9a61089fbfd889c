/*
 * Finds eye rectangles in a 24-bit picture. Run turns the picture by m_angle if needed, asks the
 * finder for faces, runs a shape filter over each usable face and scales the hits back to the
 * working copy. Hits stay in bottom-up memory rows until the last loop, which flips them and turns
 * them back onto the original picture. Cancelling, unusable input and a failed step before the
 * face loop all give an empty list.
 */
#include "imaging/redeye/CRedEyeDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/settings/CRegInt.h"
#include "imaging/diag/CDiagnosticBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/redeye/CRednessFilter.h"
#include "imaging/redeye/CShapeFilter.h"
#include "imaging/redeye/IRedEyeFaceFinder.h"

namespace {

constexpr double kRedEyeDetectionPi = 3.14159265358979323846;
constexpr UINT kPrepareText = 64352;
constexpr UINT kFindText = 64353;
constexpr UINT kAnalyseText = 64354;

int RowBytes(int width) { return (3 * width + 3) & ~3; }

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

void Tell(CRedEyeDetection::IProgress* progress, UINT text, int face, int faces, int percent) {
  if (progress) progress->Step(text, face, faces, percent);
}

std::string Numbered(const char* format, int i) {
  char name[64];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

// A packed 24-bit DIB kept in a byte vector.
struct OwnedDib {
  std::vector<BYTE> bytes;
  // Header and pixels share one block, so the header pointer is enough to reach the pixels.
  OwnedDib(int width, int height) : bytes(sizeof(BITMAPINFOHEADER) + size_t(RowBytes(width)) * height, 0) {
    InitDibHeader(Header(), width, height, 24);
  }
  BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
};

// The rectangle (rows from the top) a rectangle of a picture of size
// `from` covers after it was turned clockwise by `degrees` about its centre
// into a picture of size `to`.
RECT TurnRect(const RECT& rect, SIZE from, SIZE to, double degrees) {
  // The corners are turned about the centre of the old picture and placed about the centre of the
  // new one. As y grows downwards, a positive angle turns clockwise: at 90 degrees a point to the
  // right of the centre moves below it. The result is the upright box around the turned corners,
  // so it can be larger than the input.
  const double a = degrees * kRedEyeDetectionPi / 180, c = std::cos(a), s = std::sin(a);
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  const double xs[2] = {double(rect.left), double(rect.right)}, ys[2] = {double(rect.top), double(rect.bottom)};
  for (double x : xs)
    for (double y : ys) {
      const double dx = x - from.cx / 2.0, dy = y - from.cy / 2.0;
      const double tx = c * dx - s * dy + to.cx / 2.0, ty = s * dx + c * dy + to.cy / 2.0;
      left = std::min(left, tx), right = std::max(right, tx), top = std::min(top, ty), bottom = std::max(bottom, ty);
    }
  // Rounding outwards keeps partly covered pixels.
  RECT out{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
           static_cast<LONG>(std::ceil(right)), static_cast<LONG>(std::ceil(bottom))};
  ClampRect(&out, 0, 0, to.cx, to.cy);
  return out;
}

}  // namespace

// A fifteenth of the shorter side, but at least 60: 3000 by 2000 gives 133, while 600 by 400 would
// give 26 and so gives 60.
int CRedEyeDetection::MinimumFaceSize(int width, int height) { return std::max(std::min(width, height) / 15, 60); }

int CRedEyeDetection::LogLevel() {
  CRegInt level("RedEyeDetection", "LogLevel", 0, CTessoDRBase::FLAG_USER_SETTINGS);
  // Loaded on each call, so a changed setting takes effect with the next run.
  level.Load();
  return level;
}

std::vector<RECT> CRedEyeDetection::Run(const BITMAPINFOHEADER* picture, IProgress* progress,
                                        const std::atomic<bool>* cancel) {
  std::vector<RECT> eyes;
  if (!picture || picture->biBitCount != 24 || picture->biWidth <= 0 || picture->biHeight <= 0) return eyes;
  const int logLevel = LogLevel();
  Tell(progress, kPrepareText, 0, 0, 5);
  if (Cancelled(cancel)) return eyes;

  // The faces are searched standing as the picture is shown.
  const SIZE original{picture->biWidth, picture->biHeight};
  const bool turned = std::fabs(m_angle) >= 0.0001;
  std::unique_ptr<OwnedDib> copy;
  // Without a turn the caller's picture is used directly. Otherwise `work` and `bits` point into
  // `copy`, which therefore has to live until the end of the analysis.
  const BITMAPINFOHEADER* work = picture;
  if (turned) {
    const double a = m_angle * kRedEyeDetectionPi / 180, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // The size of the box around the turned picture: 400 by 300 at 90 degrees becomes 300 by 400.
    const int w = static_cast<int>(std::lround(original.cx * c + original.cy * s));
    const int h = static_cast<int>(std::lround(original.cx * s + original.cy * c));
    copy = std::make_unique<OwnedDib>(std::max(w, 1), std::max(h, 1));
    if (!RotateDib(copy->Header(), picture, m_angle)) return eyes;
    work = copy->Header();
  }
  const int width = work->biWidth, height = work->biHeight, stride = RowBytes(width);
  const BYTE* bits = PackedDibBits(work);
  if (logLevel > 6) CDiagnosticBitmap(width, height, "RotOut.bmp").CopyRows(bits, width, height, stride);

  Tell(progress, kFindText, 0, 0, 10);
  std::vector<RECT> faces;
  if (!m_finder.FindFaces(bits, width, height, stride, faces) || faces.empty()) return eyes;

  std::vector<RECT> found;  // memory rows of the working copy
  const int n = static_cast<int>(faces.size());
  for (int i = 0; i < n; ++i) {
    // The faces share the range from 40 per cent upwards: three faces report 40, 60 and 80.
    Tell(progress, kAnalyseText, i + 1, n, 40 + 60 * i / n);
    if (Cancelled(cancel)) return {};
    const RECT& face = faces[size_t(i)];
    // The finder's rectangles are checked before they turn into pointers, since one outside the
    // picture would make the filter read beyond the pixels. An unusable face is skipped and the
    // others still count.
    if (face.left < 0 || face.top < 0 || face.right > width || face.bottom > height || face.left >= face.right ||
        face.top >= face.bottom)
      continue;
    const int fw = face.right - face.left, fh = face.bottom - face.top;
    // `face.top` counts memory rows, so it can be multiplied by the stride without flipping.
    const BYTE* region = bits + size_t(face.top) * stride + 3 * size_t(face.left);
    if (logLevel > 4) CDiagnosticBitmap(fw, fh, Numbered("Face%i.bmp", i).c_str()).CopyRows(region, fw, fh, stride);
    // The filter gets a window into the working copy, hence the stride of the whole picture and
    // not that of the face.
    CShapeFilter filter(region, fw, fh, stride);
    if (!filter.Prepare()) continue;
    if (logLevel > 4 && filter.Reduced()) filter.WritePicture("Shrinked.bmp");
    filter.Run();
    // FindResults comes after Run, which fills the response map.
    filter.FindResults();
    if (logLevel > 4) filter.WriteResponse(Numbered("Result%i.bmp", i).c_str());
    if (logLevel > 5) {
      // This second filter serves the diagnostic picture and adds nothing to `found`.
      CRednessFilter redness(region, fw, fh, stride);
      if (redness.Prepare()) {
        redness.Run();
        redness.WriteResponse(Numbered("Redness%i.bmp", i).c_str());
      }
    }
    // Undoes the reduction made by Prepare, and is 1 without one. For a 640-pixel face reduced to
    // 320, columns 10..21 become 20..42; the far edges are rounded up so the eye is not trimmed.
    const double sx = double(fw) / filter.Width(), sy = double(fh) / filter.Height();
    for (const RECT& e : filter.Results())
      found.push_back({face.left + static_cast<LONG>(e.left * sx), face.top + static_cast<LONG>(e.top * sy),
                       face.left + static_cast<LONG>(std::ceil(e.right * sx)),
                       face.top + static_cast<LONG>(std::ceil(e.bottom * sy))});
  }
  // Catches a cancel that came during the last face, after the check at the top of the loop.
  if (Cancelled(cancel)) return {};

  for (const RECT& e : found) {
    // Rows from the top of the working copy, then back to the picture.
    RECT shown{e.left, height - e.bottom, e.right, height - e.top};
    // The opposite angle and exchanged sizes reverse the turn made at the start.
    RECT eye = turned ? TurnRect(shown, {width, height}, original, -m_angle) : shown;
    ClampRect(&eye, 0, 0, original.cx, original.cy);
    // A hit in the corners that the turn added around the picture can be empty after clamping, and
    // is dropped.
    if (eye.left < eye.right && eye.top < eye.bottom) eyes.push_back(eye);
  }
  return eyes;
}
