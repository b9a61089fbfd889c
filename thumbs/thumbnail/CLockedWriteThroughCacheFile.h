#pragma once
// A per-folder cache file that several threads and processes use at once.
// Every access first takes a named mutex (one per file on the machine) and a
// byte-range lock, shared for reading and exclusive for writing; the file is
// served from a copy in memory, reloaded whenever the disk file changed since
// it was last seen, and a write lock's changed bytes go back to disk in one
// piece when the lock is released.

#include <memory>
#include <string>
#include <vector>

#include "files/cache/CFileRelatedCacheFile.h"
#include "platform/files/FileChangeStamp.h"

class CMutex;

class CLockedWriteThroughCacheFile final : public CFileRelatedCacheFile {
 public:
  enum LockState { Unlocked = 0, ReadLocked = 1, WriteLocked = 2 };

  // `timeout`: how long, in milliseconds of the system clock, a lock waits
  // for another holder before it throws the lock-violation exception.
  explicit CLockedWriteThroughCacheFile(DWORD timeout);
  ~CLockedWriteThroughCacheFile() override;

  // Others may always open the file too: the locks keep order.
  OpenResult OpenExclusive(const char* path) override;
  void CreateExclusive(const char* path) override;
  OpenResult OpenReadOnly(const char* path) override;
  void Close() override;

  ULONGLONG GetLength() override;
  void SetLength(ULONGLONG length) override;
  void ReadAt(ULONGLONG offset, void* buffer, DWORD count) override;
  void WriteAt(ULONGLONG offset, const void* data, DWORD count) override;

  // 0, or -1 when the file is not open. Throws a CFileException (lock
  // violation, error 33) when the mutex or the range stays held by another
  // beyond the timeout, and (end of file, error 30) when the reload reads
  // short.
  int Lock(BOOL forWriting);
  // Writes back what a write lock changed and lets the range go; the mutex
  // stays held.
  BOOL Unlock();
  // Unlock, then let the mutex go as well.
  BOOL Release();
  // Close with every exception swallowed.
  void Abort();

  // Set by the opening and by every reload, until the reader of the index
  // clears it.
  BYTE WasReloaded() const { return m_reloaded; }
  void ClearReloaded() { m_reloaded = 0; }
  LockState GetLockState() const { return m_lockState; }

  // The machine-wide mutex name of the cache file at `path`.
  static std::string MutexName(const std::string& path);

 private:
  OpenResult OpenShared(const char* path, DWORD access, DWORD disposition);
  void TakeMutex();
  void TakeRange(bool forWriting);
  void Reload();
  void RememberStamp();
  [[noreturn]] void ThrowLockViolation() const;
  void ExtendDirty(ULONGLONG start, ULONGLONG length);

  DWORD m_timeout;
  std::string m_path;
  bool m_readOnly = false;
  LockState m_lockState = Unlocked;
  platform::FileChangeStamp m_knownStamp;
  bool m_knownStampValid = false;
  std::unique_ptr<CMutex> m_mutex;
  BYTE m_reloaded = 0;
  std::vector<BYTE> m_memory;
  ULONGLONG m_dirtyStart = 0;
  ULONGLONG m_dirtyLength = 0;
};
