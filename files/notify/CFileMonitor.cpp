/*
 * Remembers one file or folder and answers, when polled, whether it has changed. SetFile turns a
 * path into a flat record and hands it to SetRecord, which stores a baseline: size and times for a
 * file, the current time for a folder. HasChanged compares the disk with that baseline, and for a
 * folder it also collects the paths that the getters hand out. A check does not move the baseline.
 */
#include "files/notify/CFileMonitor.h"

#include <cstring>

#include "files/manager/CTavikQZ.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"

namespace {

constexpr DWORD kFolderType = 25;

bool SameStatus(const CFileStatus& a, const CFileStatus& b) {
  return a.m_size == b.m_size && a.m_ctime == b.m_ctime && a.m_mtime == b.m_mtime;
}

}  // namespace

CFileMonitor::CFileMonitor() { Reset(); }

CFileMonitor::~CFileMonitor() { Reset(); }

void CFileMonitor::Reset() {
  m_set = FALSE;
  std::memset(m_record, 0, sizeof m_record);
  m_folderStamp = FILETIME{};
  m_created.clear();
  m_written.clear();
}

const char* CFileMonitor::RecordPath() const {
  return reinterpret_cast<const char*>(m_record + PlayerFileRecord::PhysicalPath);
}

DWORD CFileMonitor::RecordType() const {
  DWORD type = 0;
  le::Get(m_record, sizeof m_record, PlayerFileRecord::Type, type);
  return type;
}

BOOL CFileMonitor::SetFile(const char* path) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager || !path) return FALSE;
  CFileInfo* record = new CFileInfo;
  record->AddRef();
  BYTE flat[CFileInfo::PlayerRecordSize] = {};
  BOOL ok = manager->GetFileInfo(path, record, 1, nullptr, 0, 1) && record->ExportPlayerRecord(flat);
  // The flat copy holds what SetRecord needs, so the counted record can go first.
  record->Release();
  return ok ? SetRecord(flat) : FALSE;
}

BOOL CFileMonitor::SetRecord(const BYTE* record) {
  m_set = FALSE;
  if (!record || record[PlayerFileRecord::PhysicalPath] == 0) return FALSE;
  std::memcpy(m_record, record, sizeof m_record);
  // Ends the path by force, so that RecordPath gives a bounded string even when the path field is
  // full.
  m_record[PlayerFileRecord::PhysicalPath + PlayerFileRecord::PathSize - 1] = 0;
  if (RecordType() == kFolderType) {
    GetSystemTimeAsFileTime(&m_folderStamp);
    m_set = TRUE;
  } else {
    // A file whose status cannot be read leaves the monitor unset, and HasChanged then answers no.
    m_set = CFile::GetStatus(RecordPath(), m_status);
  }
  return m_set;
}

BOOL CFileMonitor::HasChanged() {
  if (!m_set) return FALSE;
  if (RecordType() == kFolderType) return ScanFolder();
  CFileStatus now;
  if (!CFile::GetStatus(RecordPath(), now)) return FALSE;
  return !SameStatus(now, m_status);
}

BOOL CFileMonitor::ScanFolder() {
  CString folder = RecordPath();
  // The root "C:\" already ends in a backslash; "C:\Pics" gets one, for the search pattern and for
  // the joined paths below.
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(folder + "*.*", &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  BOOL any = FALSE;
  do {
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool dots = std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0;
    const CString path = folder + data.cFileName;
    const bool qualifies = isFolder ? !dots : BrowserIsMediaFileName(path) != 0;
    if (!qualifies) continue;
    // The two tests are independent: a file both created and written after the stamp goes into
    // both lists. The stamp stays put, so another scan without Reset would append the same paths
    // again.
    if (CompareFileTime(&data.ftCreationTime, &m_folderStamp) > 0) {
      m_created.push_back(path);
      any = TRUE;
    }
    if (CompareFileTime(&data.ftLastWriteTime, &m_folderStamp) > 0) {
      m_written.push_back(path);
      any = TRUE;
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return any;
}

const char* CFileMonitor::GetCreated(int i) const {
  return i >= 0 && i < GetCreatedCount() ? m_created[static_cast<size_t>(i)].GetString() : nullptr;
}

const char* CFileMonitor::GetWritten(int i) const {
  return i >= 0 && i < GetWrittenCount() ? m_written[static_cast<size_t>(i)].GetString() : nullptr;
}
