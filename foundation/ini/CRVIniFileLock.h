#pragma once
// The lock that every process of the user takes around reading, merging and
// replacing one ini file: a named mutex keyed by the file's Linux path, so
// that all drive forms of one file share it. It is recursive, so a save
// that holds it may replace the file through code that takes it again. A
// process killed while it holds the lock leaves it abandoned, which the next
// owner simply takes; a holder that does not let go within the bounded wait
// leaves the lock not held, and the caller decides what it may still do.

#include <string>

#include "platform/base/WinTypes.h"

class CRVIniFileLock {
 public:
  explicit CRVIniFileLock(const std::string& path);
  ~CRVIniFileLock();
  CRVIniFileLock(const CRVIniFileLock&) = delete;
  CRVIniFileLock& operator=(const CRVIniFileLock&) = delete;
  bool IsHeld() const { return m_held; }

 private:
  HANDLE m_mutex = nullptr;
  bool m_held = false;
};
