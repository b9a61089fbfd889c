#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/PollWhileHeld.h"
#include "platform/files/UniqueFile.h"

namespace platform {

namespace {

// "<target>.~<pid>.<random>.tmp" (or "<stem>.~<pid>.<random><extension>"):
// a writer killed before its rename leaves a name the next writer of the
// target knows for abandoned.
constexpr char kMarker[] = ".~";
constexpr char kEnd[] = ".tmp";

// A reader of the folder (the explorer listing a new file, a thumbnail or
// tag reader) may hold a file for a moment without letting it be moved or
// removed.
constexpr std::chrono::seconds kHeldLimit(3);
constexpr std::chrono::milliseconds kHeldStep(20);

template <class Step>
bool RetryWhileShared(Step step) {
  return PollWhileHeld([&] { return step(); }, [] { return ::GetLastError() == ERROR_SHARING_VIOLATION; }, kHeldLimit,
                       kHeldStep);
}

// The bytes another writer (a copy, an encoder library) put into the
// reserved name go to the disk before the name is moved: else a power cut
// could leave the target's name on an empty file.
bool FlushPath(const std::string& linuxPath) {
  const int fd = ::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return flushed;
}

// What made a step fail stays the thread's last error while the temporary
// is taken away.
class KeptLastError {
 public:
  KeptLastError() : m_error(::GetLastError()) {}
  ~KeptLastError() { ::SetLastError(m_error); }
  KeptLastError(const KeptLastError&) = delete;
  KeptLastError& operator=(const KeptLastError&) = delete;

 private:
  DWORD m_error;
};

}  // namespace

bool ReplacingFile::Create(LPCSTR target, bool openHandle, Naming naming) {
  Discard();
  std::string linuxTarget;
  if (!target || !*target || !ToLinuxPath(target, linuxTarget)) return false;
  const size_t slash = linuxTarget.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : linuxTarget.substr(0, slash);
  std::string name = slash == std::string::npos ? linuxTarget : linuxTarget.substr(slash + 1);
  if (name.empty()) return false;
  std::string end = kEnd;
  if (naming == Naming::kTargetsExtension) {
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
      end = name.substr(dot);
      name.resize(dot);
    }
  }
  // Whatever else carries a gone writer's temporary name goes too: the
  // temporaries that writers into that temporary (a tag writer, an encoder
  // library) made of it, plain or hidden.
  RemoveAbandonedTemporaries(folder, name + kMarker, "");
  const std::string temporary = CreateUniqueFile(folder, name + kMarker + TemporaryWriterTag() + ".", end);
  if (temporary.empty()) return false;
  m_target = target;
  m_temporary = ToDrivePath(temporary);
  m_size = 0;
  if (!openHandle) return true;
  m_file = ::CreateFile(m_temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    Discard();
    return false;
  }
  return true;
}

bool ReplacingFile::Write(const void* data, DWORD bytes) {
  if (m_file == INVALID_HANDLE_VALUE) return false;
  if (bytes == 0) return true;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(m_file, data, bytes, &written, nullptr);
  // A short write (a full disk) still leaves its bytes in the file.
  m_size += written;
  return ok && written == bytes;
}

bool ReplacingFile::Truncate(DWORD size) {
  if (m_file == INVALID_HANDLE_VALUE || size > m_size) return false;
  LARGE_INTEGER at{};
  at.QuadPart = size;
  if (!::SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_file)) return false;
  m_size = size;
  return true;
}

bool ReplacingFile::WriteAt(DWORD offset, const void* data, DWORD bytes) {
  if (m_file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = ::SetFilePointer(m_file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset &&
                  ::WriteFile(m_file, data, bytes, &written, nullptr) && written == bytes;
  ::SetFilePointer(m_file, 0, nullptr, FILE_END);
  return ok;
}

void ReplacingFile::CloseHandle() {
  if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
  m_file = INVALID_HANDLE_VALUE;
}

bool ReplacingFile::Finish() {
  if (m_finished) return true;
  bool ok = true;
  const bool ownHandle = m_file != INVALID_HANDLE_VALUE;
  if (ownHandle && m_flush) ok = ::FlushFileBuffers(m_file) != FALSE;
  CloseHandle();
  // The temporary was made for this user alone; the file it becomes keeps
  // the old file's permissions, or gets those of any new file.
  std::string linuxTarget, linuxTemporary;
  if (ok && ToLinuxPath(m_target, linuxTarget) && ToLinuxPath(m_temporary, linuxTemporary)) {
    if (!ownHandle && m_flush) ok = FlushPath(linuxTemporary) || (::SetLastError(ERROR_WRITE_FAULT), false);
    struct stat old {};
    const mode_t mode = ::stat(linuxTarget.c_str(), &old) == 0 ? old.st_mode & 07777
                        : m_newMode >= 0                          ? static_cast<mode_t>(m_newMode)
                                                                  : 0666 & ~CurrentUmask();
    if (ok) ok = ::chmod(linuxTemporary.c_str(), mode) == 0 || (::SetLastError(ERROR_ACCESS_DENIED), false);
  }
  m_finished = ok;
  return ok;
}

bool ReplacingFile::MoveOnto(const std::string& target, bool replaceExisting) {
  if (!RetryWhileShared([&] {
        return ::MoveFileEx(m_temporary.c_str(), target.c_str(), replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0) !=
               FALSE;
      }))
    return false;
  m_target = target;
  m_temporary.clear();
  return true;
}

bool ReplacingFile::Commit(bool replaceExisting) {
  if (m_temporary.empty()) return false;
  if (Finish() && MoveOnto(m_target, replaceExisting)) return true;
  Discard();
  return false;
}

bool ReplacingFile::CommitAsNew(LPCSTR target) {
  if (m_temporary.empty() || !target) return false;
  if (Finish() && MoveOnto(target, false)) return true;
  if (::GetLastError() != ERROR_ALREADY_EXISTS) Discard();
  return false;
}

void ReplacingFile::Discard() {
  const KeptLastError error;
  CloseHandle();
  if (!m_temporary.empty()) RetryWhileShared([&] { return ::DeleteFile(m_temporary.c_str()) != FALSE; });
  m_temporary.clear();
  m_finished = false;
}

bool ReplacingFile::CopyFrom(LPCSTR source) {
  if (m_file == INVALID_HANDLE_VALUE || !source) return false;
  HANDLE in = ::CreateFile(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  std::vector<char> buffer(1 << 20);
  bool ok = true;
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    if (!Write(buffer.data(), read)) {
      ok = false;
      break;
    }
  }
  // Nothing is written after the times, so the flush and close keep them.
  FILETIME accessed{}, written{};
  if (ok) ok = ::GetFileTime(in, nullptr, &accessed, &written) && ::SetFileTime(m_file, nullptr, &accessed, &written);
  const KeptLastError error;
  ::CloseHandle(in);
  return ok;
}

bool CopyReplacing(LPCSTR source, LPCSTR target) {
  ReplacingFile file;
  return source && file.Create(target) && file.CopyFrom(source) && file.Commit();
}

}  // namespace platform
