#pragma once
// The photo-similarity database: one classifier per descriptor, a weight
// per descriptor, text metadata per stored signature and the accepted
// signature versions. A search runs every classifier of non-zero weight
// and fuses their results by summed distance or by rank. The database
// travels as one tagged message behind a 32-bit big-endian length.
//
// Failures are LentixException. Not thread-safe: the similarity search
// owns one instance per search.
//
// Members the similarity search calls: initClassifiers, setWeight,
// findWeight, addSignature, removeSignature, classifyFloat, rankFusion,
// countConfident, getSize, clear, saveDatabase, loadDatabase, metadata.

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "libs/lentix/CLentixClassifier.h"
#include "libs/lentix/CMessage.h"

class CLentixMultiClassifier : public CMessageObject {
 public:
  using Metadata = std::map<uint64_t, std::map<std::string, std::string>>;

  // versions none: "V10" only.
  CLentixMultiClassifier(bool storeMetadata, const char* tag, const std::vector<std::string>* versions);

  void initClassifiers(const std::vector<SClassifierParams>& params, uint32_t reserveCount,
                       const CAudioSignMulti* systemData);
  // A weight outside 0 .. 1 is refused; an unknown feature id changes
  // nothing.
  void setWeight(const SFeatureWeight& weight);
  bool findWeight(SFeatureWeight& weight) const;
  uint32_t getSize() const;
  // One item in every classifier, or none: a failure in any classifier
  // takes the item out of those before it again.
  void addSignature(const CAudioSignMulti& container, uint64_t id, int32_t tag, const std::string& fileName);
  void removeSignature(uint64_t id);
  // tag -1: all items. Sorted by ascending summed distance.
  const std::vector<SClassifierResult>& classifyFloat(const CAudioSignMulti& query, int32_t segment, int32_t tag);
  const std::vector<SClassifierResult>& rankFusion();
  static int32_t countConfident(const std::vector<SClassifierResult>& results);
  void clear();

  // The bytes written: the message and its 4-byte length.
  uint32_t saveDatabase(std::ostream& out);
  // 0 loaded; 1 a message of another tag, or one that does not decode, and
  // the database is as it was. A stream that ends early throws.
  int loadDatabase(std::istream& in);

  const Metadata& metadata() const { return m_metadata; }
  bool storesMetadata() const { return m_storeMetadata; }
  const std::vector<SFeatureWeight>& weights() const { return m_weights; }
  const std::vector<CLentixClassifier>& classifiers() const { return m_classifiers; }
  const std::vector<std::string>& versions() const { return m_versions; }
  const std::vector<std::vector<SClassifierResult>>& featureResults() const { return m_featureResults; }
  const std::vector<SClassifierResult>& finalResults() const { return m_final; }

 protected:
  void exchangeRequest(CAbstractMsg& message) override;
  void exchangeReply(CAbstractMsg& message) override;

 private:
  struct SLoadedClassifier {
    float scale = 0.0f;
    int32_t reserved = 0;
    std::vector<SClassifierItem> items;
  };
  struct SLoaded {
    std::vector<std::string> versions;
    std::vector<SLoadedClassifier> classifiers;
    bool storeMetadata = false;
    Metadata metadata;
  };

  bool acceptsVersion(const CAudioSignMulti& container) const;
  void addToEveryClassifier(const CAudioSignMulti& container, uint64_t id, int32_t tag, const std::string& fileName);
  // The first record of a feature id stays.
  void addWeightRecord(const SFeatureWeight& weight);
  void rebuildWeights();

  std::vector<SFeatureWeight> m_weights;
  std::vector<CLentixClassifier> m_classifiers;
  std::vector<std::string> m_versions;
  std::vector<std::vector<SClassifierResult>> m_featureResults;
  std::vector<SClassifierResult> m_final;
  Metadata m_metadata;
  bool m_storeMetadata;
  // A decoded body waits here until the whole message has been read.
  SLoaded m_loaded;
};
