#include "burn/backup/CBackupStatus.h"

#include "platform/base/CRT.h"

#include "browser/items/MediaFileNames.h"
#include "burn/backup/CompanionSizeCache.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

bool Earlier(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) < 0; }

UINT MediaClassOfPath(const char* path) { return GetMediaClassOfType(GetFileTypeOfExtension(path)); }

// The photo's path with its extension replaced by "jpx".
CString SideFilePath(const CString& path) {
  std::string text = path.GetString();
  const size_t slash = text.find_last_of('\\');
  const size_t dot = text.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) text.erase(dot);
  return CString((text + ".jpx").c_str());
}

// An audio file that is the spoken comment of a photo beside it.
bool IsCompanionOfPhoto(const CString& path) {
  if (MediaClassOfPath(path) != MediaClassAudio) return false;
  CString companion;
  return FindCompanionFile(path, &companion) && MediaClassOfPath(companion) == MediaClassPicture;
}

}  // namespace

CDatabaseHandler& CBackupStatus::Database() {
  if (auto* registered = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler())) return *registered;
  return TheDatabaseHandler();
}

CBackupStatus::CBackupStatus(const CFileInfo& record) {
  DbRef<rvdba::IRVDBDataSet> row;
  const rvdba::CRVDBCol columns =
      CDatabaseHandler::GetFileInfoColumns() | rvdba::RVDBF_C_BackupTime | rvdba::RVDBF_C_JpxLastWrite;
  if (Database().IsOpen() && Database().QueryFileRecord(&record, row.Put(), columns) && row) {
    LoadFromRow(row.get());
    return;
  }
  Clear();
  if (record.GetPath()) m_path = record.GetPath();
}

CBackupStatus::CBackupStatus(rvdba::IRVDBDataSet* row, CompanionSizeCache* beside) { LoadFromRow(row, beside); }

void CBackupStatus::Clear() {
  m_backupTime = {};
  m_state = kUndecided;
  m_path.Empty();
  m_existence = kUnknown;
  m_size = 0;
  m_fileFlags = 0;
  m_fileId = -1;
}

void CBackupStatus::LoadFromRow(rvdba::IRVDBDataSet* row, CompanionSizeCache* beside) {
  Clear();
  if (!row) return;
  CString path;
  if (!DbFailed(row->GetPath(&path))) m_path = path;
  int id = -1;
  if (!DbFailed(row->GetFileID(&id))) m_fileId = id;
  int flags = 0;
  if (!DbFailed(row->GetFileFlags(&flags))) m_fileFlags = static_cast<DWORD>(flags);
  const bool hasBackup = !DbFailed(row->GetBackupTime(&m_backupTime));
  if (!hasBackup) m_backupTime = {};
  if (!hasBackup || (m_fileFlags & kFlagTemporaryImportCopy)) {
    m_state = kNeedsBackup;
  } else {
    FILETIME written{}, sideWritten{};
    if (!DbFailed(row->GetLastWriteTime(&written)) && Earlier(m_backupTime, written))
      m_state = kNeedsBackup;
    else if (!DbFailed(row->GetJpxLastWrite(&sideWritten)) && Earlier(m_backupTime, sideWritten))
      m_state = kNeedsBackup;
  }
  if (m_state != kNeedsBackup) return;
  int64_t size = 0;
  if (DbFailed(row->GetFilesize(&size)) || size < 0) {
    m_state = kUndecided;
    return;
  }
  m_size = static_cast<uint64_t>(size);
  if (MediaClassOfPath(m_path) != MediaClassPicture) return;
  if (beside) {
    m_size += beside->SizeBeside(m_path.GetString());
    return;
  }
  CompanionSizeCache once;
  m_size += once.SizeBeside(m_path.GetString());
}

void CBackupStatus::Evaluate() {
  if (m_state != kUndecided) return;
  m_size = 0;
  m_state = kUpToDate;
  if (m_fileFlags & kFlagTemporaryImportCopy) {
    m_state = kNeedsBackup;
    return;
  }
  HANDLE file = CreateFile(m_path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    m_existence = kMissing;
    m_state = kNeedsBackup;
    return;
  }
  m_existence = kPresent;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size)) m_size = static_cast<uint64_t>(size.QuadPart);
  FILETIME written{};
  if (GetFileTime(file, nullptr, nullptr, &written) && Earlier(m_backupTime, written)) m_state = kNeedsBackup;
  CloseHandle(file);

  const UINT kind = MediaClassOfPath(m_path);
  if (kind == MediaClassPicture) {
    HANDLE side = CreateFile(SideFilePath(m_path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (side != INVALID_HANDLE_VALUE) {
      LARGE_INTEGER sideSize{};
      if (GetFileSizeEx(side, &sideSize)) m_size += static_cast<DWORD>(sideSize.QuadPart);
      FILETIME sideWritten{};
      if (m_state == kUpToDate && GetFileTime(side, nullptr, nullptr, &sideWritten) &&
          Earlier(m_backupTime, sideWritten))
        m_state = kNeedsBackup;
      CloseHandle(side);
    }
    CString companionPath;
    if (FindCompanionFile(m_path, &companionPath) && MediaClassOfPath(companionPath) == MediaClassAudio) {
      auto* companionRecord = new CFileInfo;
      companionRecord->AddRef();
      if (CTavikQZ* files = GetTavikQZ())
        files->GetFileInfo(companionPath, companionRecord, TRUE, nullptr, FALSE, FALSE);
      else
        companionRecord->SetPath(companionPath);
      CBackupStatus companion(*companionRecord);
      companionRecord->Release();
      m_size += companion.GetTotalSize();
      // A companion its row already calls changed counts as changed too.
      if (companion.GetState() == kChangedCompanion || companion.GetState() == kNeedsBackup) m_state = kNeedsBackup;
    }
  } else if (kind == MediaClassAudio && IsCompanionOfPhoto(m_path)) {
    m_state = m_state == kNeedsBackup ? kChangedCompanion : kUnchangedCompanion;
  }
}

bool CBackupStatus::NeedsBackup() {
  if (m_state == kUndecided) Evaluate();
  return m_state == kNeedsBackup;
}

uint64_t CBackupStatus::GetTotalSize() {
  if (m_state == kUndecided) Evaluate();
  return m_size;
}
