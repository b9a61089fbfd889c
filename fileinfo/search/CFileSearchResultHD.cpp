#include "fileinfo/search/CFileSearchResultHD.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

using namespace rvdba;

int32_t CFileSearchResultHD::AddRef() { return ++m_references; }

int32_t CFileSearchResultHD::Release() {
  const int32_t count = --m_references;
  if (count == 0) delete this;
  return count;
}

uint32_t CFileSearchResultHD::AddColumnOfInterest(const CRVDBCol& columns, int) {
  m_columns |= columns;
  return RVDB_OK;
}

uint32_t CFileSearchResultHD::Execute(int rowLimit) {
  m_position = 0;
  m_limit = GetPathCount();
  if (rowLimit > 0 && rowLimit < m_limit) m_limit = rowLimit;
  return RVDB_OK;
}

void CFileSearchResultHD::AddFile(const char* path, CManagedDrive* drive, int flag) {
  std::string text = path ? path : "";
  if (text.size() > kMaxPath) text.resize(kMaxPath);
  m_files.push_back(TFile{std::move(text), drive, flag});
}

int CFileSearchResultHD::ReadFileRecord(int index, CFileInfo* record) {
  if (index < 0 || index >= GetPathCount() || !record) return 0;
  CTavikQZ* files = GetTavikQZ();
  return files ? files->GetFileInfo(GetPath(index).c_str(), record, FALSE, nullptr, TRUE, TRUE) : 0;
}

uint32_t CFileSearchResultHD::Fetch(IRVDBDataSet** row) {
  if (m_position < 0 || !row) return RVDB_E_FAIL;
  uint32_t result = RVDB_E_FAIL;
  while (m_position < m_limit) {
    auto* record = new CFileInfo();
    record->AddRef();
    const int read = ReadFileRecord(m_position, record);
    record->Release();
    if (!read) {
      ++m_position;
      continue;
    }
    IRVDBCondition* condition = nullptr;
    if (IsNegative(RVDBCreateFileCondition(&condition, GetPath(m_position).c_str())) || !condition) {
      ++m_position;
      continue;
    }
    IRVDBRead* query = nullptr;
    result = RVDBCreateRead(condition, &query);
    if (IsNegative(result) || !query) {
      condition->Release();
      return IsNegative(result) ? result : RVDB_E_FAIL;
    }
    query->AddColumnOfInterest(m_columns, 0);
    result = query->Execute(-1);
    if (!IsNegative(result)) result = query->Fetch(row);
    query->Release();
    condition->Release();
    ++m_position;
    if (!IsNegative(result) && *row) return result;
  }
  return result;
}

uint32_t CFileSearchResultHD::GetCount(int* count) {
  if (!count) return RVDB_E_FAIL;
  *count = GetPathCount();
  return RVDB_OK;
}

uint32_t CFileSearchResultHD::ExecuteAndFetch(IRVDBDataSet**, int) { return RVDB_E_FAIL; }

uint32_t CFileSearchResultHD::WatchEvent(int32_t, HWND, UINT) { return RVDB_OK; }
