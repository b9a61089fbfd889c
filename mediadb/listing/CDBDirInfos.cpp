#include "mediadb/listing/CDBDirInfos.h"

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

bool CDBDirInfos::NameLess::operator()(const std::string& a, const std::string& b) const {
  return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) <
         0;
}

CDBDirInfos::CDBDirInfos(const CTessoPath& folder) : m_folder(folder) { Load(); }

CDBDirInfos::~CDBDirInfos() {
  for (auto& [name, record] : m_records) record->Release();
}

void CDBDirInfos::Load() {
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!handler || !handler->IsOpen()) return;
  DbRef<rvdba::IRVDBCondition> condition;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateDirectoryCondition(condition.Put(), m_folder.GetFullPathString())) || !condition)
    return;
  if (DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
    return;
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    auto* record = new CFileInfo;
    record->AddRef();
    const std::string name = handler->LookUpFileInfoFromSet(record, row.get()) ? record->GetDisplayName() : "";
    bool taken = false;
    if (!name.empty()) {
      auto [first, last] = m_records.equal_range(name);
      bool duplicate = false;
      for (auto it = first; it != last; ++it) duplicate = duplicate || it->first == name;
      if (!duplicate) {
        m_records.emplace(name, record);
        taken = true;
      }
    }
    if (!taken) record->Release();
  }
}

CFileInfo* CDBDirInfos::Find(const char* name) const {
  auto [first, last] = m_records.equal_range(name);
  if (first == last) return nullptr;
  for (auto it = first; it != last; ++it)
    if (it->first == name) return it->second;
  return first->second;
}

CFileInfo* CDBDirInfos::GetFileInfo(const WIN32_FIND_DATA& entry) {
  if (CFileInfo* stored = Find(entry.cFileName)) {
    stored->IsUpToDate(&entry);
    return stored;
  }
  CString path(m_folder.GetFullPathString());
  if (path.GetLength() == 0 || path[path.GetLength() - 1] != '\\') path += '\\';
  path += entry.cFileName;
  auto* record = new CFileInfo;
  if (GetTavikQZ()->FillFromFindData(path, entry, record, TRUE, nullptr, nullptr)) return record;
  record->AddRef();
  record->Release();
  return nullptr;
}
