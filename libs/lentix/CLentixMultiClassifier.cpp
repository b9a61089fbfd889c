/*
 * Runs a set of single-feature classifiers as one database and fuses their answers. All of them
 * hold the same items in the same order, because adding rolls back on failure, removal uses one
 * shared position and loading compares the ids. A search sums the distances position by position
 * and leaves the separate lists behind for an optional rank fusion afterwards. Saving writes the
 * items and metadata but not the configuration, so loading needs classifiers already set up in the
 * same shape. A loaded body is staged completely before it replaces the live contents.
 */
#include "libs/lentix/CLentixMultiClassifier.h"

#include <algorithm>

#include "libs/lentix/Aggregator.h"
#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/LentixGuard.h"
#include "libs/lentix/RefusalLog.h"
#include "libs/lentix/SimilarityList.h"
#include "platform/kernel/DebugStream.h"

namespace {

// Thrown as a plain std::string, which a handler for std::exception does not catch.
const std::string kProtocolError = "Error in Protocol !";
constexpr float kFusionFraction = 0.2f;
constexpr int32_t kFusionListSize = 1000;
// Confidences run from 0 to 100; countConfident counts from this value up.
constexpr float kConfident = 50.0f;
// The smallest coded item: type, 4-byte length, no payload.
constexpr std::size_t kItemHeader = 5;

// An invalid container yields empty text instead of an error, so its version check fails unless an
// empty version is accepted. The size argument bounds the text buffer.
std::string MetaText(const CAudioSignMulti& container, const char* name, std::size_t size) {
  if (!container.isValid()) {
    return {};
  }
  std::vector<char> buffer(size);
  return container.signature()->getMetaText(name, buffer.data(), buffer.size());
}

// Reads the body strictly: every item must be there before it is taken, so
// a body cut short fails instead of reading zeros, and counts are bounded
// by the bytes that are left before anything is reserved for them.
class BodyReader {
 public:
  // Accepts receiving messages only; for another kind the reference cast throws std::bad_cast.
  explicit BodyReader(CAbstractMsg& message) : m_message(dynamic_cast<CReceiveMsg&>(message)) {}

  int32_t int32() {
    need(kItemHeader + 4);
    return m_message.exchange(int32_t{0});
  }
  uint64_t int64() {
    need(kItemHeader + 8);
    return m_message.exchange(uint64_t{0});
  }
  float real() {
    need(kItemHeader + 4);
    return m_message.exchange(0.0f);
  }
  std::string text() {
    // Only the item header can be demanded here, as the payload length is not known before the
    // item is read.
    need(kItemHeader);
    return m_message.exchange(std::string());
  }
  // A count of things each at least `itemBytes` long.
  uint32_t count(std::size_t itemBytes) {
    // Dividing the bytes left by the smallest size of one entry bounds the count: with 100 bytes
    // left and 45 per entry, 2 is the highest count accepted.
    const int32_t n = int32();
    if (n < 0 || static_cast<std::size_t>(n) > m_message.remaining() / itemBytes) {
      throw kProtocolError;
    }
    return static_cast<uint32_t>(n);
  }
  void end() {
    // The end mark must be the single byte left, so surplus data behind a complete body is
    // refused.
    if (!m_message.atEndMark() || m_message.remaining() != 1) {
      throw kProtocolError;
    }
  }

 private:
  void need(std::size_t bytes) {
    // The extra byte keeps room for the end mark: a 9-byte item needs at least 10 bytes remaining.
    if (m_message.atEndMark() || m_message.remaining() < bytes + 1) {
      throw kProtocolError;
    }
  }

  CReceiveMsg& m_message;
};

// Shifting makes the output independent of the machine's byte order: 258 is written as 0, 0, 1, 2,
// which is what loadDatabase reassembles.
void WriteBigEndian32(std::ostream& out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  out.write(bytes, 4);
}

}  // namespace

CLentixMultiClassifier::CLentixMultiClassifier(bool storeMetadata, const char* tag,
                                               const std::vector<std::string>* versions)
    : CMessageObject(tag, 0),
      m_versions(versions != nullptr ? *versions : std::vector<std::string>{"V10"}),
      m_storeMetadata(storeMetadata) {}

// Classifier i takes params[i]. A throw from one init leaves the later classifiers not set up, so
// the whole call has to succeed before the object is used.
void CLentixMultiClassifier::initClassifiers(const std::vector<SClassifierParams>& params, uint32_t reserveCount,
                                             const CAudioSignMulti* systemData) {
  clear();
  m_classifiers.resize(params.size());
  m_featureResults.assign(params.size(), {});
  for (std::size_t i = 0; i < params.size(); ++i) {
    m_classifiers[i].init(params[i], reserveCount, systemData);
    addWeightRecord(m_classifiers[i].getWeight());
  }
}

void CLentixMultiClassifier::setWeight(const SFeatureWeight& weight) {
  // Written as a negated range test so that NaN is refused too.
  if (!(weight.weight >= 0.0f && weight.weight <= 1.0f)) {
    throw LentixException("Weight Index smaller 0 or greater 1 are not allowed");
  }
  // Several classifiers may share a feature id but have one record between them, so the loop below
  // has to update each of those classifiers. An unknown id is only logged.
  const auto record = std::find_if(m_weights.begin(), m_weights.end(),
                                   [&](const SFeatureWeight& x) { return x.featureId == weight.featureId; });
  if (record == m_weights.end()) {
    CDebugStream() << "feature for weight parameter not found" << std::endl;
    return;
  }
  record->weight = weight.weight;
  for (CLentixClassifier& c : m_classifiers) {
    if (c.params().m_featureId == weight.featureId) {
      c.setWeight(weight.weight);
      // Searches read the scale, not the weight, so it must be recomputed with the same product as
      // in init: element weight 2 and weight 0.25 give 0.5.
      c.setScale(c.params().m_featureElementWeight * weight.weight);
    }
  }
}

// The caller fills in featureId; on success the whole record is overwritten, on failure it stays
// untouched.
bool CLentixMultiClassifier::findWeight(SFeatureWeight& weight) const {
  const auto record = std::find_if(m_weights.begin(), m_weights.end(),
                                   [&](const SFeatureWeight& x) { return x.featureId == weight.featureId; });
  if (record == m_weights.end()) {
    return false;
  }
  weight = *record;
  return true;
}

uint32_t CLentixMultiClassifier::getSize() const {
  if (m_classifiers.empty()) {
    throw LentixException("No database initialized");
  }
  // The first classifier can speak for all because their lists have equal length.
  return static_cast<uint32_t>(m_classifiers.front().itemCount());
}

bool CLentixMultiClassifier::acceptsVersion(const CAudioSignMulti& container) const {
  const std::string version = MetaText(container, "VER", 256);
  return std::find(m_versions.begin(), m_versions.end(), version) != m_versions.end();
}

void CLentixMultiClassifier::addSignature(const CAudioSignMulti& container, uint64_t id, int32_t tag,
                                          const std::string& fileName) {
  // The lengths before the call are what a failed addition is cut back to. Without this, a
  // signature accepted by the first classifier and refused by the second would leave lists of
  // different lengths.
  std::vector<std::size_t> before;
  for (const CLentixClassifier& c : m_classifiers) {
    before.push_back(c.itemCount());
  }
  try {
    LentixGuarded([&] {
      addToEveryClassifier(container, id, tag, fileName);
      return 0;
    });
  } catch (...) {
    // Every list keeps one length, so that the fused results always pair
    // entries of one item.
    for (std::size_t i = 0; i < m_classifiers.size(); ++i) {
      m_classifiers[i].truncateItems(before[i]);
    }
    throw;
  }
}

// Does the work of addSignature without undoing anything itself; a throw halfway leaves some
// classifiers with one item more, which the caller takes back.
void CLentixMultiClassifier::addToEveryClassifier(const CAudioSignMulti& container, uint64_t id, int32_t tag,
                                                  const std::string& fileName) {
  // An id of 0 asks for the container's own signature id.
  if (id == 0 && container.isValid()) {
    id = container.getSignatureId().value;
  }
  if (!acceptsVersion(container)) {
    throw LentixException("Wrong Feature Version");
  }
  if (m_classifiers.empty()) {
    throw LentixException("addSignature without database initialized");
  }
  for (CLentixClassifier& c : m_classifiers) {
    c.addSignature(container, id, tag);
  }
  // The entries are collected first and stored last, so a failure while reading them leaves
  // m_metadata as it was.
  std::map<std::string, std::string> entries;
  // A file name given by the caller wins over the one inside the container.
  entries["FILENAME"] = fileName.empty() ? MetaText(container, "FILENAME", 512) : fileName;
  if (m_storeMetadata) {
    const CAudioSignContainer signature(container);
    if (CFeatureObject<float>* meta = signature.getFeature("METADATA")) {
      std::string text;
      meta->getStringParam(text, "SZ_STR", false);
      entries["SZ_STR"] = text;
    }
    if (const SMetaFrame* thumbnail = container.signature()->findMetaFrame("THMB")) {
      entries["THMB"] = std::string(reinterpret_cast<const char*>(thumbnail->data()), thumbnail->dataLength());
    }
  }
  for (auto& [key, value] : entries) {
    // Adding under an id that already has metadata replaces these keys and keeps its other ones.
    m_metadata[id][key] = std::move(value);
  }
}

void CLentixMultiClassifier::removeSignature(uint64_t id) {
  bool found = false;
  int32_t index = 0;
  for (CLentixClassifier& c : m_classifiers) {
    // The first classifier searches for the id and fills found and index; the following ones
    // remove that same position without searching. An unknown id therefore throws in the first
    // classifier, before anything has changed.
    c.removeSignature(id, found, index);
  }
  m_metadata.erase(id);
}

// Searches with each classifier whose weight is not zero and merges the lists into one, nearest
// first. A tag of -1 includes every item, another tag only the items carrying it. The separate
// lists stay in m_featureResults for rankFusion.
const std::vector<SClassifierResult>& CLentixMultiClassifier::classifyFloat(const CAudioSignMulti& query,
                                                                            int32_t segment, int32_t tag) {
  try {
    if (!acceptsVersion(query)) {
      throw LentixException("Wrong Feature Version");
    }
    if (m_classifiers.empty()) {
      throw LentixException("classifyFloat without database initialized");
    }
    if (m_classifiers.front().itemCount() == 0) {
      throw LentixException("classifyFloat with 0 items in databases");
    }
    m_final.clear();
    // Zero-weight classifiers add no list, so this can end up shorter than m_classifiers and its
    // positions do not match theirs.
    m_featureResults.clear();
    for (CLentixClassifier& c : m_classifiers) {
      if (c.params().m_weight != 0.0f) {
        m_featureResults.push_back(tag == -1 ? c.classify(query, segment) : c.classifyFloat(query, segment, tag));
      }
    }
    if (m_featureResults.empty()) {
      throw LentixException("No result list generated, no feature weight set");
    }
    // Supplies index, id and tag of each entry; distance and confidence are replaced by the fused
    // values below.
    m_final = m_featureResults.front();
    for (const auto& list : m_featureResults) {
      // The summing loop indexes every list up to the length of the first, so equal lengths must
      // be established before it.
      if (list.size() != m_final.size()) {
        throw LentixException("classifyFloat: result lists of different lengths");
      }
    }
    const auto lists = static_cast<float>(m_featureResults.size());
    for (std::size_t i = 0; i < m_final.size(); ++i) {
      float distance = 0.0f;
      float confidence = 0.0f;
      for (const auto& list : m_featureResults) {
        distance += list[i].distance;
        confidence += list[i].confidence;
      }
      // Distances are added, being weighted by each classifier's scale already, while confidences
      // are averaged: distances 2 and 3 with confidences 80 and 40 give 5 and 60.
      m_final[i].distance = distance;
      m_final[i].confidence = confidence / lists;
    }
    // Stable, so equal distances keep their stored order.
    std::stable_sort(m_final.begin(), m_final.end(),
                     [](const SClassifierResult& a, const SClassifierResult& b) { return a.distance < b.distance; });
    return m_final;
  } catch (const std::string&) {
    // Text errors and LentixException reach the caller unchanged; the handlers after them turn
    // everything else into LentixException.
    throw;
  } catch (const LentixException&) {
    throw;
  } catch (const std::exception& e) {
    throw LentixException(e.what());
  } catch (...) {
    throw LentixException("classifyFloat Error Unknown Error");
  }
}

// Combines the lists left by the last classifyFloat call, which must come first. The result
// replaces m_final, so a reference returned by that search now shows the fused ranking.
const std::vector<SClassifierResult>& CLentixMultiClassifier::rankFusion() {
  if (m_classifiers.empty()) {
    throw LentixException("Database not initialized");
  }
  if (m_classifiers.front().itemCount() == 0) {
    throw LentixException("empty databases");
  }
  if (m_featureResults.empty()) {
    throw LentixException("No result list generated, no feature weight set");
  }
  // A single list has nothing to be fused with, and m_final already holds it sorted.
  if (m_featureResults.size() == 1) {
    return m_final;
  }
  SimilarityList head(std::string(), kFusionListSize);
  SimilarityList* last = &head;
  for (const auto& list : m_featureResults) {
    // The head list takes the first results itself; another list is appended only once the current
    // one has entries.
    if (!last->entries().empty()) {
      last = last->appendList();
    }
    for (const SClassifierResult& r : list) {
      last->insert(r.distance, SimilarityListItem{r.id, r.confidence, -1});
    }
    last->trimCumulative(kFusionFraction);
  }
  SimilarityList output(std::string(), kFusionListSize);
  Aggregator::instance().aggregate(head, output);
  m_final.clear();
  for (const auto& [key, item] : output.entries()) {
    // The similarity lists carry id and confidence but not the item's position or tag, so fixed
    // values fill those places.
    m_final.push_back(SClassifierResult{0, key, item.value, item.id, -1});
  }
  return m_final;
}

// Counts the leading run only and stops at the first result below the limit: 90, 70, 40, 60 give
// 2.
int32_t CLentixMultiClassifier::countConfident(const std::vector<SClassifierResult>& results) {
  int32_t n = 0;
  while (static_cast<std::size_t>(n) < results.size() && results[static_cast<std::size_t>(n)].confidence >= kConfident) {
    ++n;
  }
  return n;
}

// Drops contents but keeps the classifiers with their parameters, the weight records and the
// accepted versions. loadDatabase relies on this, as it fills the configured classifiers right
// afterwards.
void CLentixMultiClassifier::clear() {
  for (CLentixClassifier& c : m_classifiers) {
    c.clearItems();
  }
  for (auto& list : m_featureResults) {
    list.clear();
  }
  m_metadata.clear();
  m_final.clear();
}

// The order of the items written here is the format. exchangeReply reads them back in exactly this
// sequence, so a change to one needs the same change in the other.
void CLentixMultiClassifier::exchangeRequest(CAbstractMsg& m) {
  m.exchange(static_cast<int32_t>(m_versions.size()));
  for (const std::string& v : m_versions) {
    m.exchange(v);
  }
  m.exchange(static_cast<int32_t>(m_classifiers.size()));
  for (const CLentixClassifier& c : m_classifiers) {
    m.exchange(c.scale());
    m.exchange(int32_t{0});
    m.exchange(static_cast<int32_t>(c.itemCount()));
    for (const SClassifierItem& item : c.items()) {
      m.exchange(item.index);
      m.exchange(item.id);
      m.exchange(item.tag);
      // Columns go before rows, the reverse of the argument order of setSize on the reading side.
      m.exchange(static_cast<int32_t>(item.signature.cols()));
      m.exchange(static_cast<int32_t>(item.signature.rows()));
      for (std::size_t k = 0; k < item.signature.count(); ++k) {
        m.exchange(item.signature.data()[k]);
      }
    }
  }
  m.exchange(int32_t{1});
  m.exchange(static_cast<int32_t>(m_metadata.size()));
  for (const auto& [id, entries] : m_metadata) {
    m.exchange(id);
    m.exchange(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
      m.exchange(key);
      m.exchange(value);
    }
  }
}

// Parses the whole body into a local object and assigns it to m_loaded as the last step. A body
// refused anywhere on the way changes neither m_loaded nor the live database.
void CLentixMultiClassifier::exchangeReply(CAbstractMsg& m) {
  BodyReader in(m);
  SLoaded loaded;
  const uint32_t versions = in.count(kItemHeader);
  for (uint32_t i = 0; i < versions; ++i) {
    loaded.versions.push_back(in.text());
  }
  // The configuration is not in the stream: a stream of another shape
  // belongs to a database configured differently.
  if (in.count(kItemHeader) != m_classifiers.size()) {
    throw kProtocolError;
  }
  loaded.classifiers.resize(m_classifiers.size());
  for (SLoadedClassifier& c : loaded.classifiers) {
    c.scale = in.real();
    c.reserved = in.int32();
    // One item takes at least five numbers of 9 bytes or more each: index, id, tag, columns and
    // rows. With 450 bytes left, more than 10 items are refused before any memory is reserved.
    const uint32_t items = in.count(5 * (kItemHeader + 4));
    c.items.reserve(items);
    // All stored rows of one classifier have one length.
    int32_t rowLength = -1;
    for (uint32_t i = 0; i < items; ++i) {
      SClassifierItem item;
      item.index = in.int32();
      item.id = in.int64();
      item.tag = in.int32();
      const int32_t cols = in.int32();
      const int32_t rows = in.int32();
      if (cols < 0 || rows < 0 ||
          uint64_t{static_cast<uint32_t>(cols)} * static_cast<uint32_t>(rows) > m.size() / (kItemHeader + 4)) {
        // The product is formed in 64 bits so it cannot wrap. Each value takes 9 bytes of message,
        // so a message of 900 bytes allows at most 100 values per matrix, which also bounds the
        // allocation below.
        throw kProtocolError;
      }
      // Items without rows neither set nor have to match the length, the same rule as in
      // addSignature.
      if (rows > 0) {
        if (rowLength >= 0 && cols != rowLength) {
          throw kProtocolError;
        }
        rowLength = cols;
      }
      item.signature.setSize(static_cast<uint32_t>(rows), static_cast<uint32_t>(cols));
      for (std::size_t k = 0; k < item.signature.count(); ++k) {
        item.signature.data()[k] = in.real();
      }
      c.items.push_back(std::move(item));
    }
  }
  // Every classifier holds the same items in the same order.
  for (const SLoadedClassifier& c : loaded.classifiers) {
    const auto& first = loaded.classifiers.front().items;
    if (c.items.size() != first.size() ||
        !std::equal(c.items.begin(), c.items.end(), first.begin(),
                    [](const SClassifierItem& a, const SClassifierItem& b) { return a.id == b.id; })) {
      throw kProtocolError;
    }
  }
  loaded.storeMetadata = in.int32() != 0;
  // The smallest record is an id of 13 bytes and an entry count of 9, together 22.
  const uint32_t records = in.count(2 * kItemHeader + 12);
  for (uint32_t r = 0; r < records; ++r) {
    const uint64_t id = in.int64();
    const uint32_t entries = in.count(2 * kItemHeader);
    auto& target = loaded.metadata[id];
    // If an id occurs twice, the later record replaces the earlier one instead of merging with it.
    target.clear();
    for (uint32_t e = 0; e < entries; ++e) {
      std::string key = in.text();
      target[key] = in.text();
    }
  }
  in.end();
  m_loaded = std::move(loaded);
}

// Writes a 4-byte length and then the encoded message, and returns the bytes of both: a message of
// 100 bytes gives 104. Any failure reaches the caller as the same LentixException.
uint32_t CLentixMultiClassifier::saveDatabase(std::ostream& out) {
  try {
    const std::vector<unsigned char>& message = encode();
    WriteBigEndian32(out, static_cast<uint32_t>(message.size()));
    out.write(reinterpret_cast<const char*>(message.data()), static_cast<std::streamsize>(message.size()));
    // The stream keeps its error state, so one test covers both writes.
    if (!out) {
      throw LentixException("stream failed");
    }
    return static_cast<uint32_t>(message.size()) + 4;
  } catch (...) {
    throw LentixException("Error OStreaming Database");
  }
}

// Returns 0 on success and 1 for a message that is complete but refused; a stream that ends early
// throws. In both failing cases the live items, versions and metadata stay as they were. The
// classifiers must be configured beforehand, since the stream holds only their contents.
int CLentixMultiClassifier::loadDatabase(std::istream& in) {
  // A damaged database says why once, not once for every entry.
  const RefusalLog::Read read;
  std::vector<unsigned char> message;
  try {
    unsigned char prefix[4];
    if (!in.read(reinterpret_cast<char*>(prefix), 4)) {
      throw LentixException("short stream");
    }
    // Widening each byte to unsigned before the shift keeps a high first byte out of the sign bit
    // of int.
    const uint32_t length = (uint32_t{prefix[0]} << 24) | (uint32_t{prefix[1]} << 16) |
                            (uint32_t{prefix[2]} << 8) | prefix[3];
    // In chunks, so that a forged length of a short stream does not make
    // room for gigabytes first.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    while (message.size() < length) {
      // The last chunk is cut to what is missing: a length of 2.5 MiB is read as 1, 1 and 0.5.
      const std::size_t chunk = std::min<std::size_t>(kChunk, length - message.size());
      const std::size_t at = message.size();
      message.resize(at + chunk);
      if (!in.read(reinterpret_cast<char*>(message.data() + at), static_cast<std::streamsize>(chunk))) {
        throw LentixException("short stream");
      }
    }
  } catch (...) {
    throw LentixException("Error IStreaming Database");
  }
  // The header's body length must cover exactly the rest of the message.
  if (message.size() < 10) {
    // Nine header bytes and the end mark are the least that can be valid; the length bytes read
    // next lie within them.
    return 1;
  }
  const uint32_t body = (uint32_t{message[5]} << 24) | (uint32_t{message[6]} << 16) | (uint32_t{message[7]} << 8) |
                        message[8];
  // A message of 100 bytes has to announce a body of 91.
  if (body != message.size() - 9) {
    return 1;
  }
  // Starts from an empty staging object, so nothing from an earlier attempt can be taken over.
  m_loaded = SLoaded();
  if (decode(message.data(), message.size()) != 0) {
    m_loaded = SLoaded();
    return 1;
  }
  clear();
  m_versions = std::move(m_loaded.versions);
  // Indexing m_loaded.classifiers with i is valid because exchangeReply refuses a body whose
  // classifier count differs from the configured one.
  for (std::size_t i = 0; i < m_classifiers.size(); ++i) {
    SLoadedClassifier& c = m_loaded.classifiers[i];
    m_classifiers[i].setScale(c.scale);
    m_classifiers[i].setReserved(c.reserved);
    m_classifiers[i].setItems(std::move(c.items));
  }
  m_storeMetadata = m_loaded.storeMetadata;
  m_metadata = std::move(m_loaded.metadata);
  m_loaded = SLoaded();
  // The records come from the classifiers' parameters, which loading does not alter.
  rebuildWeights();
  return 0;
}

// The first record for a feature id wins; further classifiers of the same feature add none, so a
// lookup by id has a single match.
void CLentixMultiClassifier::addWeightRecord(const SFeatureWeight& w) {
  const bool known = std::any_of(m_weights.begin(), m_weights.end(),
                                 [&](const SFeatureWeight& x) { return x.featureId == w.featureId; });
  if (!known) {
    m_weights.push_back(w);
  }
}

void CLentixMultiClassifier::rebuildWeights() {
  m_weights.clear();
  for (const CLentixClassifier& c : m_classifiers) {
    addWeightRecord(c.getWeight());
  }
}
