#include "libs/hmm_mirvo/FaceRecognition.h"

#include <algorithm>
#include <new>

#include "libs/hmm_mirvo/HMMScoring.h"
#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"

namespace hmm_mirvo {

namespace {

const char* const kUnknownLabel = "<features> UNKNOWN IMAGE </features>";

// Runs one entry point's work; every failure becomes a log line and false.
template <typename Work>
bool guarded(const char* where, Work work) {
  try {
    work();
    return true;
  } catch (const HmmException& e) {
    logError(std::string(where) + " " + e.what());
  } catch (const std::bad_alloc&) {
    logError(std::string(where) + " memory full");
  }
  return false;
}

}  // namespace

FaceRecognition::FaceRecognition() : m_trainer(m_gallery, m_features) {}

void FaceRecognition::setConfig(int32_t mode) {
  m_mode = mode;
  m_trainer.setConfig(mode);
}

ImagePtr FaceRecognition::preprocess(const Image& image) {
  ImagePtr grey = convertImage(&image, kGrey);
  if (!grey) return nullptr;
  removeBrightnessRamp(grey.get());
  equalizeHistogram(grey.get());
  return grey;
}

bool FaceRecognition::addFace(const Image* image, const std::string& id) {
  bool taken = false;
  const bool ran = guarded("FaceRecognition::addFace", [&] {
    if (!image) throw HmmException("no image");
    ImagePtr grey = preprocess(*image);
    if (!grey) throw HmmException("image cannot be made grey");
    const std::size_t before = m_trainer.persons().count(id) ? m_trainer.persons().at(id).size() : 0;
    m_trainer.addFace(*grey, id);
    const auto found = m_trainer.persons().find(id);
    taken = found != m_trainer.persons().end() && found->second.size() > before;
  });
  return ran && taken;
}

bool FaceRecognition::train() {
  if (!m_trainer.trainingPending()) return true;
  return guarded("FaceRecognition::train", [&] {
    m_trainer.trainGeneric();
    m_trainer.trainPerson();
  });
}

RecognitionResult FaceRecognition::recognize(const Image* image) {
  RecognitionResult result;
  ObsSeqPtr seq;
  const bool ran = guarded("FaceRecognition::recognize", [&] {
    if (!image) throw HmmException("no image");
    ImagePtr grey = preprocess(*image);
    if (!grey) throw HmmException("image cannot be made grey");
    seq = m_features.create(grey.get());
  });
  if (!ran || !seq) return result;
  return recognize(*seq, kUnknownLabel);
}

RecognitionResult FaceRecognition::recognize(const ObsSeq& seq, const std::string& label) {
  RecognitionResult result;
  auto& entries = m_gallery.entries();
  if (entries.empty()) {
    logError("FaceRecognition::recognize gallery empty.");
    return result;
  }
  const bool ran = guarded("FaceRecognition::recognize", [&] {
    for (auto& entry : entries) {
      double score = 0;
      switch (scoringMethod) {
        case 0:
          score = viterbiScore(*entry.model, seq);
          break;
        case 1:
          score = forwardScore(*entry.model, seq);
          break;
        case 2:
          score = backwardScore(*entry.model, seq);
          break;
        default:
          break;
      }
      entry.score = static_cast<float>(score);
    }
  });
  if (!ran) return result;
  // Equal scores fall back on the ids, so the order depends on the entries
  // alone and not on the order an earlier recognition left.
  std::sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.id < b.id;
  });
  const std::size_t h = std::min(entries.size(), static_cast<std::size_t>(std::max(maximumResults, 0)));
  if (h == 0) return result;
  if (h == 1) {
    result.confidence = 0;
  } else {
    double rest = entries[1].score;
    for (std::size_t j = 2; j < h; ++j) rest = logadd(rest, entries[j].score);
    result.confidence = static_cast<float>(entries[0].score - rest);
  }
  for (std::size_t j = 0; j < h; ++j) {
    result.records.push_back(ResultRecord{label, static_cast<int32_t>(j), entries[j].score, entries[j].id});
  }
  return result;
}

bool FaceRecognition::save(std::ostream& out) const { return m_gallery.write(out); }

bool FaceRecognition::load(std::istream& in) {
  m_gallery.read(in);
  return !in.fail();
}

}  // namespace hmm_mirvo
