#pragma once
// The single-descriptor similarity classifier: configured for one named
// feature of the signature containers, it keeps one adapted signature
// matrix per added container and compares a query with every stored item
// by a configurable distance. Failures are LentixException. Not
// thread-safe: one classifier serves one thread at a time.

#include <memory>
#include <vector>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CMultiFeatAdapt.h"
#include "libs/lentix/SClassifierParams.h"

class CAdaptBase;
class CLentixConfidence;

class CLentixClassifier {
 public:
  using MeanFunction = uint32_t (*)(const float*, uint32_t, uint32_t, uint32_t, float*, uint32_t);

  CLentixClassifier();
  CLentixClassifier(const CLentixClassifier& other);
  CLentixClassifier& operator=(const CLentixClassifier& other);
  ~CLentixClassifier();

  void init(const SClassifierParams& params, uint32_t reserveCount, const CAudioSignMulti* systemData);
  void setNormData();
  HeapMatrix<float>& adaptSignature(HeapMatrix<float>& out, const CAudioSignMulti& container, bool query);
  void addSignature(const CAudioSignMulti& container, uint64_t id, int32_t tag);
  void removeSignature(uint64_t id, bool& found, int32_t& index);
  const std::vector<SClassifierResult>& classify(const CAudioSignMulti& query, int32_t segment);
  const std::vector<SClassifierResult>& classifyFloat(const CAudioSignMulti& query, int32_t segment, int32_t tag);
  SFeatureWeight getWeight() const;

  bool isInitialised() const { return m_initialised; }
  const SClassifierParams& params() const { return m_params; }
  std::size_t itemCount() const { return m_items.size(); }
  const std::vector<SClassifierItem>& items() const { return m_items; }
  void setItems(std::vector<SClassifierItem> items) { m_items = std::move(items); }
  // Drops the items added after the first `count`.
  void truncateItems(std::size_t count);
  void clearItems();
  const std::vector<SClassifierResult>& results() const { return m_results; }
  float scale() const { return m_scale; }
  void setScale(float scale) { m_scale = scale; }
  int32_t reserved() const { return m_reserved; }
  void setReserved(int32_t value) { m_reserved = value; }
  void setWeight(float weight) { m_params.m_weight = weight; }
  const CLentixConfidence* confidence() const { return m_confidence.get(); }

 private:
  struct SSegment {
    int32_t start = 0;
    int32_t end = 0;
    DistanceFunction function = nullptr;
  };
  static void checkParams(const SClassifierParams& params);
  // The row length of the stored items is that of the first item with
  // rows: items without rows take part in no distance.
  const HeapMatrix<float>* firstRows() const;
  SSegment segmentFor(int32_t segment, const HeapMatrix<float>& query) const;
  // The adapted query and its segment; an empty database is refused.
  SSegment prepareQuery(const CAudioSignMulti& query, int32_t segment, HeapMatrix<float>& q);
  // The smallest distance of the item's rows to the query, -1 for none.
  float itemDistance(const SClassifierItem& item, const HeapMatrix<float>& query, const SSegment& segment) const;

  std::vector<SClassifierResult> m_results;
  MeanFunction m_meanFunc = nullptr;
  float m_scale = 0.0f;
  int32_t m_reserved = 0;
  SClassifierParams m_params;
  std::vector<SClassifierItem> m_items;
  bool m_initialised = false;
  std::unique_ptr<CAdaptBase> m_adapter;
  std::unique_ptr<CLentixConfidence> m_confidence;
  CAudioSignMulti m_systemData;
  CMultiFeatAdapt m_multiFeat;
};
