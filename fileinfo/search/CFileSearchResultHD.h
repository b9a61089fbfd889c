#pragma once
// The files a hard-disk search found, read like a database query: each
// fetch brings the next found file into the media database (new or changed
// files are written there) and hands out its row. A file that vanished
// since the search is skipped. The read does not follow database changes.

#include <atomic>
#include <string>
#include <vector>

#include "rvdba/read/IRVDBRead.h"

class CManagedDrive;
class CFileInfo;

class CFileSearchResultHD : public rvdba::IRVDBRead {
 public:
  static constexpr int kMaxPath = 259;

  // Starts with one reference.
  CFileSearchResultHD() = default;
  CFileSearchResultHD(const CFileSearchResultHD&) = delete;
  CFileSearchResultHD& operator=(const CFileSearchResultHD&) = delete;

  int32_t AddRef() override;
  int32_t Release() override;
  uint32_t AddColumnOfInterest(const rvdba::CRVDBCol& columns, int distinct) override;
  // 0 or a limit at least the number of paths reads all of them.
  uint32_t Execute(int rowLimit) override;
  uint32_t Fetch(rvdba::IRVDBDataSet** row) override;
  uint32_t GetCount(int* count) override;
  uint32_t ExecuteAndFetch(rvdba::IRVDBDataSet** row, int statistic) override;
  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;

  // The path is cut to kMaxPath bytes.
  void AddFile(const char* path, CManagedDrive* drive, int flag);
  int GetPathCount() const { return static_cast<int>(m_files.size()); }
  const std::string& GetPath(int index) const { return m_files[static_cast<size_t>(index)].path; }
  // The file's record through the file-system manager; 0 for an index out
  // of range or a file that cannot be read.
  int ReadFileRecord(int index, CFileInfo* record);

 private:
  struct TFile {
    std::string path;
    CManagedDrive* drive = nullptr;
    int flag = 0;
  };

  virtual ~CFileSearchResultHD() = default;

  std::atomic<int32_t> m_references{1};
  std::vector<TFile> m_files;
  rvdba::CRVDBCol m_columns;
  int m_position = 0;
  int m_limit = 0;
};
