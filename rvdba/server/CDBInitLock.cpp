#include "rvdba/server/CDBInitLock.h"

#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

namespace rvdba {

namespace {

constexpr DWORD kStartupByte = 0;
constexpr DWORD kPollMs = 20;

}  // namespace

CDBInitLock::~CDBInitLock() { Close(); }

bool CDBInitLock::Acquire(const std::string& lockFile, DWORD timeoutMs, bool& first, bool& waited) {
  Close();
  first = false;
  waited = false;
  HANDLE file = CreateFile(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  file_ = file;
  const DWORD start = GetTickCount();
  while (!LockFile(file_, kStartupByte, 0, 1, 0)) {
    if (GetTickCount() - start >= timeoutMs) {
      waited = true;
      break;
    }
    Sleep(kPollMs);
  }
  holdsStartup_ = !waited;
  // Presence bytes are only looked at under the start-up byte, so two
  // processes starting together cannot both count themselves first.
  bool others = false;
  bool mine = false;
  for (DWORD slot = 1; slot <= kSlots; ++slot) {
    if (LockFile(file_, slot, 0, 1, 0)) {
      if (!mine) {
        mine = true;
        continue;
      }
      UnlockFile(file_, slot, 0, 1, 0);
    } else {
      others = true;
    }
  }
  if (!mine) {
    Close();
    return false;
  }
  first = !others && holdsStartup_;
  return true;
}

void CDBInitLock::ReleaseStartup() {
  if (file_ && holdsStartup_) UnlockFile(file_, kStartupByte, 0, 1, 0);
  holdsStartup_ = false;
}

void CDBInitLock::Close() {
  if (!file_) return;
  ReleaseStartup();
  CloseHandle(file_);
  file_ = nullptr;
}

}  // namespace rvdba
