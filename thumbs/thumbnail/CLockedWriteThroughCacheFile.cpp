// The locked write-through cache file.

#include "thumbs/thumbnail/CLockedWriteThroughCacheFile.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CFileException.h"
#include "platform/base/CException.h"
#include "platform/files/Files.h"
#include "platform/kernel/CMutex.h"
#include "platform/kernel/Time.h"

namespace {

constexpr DWORD kLockedBytes = 0x7FFFFFFF;
constexpr char kMutexSuffix[] = "RAZUZIV_IZUVO_";
constexpr size_t kMaxPath = 259;

// Polls `attempt` every millisecond until it succeeds or `timeout`
// milliseconds of the system clock have passed since the first try.
template <typename Attempt>
bool PollFor(DWORD timeout, Attempt attempt) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (attempt()) return true;
    if (GetTickCount() - start > timeout) return false;
    Sleep(1);
  }
}

}  // namespace

CLockedWriteThroughCacheFile::CLockedWriteThroughCacheFile(DWORD timeout) : m_timeout(timeout) {}

CLockedWriteThroughCacheFile::~CLockedWriteThroughCacheFile() { Abort(); }

std::string CLockedWriteThroughCacheFile::MutexName(const std::string& path) {
  std::string name = path.substr(0, kMaxPath);
  const size_t suffixLength = sizeof(kMutexSuffix) - 1;
  if (name.size() + suffixLength >= 258) {
    name.replace(0, suffixLength, kMutexSuffix);
  } else {
    name += kMutexSuffix;
  }
  std::replace(name.begin(), name.end(), '\\', '~');
  return name;
}

CFileRelatedCacheFile::OpenResult CLockedWriteThroughCacheFile::OpenShared(const char* path, DWORD access,
                                                                           DWORD disposition) {
  Close();
  const OpenResult result =
      Open(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, disposition);
  if (result != OpenResult::Opened) return result;
  m_path = path;
  m_readOnly = (access & GENERIC_WRITE) == 0;
  m_lockState = Unlocked;
  m_knownStampValid = false;
  m_reloaded = 1;
  return result;
}

CFileRelatedCacheFile::OpenResult CLockedWriteThroughCacheFile::OpenExclusive(const char* path) {
  return OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
}

void CLockedWriteThroughCacheFile::CreateExclusive(const char* path) {
  if (OpenShared(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW) != OpenResult::Opened) {
    const DWORD error = GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error),
                          path);
  }
}

CFileRelatedCacheFile::OpenResult CLockedWriteThroughCacheFile::OpenReadOnly(const char* path) {
  return OpenShared(path, GENERIC_READ, OPEN_EXISTING);
}

void CLockedWriteThroughCacheFile::Close() {
  if (IsOpen()) Release();
  m_memory.clear();
  m_dirtyStart = m_dirtyLength = 0;
  CFileRelatedCacheFile::Close();
}

void CLockedWriteThroughCacheFile::Abort() {
  try {
    Close();
  } catch (CException* error) {
    error->Delete();
  }
  m_mutex.reset();
}

void CLockedWriteThroughCacheFile::ThrowLockViolation() const {
  AfxThrowFileException(CFileException::lockViolation, static_cast<LONG>(ERROR_LOCK_VIOLATION), m_path.c_str());
}

void CLockedWriteThroughCacheFile::TakeMutex() {
  if (m_mutex) return;
  try {
    m_mutex = std::make_unique<CMutex>(FALSE, MutexName(m_path).c_str());
  } catch (CException* error) {
    error->Delete();
    ThrowLockViolation();
  }
  // Polled like the range below, so that both waits end on one clock.
  const bool owned = PollFor(m_timeout, [this] {
    const DWORD wait = WaitForSingleObject(*m_mutex, 0);
    return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  });
  if (!owned) {
    m_mutex.reset();
    ThrowLockViolation();
  }
}

void CLockedWriteThroughCacheFile::TakeRange(bool forWriting) {
  // A read-only handle cannot hold an exclusive lock, and never writes.
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (forWriting && !m_readOnly ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  const bool locked = PollFor(m_timeout, [&] {
    OVERLAPPED whole{};
    return LockFileEx(Handle(), flags, 0, kLockedBytes, 0, &whole) != FALSE;
  });
  if (!locked) ThrowLockViolation();
}

int CLockedWriteThroughCacheFile::Lock(BOOL forWriting) {
  if (!IsOpen()) return -1;
  TakeMutex();
  if (forWriting && m_lockState == ReadLocked) Unlock();
  if (m_lockState != Unlocked) return 0;
  TakeRange(forWriting != FALSE);
  m_dirtyStart = m_dirtyLength = 0;
  m_lockState = forWriting ? WriteLocked : ReadLocked;
  platform::FileChangeStamp current;
  if (m_knownStampValid && platform::ReadFileChangeStamp(m_path.c_str(), current) && current == m_knownStamp)
    return 0;
  Reload();
  return 0;
}

void CLockedWriteThroughCacheFile::RememberStamp() {
  // A stamp taken while its times are still on the current tick could match
  // a change another process makes next: such a stamp is not kept, and the
  // next lock reloads.
  m_knownStampValid =
      platform::ReadFileChangeStamp(m_path.c_str(), m_knownStamp) && platform::IsSettled(m_knownStamp);
}

void CLockedWriteThroughCacheFile::Reload() {
  const ULONGLONG length = CFileRelatedCacheFile::GetLength();
  std::vector<BYTE> copy(static_cast<size_t>(length));
  if (length != 0) {
    try {
      CFileRelatedCacheFile::ReadAt(0, copy.data(), static_cast<DWORD>(length));
    } catch (CException* error) {
      error->Delete();
      AfxThrowFileException(CFileException::endOfFile, static_cast<LONG>(ERROR_READ_FAULT), m_path.c_str());
    }
  }
  m_memory = std::move(copy);
  m_reloaded = 1;
  RememberStamp();
}

BOOL CLockedWriteThroughCacheFile::Unlock() {
  if (m_lockState == Unlocked) return FALSE;
  BOOL result = TRUE;
  if (IsOpen()) {
    if (m_lockState == WriteLocked && m_dirtyLength != 0) {
      CFileRelatedCacheFile::WriteAt(m_dirtyStart, m_memory.data() + m_dirtyStart,
                                     static_cast<DWORD>(m_dirtyLength));
      FlushFileBuffers(Handle());
      m_dirtyStart = m_dirtyLength = 0;
      RememberStamp();
    }
    OVERLAPPED whole{};
    result = UnlockFileEx(Handle(), 0, kLockedBytes, 0, &whole);
    if (!result) {
      m_lockState = Unlocked;
      AfxThrowFileException(CFileException::lockViolation, static_cast<LONG>(ERROR_LOCK_VIOLATION),
                            m_path.c_str());
    }
  }
  m_lockState = Unlocked;
  return result;
}

BOOL CLockedWriteThroughCacheFile::Release() {
  BOOL result = FALSE;
  try {
    result = Unlock();
  } catch (...) {
    if (m_mutex) m_mutex->Unlock();
    m_mutex.reset();
    throw;
  }
  if (m_mutex) m_mutex->Unlock();
  m_mutex.reset();
  return result;
}

void CLockedWriteThroughCacheFile::ExtendDirty(ULONGLONG start, ULONGLONG length) {
  if (m_dirtyLength == 0) {
    m_dirtyStart = start;
    m_dirtyLength = length;
    return;
  }
  const ULONGLONG end = std::max(m_dirtyStart + m_dirtyLength, start + length);
  m_dirtyStart = std::min(m_dirtyStart, start);
  m_dirtyLength = end - m_dirtyStart;
}

ULONGLONG CLockedWriteThroughCacheFile::GetLength() {
  Lock(FALSE);
  return m_memory.size();
}

void CLockedWriteThroughCacheFile::SetLength(ULONGLONG length) {
  if (!IsOpen()) return;
  Lock(TRUE);
  CFileRelatedCacheFile::SetLength(length);
  m_memory.resize(static_cast<size_t>(length));
  const ULONGLONG end = std::min(m_dirtyStart + m_dirtyLength, length);
  const ULONGLONG start = std::min(m_dirtyStart, length);
  m_dirtyLength = end - start;
  m_dirtyStart = m_dirtyLength == 0 ? 0 : start;
  // The new length is this object's own doing: no reload for it.
  RememberStamp();
}

void CLockedWriteThroughCacheFile::ReadAt(ULONGLONG offset, void* buffer, DWORD count) {
  if (Lock(FALSE) != 0) AfxThrowFileException(CFileException::genericException, -1, m_path.c_str());
  if (offset > m_memory.size() || count > m_memory.size() - offset)
    AfxThrowFileException(CFileException::endOfFile, static_cast<LONG>(ERROR_HANDLE_EOF), m_path.c_str());
  if (count != 0) std::memcpy(buffer, m_memory.data() + offset, count);
}

void CLockedWriteThroughCacheFile::WriteAt(ULONGLONG offset, const void* data, DWORD count) {
  if (Lock(TRUE) != 0) AfxThrowFileException(CFileException::genericException, -1, m_path.c_str());
  if (m_readOnly) AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED));
  if (count == 0) return;
  if (offset + count > m_memory.size()) m_memory.resize(static_cast<size_t>(offset + count));
  std::memcpy(m_memory.data() + offset, data, count);
  ExtendDirty(offset, count);
}
