/*
 * Gathers hidden files and folders into one row that shows their number, and can make them all
 * visible again. The set holds a reference on each record, taken when it is added and given back
 * in ReleaseAll. UnhideAll works on what was gathered since the last ClearSeenFlag.
 */
#include "browser/items/CYVHiddenFilesFolder.h"

#include "app/shell/ShellIconCache.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/base/CRT.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

CString LoadYVHiddenFilesFolderText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

}  // namespace

// Paths are compared without regard to case. The serial breaks ties, so the same path on two
// volumes counts as two entries.
bool CYVHiddenFilesFolder::PathThenVolume::operator()(const CFileInfo* a, const CFileInfo* b) const {
  const int order = lstrcmpi(a->GetPath(), b->GetPath());
  if (order != 0) return order < 0;
  return a->m_volumeSerial < b->m_volumeSerial;
}

CYVHiddenFilesFolder::CYVHiddenFilesFolder() : CYVDesktopItem(nullptr) {}

CYVHiddenFilesFolder::~CYVHiddenFilesFolder() { ReleaseAll(); }

void CYVHiddenFilesFolder::ReleaseAll() {
  for (CFileInfo* record : m_records) record->Release();
  m_records.clear();
  m_count = 0;
}

CShellIcon* CYVHiddenFilesFolder::GetShellIcon(BOOL large, BOOL) { return GetStockShellIcon(large ? 1 : 0, true); }

void CYVHiddenFilesFolder::ClearSeenFlag() {
  CYVDesktopItem::ClearSeenFlag();
  ReleaseAll();
}

void CYVHiddenFilesFolder::AddHiddenRecord(CFileInfo* record) {
  if (!record) return;
  // A duplicate is not inserted and must get no reference, because ReleaseAll releases once per
  // entry.
  if (m_records.insert(record).second) {
    record->AddRef();
    m_count = static_cast<int>(m_records.size());
  }
  CString rowText;
  rowText.Format(LoadYVHiddenFilesFolderText(kCountTextId, "%i hidden file(s) or folders"), m_count);
  SetText(rowText);
}

// If the database or the writer is not available, everything stays hidden. The records remain in
// the set afterwards.
void CYVHiddenFilesFolder::UnhideAll() {
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !database->EnsureOpen()) return;
  rvdba::IRVDBWrite* writer = nullptr;
  if (rvdba::RVDBCreateWrite(&writer) != 0 || !writer) return;
  auto* handler = dynamic_cast<CDatabaseHandler*>(database);
  const BOOL several = m_count > 1;
  CWriteContentInfo tags(several, several);
  for (CFileInfo* record : m_records) {
    CString physical;
    record->GetPhysicalPath(physical);
    // A folder's mark is changed by path through the handler, without writing a file record.
    if (record->IsFolder()) {
      if (handler) handler->SetFolderHidden(physical, FALSE);
      PostFileChangeNotification(physical, physical, 0);
      continue;
    }
    // Must come before the writes below, which are handed this record.
    record->SetPrivate(FALSE);
    if (record->m_stateA & CFileInfo::A14_InContainer) {
      record->m_stateB &= static_cast<WORD>(~1u);
      tags.Write(record, TRUE);
    } else {
      database->WriteFileInfo(record, writer, TRUE, FALSE, nullptr);
      PostFileChangeNotification(physical, physical, 0);
    }
  }
  // One writer serves the whole loop, so it is released only here.
  writer->Release();
}
