#pragma once
// The HMM face database: preprocesses faces, hands them to the trainer,
// ranks the persons of the gallery for a face with a confidence, and saves
// and loads the gallery as text. These calls are the library's entry
// points: no failure inside escapes them; each answers with its failure
// result and a message in the log.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/FaceRecognitionTrainer.h"
#include "libs/hmm_mirvo/FeatureExtraction.h"
#include "libs/hmm_mirvo/HMMModelGallery.h"
#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/ObsSeq.h"

namespace hmm_mirvo {

struct ResultRecord {
  std::string label;
  int32_t rank = 0;
  float score = 0;
  std::string id;
};

struct RecognitionResult {
  std::vector<ResultRecord> records;
  float confidence = -1;
};

class FaceRecognition {
 public:
  FaceRecognition();

  void setConfig(int32_t mode);
  int32_t mode() const { return m_mode; }
  // False when the face could not be taken (no image, no sequence).
  bool addFace(const Image* image, const std::string& id);
  // False when training failed; the models trained before the failure stay.
  bool train();
  RecognitionResult recognize(const Image* image);
  RecognitionResult recognize(const ObsSeq& seq, const std::string& label);
  int32_t modelCount() const { return static_cast<int32_t>(m_gallery.entries().size()); }
  void clear() { m_gallery.clear(); }
  bool save(std::ostream& out) const;
  // The stream's state tells whether the load succeeded.
  bool load(std::istream& in);

  // The grey, ramp-free, equalised copy that training and recognition use.
  static ImagePtr preprocess(const Image& image);

  FeatureExtraction& features() { return m_features; }
  FaceRecognitionTrainer& trainer() { return m_trainer; }
  HMMModelGallery& gallery() { return m_gallery; }

  int32_t scoringMethod = 0;  // 0 Viterbi, 1 forward, 2 backward; others score 0
  int32_t maximumResults = 1000000;

 private:
  int32_t m_mode = EHC_FAST;
  FeatureExtraction m_features;
  HMMModelGallery m_gallery;
  FaceRecognitionTrainer m_trainer;
};

}  // namespace hmm_mirvo
