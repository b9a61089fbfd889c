#pragma once
// The photos a similarity search found, best first, read like a database
// query: each fetch hands out the next photo's row and its similarity
// value. The photos are in the media database already (the search only
// looks at catalogued photos); one that left it since is skipped.

#include <atomic>
#include <string>
#include <vector>

#include "rvdba/read/IRVDBRead.h"
#include "rvdba/read/IRVDBScoredRead.h"

class CFileSearchResultLentix : public rvdba::IRVDBRead, public rvdba::IRVDBScoredRead {
 public:
  static constexpr int kMaxPath = 259;
  static constexpr uint32_t kNoMoreRows = 0x80000000u;

  // Starts with one reference.
  CFileSearchResultLentix() = default;
  CFileSearchResultLentix(const CFileSearchResultLentix&) = delete;
  CFileSearchResultLentix& operator=(const CFileSearchResultLentix&) = delete;

  int32_t AddRef() override;
  int32_t Release() override;
  uint32_t AddColumnOfInterest(const rvdba::CRVDBCol& columns, int distinct) override;
  uint32_t Execute(int rowLimit) override;
  uint32_t Fetch(rvdba::IRVDBDataSet** row) override;
  // The next photo still in the database, with its similarity value.
  uint32_t FetchScored(rvdba::IRVDBDataSet** row, float* score) override;
  uint32_t GetCount(int* count) override;
  uint32_t ExecuteAndFetch(rvdba::IRVDBDataSet** row, int statistic) override;
  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;

  // The path is cut to kMaxPath bytes.
  void AddFile(const char* path, DWORD volumeSerial, float value);
  // 0 with the next row and its value; kNoMoreRows after the last (the
  // position stays); a database code otherwise.
  uint32_t FetchNext(rvdba::IRVDBDataSet** row, float* value);

  int GetFileCount() const { return static_cast<int>(m_files.size()); }
  const std::string& GetPath(int index) const { return m_files[static_cast<size_t>(index)].path; }
  float GetValue(int index) const { return m_files[static_cast<size_t>(index)].value; }

 private:
  struct TFile {
    std::string path;
    DWORD serial = 0;
    float value = 0;
  };
  virtual ~CFileSearchResultLentix() = default;

  std::atomic<int32_t> m_references{1};
  std::vector<TFile> m_files;
  rvdba::CRVDBCol m_columns;
  int m_position = 0;
};
