/*
 * Keeps face signatures by person, projects their preprocessed images into a trained space and
 * ranks queries there. add and serachDB each work on a copy, in which preprocess stores the
 * finished image as FIN_IMG. train learns the projection from those frames, projects the stored
 * entries with it and refills the classifier, so it must have run before serachDB can answer.
 * Faces added earlier wait in m_entries; later ones go into the classifier at once. With a reduce
 * mode set, such an add also thins out the person with the most faces.
 */
#include "libs/lentix/CCfyMirvo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "libs/lentix/LentixException.h"
#include "libs/lentix/LentixGuard.h"
#include "libs/lentix/zorm/MatrixFunctions.h"
#include "libs/lentix/zorm/WrapMatrix.h"
#include "libs/lentix/zorm/WrapVector.h"
#include "platform/kernel/DebugStream.h"

namespace {

const std::string kMetadata = "METADATA";
const std::string kEigenface = "EIGENFACE";

CFeatureObject<float>* metadataOf(const CAudioSignMulti& container) {
  return container.signature() == nullptr ? nullptr : container.signature()->getFloatFeature(&kMetadata);
}

// Without metadata the answer is 0, so the entry takes part in training.
int32_t notTrained(const CAudioSignMulti& entry) {
  int32_t value = 0;
  if (CFeatureObject<float>* meta = metadataOf(entry)) {
    meta->getIntParam(value, "NOTRAIN", false);
  }
  return value;
}

// The handle is const but its signature is not, so this changes the stored entry.
void setNotTrained(const CAudioSignMulti& entry, int32_t value) {
  if (CFeatureObject<float>* meta = metadataOf(entry)) {
    meta->setIntParam("NOTRAIN", value);
  }
}

// An empty handle gives 0, which add also treats as no id.
uint64_t tuidOf(const CAudioSignMulti& entry) {
  return entry.signature() == nullptr ? 0 : entry.signature()->getTuid().value;
}

// One segment over the whole coefficient row, mean absolute difference.
SClassifierParams EigenfaceParams() {
  SClassifierParams p;
  p.m_name = "Eigenface";
  p.m_featureName = kEigenface;
  p.m_distStart = {0};
  p.m_distLength = {0};
  p.m_distFunc = {2};
  p.m_featureId = 5;
  p.m_featureElementWeight = 1.0f;
  p.m_weight = 1.0f;
  return p;
}

const std::vector<std::string> kFaceVersions = {"V01a"};

}  // namespace

CFeatureObject<float>* CCfyMirvo::metadataOf(const CAudioSignMulti& container) {
  // The leading :: reaches the helper above; without it this member would call itself endlessly.
  return ::metadataOf(container);
}

IppImage CCfyMirvo::imageOfColumns(const unsigned char* columns, int width, int height) {
  IppImage image;
  image.allocate(height, width, 1, kDepth8u, false, kFormatGrey, kOrientTopLeft);
  for (int r = 0; r < height; ++r) {
    unsigned char* row = image.row(r);
    for (int c = 0; c < width; ++c) {
      // The input is stored column by column: at height 3, row 1 of column 2 is byte 2 * 3 + 1 =
      // 7. It must hold width * height bytes.
      row[c] = columns[std::size_t(c) * height + r];
    }
  }
  return image;
}

std::vector<SClassifierParams> CCfyMirvo::DefaultConfigurations() { return {EigenfaceParams()}; }

CCfyMirvo::CCfyMirvo(int reserve, const std::vector<SClassifierParams>* configurations, int mirrored,
                     const CAudioSignMulti* system, int reduceMode)
    : m_classifier(true, "FIV1", &kFaceVersions), m_reduceMode(reduceMode), m_useMirrored(mirrored) {
  LentixGuarded([&] {
    // A list without a configuration would rank nothing.
    m_configurations =
        configurations && !configurations->empty() ? *configurations : DefaultConfigurations();
    m_classifier.initClassifiers(m_configurations, static_cast<uint32_t>(std::max(reserve, 0)), nullptr);
    IppImage mask;
    uint32_t flags = 0x50;
    // A valid system signature supplies the mask and changes the flags; without one the chain gets
    // an empty image.
    if (system != nullptr && system->isValid()) {
      static const std::string kSystem = "SYSDAT";
      CFeatureObject<float>* sys = system->signature()->getFloatFeature(&kSystem);
      if (sys == nullptr) {
        throw LentixException("Wrong system data in database");
      }
      int32_t width = 0;
      int32_t height = 0;
      const SMetaFrame* frame = system->signature()->findMetaFrame("MASK");
      // The signs are tested before the casts and the product is formed in 64 bits, so it cannot
      // overflow. A frame longer than needed is accepted and its surplus ignored.
      if (!sys->getIntParam(width, "MASK_WIDTH", false) || !sys->getIntParam(height, "MASK_HEIGHT", false) ||
          frame == nullptr || width <= 0 || height <= 0 ||
          uint64_t{frame->dataLength()} < uint64_t(width) * uint64_t(height)) {
        throw LentixException("Mask data error");
      }
      mask.allocate(height, width, 1, kDepth8u, false, kFormatGrey, kOrientTopLeft);
      for (int r = 0; r < height; ++r) {
        // The mask is stored row by row, unlike the faces, which are stored by columns.
        std::copy_n(frame->data() + std::size_t(r) * width, width, mask.row(r));
      }
      flags = 0x54;
    }
    m_chain = std::make_unique<CPreprocessHolder>(flags, std::vector<std::unique_ptr<CPreprocessBase>>(), mask);
  });
}

// Changes the container it is given, which is why callers pass a copy. It leaves the result in
// FIN_IMG and its size in WIDTH_FIN and HEIGHT_FIN, where train reads them.
void CCfyMirvo::preprocess(CAudioSignMulti& container, bool removeRaw) {
  CFeatureObject<float>* meta = metadataOf(container);
  if (meta == nullptr) {
    throw LentixException("wrong feature data");
  }
  int32_t width = 0;
  int32_t height = 0;
  if (!meta->getIntParam(width, "WIDTH", false) || !meta->getIntParam(height, "HEIGHT", false)) {
    throw LentixException("no image size data");
  }
  // No null check is needed, as metadata was found in this signature.
  CSignDataMulti& signature = *container.signature();
  const SMetaFrame* raw = signature.findMetaFrame("RAW_IMG");
  // The sizes come with the container: a face larger than its bytes is not read.
  if (raw == nullptr || width <= 0 || height <= 0 ||
      uint64_t(width) * uint64_t(height) > uint64_t{raw->dataLength()}) {
    throw LentixException("raw img data error");
  }
  const IppImage face = imageOfColumns(raw->data(), width, height);
  IppImage final;
  m_chain->Apply(face, final, FacePointMap());
  // The raw frame may go only now: face holds its own copy of the bytes and the chain has run.
  if (removeRaw) {
    signature.removeMetaFrames("RAW_IMG");
    meta->getIntParam(width, "WIDTH", true);
    meta->getIntParam(height, "HEIGHT", true);
  }
  if (!final.isValid() || final.channels() != 1) {
    throw LentixException("error get colbased vec of img");
  }
  const int w = final.width();
  const int h = final.height();
  std::vector<unsigned char> columns(std::size_t(w) * h);
  for (int r = 0; r < h; ++r) {
    const unsigned char* row = final.row(r);
    for (int c = 0; c < w; ++c) {
      columns[std::size_t(c) * h + r] = row[c];
    }
  }
  meta->setIntParam("WIDTH_FIN", w);
  meta->setIntParam("HEIGHT_FIN", h);
  // An earlier result is removed first, so a signature processed again does not keep a stale image
  // beside the new one.
  signature.removeMetaFrames("FIN_IMG");
  signature.addMetaFrame(SMetaFrame(7, static_cast<uint32_t>(columns.size()), "FIN_IMG", columns.data()));
}

// Shares 200 faces among the persons, rounded and held between 2 and 30: 1 person gives 30, 10
// give 20, 60 give 3 and 150 give 2. No persons also gives 2, which avoids dividing by zero.
int CCfyMirvo::personLimit() const {
  if (m_numPerson <= 0) {
    return 2;
  }
  const long double value = 200.0L / m_numPerson + 0.5L;
  const long long limit = static_cast<long long>(value);
  return static_cast<int>(std::clamp<long long>(limit, 2, 30));
}

bool CCfyMirvo::hasTuid(uint64_t tuid) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return tuidOf(e.second) == tuid; });
}

void CCfyMirvo::add(const CAudioSignMulti& container, uint32_t tuidLow, uint32_t tuidHigh, const char* fileName,
                    int32_t person, bool removeRaw) {
  try {
    if (!container.isValid()) {
      throw LentixException("wrong feature data");
    }
    CAudioSignMulti copy(container);
    preprocess(copy, removeRaw);
    if (fileName != nullptr) {
      copy.signature()->removeMetaFrames("FILENAME");
      const std::string name(fileName);
      copy.signature()->addMetaFrame(SMetaFrame(8, static_cast<uint32_t>(name.size()), "FILENAME", name.data()));
    }
    if (m_entries.count(person) == 0) {
      ++m_numPerson;
      m_newPerson = 1;
    }
    // Joins the halves, so high 1 and low 5 make 4294967301. If both are 0 the signature keeps its
    // own id.
    uint64_t tuid = (uint64_t{tuidHigh} << 32) | tuidLow;
    const bool given = tuid != 0;
    if (!given) {
      tuid = tuidOf(copy);
    }
    // Ids must be unique across all persons, because reducePerson finds and removes entries by id
    // alone.
    if (tuid == 0 || hasTuid(tuid)) {
      throw LentixException("tuid 0 or already present");
    }
    if (given) {
      copy.setSignatureId(CSignatureID{tuid});
    }
    auto entry = m_entries.emplace(person, std::move(copy));
    // From here on the stored entry is used, since changes to copy would not reach m_entries.
    // Before training there is nothing to project with, and train catches up on the entry later.
    if (isTrained()) {
      toKltSpace(entry->second, "RAWIMG", kEigenface, m_klt_pca, m_useMirrored != 0);
      try {
        m_classifier.addSignature(entry->second, 0, person, std::string());
      } catch (...) {
        // Entries and classifier stay in step: a face the classifier
        // refuses is not stored.
        m_entries.erase(entry);
        throw;
      }
      if (m_reduceMode != 0) {
        const int limit = personLimit();
        CDebugStream() << "numtoreduce: " << limit << std::endl;
        std::set<int32_t> persons;
        int32_t most = 0;
        std::size_t mostCount = 0;
        // The set makes each person count once, and on a tie the person met first is kept.
        for (const auto& e : m_entries) {
          if (persons.insert(e.first).second) {
            const std::size_t n = m_entries.count(e.first);
            if (n > mostCount) {
              mostCount = n;
              most = e.first;
            }
          }
        }
        m_numPerson = static_cast<int32_t>(persons.size());
        reducePerson(most, limit);
      }
    }
    // Counts the faces added since the last training; train sets it back to 0.
    ++m_addAt;
  } catch (const std::exception& e) {
    throw LentixException(e.what());
  } catch (...) {
    throw LentixException("CCfyMirvo::add unknown exception");
  }
}

// Removes all faces of the person, so the person count drops by one however many there were. The
// classifier is refilled from the remaining entries, even when nothing was removed.
int CCfyMirvo::removePerson(int32_t person) {
  try {
    const auto removed = static_cast<int>(m_entries.erase(person));
    if (removed > 0) {
      --m_numPerson;
    }
    rebuildClassifier();
    return removed;
  } catch (...) {
    throw LentixException("error while removing all features of a person");
  }
}

void CCfyMirvo::train(bool mirrorRows, uint32_t components, bool normalise) {
  // Too few entries is no error: the earlier projection and classifier stay in use. Entries marked
  // NOTRAIN count here although they are skipped below.
  if (m_entries.size() < 2) {
    return;
  }
  // A value of 0 keeps the number used before.
  if (components != 0) {
    m_components = components;
  }
  KltTrainer trainer(normalise);
  HeapMatrix<float> rows;
  for (const auto& [person, entry] : m_entries) {
    const SMetaFrame* face = entry.signature()->findMetaFrame("FIN_IMG");
    if (face == nullptr) {
      throw LentixException("no img data in train");
    }
    if (notTrained(entry) != 0) {
      continue;
    }
    const WrapMatrix<unsigned char> row(const_cast<unsigned char*>(face->data()), 1, face->dataLength());
    zorm::appendConverted(rows, row);
    int32_t width = 0;
    int32_t height = 0;
    CFeatureObject<float>* meta = metadataOf(entry);
    // A row can only be mirrored when its width and height are known; without them just the plain
    // row is used.
    if (mirrorRows && meta != nullptr && meta->getIntParam(width, "WIDTH_FIN", false) &&
        meta->getIntParam(height, "HEIGHT_FIN", false) && width > 0 && height > 0) {
      zorm::appendMirroredRows(rows, row, uint32_t(width), uint32_t(height), 1);
    }
  }
  trainer.data().appendMatrix(rows);
  trainer.train();
  // Built aside and moved in at the end, so an exception during training leaves the previous
  // projection in place.
  KltProjection trained;
  trainer.buildProjection(trained, m_components);
  m_klt_pca = std::move(trained);
  // Entries left out of training are projected too and stay searchable. This must precede the
  // rebuild, as coefficients from different projections cannot be compared.
  for (auto& [person, entry] : m_entries) {
    toKltSpace(entry, "RAWIMG", kEigenface, m_klt_pca, m_useMirrored != 0);
  }
  rebuildClassifier();
  m_addAt = 0;
  m_newPerson = 0;
}

// While untrained this leaves the classifier empty, because the entries have no coefficients to
// compare yet.
void CCfyMirvo::rebuildClassifier() {
  m_classifier.clear();
  if (!isTrained()) {
    return;
  }
  for (const auto& [person, entry] : m_entries) {
    m_classifier.addSignature(entry, 0, person, std::string());
  }
}

// The returned reference is to m_results, so the next search or clearAll changes what the caller
// sees. The query itself is not altered.
const std::vector<SearchResultRecord>& CCfyMirvo::serachDB(const CAudioSignMulti& query, uint32_t count) {
  try {
    if (!query.isValid()) {
      throw LentixException("wrong feature data");
    }
    CAudioSignMulti copy(query);
    preprocess(copy, false);
    m_results.clear();
    if (!toKltSpace(copy, "RAWIMG", kEigenface, m_klt_pca, m_useMirrored != 0)) {
      throw LentixException("Error: searched without training");
    }
    const std::vector<SClassifierResult> ranked = m_classifier.classifyFloat(copy, 0, -1);
    // A count of 0 means all hits, and a larger count than there are hits is cut down.
    const std::size_t taken = (count == 0 || count > ranked.size()) ? ranked.size() : count;
    for (std::size_t i = 0; i < taken; ++i) {
      const SClassifierResult& r = ranked[i];
      // The third field, value, holds the person here, while reducePerson puts a rank in it. The
      // file name stays empty if the classifier has none for this id.
      SearchResultRecord record{uint32_t(r.id), uint32_t(r.id >> 32), r.tag, r.distance, r.confidence, {}};
      const auto stored = m_classifier.metadata().find(r.id);
      if (stored != m_classifier.metadata().end()) {
        const auto name = stored->second.find("FILENAME");
        if (name != stored->second.end()) {
          record.fileName = name->second;
        }
      }
      m_results.push_back(std::move(record));
    }
    return m_results;
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    throw LentixException("Unknown Exception serachDB()");
  }
}

// Keeps the first record of each person, so the list must be sorted best first: persons 7, 3, 7, 9
// leave 7, 3, 9.
void CCfyMirvo::bestPerPerson(std::vector<SearchResultRecord>& results) {
  std::set<int32_t> seen;
  std::erase_if(results, [&](const SearchResultRecord& r) { return !seen.insert(r.value).second; });
}

// False means there was nothing to judge by: no training, or at most one classifier record. True
// does not mean that a face was removed.
bool CCfyMirvo::reducePerson(int32_t person, int limit) {
  if (!isTrained() || m_classifier.getSize() <= 1) {
    return false;
  }
  if (m_entries.count(person) < static_cast<std::size_t>(std::max(limit, 0))) {
    return true;
  }
  std::vector<SearchResultRecord> candidates;
  auto [first, last] = m_entries.equal_range(person);
  for (auto it = first; it != last; ++it) {
    const std::vector<SClassifierResult> own = m_classifier.classifyFloat(it->second, 0, person);
    const std::vector<SClassifierResult> all = m_classifier.classifyFloat(it->second, 0, -1);
    int32_t rank = 0;
    // Counts the hits of this person before the first stranger: tags 4, 4, 9, 4 give rank 2 for
    // person 4.
    while (rank < static_cast<int32_t>(all.size()) && all[rank].tag == person) {
      ++rank;
    }
    // Clears the mark of an earlier run, so that mode 5 decides afresh.
    setNotTrained(it->second, 0);
    if (own.empty()) {
      continue;
    }
    const uint64_t tuid = own[0].id;
    // A single own-person record has no second neighbour: its own distance stands in.
    const float second = own.size() > 1 ? own[1].distance : own[0].distance;
    candidates.push_back({uint32_t(tuid), uint32_t(tuid >> 32), rank, own[0].distance, second, {}});
  }
  auto by = [&](auto less) { std::sort(candidates.begin(), candidates.end(), less); };
  // The loop below takes from the back, so what sorts last goes first. Mode 1 gives up the highest
  // ranks and modes 2 and 5 the lowest; mode 3 gives up the smallest first and mode 4 the largest.
  // Other modes keep the order of the entries.
  switch (m_reduceMode) {
    case 1: by([](const auto& a, const auto& b) { return a.value < b.value; }); break;
    case 2:
    case 5: by([](const auto& a, const auto& b) { return a.value > b.value; }); break;
    case 3: by([](const auto& a, const auto& b) { return a.first > b.first; }); break;
    case 4: by([](const auto& a, const auto& b) { return a.first < b.first; }); break;
    default: break;
  }
  // Runs until limit candidates are left: with 8 candidates and a limit of 5, the last three are
  // taken.
  while (candidates.size() > static_cast<std::size_t>(std::max(limit, 0))) {
    const SearchResultRecord candidate = candidates.back();
    candidates.pop_back();
    const uint64_t tuid = (uint64_t{candidate.tuidHigh} << 32) | candidate.tuidLow;
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&](const auto& e) { return tuidOf(e.second) == tuid; });
    if (found == m_entries.end()) {
      CDebugStream() << "continue while person" << std::endl;
      continue;
    }
    // Mode 5 deletes nothing: the face stays searchable, but train leaves it out.
    if (m_reduceMode == 5) {
      setNotTrained(found->second, 1);
      continue;
    }
    if (found->first != person) {
      CDebugStream() << "classid != iterartor back from gettuid" << std::endl;
    }
    // The entries are counted again on each round, so the person never falls below the limit.
    if (m_entries.count(found->first) <= static_cast<std::size_t>(std::max(limit, 0))) {
      CDebugStream() << "only one item of person left" << std::endl;
      break;
    }
    // Entry and classifier record go together to stay in step; tuid was copied before, so it
    // outlives the entry.
    m_entries.erase(found);
    m_classifier.removeSignature(tuid);
  }
  return true;
}

// Drops the faces and results but not m_klt_pca, so the last projection remains.
void CCfyMirvo::clearAll() {
  m_classifier.clear();
  m_entries.clear();
  m_results.clear();
  m_results.shrink_to_fit();
  m_numPerson = 0;
}
