#include "libs/hmm_mirvo/FaceRecognitionTrainer.h"

#include <sstream>

#include "libs/hmm_mirvo/FeatureExtraction.h"
#include "libs/hmm_mirvo/HMMModelGallery.h"
#include "libs/hmm_mirvo/HMMScoring.h"
#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/hmm_mirvo/PrototypeModel.h"

namespace hmm_mirvo {

namespace {

constexpr float kThreshold = 1e-4f;

TrainingOptions optionsOf(const FaceRecognitionTrainer::Parameters& p) {
  TrainingOptions options;
  options.mode = p.viterbiTraining ? TrainingMode::Viterbi : TrainingMode::BaumWelch;
  options.uniformStart = p.uniformStart;
  return options;
}

}  // namespace

FaceRecognitionTrainer::FaceRecognitionTrainer(HMMModelGallery& gallery, FeatureExtraction& features)
    : m_gallery(gallery), m_features(features) {}

void FaceRecognitionTrainer::setConfig(int32_t mode) {
  if (mode != EHC_FAST && mode != EHC_SLOW_ACCURATE) return;
  const bool slow = mode == EHC_SLOW_ACCURATE;
  m_parameters.mirror = false;
  m_parameters.shiftX = true;
  m_parameters.shiftY = true;
  m_parameters.varianceFloor = 1e-4f;
  m_parameters.shiftDiagonal = slow;
  m_parameters.genericIterations = slow ? 20 : 5;
  m_parameters.personIterations = slow ? 50 : 10;
  m_parameters.genericLimit = slow ? 700 : 70;
}

bool FaceRecognitionTrainer::addFace(const Image& image, const std::string& id) {
  std::vector<ImagePtr> variants;
  if (m_parameters.mirror) variants.push_back(flipImage(&image, 0, 1));
  const auto shift = [&](int32_t dx, int32_t dy) { variants.push_back(shiftImage(&image, dx, dy)); };
  if (m_parameters.shiftX) {
    shift(1, 0);
    shift(-1, 0);
  }
  if (m_parameters.shiftY) {
    shift(0, 1);
    shift(0, -1);
  }
  if (m_parameters.shiftDiagonal) {
    shift(1, 1);
    shift(-1, -1);
    shift(-1, 1);
    shift(1, -1);
  }
  std::vector<ObsSeqPtr> sequences;
  auto first = m_features.create(&image);
  if (!first) return false;
  sequences.push_back(std::move(first));
  for (const auto& variant : variants) {
    auto seq = m_features.create(variant.get());
    if (!seq) return false;
    sequences.push_back(std::move(seq));
  }
  m_trainingPending = true;
  m_needsTraining[id] = true;
  const auto [where, added] = m_persons.try_emplace(id);
  for (auto& seq : sequences) where->second.push_back(std::move(seq));
  return added;
}

void FaceRecognitionTrainer::trainGeneric() {
  std::istringstream text(kPrototypeModelText);
  HMMPtr prototype = readHMM(text);
  if (!prototype) {
    logError("FaceRecognitionTrainer::trainGeneric ERROR!");
    return;
  }
  m_gallery.generic() = GalleryEntry{std::move(prototype), "proto", 0};

  std::vector<const ObsSeq*> taken;
  for (std::size_t turn = 0;; ++turn) {
    bool tookAny = false;
    for (const auto& [id, sequences] : m_persons) {
      if (turn < sequences.size()) {
        taken.push_back(sequences[turn].get());
        tookAny = true;
      }
    }
    if (!tookAny || taken.size() >= static_cast<std::size_t>(std::max(m_parameters.genericLimit, 0))) break;
  }
  m_lastGenericCount = taken.size();
  trainHMM(*m_gallery.generic().model, taken, m_parameters.genericIterations, m_parameters.varianceFloor,
           kThreshold, optionsOf(m_parameters));
}

void FaceRecognitionTrainer::trainPerson() {
  for (auto& [id, pending] : m_needsTraining) {
    if (!pending) continue;
    GalleryEntry* entry = m_gallery.find(id);
    HMMPtr created;
    HMM* model = nullptr;
    if (entry) {
      logProgress("FaceRecognitionTrainer::trainPerson update model for id <" + id + ">");
      model = entry->model.get();
    } else {
      if (!m_gallery.generic().model) throw HmmException("no generic model to derive a person model from");
      logProgress("FaceRecognitionTrainer::trainPerson train new model for id <" + id + ">");
      created = cloneHMM(*m_gallery.generic().model);
      if (!created) throw HmmException("memory full");
      model = created.get();
    }
    std::vector<const ObsSeq*> sequences;
    for (const auto& seq : m_persons[id]) sequences.push_back(seq.get());
    trainHMM(*model, sequences, m_parameters.personIterations, m_parameters.varianceFloor, kThreshold,
             optionsOf(m_parameters));
    if (created) m_gallery.entries().push_back(GalleryEntry{std::move(created), id, 0});
    pending = false;
  }
}

}  // namespace hmm_mirvo
