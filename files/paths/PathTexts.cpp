// Path texts in fixed buffers.

#include "files/paths/PathTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "foundation/paths/CTessoPath.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/NoCase.h"
#include "platform/files/Files.h"
#include "platform/kernel/Time.h"

namespace {

constexpr size_t kPathSize = MAX_PATH;
constexpr size_t kMaxTitle = 60;

size_t CharLength(const char* text) {
  return static_cast<size_t>(reinterpret_cast<const char*>(_mbsinc(reinterpret_cast<const unsigned char*>(text))) -
                             text);
}

struct Parts {
  char drive[_MAX_DRIVE];
  char dir[_MAX_DIR];
  char fname[_MAX_FNAME];
  char ext[_MAX_EXT];
};

Parts Split(const char* path) {
  Parts parts;
  _splitpath(path, parts.drive, parts.dir, parts.fname, parts.ext);
  return parts;
}

void Copy(char* out, const std::string& text) {
  const size_t count = std::min(text.size(), kPathSize - 1);
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
}

}  // namespace

void MakeValidPath(char* path) {
  if (!path) return;
  // The cleaning only drops bytes or replaces one by one, so the result fits.
  CString text(path);
  MakeValidPathText(text);
  const size_t length = std::strlen(path);
  const size_t kept = std::min(static_cast<size_t>(text.GetLength()), length);
  std::memcpy(path, text.GetString(), kept);
  std::memset(path + kept, 0, length - kept + 1);
}

void MakeValidFileName(char* path) {
  if (!path) return;
  const bool driveColon = path[0] != '\0' && path[1] == ':';
  Parts parts = Split(path);
  std::string title;
  size_t characters = 0;
  for (const char* p = parts.fname; *p && characters < kMaxTitle;) {
    const size_t step = CharLength(p);
    const BYTE entry = CleanedPathByte(static_cast<BYTE>(*p));
    if (entry == static_cast<BYTE>(*p)) title.append(p, step);
    else if (entry != 0) title += static_cast<char>(entry);
    if (entry != 0) ++characters;
    p += step;
  }
  _makepath(path, parts.drive, parts.dir, title.c_str(), parts.ext);
  if (driveColon && path[0] != '\0' && path[1] != '\0') path[1] = ':';
}

void ReplaceExtension(char* path, const char* extension) {
  Parts parts = Split(path);
  _makepath(path, parts.drive, parts.dir, parts.fname, extension);
}

void RemoveFileName(char* path) {
  Parts parts = Split(path);
  _makepath(path, parts.drive, parts.dir, nullptr, nullptr);
}

void StripDirectory(char* path) {
  Parts parts = Split(path);
  _makepath(path, nullptr, nullptr, parts.fname, parts.ext);
}

char* TrimTrailingChar(char* text, char ch) {
  auto* start = reinterpret_cast<unsigned char*>(text);
  unsigned char* end = start + std::strlen(text);
  unsigned char* examined = end;
  while (end > start) {
    unsigned char* last = _mbsdec(start, end);
    examined = last;
    if (*last != static_cast<unsigned char>(ch)) break;
    *last = '\0';
    end = last;
  }
  return reinterpret_cast<char*>(examined);
}

void RemoveTrailingBackslashes(char* path) { TrimTrailingChar(path, '\\'); }

BOOL EndsWithBackslash(const char* path) {
  const char* last = std::strrchr(path, '\\');
  return last && last[1] == '\0';
}

int GetFileNameOffset(const char* path) {
  int offset = 0;
  for (int i = 0; path[i] != '\0'; ++i)
    if ((path[i] == '\\' || path[i] == '/' || path[i] == ':') && path[i + 1] != '\0') offset = i + 1;
  return offset;
}

BOOL IsInFolder(const char* folder, const char* path) {
  std::string full = path;
  if (full.empty() || full.back() != '\\') full += '\\';
  const size_t length = std::strlen(folder);
  if (full.size() < length) return FALSE;
  return _mbsnbicmp(reinterpret_cast<const unsigned char*>(full.c_str()),
                    reinterpret_cast<const unsigned char*>(folder), length) == 0;
}

void TruncateToParentFolder(char* path) {
  if (std::strlen(path) <= 3 && path[0] != '\0' && path[1] == ':') {
    path[0] = '\0';
    return;
  }
  RemoveTrailingBackslashes(path);
  char* last = std::strrchr(path, '\\');
  if (last) last[1] = '\0';
}

void ReduceToLastComponent(char* path) {
  if (std::strlen(path) < 4) {
    path[0] = '\0';
    return;
  }
  const size_t length = std::strlen(path);
  if (path[length - 1] == '\\') path[length - 1] = '\0';
  const char* last = std::strrchr(path, '\\');
  if (!last) {
    path[0] = '\0';
    return;
  }
  std::memmove(path, last + 1, std::strlen(last + 1) + 1);
}

void ReplaceDirectory(char* path, const char* folder) {
  std::string target = folder;
  if (!EndsWithBackslash(target.c_str())) target += '\\';
  Parts name = Split(path);
  Parts where = Split(target.c_str());
  _makepath(path, where.drive, where.dir, name.fname, name.ext);
}

void SplitFolderAndName(const char* path, char* folder, char* name) {
  Parts parts = Split(path);
  if (folder) _makepath(folder, parts.drive, parts.dir, nullptr, nullptr);
  if (name) _makepath(name, nullptr, nullptr, parts.fname, parts.ext);
}

void MakeUniqueFileName(char* path) {
  if (!FileExists(path)) return;
  const Parts parts = Split(path);
  for (int n = 1; n < 1000000; ++n) {
    char title[_MAX_FNAME + 16];
    std::snprintf(title, sizeof(title), "%s (%2d)", parts.fname, n);
    char candidate[kPathSize];
    _makepath(candidate, parts.drive, parts.dir, title, parts.ext);
    if (!FileExists(candidate)) {
      std::strcpy(path, candidate);
      return;
    }
  }
}

void MakeNumberedFileName(char* out, const char* drive, const char* folder, const char* baseName,
                          const char* extension, int& counter, int digits, BOOL unique) {
  for (;;) {
    char title[_MAX_FNAME + 32];
    std::snprintf(title, sizeof(title), "%s%.*d", baseName ? baseName : "", digits, counter);
    _makepath(out, drive, folder, title, extension);
    if (!unique || !FileExists(out)) return;
    ++counter;
  }
}

void CombinePath(char* out, const char* folder, const char* name) {
  const std::string file = name ? name : "";
  if ((file.size() >= 2 && file[1] == ':') || (!file.empty() && file[0] == '\\')) {
    Copy(out, file);
    return;
  }
  std::string joined = folder ? folder : "";
  if (!joined.empty() && joined.back() != '\\' && !file.empty()) joined += '\\';
  Copy(out, joined + file);
}

BOOL FileExists(const char* pathOrPattern) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(pathOrPattern, &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(find);
  return TRUE;
}

namespace {

// Drive and folders without a trailing backslash; empty for a bare name. A
// drive root keeps its backslash, which names it.
std::string FolderPartOf(const char* path) {
  const std::string text = path ? path : "";
  const size_t cut = text.find_last_of('\\');
  if (cut == std::string::npos) return {};
  std::string folder = text.substr(0, cut);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

}  // namespace

BOOL FolderOfPathExists(const char* path) {
  const std::string folder = FolderPartOf(path);
  if (folder.empty()) return FALSE;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? TRUE : FALSE;
}

void CreateFolderOfPath(const char* path) {
  if (FolderOfPathExists(path)) return;
  const std::string folder = FolderPartOf(path);
  if (!folder.empty()) CreateDirectoryA(folder.c_str(), nullptr);
}

namespace {

bool SamePathText(const char* a, const char* b, bool caseCounts) {
  char left[kPathSize];
  char right[kPathSize];
  SafeCopy(left, a, sizeof(left));
  SafeCopy(right, b, sizeof(right));
  RemoveTrailingBackslashes(left);
  RemoveTrailingBackslashes(right);
  return caseCounts ? std::strcmp(left, right) == 0 : utf8::EqualNoCase(left, right);
}

}  // namespace

BOOL IsSamePath(const char* a, const char* b) { return SamePathText(a, b, false); }

BOOL IsSamePathSpelling(const char* a, const char* b) { return SamePathText(a, b, true); }

BOOL IsSameFolder(const char* a, const char* b) {
  char left[kPathSize];
  char right[kPathSize];
  SplitFolderAndName(a, left, nullptr);
  SplitFolderAndName(b, right, nullptr);
  RemoveTrailingBackslashes(left);
  RemoveTrailingBackslashes(right);
  return utf8::EqualNoCase(left, right);
}

BOOL IsCompleteFilePath(const char* path) {
  const Parts parts = Split(path);
  if (!parts.drive[0] || !parts.dir[0] || !parts.fname[0] || !parts.ext[0]) return FALSE;
  char joined[kPathSize];
  _makepath(joined, parts.drive, parts.dir, parts.fname, parts.ext);
  return std::strncmp(joined, path, kPathSize) == 0 && std::strchr(path, '*') == nullptr;
}

void SafeCopy(char* destination, const char* source, size_t size) {
  if (!destination || size == 0) return;
  destination[size - 1] = '\0';
  std::strncpy(destination, source ? source : "", size - 1);
}

void CopyTextMultiByte(char* destination, const char* source) {
  while (*source) {
    const size_t step = CharLength(source);
    std::memcpy(destination, source, step);
    destination += step;
    source += step;
  }
  *destination = '\0';
}

namespace {

// The user's short date and time without seconds, as the desktop writes them.
std::string UserDateText(const SYSTEMTIME& time) {
  char text[64] = {};
  return GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof text) ? text : "";
}

std::string UserTimeText(const SYSTEMTIME& time) {
  char text[64] = {};
  return GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, sizeof text) ? text : "";
}

}  // namespace

BOOL FormatSystemTime(const SYSTEMTIME& time, char* buffer, size_t size, int style) {
  if (size < 64 || style < 1 || style > 4) return FALSE;
  if (style == 1 || style == 4) {
    std::snprintf(buffer, size, style == 1 ? "%04i:%02i:%02i %02i:%02i:%02i" : "%04i%02i%02i%02i%02i%02i",
                  time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    return TRUE;
  }
  // A translation may give its own pattern as a resource; without one, dates
  // on screen take the one style of the user's locale (LC_TIME), and a
  // moment at midnight is a day, shown without a time of day.
  CString pattern;
  if (pattern.LoadString(style == 2 ? 62834 : 62821)) {
    const CTime moment(time.wYear > 1900 ? time.wYear : 1900, time.wMonth ? time.wMonth : 1,
                       time.wDay ? time.wDay : 1, time.wHour, time.wMinute, time.wSecond);
    SafeCopy(buffer, moment.Format(pattern), size);
    return TRUE;
  }
  SYSTEMTIME day = time;
  if (day.wYear < 1900) day.wYear = 1900;
  if (!day.wMonth) day.wMonth = 1;
  if (!day.wDay) day.wDay = 1;
  std::string text = UserDateText(day);
  if (style == 3 && (time.wHour || time.wMinute || time.wSecond)) text += " " + UserTimeText(day);
  SafeCopy(buffer, text.c_str(), size);
  return TRUE;
}

BOOL FormatSystemTimeToCString(const SYSTEMTIME& time, CString& out, int style) {
  char buffer[64];
  const BOOL result = FormatSystemTime(time, buffer, sizeof(buffer), style);
  if (result) out = buffer;
  return result;
}

BOOL FormatFileTime(const FILETIME& time, char* buffer, size_t size, int style) {
  SYSTEMTIME system;
  if (!FileTimeToSystemTime(&time, &system)) return FALSE;
  return FormatSystemTime(system, buffer, size, style);
}

BOOL FormatFileTimeToCString(const FILETIME& time, CString& out, int style) {
  SYSTEMTIME system;
  if (!FileTimeToSystemTime(&time, &system)) return FALSE;
  return FormatSystemTimeToCString(system, out, style);
}
