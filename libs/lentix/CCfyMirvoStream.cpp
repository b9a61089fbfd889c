// The eigenface database stream (a header container, then every entry's
// container), the upgrade of the first version, and the text dump.
#include <iostream>
#include <set>
#include <sstream>

#include "libs/lentix/CCfyMirvo.h"
#include "libs/lentix/LentixException.h"
#include "libs/lentix/LentixGuard.h"
#include "libs/lentix/RefusalLog.h"

namespace {

constexpr int16_t kHeaderKind = 2027;
const char* const kVersion1 = "MIRVO_DB_V01";
const char* const kVersion2 = "MIRVO_DB_V02";

CFeatureObject<float>* addHeaderObject(CSignDataMulti& header, const char* name) {
  header.add(CreateFloatFeatureObject(name, kHeaderKind));
  const std::string key(name);
  return header.getFloatFeature(&key);
}

const CFeatureObject<float>* headerObject(const CAudioSignMulti& header, const char* name) {
  const std::string key(name);
  return header.signature()->getFloatFeature(&key);
}

void rowOf(const CFeatureObject<float>* object, HeapVector<float>& out) {
  if (object == nullptr || object->matrix().isEmpty()) {
    out.clear();
    return;
  }
  const HeapMatrix<float>& m = object->matrix();
  out.resize(m.cols());
  std::copy_n(m.data(), m.cols(), out.data());
}

void setRow(CFeatureObject<float>* object, const HeapVector<float>& row) {
  if (row.size() != 0) {
    object->matrix().appendRow(row);
  }
}

}  // namespace

void CCfyMirvo::saveHeader(CAudioSignMulti& header) const {
  header.attach(std::make_unique<CSignDataMulti>());
  CSignDataMulti& s = *header.signature();
  addHeaderObject(s, "PCA_DATA_MAT")->matrix().assign(m_klt_pca.mat);
  setRow(addHeaderObject(s, "PCA_DATA_MEAN"), m_klt_pca.mean);
  setRow(addHeaderObject(s, "PCA_DATA_STD"), m_klt_pca.std);
  CFeatureObject<float>* meta = addHeaderObject(s, "METADATA");
  meta->setStringParam("FI_PROT", kVersion2);
  meta->setIntParam("P_NUM", m_numPerson);
  meta->setIntParam("ADD_AT", m_addAt);
  meta->setIntParam("SIG_NUM", static_cast<int32_t>(m_entries.size()));
  meta->setIntParam("NEW_P", m_newPerson);
  meta->setIntParam("USE_MIR", m_useMirrored);
}

void CCfyMirvo::markPersonIds() {
  for (auto& [person, entry] : m_entries) {
    if (CFeatureObject<float>* meta = metadataOf(entry)) {
      meta->setIntParam("P_ID", person);
    }
  }
}

std::size_t CCfyMirvo::saveDatabase(std::ostream& out) {
  return LentixGuarded([&] {
    if (!out.good()) {
      throw LentixException("Error save no good ostream");
    }
    CAudioSignMulti header;
    saveHeader(header);
    std::size_t written = static_cast<std::size_t>(std::max(header.saveToStream(out), 0));
    markPersonIds();
    for (const auto& [person, entry] : m_entries) {
      written += static_cast<std::size_t>(std::max(entry.saveToStream(out), 0));
    }
    if (!out.good()) {
      throw LentixException("Error save no good ostream");
    }
    return written;
  });
}

void CCfyMirvo::saveToBuffer(std::vector<unsigned char>& out) {
  LentixGuarded([&] {
    out.clear();
    CAudioSignMulti header;
    saveHeader(header);
    std::vector<unsigned char> bytes;
    header.saveToBuffer(bytes);
    markPersonIds();
    std::vector<unsigned char> entry;
    for (const auto& e : m_entries) {
      entry.clear();
      e.second.saveToBuffer(entry);
      if (bytes.capacity() == bytes.size() && &e == &*m_entries.begin()) {
        bytes.reserve(bytes.size() + (m_entries.size() + 10) * entry.size());
      }
      bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    out = std::move(bytes);
    return 0;
  });
}

int CCfyMirvo::loadDatabase(std::istream& in) {
  // A damaged database says why once, not once for every entry.
  const RefusalLog::Read read;
  return LentixGuarded([&] {
    if (!in.good()) {
      throw LentixException("Error load no good istream");
    }
    clearAll();
    CAudioSignMulti header(in, nullptr);
    CFeatureObject<float>* meta = metadataOf(header);
    if (meta == nullptr) {
      throw LentixException("No correct mirvo file");
    }
    std::string version;
    int32_t entries = 0;
    if (!meta->getStringParam(version, "FI_PROT", false) || !meta->getIntParam(m_numPerson, "P_NUM", false) ||
        !meta->getIntParam(m_addAt, "ADD_AT", false) || !meta->getIntParam(entries, "SIG_NUM", false) ||
        !meta->getIntParam(m_newPerson, "NEW_P", false) || !meta->getIntParam(m_useMirrored, "USE_MIR", false)) {
      throw LentixException("No correct mirvo file");
    }
    if (version != kVersion1 && version != kVersion2) {
      return 1;
    }
    // The eigenspace must fit together before anything projects with it.
    const CFeatureObject<float>* mat = headerObject(header, "PCA_DATA_MAT");
    HeapVector<float> mean;
    HeapVector<float> std;
    rowOf(headerObject(header, "PCA_DATA_MEAN"), mean);
    rowOf(headerObject(header, "PCA_DATA_STD"), std);
    const uint32_t pixels = mat == nullptr ? 0 : mat->matrix().rows();
    if (entries < 0 || (pixels != 0 && mean.size() != pixels) || (std.size() != 0 && std.size() != mean.size())) {
      throw LentixException("No correct mirvo file");
    }
    if (mat != nullptr) {
      m_klt_pca.mat = mat->matrix();
    }
    if (mean.size() != 0) {
      m_klt_pca.mean = mean;
    }
    m_klt_pca.std = std;
    // Each entry is read from the stream before it is kept, so a count
    // larger than the stream ends at its end, with nothing set aside for it.
    for (int32_t i = 0; i < entries; ++i) {
      CAudioSignMulti entry(in, nullptr);
      CFeatureObject<float>* entryMeta = metadataOf(entry);
      int32_t person = 0;
      if (entryMeta == nullptr || !entryMeta->getIntParam(person, "P_ID", false)) {
        throw LentixException("no personid data in signature");
      }
      // Absent counts as 0: only a stored mark is cleared, so that a saved
      // database loads and saves back to the same bytes.
      int32_t noTrain = 0;
      if (entryMeta->getIntParam(noTrain, "NOTRAIN", false)) {
        entryMeta->setIntParam("NOTRAIN", 0);
      }
      m_entries.emplace(person, std::move(entry));
    }
    rebuildClassifier();
    if (version == kVersion1) {
      upgradeV01();
    }
    return 0;
  });
}

void CCfyMirvo::upgradeV01() {
  if (m_reduceMode == 0) {
    return;
  }
  const int limit = personLimit();
  std::set<int32_t> over;
  for (auto& [person, entry] : m_entries) {
    entry.signature()->removeMetaFrames("RAW_IMG");
    CFeatureObject<float>* meta = metadataOf(entry);
    if (meta == nullptr) {
      throw LentixException("wrong feature data");
    }
    int32_t unused = 0;
    meta->getIntParam(unused, "WIDTH", true);
    meta->getIntParam(unused, "HEIGHT", true);
    meta->setIntParam("WIDTH_FIN", 64);
    meta->setIntParam("HEIGHT_FIN", 80);
    if (m_entries.count(person) > static_cast<std::size_t>(limit)) {
      over.insert(person);
    }
  }
  for (int32_t person : over) {
    reducePerson(person, limit);
  }
}

void CCfyMirvo::dumpDatabase(std::ostream& out, std::vector<IppImage>& images, std::vector<int32_t>& personIds,
                             bool upgrade) {
  LentixGuarded([&] {
    if (upgrade) {
      upgradeV01();
    }
    images.clear();
    personIds.clear();
    out << "Dump of Mirvo database\n--Parameter--\n";
    out << "m_numPerson: " << m_numPerson << "\n";
    out << "entries: " << m_entries.size() << "\n";
    out << "m_useMirrored: " << m_useMirrored << "\n";
    out << "m_newPerson: " << m_newPerson << "\n";
    out << "--KLT--\n";
    if (!m_klt_pca.mat.isEmpty()) {
      out << "m_klt_pca.mat.size(): " << m_klt_pca.mat.rows() << " x " << m_klt_pca.mat.cols() << "\n";
      out << "m_klt_pca.mean.size(): " << m_klt_pca.mean.size() << "\n";
      out << "m_klt_pca.std.size(): " << m_klt_pca.std.size() << "\n";
    }
    out << "--entries--\n";
    for (auto it = m_entries.begin(); it != m_entries.end(); it = m_entries.upper_bound(it->first)) {
      out << "person: " << it->first << " : " << m_entries.count(it->first) << "\n";
    }
    for (auto& [person, entry] : m_entries) {
      CSignDataMulti& s = *entry.signature();
      const uint64_t tuid = s.getTuid().value;
      CFeatureObject<float>* meta = metadataOf(entry);
      int32_t noTrain = 0;
      if (meta != nullptr) {
        meta->getIntParam(noTrain, "NOTRAIN", false);
      }
      out << "person: " << person << "\t\ttuid: " << static_cast<uint32_t>(tuid) << (noTrain != 0 ? " - noTrain" : "")
          << "\n";
      int32_t width = 0;
      int32_t height = 0;
      if (meta == nullptr || !meta->getIntParam(width, "WIDTH_FIN", false) ||
          !meta->getIntParam(height, "HEIGHT_FIN", false)) {
        throw LentixException("no image size data");
      }
      if (m_reduceMode != 0) {
        s.removeMetaFrames("RAW_IMG");
      }
      const CMetaVec& frames = s.getMetaFrames();
      for (std::size_t i = 0; i < frames.count(); ++i) {
        out << frames[i].name() << "\n";
      }
      const SMetaFrame* face = s.findMetaFrame("FIN_IMG");
      if (face == nullptr || width <= 0 || height <= 0 ||
          uint64_t(width) * uint64_t(height) > uint64_t{face->dataLength()}) {
        throw LentixException("raw img data error");
      }
      images.push_back(imageOfColumns(face->data(), width, height));
      personIds.push_back(person);
    }
    return 0;
  });
}
