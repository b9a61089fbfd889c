#pragma once
// Collects the faces of each person as feature sequences, trains the
// generic model from the built-in prototype on faces of every person taken
// in turns, and derives or updates one model per person from it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/ObsSeq.h"
#include "libs/lentix/FaceRecords.h"

namespace hmm_mirvo {

class FeatureExtraction;
class HMMModelGallery;

// The database configurations, as the interfaces name them.
using ::EHmmConfig;
using ::EHC_FAST;
using ::EHC_SLOW_ACCURATE;

class FaceRecognitionTrainer {
 public:
  struct Parameters {
    bool mirror = false;
    bool shiftX = true;
    bool shiftY = true;
    bool shiftDiagonal = false;
    bool viterbiTraining = true;
    float varianceFloor = 1e-4f;
    int32_t genericIterations = 5;
    int32_t personIterations = 10;
    bool uniformStart = false;
    int32_t genericLimit = 70;
  };

  FaceRecognitionTrainer(HMMModelGallery& gallery, FeatureExtraction& features);

  // True when the id was new. The image is the grey, preprocessed face and
  // stays the caller's. False for a new id too when no sequence could be
  // extracted (the face is then not added).
  bool addFace(const Image& image, const std::string& id);
  // Both throw HmmException when a model cannot be trained.
  void trainGeneric();
  void trainPerson();
  void setConfig(int32_t mode);

  bool trainingPending() const { return m_trainingPending; }
  Parameters& parameters() { return m_parameters; }
  const std::map<std::string, std::vector<ObsSeqPtr>>& persons() const { return m_persons; }
  // The sequences the last generic training was given.
  std::size_t lastGenericCount() const { return m_lastGenericCount; }

 private:
  HMMModelGallery& m_gallery;
  FeatureExtraction& m_features;
  Parameters m_parameters;
  std::map<std::string, std::vector<ObsSeqPtr>> m_persons;
  std::map<std::string, bool> m_needsTraining;
  bool m_trainingPending = false;
  std::size_t m_lastGenericCount = 0;
};

}  // namespace hmm_mirvo
