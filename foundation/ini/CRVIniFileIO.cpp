#include "foundation/ini/CRVIniFileIO.h"

#include <algorithm>
#include <cctype>

#include "foundation/ini/CSecurityAttributes.h"
#include "platform/base/CRT.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PollWhileHeld.h"
#include "platform/files/ReplacingFile.h"

namespace {

bool IsContention(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Runs `attempt` every millisecond while another party holds the file, for
// a bounded time; the last error is left in the thread's last error.
template <typename Attempt>
bool RetryWhileHeld(Attempt attempt) {
  return platform::PollWhileHeld(attempt, [] { return IsContention(GetLastError()); },
                                 std::chrono::milliseconds(CRVIniFileIO::kRetryMilliseconds),
                                 std::chrono::milliseconds(1));
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : m_handle(h) {}
  ~FileHandle() {
    if (IsValid()) CloseHandle(m_handle);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsValid() const { return m_handle && m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }
  bool Close() {
    const bool ok = !IsValid() || CloseHandle(m_handle);
    m_handle = nullptr;
    return ok;
  }
  void Reset(HANDLE h) {
    Close();
    m_handle = h;
  }

 private:
  HANDLE m_handle;
};

// Saves of earlier builds named their temporary file after the target plus
// ".~", twelve hex digits and ".tmp"; those a kill left are removed here.
// The temporaries of today's saves are the replacing writer's to clear.
constexpr char kTemporaryMark[] = ".~";
constexpr char kTemporaryEnd[] = ".tmp";
constexpr size_t kTemporaryDigits = 12;

bool IsTemporaryNameOf(const std::string& fileName, const std::string& targetName) {
  const size_t mark = targetName.size();
  const size_t digits = mark + sizeof kTemporaryMark - 1;
  const size_t end = digits + kTemporaryDigits;
  if (fileName.size() != end + sizeof kTemporaryEnd - 1) return false;
  // The target may have been spelled in another case by an earlier save.
  if (_strnicmp(fileName.c_str(), targetName.c_str(), mark) != 0) return false;
  if (fileName.compare(mark, digits - mark, kTemporaryMark) != 0 ||
      fileName.compare(end, std::string::npos, kTemporaryEnd) != 0)
    return false;
  for (size_t i = digits; i < end; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(fileName[i]))) return false;
  return true;
}

DWORD LastErrorOr(DWORD fallback) { return GetLastError() ? GetLastError() : fallback; }

}  // namespace

void CRVIniFileIO::RemoveLeftovers(const std::string& path) {
  // A save of another party that still has its temporary file open keeps
  // it: an open file may not be deleted.
  const std::string folder = FolderOf(path);
  const std::string targetName = path.substr(folder.size());
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((path + kTemporaryMark + "*" + kTemporaryEnd).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTemporaryNameOf(data.cFileName, targetName))
      ::DeleteFile((folder + data.cFileName).c_str());
  } while (FindNextFile(find, &data));
  FindClose(find);
}

bool CRVIniFileIO::FileExists(const char* path) {
  if (!path) return false;
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CRVIniFileIO::HasReadOnlyAttribute(const char* path) {
  if (!path) return false;
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool CRVIniFileIO::RemoveFile(const char* path) {
  if (!path) return false;
  if (::DeleteFile(path)) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool CRVIniFileIO::IsAbsolute(const char* path) {
  if (!path) return false;
  const auto isSep = [](char c) { return c == '\\' || c == '/'; };
  if (((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' && isSep(path[2]))
    return true;
  return isSep(path[0]) && isSep(path[1]);
}

std::string CRVIniFileIO::FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

DWORD CRVIniFileIO::ReadFile(const char* path, std::string& data, size_t maxBytes) {
  data.clear();
  if (!path) return ERROR_INVALID_PARAMETER;
  HANDLE raw = INVALID_HANDLE_VALUE;
  // The file functions open regular files (and folders) only: a pipe or a
  // device in a file's place is refused instead of blocking the reader or
  // filling memory.
  if (!RetryWhileHeld([&] {
        raw = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return raw != INVALID_HANDLE_VALUE;
      }))
    return GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
  FileHandle file(raw);
  // Read straight into a buffer of the file's size, and on while the file
  // still grows, so that a large file is neither copied nor regrown.
  LARGE_INTEGER size{};
  size_t capacity = 65536;
  if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0) {
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) return ERROR_FILE_TOO_LARGE;
    capacity = static_cast<size_t>(size.QuadPart) + 1;
  }
  capacity = std::min(capacity, maxBytes + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(std::min(std::max(capacity, data.size() * 2), maxBytes + 1));
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(data.size() - filled, 1u << 30));
    if (!::ReadFile(file.Get(), data.data() + filled, want, &read, nullptr)) {
      data.clear();
      return ERROR_READ_FAULT;
    }
    if (read == 0) break;
    filled += read;
    if (filled > maxBytes) {
      data.clear();
      return ERROR_FILE_TOO_LARGE;
    }
  }
  data.resize(filled);
  return ERROR_SUCCESS;
}

DWORD CRVIniFileIO::WriteFileAtomically(const char* path, const std::string& data,
                                        const SECURITY_ATTRIBUTES* attributes) {
  if (!path) return ERROR_INVALID_PARAMETER;
  platform::ReplacingFile file;
  if (!file.Create(path)) return LastErrorOr(ERROR_CANNOT_MAKE);
  // Permission bits are not file attributes: a new file gets those the
  // security attributes grant; an existing one keeps its own.
  unsigned bits = 0;
  const CSecurityAttributes* security = CSecurityAttributes::FromRecord(attributes);
  if (security && security->GetPermissionBits(false, bits)) file.SetNewTargetMode(bits);
  for (size_t offset = 0; offset < data.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - offset, 1u << 20));
    if (!file.Write(data.data() + offset, chunk)) return LastErrorOr(ERROR_WRITE_FAULT);
    offset += chunk;
  }
  if (!file.Commit()) return LastErrorOr(ERROR_GEN_FAILURE);
  return ERROR_SUCCESS;
}
