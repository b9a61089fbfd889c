/*
 * Takes a snapshot when constructed: one pass over the folder's rows fills a name map, and later
 * lookups are answered from it without another query.
 */
#include "mediadb/listing/CDBDirWriteTimes.h"

#include "files/model/CFileInfo.h"
#include "mediadb/listing/FolderRows.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"

// A null folder becomes the empty string; a longer path is cut to MAX_PATH - 1, that is 259
// characters.
CDBDirWriteTimes::CDBDirWriteTimes(const char* folder) : m_folder(CString(folder ? folder : "").Left(MAX_PATH - 1)) {
  ForEachFolderRow(m_folder, rvdba::RVDBF_C_Filename | rvdba::RVDBF_C_LastDBWriteTime,
                   [this](rvdba::IRVDBDataSet* row) {
                     CString name;
                     SYSTEMTIME time{};
                     // A row missing either value is left out.
                     if (row->GetFilename(&name) == 0 && row->GetLastDBWriteTime(&time) == 0)
                       m_times.Insert(name.GetString(), time);
                   });
}

bool CDBDirWriteTimes::GetLastDBWriteTime(const CFileInfo* record, SYSTEMTIME* time) const {
  if (!record || !time) return false;
  const SYSTEMTIME* stored = m_times.Find(record->GetDisplayName(), m_folder);
  if (!stored) return false;
  *time = *stored;
  return true;
}
