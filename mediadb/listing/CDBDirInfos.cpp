#include "mediadb/listing/CDBDirInfos.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/listing/FolderRows.h"
#include "platform/files/FileApi.h"

CDBDirInfos::CDBDirInfos(const CTessoPath& folder) : m_folder(folder) { Load(); }

CDBDirInfos::~CDBDirInfos() {
  for (const auto& [name, record] : m_records) record->Release();
}

void CDBDirInfos::Load() {
  CDatabaseHandler* handler = OpenDatabaseHandler();
  if (!handler) return;
  ForEachFolderRow(m_folder.GetFullPathString(), CDatabaseHandler::GetFileInfoColumns(),
                   [&](rvdba::IRVDBDataSet* row) {
                     auto* record = new CFileInfo;
                     record->AddRef();
                     if (!handler->LookUpFileInfoFromSet(record, row) || !*record->GetDisplayName() ||
                         !m_records.Insert(record->GetDisplayName(), record))
                       record->Release();
                   });
}

CFileInfo* CDBDirInfos::GetFileInfo(const WIN32_FIND_DATA& entry, bool* stored) {
  if (CFileInfo* const* row = m_records.Find(entry.cFileName, m_folder.GetFullPathString())) {
    (*row)->IsUpToDate(&entry);
    if (stored) *stored = true;
    return *row;
  }
  if (stored) *stored = false;
  CString path(m_folder.GetFullPathString());
  EnsureTrailingBackslash(path);
  path += entry.cFileName;
  auto* record = new CFileInfo;
  if (GetTavikQZ()->FillFromFindData(path, entry, record, TRUE, nullptr, nullptr)) return record;
  record->AddRef();
  record->Release();
  return nullptr;
}
