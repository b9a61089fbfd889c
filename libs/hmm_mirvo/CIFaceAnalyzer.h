#pragma once
// Cuts the face that the HMM database learns and recognises: found from a
// face box or from the eyes and the mouth, turned upright with the neural
// face finder (not in the fast configuration) and brought to 66 x 86.

#include <memory>

#include "libs/hmm_mirvo/HmmObjects.h"
#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/RowleyFaceFinder.h"
#include "libs/lentix/IFaceAnalyzer.h"

namespace hmm_mirvo {

constexpr int32_t kFaceWidth = 66;
constexpr int32_t kFaceHeight = 86;

class CIFaceAnalyzer : public HmmCounted<IFaceAnalyzer> {
 public:
  // The finder may be absent only in the fast configuration, which never
  // calls it.
  CIFaceAnalyzer(EHmmConfig config, std::unique_ptr<tenvor::FaceDetect::RowleyFaceFinder> finder);
  ~CIFaceAnalyzer() override;

  EGXRReturn ProcessPoints(IGXRBitmap& image, const S_FacePoints& points, IGXRBitmap*& face,
                           IPointArray*& facePoints) override;
  EGXRReturn ProcessPosition(IGXRBitmap& image, const S_Position& position, IGXRBitmap*& face,
                             IPointArray*& facePoints) override;

 private:
  EGXRReturn processPoints(IGXRBitmap& image, const S_FacePoints& points, IGXRBitmap*& face,
                           IPointArray*& facePoints);
  EGXRReturn processPosition(IGXRBitmap& image, const S_Position& position, IGXRBitmap*& face,
                             IPointArray*& facePoints);
  std::vector<tenvor::FaceDetect::FaceCandidate> find(const Image& input, int32_t pixelStep);

  EHmmConfig m_config;
  std::unique_ptr<tenvor::FaceDetect::RowleyFaceFinder> m_finder;
};

}  // namespace hmm_mirvo
