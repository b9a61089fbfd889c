#pragma once
// Tells the main window whether the file in the viewer or the folder in the
// explorer changed since it was set: a file by its size and times, a folder
// by the entries created or written since then (media files and folders
// only). Used on one thread; no locks.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/files/CFile.h"

class CFileMonitor {
 public:
  CFileMonitor();
  virtual ~CFileMonitor();
  CFileMonitor(const CFileMonitor&) = delete;
  CFileMonitor& operator=(const CFileMonitor&) = delete;

  // Reads the path's record through the file-system manager.
  BOOL SetFile(const char* path);
  // From a 1,328-byte player file record.
  BOOL SetRecord(const BYTE* record);
  // Leaves the stored state alone: the owner resets and sets again after
  // handling a change.
  BOOL HasChanged();
  // The i-th collected path, null past the end; valid until Reset.
  const char* GetCreated(int i) const;
  const char* GetWritten(int i) const;
  int GetCreatedCount() const { return static_cast<int>(m_created.size()); }
  int GetWrittenCount() const { return static_cast<int>(m_written.size()); }
  void Reset();

 private:
  BOOL ScanFolder();
  const char* RecordPath() const;
  DWORD RecordType() const;

  BYTE m_record[1328];
  BOOL m_set = FALSE;
  CFileStatus m_status;
  FILETIME m_folderStamp{};
  std::vector<CString> m_created;
  std::vector<CString> m_written;
};
