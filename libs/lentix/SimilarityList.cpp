/*
 * Keeps the best results by holding a sorted multimap at or below m_maximum entries, dropping from
 * the large end. Each list owns the next one, so appending walks to the tail and destruction
 * unlinks from the head.
 */
#include "libs/lentix/SimilarityList.h"

#include <iterator>

SimilarityList::~SimilarityList() {
  // Iteratively, so that a long chain does not recurse once per list.
  std::unique_ptr<SimilarityList> rest = std::move(m_next);
  while (rest) {
    // The successor is detached before its old owner is deleted, so that destructor finds no
    // chain.
    rest = std::move(rest->m_next);
  }
}

void SimilarityList::insert(float key, const SimilarityListItem& item) {
  if (m_maximum <= 0) {
    return;
  }
  if (m_entries.size() >= static_cast<std::size_t>(m_maximum) && key > std::prev(m_entries.end())->first) {
    return;
  }
  // An equal key goes in behind its equals, so in a full list a tie with the largest key is erased
  // again at once.
  m_entries.emplace(key, item);
  while (m_entries.size() > static_cast<std::size_t>(m_maximum)) {
    m_entries.erase(std::prev(m_entries.end()));
  }
}

void SimilarityList::trimCumulative(float x) {
  float total = 0.0f;
  for (const auto& [key, item] : m_entries) {
    total += key;
  }
  const float threshold = x * total;
  float running = 0.0f;
  int32_t kept = 0;
  // Keys 1, 2, 3 with x = 0.5 give a threshold of 3: the sum reaches it after two entries, so two
  // stay.
  for (const auto& [key, item] : m_entries) {
    if (!(running < threshold)) {
      break;
    }
    running += key;
    ++kept;
  }
  truncate(kept);
}

void SimilarityList::truncate(int32_t n) {
  // The new bound also holds for later inserts.
  m_maximum = n;
  const std::size_t keep = n > 0 ? static_cast<std::size_t>(n) : 0;
  while (m_entries.size() > keep) {
    m_entries.erase(std::prev(m_entries.end()));
  }
}

SimilarityList* SimilarityList::appendList() {
  SimilarityList* last = this;
  while (last->m_next) {
    last = last->m_next.get();
  }
  last->m_next = std::make_unique<SimilarityList>(std::string(), 1000);
  return last->m_next.get();
}

int32_t SimilarityList::chainLength() const {
  int32_t n = 0;
  for (const SimilarityList* l = m_next.get(); l != nullptr; l = l->m_next.get()) {
    ++n;
  }
  return n;
}

void SimilarityList::reset() {
  m_name.clear();
  m_entries.clear();
  SimilarityList dropped(std::string(), 0);
  dropped.m_next = std::move(m_next);
}
