#include "mediadb/listing/CDBDirDirs.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/listing/FolderRows.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/IRVDBDirIterator.h"

namespace {

constexpr int kMaxFolderText = MAX_PATH - 1;

CString WithoutTrailingBackslash(CString text) {
  while (text.GetLength() > 0 && (text[text.GetLength() - 1] == '\\' || text[text.GetLength() - 1] == '/'))
    text = text.Left(text.GetLength() - 1);
  return text;
}

CFileInfo* Discard(CFileInfo* record) {
  record->AddRef();
  record->Release();
  return nullptr;
}

}  // namespace

CDBDirDirs::CDBDirDirs(const char* folder) : m_folder(CString(folder ? folder : "").Left(kMaxFolderText)) {
  Load();
}

CDBDirDirs::~CDBDirDirs() {
  for (const auto& [name, record] : m_records) record->Release();
}

void CDBDirDirs::Load() {
  if (!OpenDatabaseHandler()) return;
  EnsureTrailingBackslash(m_folder);
  const CTessoPath folder(m_folder);
  DbRef<rvdba::IRVDBDirIterator> rows;
  if (DbFailed(rvdba::IRVDBDirIterator::GetSubDirs(rows.Put(), m_folder)) || !rows || DbFailed(rows->Execute()))
    return;
  for (;;) {
    rvdba::CDBDirectory* row = nullptr;
    if (DbFailed(rows->Fetch(&row)) || !row) break;
    RvOSAL::RvPath path;
    if (row->GetPath(&path) == 0 && path.IsDirectlyIn(folder)) {
      auto* record = new CFileInfo;
      record->AddRef();
      const CTessoPath onDisk(WithoutTrailingBackslash(path.GetFullPathString()));
      if (GetTavikQZ()->ReadFileInfoFromDisk(onDisk, record, FALSE, nullptr, nullptr) && record->IsFolder() &&
          CDatabaseHandler::ApplyFolderFlags(row, record) && *record->GetDisplayName() &&
          m_records.Insert(record->GetDisplayName(), record)) {
        record = nullptr;
      }
      if (record) record->Release();
    }
    row->Release();
  }
}

CFileInfo* CDBDirDirs::GetFolderInfo(const WIN32_FIND_DATA& entry) {
  if (CFileInfo* const* stored = m_records.Find(entry.cFileName, m_folder)) {
    (*stored)->IsUpToDate(&entry);
    return *stored;
  }
  return _stricmp(entry.cFileName, "..") == 0 ? ReadParentFolder() : ReadSubFolder(entry.cFileName);
}

CFileInfo* CDBDirDirs::ReadSubFolder(const char* name) const {
  // The folder text has its backslash only while the database is open.
  CString path = m_folder;
  EnsureTrailingBackslash(path);
  path += name;
  auto* record = new CFileInfo;
  record->SetType(FileTypeFolder);
  if (!GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path), record, TRUE, nullptr, nullptr)) return Discard(record);
  record->SetType(FileTypeFolder);
  record->SetDisplayName(name);
  return record;
}

CFileInfo* CDBDirDirs::ReadParentFolder() const {
  CString folder = m_folder;
  EnsureTrailingBackslash(folder);
  CTessoPath parent(folder);
  auto* record = new CFileInfo;
  record->SetType(FileTypeFolder);
  if (!parent.GoToParentFolder()) return Discard(record);
  // A drive root keeps its backslash; "D:" alone would name the current
  // folder of the drive.
  const CString text = parent.IsRoot() ? parent.GetFullPathString() : WithoutTrailingBackslash(parent.GetFullPathString());
  if (!GetTavikQZ()->GetFileInfo(text, record, FALSE, nullptr, FALSE, FALSE)) return Discard(record);
  CString name;
  name.Format("%c%s%c", '[', "..", ']');
  record->SetDisplayName(name);
  return record;
}
