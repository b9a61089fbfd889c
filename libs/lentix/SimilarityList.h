#pragma once
// A bounded list of search results ordered by ascending key (equal keys in
// insertion order), chained to further lists for rank fusion; the chain is
// owned from its head.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SimilarityListItem {
  uint64_t id = 0;
  float value = 0.0f;
  int32_t extra = -1;
};

class SimilarityList {
 public:
  using Entries = std::multimap<float, SimilarityListItem>;

  SimilarityList(std::string name, int32_t maximum) : m_name(std::move(name)), m_maximum(maximum) {}
  virtual ~SimilarityList();
  SimilarityList(const SimilarityList&) = delete;
  SimilarityList& operator=(const SimilarityList&) = delete;

  // A key above the largest of a full list is not kept.
  void insert(float key, const SimilarityListItem& item);
  // Keeps the leading entries while their running key sum is below x times
  // the sum of all keys (the entry that reaches it stays too).
  void trimCumulative(float x);
  void truncate(int32_t n);
  SimilarityList* appendList();
  int32_t chainLength() const;
  // Name, entries and every list after this one go.
  void reset();

  const Entries& entries() const { return m_entries; }
  const std::string& name() const { return m_name; }
  int32_t maximum() const { return m_maximum; }
  SimilarityList* next() const { return m_next.get(); }

 private:
  Entries m_entries;
  std::string m_name;
  int32_t m_maximum;
  std::unique_ptr<SimilarityList> m_next;
};
