#pragma once
// A read capped at the MaxResults of the search that made it: it executes
// the inner read with at most that many rows and counts no more.

#include <atomic>

#include "rvdba/read/IRVDBRead.h"

class CLimitedSearchResult : public rvdba::IRVDBRead {
 public:
  // Takes a reference on `inner`; starts with one reference of its own.
  CLimitedSearchResult(rvdba::IRVDBRead* inner, int limit);
  CLimitedSearchResult(const CLimitedSearchResult&) = delete;
  CLimitedSearchResult& operator=(const CLimitedSearchResult&) = delete;

  int32_t AddRef() override;
  int32_t Release() override;
  uint32_t AddColumnOfInterest(const rvdba::CRVDBCol& columns, int distinct) override;
  uint32_t Execute(int rowLimit) override;
  uint32_t Fetch(rvdba::IRVDBDataSet** row) override;
  uint32_t GetCount(int* count) override;
  uint32_t ExecuteAndFetch(rvdba::IRVDBDataSet** row, int statistic) override;
  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;

 private:
  virtual ~CLimitedSearchResult();

  rvdba::IRVDBRead* m_inner;
  int m_limit;
  std::atomic<int32_t> m_references{1};
};
