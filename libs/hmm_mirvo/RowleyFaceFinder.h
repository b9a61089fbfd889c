#pragma once
// The neural face finder: slides a 20 x 20 window over copies of the image
// scaled so that each searched face size becomes 20 x 20, rejects windows
// by contrast and colour, normalises lighting and histogram of the rest and
// classifies them with the network. Errors (a scale out of range, a network
// that cannot be read, a rotation out of range) throw HmmException.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/NeuralNetwork.h"

namespace tenvor::FaceDetect {

struct FaceCandidate {
  int32_t tag = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t centreX = 0, centreY = 0;
  float score = 0;
  float weightedScore = 0;
  int32_t members = 1;
};

// By score, then x, y, width and height, ascending.
bool operator<(const FaceCandidate& a, const FaceCandidate& b);
std::ostream& operator<<(std::ostream& out, const FaceCandidate& c);

// The overlap of two boxes in pixels, counting both edges.
int32_t overlapArea(const FaceCandidate& a, const FaceCandidate& b);

class FaceFinderParams {
 public:
  FaceFinderParams();

  void setProbThreshold(float t);
  float probThreshold() const { return m_threshold; }
  void SetScaleCount(int32_t n);
  int32_t scaleCount() const { return static_cast<int32_t>(m_scales.size()); }
  void setScaleX(int32_t i, int32_t w);
  void setScale(int32_t i, int32_t h);
  int32_t getScaleX(int32_t i) const;
  int32_t getScaleY(int32_t i) const;
  void updateScales(int32_t width, int32_t height, int32_t base);

  std::vector<std::pair<int32_t, int32_t>> m_scales;
  bool merge = false;
  int32_t minMembers = 3;
  int32_t nBest = 0;
  int32_t pixelStep = 1;
  bool autoScales = false;
  float growth = 1.25f;
  float downscale = 1.0f;
  int32_t verbosity = 0;
  std::string netFile = "net5";
  std::string classFile = "class.list";
  std::string cascadeFile = "haarcascade_frontalface_default.xml";

 private:
  float m_threshold = 0.15f;
};

struct RotationResult {
  float score = -1;
  float angle = 0;
};

class FaceFinder {
 public:
  virtual ~FaceFinder() = default;
  virtual int32_t query() const = 0;
  virtual void faceFind(const hmm_mirvo::Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                        int32_t tag) = 0;
  virtual void FindFacesToVector(const hmm_mirvo::Image& image, FaceFinderParams& params,
                                 std::vector<FaceCandidate>& out, int32_t tag) = 0;
};

class RowleyFaceFinder : public FaceFinder {
 public:
  // The library's own network and class list.
  RowleyFaceFinder();
  RowleyFaceFinder(std::istream& definition, std::istream& classList);

  int32_t query() const override { return 0; }
  void faceFind(const hmm_mirvo::Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                int32_t tag) override;
  void FindFacesToVector(const hmm_mirvo::Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                         int32_t tag) override;
  // Angles in radians; each must lie within +-pi/2 and the step be positive.
  RotationResult RotationSearch(const hmm_mirvo::Image& image, float first, float limit, float step,
                                FaceFinderParams& params);

  // The 20 x 20 window normalised into the network's input.
  void normaliseWindow(int32_t* window);

 private:
  void searchScales(const hmm_mirvo::Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                    int32_t tag);
  void scanWindows(const hmm_mirvo::Image& scaled, const FaceFinderParams& params, int32_t w, int32_t h,
                   int32_t tag, std::vector<FaceCandidate>& out);

  std::unique_ptr<hmm_mirvo::KNN> m_knn;
};

constexpr int32_t kWindow = 20;
bool windowMask(int32_t row, int32_t column);
void correctLighting(int32_t* window);
void equaliseWindow(int32_t* window);
std::vector<FaceCandidate> mergeCandidates(const std::vector<FaceCandidate>& in, int32_t minMembers);
void keepBest(std::vector<FaceCandidate>& list, int32_t n);

// The built-in network definition; empty when the build carries none.
const std::string& builtInNetworkDefinition();

}  // namespace tenvor::FaceDetect
