/*
 * Presents a place known by a shell folder and an identifier as a file row. The constructor asks
 * the shell for the parsing path and attributes and creates a record just for file-system places.
 * GetFileInfo later refreshes that record through the manager and drops it when this fails. The
 * row text prefers the shell's in-folder name and falls back on the record.
 */
#include "browser/items/CYVShellItem.h"

#include "browser/items/IShellPlaceFolder.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/DriveMap.h"

namespace {
constexpr DWORD kFolderType = 25;
}  // namespace

CYVShellItem::CYVShellItem(IShellPlaceFolder* folder, std::unique_ptr<CShellItemId>& holder)
    : CYVFileItem(static_cast<CFileInfo*>(nullptr)), m_folder(folder), m_item(std::move(holder)) {
  if (m_folder) m_folder->AddRef();
  GetShellName(SHGDN_FORPARSING, m_parsingPath);
  const DWORD attributes = m_folder && m_item ? m_folder->GetAttributesOf(*m_item, SFGAO_FILESYSTEM | SFGAO_FOLDER) : 0;
  if (attributes & SFGAO_FILESYSTEM) {
    if (attributes & SFGAO_FOLDER) EnsureTrailingBackslash(m_parsingPath);
    auto* record = new CFileInfo;
    ReplaceFileInfo(record);
    CDriveManager* drives = GetDriveManager();
    CTavikQZ* manager = GetTavikQZ();
    if (drives && manager && drives->GetDriveTypeOfPath(m_parsingPath) == DRIVE_FIXED) {
      manager->ReadFileInfoFromDisk(CTessoPath(m_parsingPath.GetString()), record, FALSE, nullptr, nullptr);
    } else {
      // The path and the type derive a display name of their own; the
      // shell's name comes last so that it stays.
      record->SetPath(m_parsingPath);
      record->SetType((attributes & SFGAO_FOLDER) ? kFolderType : GetFileTypeOfPath(m_parsingPath));
      CString name;
      if (GetShellName(SHGDN_NORMAL, name)) record->SetDisplayName(name);
    }
  }
  // The base constructor ran without a record and before the folder was stored, so the text can be
  // set only now.
  SetFileInfo(Record());
}

CYVShellItem::~CYVShellItem() {
  // Freed by hand because members are destroyed after this body, when the row's folder reference
  // would already be gone.
  m_item.reset();
  if (m_folder) m_folder->Release();
}

// An empty name counts as failure, so callers can use the text whenever this returns true.
bool CYVShellItem::GetShellName(DWORD form, CString& name) const {
  name.Empty();
  return m_folder && m_item && m_folder->GetDisplayNameOf(*m_item, form, name) && !name.IsEmpty();
}

// Without a parsing path there is nothing to refresh from: the record is
// never taken for up to date.
CFileInfo* CYVShellItem::GetFileInfo(BOOL noRefresh) {
  CFileInfo* record = Record();
  if (record && (noRefresh || (!m_parsingPath.IsEmpty() && record->IsUpToDate()))) return record;
  // Reached even with noRefresh when the row has no record, so a mere question can create one.
  if (!record) {
    record = new CFileInfo;
    ReplaceFileInfo(record);
  }
  CTavikQZ* manager = GetTavikQZ();
  if (!m_parsingPath.IsEmpty() && manager &&
      manager->GetFileInfo(m_parsingPath, record, FALSE, nullptr, FALSE, FALSE) == 1) {
    record->SetPath(m_parsingPath);
    CString name;
    // Set after the path, since SetPath derives a display name that would replace the shell's.
    if (GetShellName(SHGDN_INFOLDER, name)) record->SetDisplayName(name);
    return record;
  }
  // Detaching hands over the row's reference, which is released here. A caller that wants to keep
  // an earlier result across this call needs a reference of its own.
  if (CFileInfo* dropped = DetachFileInfo()) dropped->Release();
  return nullptr;
}

void CYVShellItem::SetFileInfo(CFileInfo* record) {
  CString name;
  if (m_folder && GetShellName(SHGDN_INFOLDER, name)) {
    SetText(name);
    return;
  }
  CYVFileItem::SetFileInfo(record);
}
