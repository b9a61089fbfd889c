#pragma once
// The eigenface face database: one container per enrolled face, grouped by
// person, ranked by their coefficients in an eigenspace learnt from the
// stored faces themselves. A multi-classifier of one configuration
// ("Eigenface": mean absolute difference of the coefficients) holds the
// projected faces in step with the entries once the eigenspace is trained.

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/CPreprocess.h"
#include "libs/lentix/IppImage.h"
#include "libs/lentix/KltTrainer.h"

struct SearchResultRecord {
  uint32_t tuidLow = 0;
  uint32_t tuidHigh = 0;
  // The person in a search result, the rank count in a reduction candidate.
  int32_t value = 0;
  float first = 0;
  float second = 0;
  std::string fileName;
};

class CCfyMirvo {
 public:
  // The reserve count is the room the classifier keeps for faces. Without
  // configurations (null or none in the list) the faces are ranked by the
  // one "Eigenface" configuration.
  CCfyMirvo(int reserve, const std::vector<SClassifierParams>* configurations, int mirrored,
            const CAudioSignMulti* system, int reduceMode);
  // Mean absolute difference over the whole coefficient row.
  static std::vector<SClassifierParams> DefaultConfigurations();

  void add(const CAudioSignMulti& container, uint32_t tuidLow, uint32_t tuidHigh, const char* fileName,
           int32_t person, bool removeRaw);
  int removePerson(int32_t person);
  void train(bool mirrorRows, uint32_t components, bool normalise);
  const std::vector<SearchResultRecord>& serachDB(const CAudioSignMulti& query, uint32_t count);
  static void bestPerPerson(std::vector<SearchResultRecord>& results);
  bool reducePerson(int32_t person, int limit);
  int personLimit() const;
  bool isTrained() const { return m_klt_pca.isTrained(); }
  int32_t getNumPersons() const { return m_numPerson; }
  void clearAll();

  // The database stream: a header container and one container per entry.
  std::size_t saveDatabase(std::ostream& out);
  void saveToBuffer(std::vector<unsigned char>& out);
  int loadDatabase(std::istream& in);
  void dumpDatabase(std::ostream& out, std::vector<IppImage>& images, std::vector<int32_t>& personIds,
                    bool upgrade);
  void upgradeV01();

  std::size_t entryCount() const { return m_entries.size(); }
  const std::multimap<int32_t, CAudioSignMulti>& entries() const { return m_entries; }
  const KltProjection& projection() const { return m_klt_pca; }
  int32_t addedSinceTraining() const { return m_addAt; }
  int32_t newPerson() const { return m_newPerson; }
  bool useMirrored() const { return m_useMirrored != 0; }
  const CLentixMultiClassifier& classifier() const { return m_classifier; }
  const std::vector<SClassifierParams>& configurations() const { return m_configurations; }

 private:
  void preprocess(CAudioSignMulti& container, bool removeRaw);
  // Faces are stored column by column; images are row by row.
  static IppImage imageOfColumns(const unsigned char* columns, int width, int height);
  static CFeatureObject<float>* metadataOf(const CAudioSignMulti& container);
  // The classifier anew from the entries (empty while untrained).
  void rebuildClassifier();
  bool hasTuid(uint64_t tuid) const;
  void saveHeader(CAudioSignMulti& header) const;
  void markPersonIds();

  CLentixMultiClassifier m_classifier;
  std::unique_ptr<CPreprocessHolder> m_chain;
  std::vector<SearchResultRecord> m_results;
  std::vector<SClassifierParams> m_configurations;
  KltProjection m_klt_pca;
  int32_t m_reduceMode;
  int32_t m_addAt = 0;
  int32_t m_newPerson = 0;
  uint32_t m_components = 50;
  int32_t m_numPerson = 0;
  int32_t m_useMirrored;
  std::multimap<int32_t, CAudioSignMulti> m_entries;
};
