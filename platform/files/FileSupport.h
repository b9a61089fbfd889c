#pragma once
// Pieces the file functions share: error translation, time stamps, the
// attributes of a stat record, and the Windows rules for filling a caller's
// string buffer.

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace platform {

// The non-empty elements of a path between any of `separators`.
std::vector<std::string_view> SplitElements(std::string_view path, std::string_view separators);

// The Win32 code for an errno value; `path` (Linux) tells a missing file from
// a missing folder.
DWORD Win32ErrorFromErrno(int error, const std::string& path);
// Sets the last error from errno and returns FALSE, for one-line failures.
BOOL FailFromErrno(const std::string& path = {});
BOOL Fail(DWORD error);

FILETIME FileTimeFromTimespec(const timespec& t);
timespec TimespecFromFileTime(const FILETIME& t);

// FILE_ATTRIBUTE_* of a file whose last name component is `name`; a
// symbolic link also carries FILE_ATTRIBUTE_REPARSE_POINT.
DWORD AttributesFromStat(const struct stat& st, std::string_view name, bool isLink = false);
// The status Windows reports for an entry: a symbolic link is described by
// its target (by itself when the target is missing) and marked as a link, so
// that walks can tell it from a real folder. False when nothing is there.
bool StatEntry(const std::string& linuxPath, struct stat& st, bool& isLink);
// The creation time: the birth time where the file system keeps one, else
// the last write time.
FILETIME CreationTimeOf(const std::string& linuxPath, const struct stat& st);

// The attributes, times and size that the attribute record and the search
// record share, from the file's status; `name` is its last name component.
// `creation` is the creation time when the caller has it already.
template <typename Record>
void FillFromStat(Record* data, const struct stat& st, const FILETIME& creation, std::string_view name,
                  bool isLink = false) {
  data->dwFileAttributes = AttributesFromStat(st, name, isLink);
  data->ftCreationTime = creation;
  data->ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
  data->ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
  const auto size = S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode) ? 0ULL : static_cast<unsigned long long>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
}
template <typename Record>
void FillFromStat(Record* data, const std::string& linuxPath, const struct stat& st, std::string_view name,
                  bool isLink = false) {
  FillFromStat(data, st, CreationTimeOf(linuxPath, st), name, isLink);
}

// The process's umask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t CurrentUmask();

// Copies `text` and its NUL into `buffer` of `size` characters. Returns the
// length without the NUL, or, when it does not fit, the size needed with it.
DWORD CopyToBuffer(std::string_view text, LPSTR buffer, DWORD size);

// The Linux path of a Windows path, with the case-insensitive fallback; sets
// the last error and returns false when the path cannot be mapped.
bool LinuxPathOf(LPCSTR windowsPath, std::string& linuxPath);

}  // namespace platform
