#pragma once
// Whether one media file needs a backup: a file without a backup time, a
// temporary import copy, or one whose file or edit side file was written
// after its latest backup does. A row of the media database decides first;
// what the row leaves open (no size) is decided by looking at the disk.
// The size counts the file with its edit side file and its audio comment.

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDatabaseHandler;
class CFileInfo;
class CompanionSizeCache;
namespace rvdba {
class IRVDBDataSet;
}

class CBackupStatus {
 public:
  enum State : int32_t {
    kUndecided = 0,
    kNeedsBackup = 1,
    kUpToDate = 2,
    kChangedCompanion = 3,    // audio comment of a photo, changed; the photo carries it
    kUnchangedCompanion = 4,  // audio comment of a photo, unchanged
  };
  enum Existence : int32_t { kUnknown = 0, kPresent = 1, kMissing = 2 };
  static constexpr DWORD kFlagTemporaryImportCopy = 0x40000;

  CBackupStatus() = default;
  // The record's row by id when known, else by path; without a row only
  // the path is kept.
  explicit CBackupStatus(const CFileInfo& record);
  // `beside` keeps the folders listed for the photos' companions across
  // rows (none: the folder is listed for this row alone).
  explicit CBackupStatus(rvdba::IRVDBDataSet* row, CompanionSizeCache* beside = nullptr);
  // The media database the backup reads: the registered handler.
  static CDatabaseHandler& Database();
  virtual ~CBackupStatus() = default;

  void LoadFromRow(rvdba::IRVDBDataSet* row, CompanionSizeCache* beside = nullptr);
  // Decides an undecided file from the disk.
  void Evaluate();
  bool NeedsBackup();
  uint64_t GetTotalSize();

  int32_t GetState() const { return m_state; }
  int32_t GetExistence() const { return m_existence; }
  DWORD GetFileFlags() const { return m_fileFlags; }
  int32_t GetFileId() const { return m_fileId; }
  const CString& GetPath() const { return m_path; }
  const FILETIME& GetBackupTime() const { return m_backupTime; }

 private:
  void Clear();

  FILETIME m_backupTime{};
  int32_t m_state = kUndecided;
  CString m_path;
  int32_t m_existence = kUnknown;
  uint64_t m_size = 0;
  DWORD m_fileFlags = 0;
  int32_t m_fileId = -1;
};
