/*
 * Writes an encoder's output to a temporary file beside the target and replaces the target only on
 * Commit. Create comes first; Write, WriteAt and Truncate need the handle it opens on request,
 * while without one the caller writes to the temporary path itself. Commit or Discard ends the
 * cycle, and a non-empty m_temporary marks that a file is still pending.
 */
#include "audio/encoders/CEncoderOutputFile.h"

#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"

namespace {

// A reader of the folder (the explorer listing a new file, a thumbnail or
// tag reader) may hold the file for a moment without letting it be moved
// or removed; the file is tried again for some three seconds.
constexpr int kShareRetries = 30;
constexpr DWORD kShareRetryMilliseconds = 100;

// Makes one attempt plus up to 30 retries. Errors other than a sharing violation end it at once,
// so `step` must leave its failure in GetLastError.
template <class Step>
bool RetryWhileShared(Step step) {
  for (int attempt = 0;; ++attempt) {
    if (step()) return true;
    if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == kShareRetries) return false;
    Sleep(kShareRetryMilliseconds);
  }
}

}  // namespace

bool CEncoderOutputFile::Create(LPCSTR target, bool openHandle) {
  Discard();
  if (!target || !*target) return false;
  std::string folder = target;
  const size_t slash = folder.find_last_of("\\/");
  // Keeps the trailing slash: "music\a.mp3" gives "music\", and a bare name gives the current
  // folder. Using the target's own folder keeps the later move a plain rename.
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
  char name[MAX_PATH] = {};
  // With a unique number of 0, GetTempFileName also creates the file, which reserves the name.
  // From here on there is a file for Discard to delete.
  if (!GetTempFileName(folder.c_str(), "enc", 0, name)) return false;
  m_target = target;
  m_temporary = name;
  m_size = 0;
  if (!openHandle) return true;
  m_file = ::CreateFile(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    Discard();
    return false;
  }
  return true;
}

bool CEncoderOutputFile::Write(const void* data, DWORD bytes) {
  if (m_file == INVALID_HANDLE_VALUE) return false;
  if (bytes == 0) return true;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(m_file, data, bytes, &written, nullptr);
  // A short write (a full disk) still leaves its bytes in the file.
  m_size += written;
  return ok && written == bytes;
}

// Can only shorten the file. The file pointer stays at the new end, so the next Write continues
// there.
bool CEncoderOutputFile::Truncate(DWORD size) {
  if (m_file == INVALID_HANDLE_VALUE || size > m_size) return false;
  LARGE_INTEGER at{};
  at.QuadPart = size;
  if (!::SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_file)) return false;
  m_size = size;
  return true;
}

// Overwrites bytes already written, such as a header, and returns to the end of the file even on
// failure, so later writes append. m_size is not updated, so the range must lie within the written
// data.
bool CEncoderOutputFile::WriteAt(DWORD offset, const void* data, DWORD bytes) {
  if (m_file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = ::SetFilePointer(m_file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset &&
                  ::WriteFile(m_file, data, bytes, &written, nullptr) && written == bytes;
  ::SetFilePointer(m_file, 0, nullptr, FILE_END);
  return ok;
}

void CEncoderOutputFile::CloseHandle() {
  if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
  m_file = INVALID_HANDLE_VALUE;
}

bool CEncoderOutputFile::Commit() {
  if (m_temporary.empty()) return false;
  bool ok = true;
  // The data is flushed before the old target is replaced. The handle must then be closed, since
  // it was opened without delete sharing and would block the move.
  if (m_file != INVALID_HANDLE_VALUE) ok = ::FlushFileBuffers(m_file) != FALSE;
  CloseHandle();
  if (ok)
    ok = RetryWhileShared(
        [&] { return ::MoveFileEx(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE; });
  if (!ok) {
    Discard();
    return false;
  }
  // An empty name makes a later Discard leave the finished file alone.
  m_temporary.clear();
  return true;
}

void CEncoderOutputFile::Discard() {
  CloseHandle();
  if (!m_temporary.empty()) RetryWhileShared([&] { return ::DeleteFile(m_temporary.c_str()) != FALSE; });
  m_temporary.clear();
}
