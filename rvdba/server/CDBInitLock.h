#pragma once
// The cross-process start-up lock of one database: a lock file beside the
// database (or in the user's data folder for a server database). Every
// process that uses the database holds one presence byte of it for its whole
// run; the start-up byte is held while a process cleans up and checks the
// schema. A process that finds no other presence byte held is the first user
// since the last run ended and cleans up what that run left; the others wait
// for the start-up byte. Locks of a killed process go with it.

#include <string>

#include "platform/base/WinTypes.h"

namespace rvdba {

class CDBInitLock {
 public:
  static constexpr DWORD kSlots = 256;

  CDBInitLock() = default;
  ~CDBInitLock();
  CDBInitLock(const CDBInitLock&) = delete;
  CDBInitLock& operator=(const CDBInitLock&) = delete;

  // Opens the lock file (drive form), takes the start-up byte, waiting up to
  // `timeoutMs`, then a presence byte. False when the file cannot be opened
  // or no presence byte is free (GetLastError tells). `waited` is true when
  // the start-up byte was not had within the time.
  bool Acquire(const std::string& lockFile, DWORD timeoutMs, bool& first, bool& waited);
  // Lets waiting processes go on; the presence byte stays until Close.
  void ReleaseStartup();
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  HANDLE file_ = nullptr;
  bool holdsStartup_ = false;
};

}  // namespace rvdba
