#include "fileinfo/search/CLimitedSearchResult.h"

#include <algorithm>

#include "rvdba/frame/RVDBResult.h"

using namespace rvdba;

CLimitedSearchResult::CLimitedSearchResult(IRVDBRead* inner, int limit) : m_inner(inner), m_limit(limit) {
  if (m_inner) m_inner->AddRef();
}

CLimitedSearchResult::~CLimitedSearchResult() {
  if (m_inner) m_inner->Release();
}

int32_t CLimitedSearchResult::AddRef() { return ++m_references; }

int32_t CLimitedSearchResult::Release() {
  const int32_t count = --m_references;
  if (count == 0) delete this;
  return count;
}

uint32_t CLimitedSearchResult::AddColumnOfInterest(const CRVDBCol& columns, int distinct) {
  return m_inner ? m_inner->AddColumnOfInterest(columns, distinct) : RVDB_E_FAIL;
}

// Compared as unsigned numbers, so -1 ("no limit") becomes the own limit.
uint32_t CLimitedSearchResult::Execute(int rowLimit) {
  if (!m_inner) return RVDB_E_FAIL;
  // 0 would read every row of the inner read, which the cap never allows.
  const unsigned asked = rowLimit == 0 ? static_cast<unsigned>(m_limit) : static_cast<unsigned>(rowLimit);
  const unsigned limit = std::min(asked, static_cast<unsigned>(m_limit));
  return m_inner->Execute(static_cast<int>(limit));
}

uint32_t CLimitedSearchResult::Fetch(IRVDBDataSet** row) { return m_inner ? m_inner->Fetch(row) : RVDB_E_FAIL; }

uint32_t CLimitedSearchResult::GetCount(int* count) {
  if (!m_inner || !count) return RVDB_E_FAIL;
  const uint32_t result = m_inner->GetCount(count);
  if (!IsNegative(result)) *count = std::min(*count, m_limit);
  return result;
}

uint32_t CLimitedSearchResult::ExecuteAndFetch(IRVDBDataSet**, int) { return RVDB_E_FAIL; }

uint32_t CLimitedSearchResult::WatchEvent(int32_t kinds, HWND window, UINT message) {
  return m_inner ? m_inner->WatchEvent(kinds, window, message) : RVDB_E_FAIL;
}
