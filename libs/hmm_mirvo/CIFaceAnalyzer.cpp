#include "libs/hmm_mirvo/CIFaceAnalyzer.h"

#include <cmath>
#include <exception>
#include <sstream>
#include <string>

#include "libs/hmm_mirvo/BitmapImage.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "platform/kernel/Errors.h"

namespace hmm_mirvo {

using tenvor::FaceDetect::FaceCandidate;
using tenvor::FaceDetect::FaceFinderParams;

namespace {

constexpr float kFrontalScore = 5.0f;
constexpr float kCoarseFirst = -1.0471667f, kCoarseLimit = 1.0471667f, kCoarseStep = 0.4188667f;
constexpr float kFineStep = 0.083773337f;
constexpr int32_t kFinderWidth = 66;

// The finder's input: halved until at most 66 wide, turned by 180 degrees.
ImagePtr FinderInput(const Image& image, int32_t scale) {
  auto small = resizeImage(&image, image.width / scale, image.height / scale);
  return small ? flipImage(small.get(), 1, 0) : nullptr;
}

int32_t FinderScale(int32_t width) {
  int32_t s = 1;
  while (width > kFinderWidth) {
    width /= 2;
    s *= 2;
  }
  return s;
}

// A candidate of the turned, reduced input as a box of the image it came from.
FaceBox BackToImage(const FaceCandidate& c, int32_t scale, int32_t imageHeight) {
  FaceBox box{c.x * scale, c.y * scale, c.width * scale, c.height * scale};
  box.y = imageHeight - box.height - box.y;
  return box;
}

// Made fresh for each search from the finder's defaults.
FaceFinderParams AnalyzerParams(int32_t pixelStep) {
  FaceFinderParams params;
  params.setProbThreshold(0.97f);
  params.SetScaleCount(5);
  const int32_t sizes[] = {25, 30, 36, 44, 54};
  for (int32_t i = 0; i < 5; ++i) {
    params.setScaleX(i, sizes[i]);
    params.setScale(i, sizes[i]);
  }
  params.pixelStep = pixelStep;
  params.merge = true;
  params.downscale = 1.0f;
  params.verbosity = 5;
  return params;
}

IGXRBitmap* FinalFace(const Image* cut, bool reverseRows) {
  auto face = resizeImage(cut, kFaceWidth, kFaceHeight);
  return face ? exportBitmap(*face, reverseRows) : nullptr;
}

std::string Text(const FaceCandidate& c) {
  std::ostringstream out;
  out << c;
  return out.str();
}

}  // namespace

CIFaceAnalyzer::CIFaceAnalyzer(EHmmConfig config, std::unique_ptr<tenvor::FaceDetect::RowleyFaceFinder> finder)
    : m_config(config), m_finder(std::move(finder)) {}

CIFaceAnalyzer::~CIFaceAnalyzer() { logProgress("CIFaceAnalyzer::~CIFaceAnalyzer"); }

std::vector<FaceCandidate> CIFaceAnalyzer::find(const Image& input, int32_t pixelStep) {
  FaceFinderParams params = AnalyzerParams(pixelStep);
  std::vector<FaceCandidate> found;
  if (m_finder) m_finder->FindFacesToVector(input, params, found, 0);
  return found;
}

EGXRReturn CIFaceAnalyzer::ProcessPosition(IGXRBitmap& image, const S_Position& position, IGXRBitmap*& face,
                                           IPointArray*& facePoints) {
  try {
    return processPosition(image, position, face, facePoints);
  } catch (const std::exception& e) {
    logError(std::string("CIFaceAnalyzer::ProcessPosition failed: ") + e.what());
  } catch (...) {
    logError("CIFaceAnalyzer::ProcessPosition failed.");
  }
  return GXR_Error;
}

EGXRReturn CIFaceAnalyzer::ProcessPoints(IGXRBitmap& image, const S_FacePoints& points, IGXRBitmap*& face,
                                         IPointArray*& facePoints) {
  try {
    return processPoints(image, points, face, facePoints);
  } catch (const std::exception& e) {
    logError(std::string("CIFaceAnalyzer::ProcessPoints failed: ") + e.what());
  } catch (...) {
    logError("CIFaceAnalyzer::ProcessPoints failed.");
  }
  return GXR_Error;
}

EGXRReturn CIFaceAnalyzer::processPosition(IGXRBitmap& image, const S_Position& box, IGXRBitmap*& face,
                                           IPointArray*& facePoints) {
  const FractionRange columns{box.x0, box.x1}, rows{box.y0, box.y1};
  // A bitmap that gives no pixels gives no face.
  auto crop = importBitmap(image, false, &columns, &rows);
  if (!crop) return GXR_Error;
  const auto handOut = [&](const Image* cut, bool withPoints) {
    IGXRBitmap* result = FinalFace(cut, false);
    if (!result) return GXR_Error;
    face = result;
    facePoints = withPoints ? new CIPointArray() : nullptr;
    return GXR_Ok;
  };
  if (m_config == EHC_FAST) {
    logProgress("CIFaceAnalyzer::Process FAST MODE: result image " + std::to_string(kFaceWidth) + " " +
                std::to_string(kFaceHeight));
    return handOut(crop.get(), true);
  }
  const int32_t s = FinderScale(crop->width);
  auto input = FinderInput(*crop, s);
  if (!input) return handOut(crop.get(), true);
  auto found = find(*input, 2);
  bool seen = false;
  if (!found.empty()) {
    if (found.front().score > kFrontalScore) {
      auto cut = cropFaceBox(BackToImage(found.front(), s, crop->height), crop.get(), true);
      return handOut(cut ? cut.get() : crop.get(), true);
    }
    OutputDebugString("CIFaceAnalyzer::Process Face in unrotated image but NOT FRONTAL:\n");
    logProgress("CIFaceAnalyzer::Process Face in unrotated image likely but NOT FRONTAL: " + Text(found.front()));
    seen = true;
  }
  FaceFinderParams rotationParams = AnalyzerParams(2);
  tenvor::FaceDetect::RotationResult best;
  if (m_finder) {
    best = m_finder->RotationSearch(*input, kCoarseFirst, kCoarseLimit, kCoarseStep, rotationParams);
    if (best.score > 0) {
      best = m_finder->RotationSearch(*input, best.angle - kCoarseStep, best.angle + kCoarseStep, kFineStep,
                                      rotationParams);
    }
  }
  if (best.score > kFrontalScore || seen) {
    auto rotated = rotateImage(crop.get(), best.angle);
    auto rotatedInput = rotated ? FinderInput(*rotated, s) : nullptr;
    auto again = rotatedInput ? find(*rotatedInput, 2) : std::vector<FaceCandidate>{};
    if (!again.empty()) {
      auto cut = cropFaceBox(BackToImage(again.front(), s, rotated->height), rotated.get(), true);
      return handOut(cut ? cut.get() : rotated.get(), true);
    }
    logProgress("CIFaceAnalyzer::Process Pnt: FINAL: NO FACE FOUND.");
    return handOut(crop.get(), true);
  }
  logProgress("CIFaceAnalyzer::Process Pnt: FINAL: NO FACE EVEN WITH ROTATION TEST FOUND.");
  return handOut(crop.get(), false);
}

EGXRReturn CIFaceAnalyzer::processPoints(IGXRBitmap& image, const S_FacePoints& pts, IGXRBitmap*& face,
                                         IPointArray*& facePoints) {
  unsigned char* bits = nullptr;
  int height = 0, width = 0, stride = 0;
  if (image.GetData(bits, height, width, stride) != GXR_Ok) {
    logError("ERROR qlna_imageConvert bitmap empty.");
    return GXR_Error;
  }
  logProgress("CIFaceAnalyzer::Process Pnt eye1:  " + std::to_string(pts.eye1X) + "," + std::to_string(pts.eye1Y) +
              " eye2:  " + std::to_string(pts.eye2X) + "," + std::to_string(pts.eye2Y) +
              " mouth: " + std::to_string(pts.mouthX) + "," + std::to_string(pts.mouthY) + ", image = " +
              std::to_string(width) + " x " + std::to_string(height));
  const float values[] = {pts.eye1X, pts.eye1Y, pts.eye2X, pts.eye2Y, pts.mouthX, pts.mouthY};
  for (float v : values) {
    if (!std::isfinite(v)) return GXR_Error;
  }
  const bool firstLeft = pts.eye1X <= pts.eye2X;
  const float lx = firstLeft ? pts.eye1X : pts.eye2X, ly = firstLeft ? pts.eye1Y : pts.eye2Y;
  const float rx = firstLeft ? pts.eye2X : pts.eye1X, ry = firstLeft ? pts.eye2Y : pts.eye1Y;
  const float dx = rx - lx, dy = ry - ly;
  // Eyes one above the other give no angle: no face is cut.
  if (dx == 0) {
    logError("CIFaceAnalyzer::Process Pnt: the eyes lie one above the other.");
    return GXR_NoFaceFound;
  }
  const float t = 0.5f * std::sqrt(dx * dx + dy * dy);
  const float a = std::atan(dy / dx);
  const float u = (lx + rx) / 2, v = (ly + ry) / 2;
  const float m = 1.5f * std::hypot(pts.mouthX - u, pts.mouthY - v);
  const float hw = 2 * t * std::cos(std::fabs(a)) + m * std::sin(std::fabs(a));
  const float hh = 2 * t * std::sin(std::fabs(a)) + m * std::cos(std::fabs(a));
  logProgress("CIFaceAnalyzer::Process Pnt x:  " + std::to_string(u - hw) + " -> " + std::to_string(u + hw) +
              " y:  " + std::to_string(v + hh) + " -> " + std::to_string(v - hh) +
              " angle (degree): " + std::to_string(a * 360 * 0.15915963711602737));
  const FractionRange columns{u - hw, u + hw}, rows{v - hh, v + hh};
  auto crop = importBitmap(image, false, &columns, &rows);
  if (!crop) return GXR_Error;
  // The image operations turn clockwise in row order, the way the eye line
  // is measured, so the crop is turned back by -a to bring the eyes level.
  auto rotated = rotateImage(crop.get(), -a);
  if (!rotated) return GXR_Error;
  if (m_config == EHC_FAST) {
    IGXRBitmap* result = FinalFace(rotated.get(), false);
    if (!result) return GXR_Error;
    face = result;
    facePoints = new CIPointArray();
    return GXR_Ok;
  }
  const int32_t s = FinderScale(rotated->width);
  auto input = FinderInput(*rotated, s);
  if (!input) return GXR_Error;
  const auto found = find(*input, 1);
  EGXRReturn code = GXR_Ok;
  ImagePtr cut;
  if (!found.empty()) {
    const FaceCandidate& c = found.front();
    cut = cropFaceBox(FaceBox{c.x, c.y, c.width, c.height}, input.get(), false);
  } else {
    cut = cropImage(input.get(), 0, 0, kFaceWidth, kFaceHeight);
    code = GXR_NoFaceFound;
  }
  IGXRBitmap* result = FinalFace(cut ? cut.get() : input.get(), true);
  if (!result) return GXR_Error;
  face = result;
  facePoints = new CIPointArray();
  return code;
}

}  // namespace hmm_mirvo
