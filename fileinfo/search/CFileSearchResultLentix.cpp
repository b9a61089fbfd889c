#include "fileinfo/search/CFileSearchResultLentix.h"

#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

using namespace rvdba;

int32_t CFileSearchResultLentix::AddRef() { return ++m_references; }

int32_t CFileSearchResultLentix::Release() {
  const int32_t count = --m_references;
  if (count == 0) delete this;
  return count;
}

uint32_t CFileSearchResultLentix::AddColumnOfInterest(const CRVDBCol& columns, int) {
  m_columns |= columns;
  return RVDB_OK;
}

uint32_t CFileSearchResultLentix::Execute(int) {
  m_position = 0;
  return RVDB_OK;
}

void CFileSearchResultLentix::AddFile(const char* path, DWORD volumeSerial, float value) {
  std::string text = path ? path : "";
  if (text.size() > static_cast<size_t>(kMaxPath)) text.resize(kMaxPath);
  m_files.push_back(TFile{text, volumeSerial, value});
}

uint32_t CFileSearchResultLentix::FetchNext(IRVDBDataSet** row, float* value) {
  if (!row || m_position < 0 || m_position >= GetFileCount() || m_files[static_cast<size_t>(m_position)].path.empty())
    return kNoMoreRows;
  const TFile& file = m_files[static_cast<size_t>(m_position)];
  IRVDBCondition* condition = nullptr;
  uint32_t result = RVDBCreateFileCondition(&condition, file.path.c_str());
  if (IsNegative(result) || !condition) return IsNegative(result) ? result : RVDB_E_FAIL;
  if (value) *value = file.value;
  IRVDBRead* query = nullptr;
  result = RVDBCreateRead(condition, &query);
  if (!IsNegative(result) && query) {
    query->AddColumnOfInterest(m_columns, 0);
    result = query->Execute(-1);
    if (!IsNegative(result)) result = query->Fetch(row);
    query->Release();
  } else if (!IsNegative(result)) {
    result = RVDB_E_FAIL;
  }
  condition->Release();
  if (!IsNegative(result)) ++m_position;
  return result;
}

uint32_t CFileSearchResultLentix::Fetch(IRVDBDataSet** row) { return FetchScored(row, nullptr); }

uint32_t CFileSearchResultLentix::FetchScored(IRVDBDataSet** row, float* score) {
  // A photo gone from the database since the search is passed over.
  while (m_position >= 0 && m_position < GetFileCount()) {
    float value = 0;
    const uint32_t result = FetchNext(row, &value);
    if (!IsNegative(result)) {
      if (score) *score = value;
      return result;
    }
    ++m_position;
  }
  return RVDB_E_FAIL;
}

uint32_t CFileSearchResultLentix::GetCount(int* count) {
  if (!count) return RVDB_E_FAIL;
  *count = GetFileCount();
  return RVDB_OK;
}

uint32_t CFileSearchResultLentix::ExecuteAndFetch(IRVDBDataSet**, int) { return RVDB_E_FAIL; }

uint32_t CFileSearchResultLentix::WatchEvent(int32_t, HWND, UINT) { return RVDB_OK; }
