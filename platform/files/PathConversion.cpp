#include "platform/files/PathConversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileSupport.h"
#include "platform/files/FoldCase.h"
#include "platform/files/FolderNameIndex.h"
#include "platform/files/ExactSpelling.h"
#include "platform/files/NameEscape.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::vector<std::string_view> SplitComponents(std::string_view path) { return SplitElements(path, "\\/"); }

// Appends the components of `rest` to `parts`, resolving "." and "..";
// ".." never climbs above the root the parts start from.
void AppendNormalised(std::vector<std::string>& parts, std::string_view rest, std::string_view separators = "\\/") {
  for (std::string_view c : SplitElements(rest, separators)) {
    if (c == ".") continue;
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(c);
  }
}

std::string Join(const std::string& root, const std::vector<std::string>& parts, char separator) {
  std::string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 || (!out.empty() && out.back() != separator)) out += separator;
    out += parts[i];
  }
  return out;
}

// Splits a full UNC path into server, share and the rest.
bool SplitUnc(std::string_view full, std::string& server, std::string& share, std::string_view& rest) {
  const auto parts = SplitComponents(full);
  if (parts.size() < 2) return false;
  server = std::string(parts[0]);
  share = std::string(parts[1]);
  const size_t at = full.find(parts[1], 2 + parts[0].size()) + parts[1].size();
  rest = full.substr(at);
  return true;
}

bool Exists(const std::string& linuxPath) {
  struct stat st {};
  return ::lstat(linuxPath.c_str(), &st) == 0;
}

}  // namespace

std::string CurrentLinuxFolder() {
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

void KeepPathConversionForExit() {
  // Statics are destroyed in the reverse order of their construction's
  // end: made inside the caller's constructor, these end before it does.
  DriveMap::Instance();
  MakeFolderNameIndex();
}

bool FullWindowsPath(std::string_view path, std::string& full) {
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) {
    std::string unc = "\\\\" + std::string(path.substr(8));
    return FullWindowsPath(unc, full);
  }
  if (path.rfind("\\\\?\\", 0) == 0) path.remove_prefix(4);
  if (path.empty() || path.find('\0') != std::string_view::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const bool trailing = IsSeparator(path.back());
  std::string root;
  std::vector<std::string> parts;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::string server, share;
    std::string_view rest;
    if (!SplitUnc(path, server, share, rest)) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
    root = "\\\\" + server + "\\" + share;
    AppendNormalised(parts, rest);
  } else {
    // The current folder is looked up only for a path that leans on it:
    // most paths are whole, and the look-up asks the system each time.
    const auto current = [] { return ToDrivePath(CurrentLinuxFolder()); };
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
      root = std::string(1, AsciiUpper(path[0])) + ":\\";
      path.remove_prefix(2);
      // Only one current folder is kept, so "D:name" is relative to D:'s root
      // unless D: is the current drive.
      if (!path.empty() && !IsSeparator(path[0])) {
        const std::string here = current();
        if (here[0] == root[0]) AppendNormalised(parts, here.substr(3));
      }
    } else {
      const std::string here = current();
      root = here.substr(0, 3);
      if (!IsSeparator(path[0])) AppendNormalised(parts, here.substr(3));
    }
    AppendNormalised(parts, path);
  }
  full = Join(root, parts, '\\');
  if (trailing && !parts.empty()) full += '\\';
  return true;
}

std::string ToDrivePath(std::string_view linuxPath) {
  std::string absolute(linuxPath);
  if (absolute.empty() || absolute[0] != '/') absolute = CurrentLinuxFolder() + "/" + absolute;
  // In a Linux path '\\' is part of a name, not a separator.
  std::vector<std::string> parts;
  AppendNormalised(parts, absolute, "/");
  const std::string normal = Join("/", parts, '/');
  const DriveInfo drive = DriveMap::Instance().DriveOfLinuxPath(normal);
  std::vector<std::string> inside;
  AppendNormalised(inside, std::string_view(normal).substr(drive.mountPoint.size()), "/");
  for (std::string& part : inside) {
    std::string escaped;
    if (EscapedName(part, escaped)) part = std::move(escaped);
  }
  std::string out = Join(std::string(1, drive.letter) + ":\\", inside, '\\');
  return out;
}

bool ToLinuxPath(std::string_view windowsPath, std::string& linuxPath) {
  std::string full;
  if (!FullWindowsPath(windowsPath, full)) return false;
  std::string mountPoint;
  std::string_view rest;
  std::string inside;
  if (full.rfind("\\\\", 0) == 0) {
    std::string server, share;
    SplitUnc(full, server, share, rest);
    const auto drive = DriveMap::Instance().DriveOfUncPath(server, share, rest, inside);
    if (!drive) {
      SetLastError(ERROR_BAD_NETPATH);
      return false;
    }
    mountPoint = drive->mountPoint;
    rest = inside;
  } else {
    const auto drive = DriveMap::Instance().Drive(full[0]);
    if (!drive) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
    // An optical drive without a data disc has no files.
    if (drive->mountPoint.empty()) {
      SetLastError(ERROR_NOT_READY);
      return false;
    }
    mountPoint = drive->mountPoint;
    rest = std::string_view(full).substr(2);
  }
  std::vector<std::string> parts;
  AppendNormalised(parts, rest);
  for (std::string& part : parts) part = UnescapedName(part);
  linuxPath = Join(mountPoint, parts, '/');
  if (!parts.empty() && IsSeparator(full.back())) linuxPath += '/';
  return true;
}

bool ExistsAsSpelled(std::string_view windowsPath) {
  std::string linuxPath;
  return ToLinuxPath(windowsPath, linuxPath) && Exists(linuxPath);
}

bool ResolveLinuxPath(std::string_view windowsPath, std::string& linuxPath) {
  if (!ToLinuxPath(windowsPath, linuxPath)) return false;
  if (Exists(linuxPath)) return true;
  const bool trailing = linuxPath.size() > 1 && linuxPath.back() == '/';
  const auto parts = SplitElements(linuxPath, "/");
  std::string resolved;
  // Most missing paths are a new name in a folder spelled as it is on the
  // disk (each copy of an import, each temporary file): only that name is
  // looked for then, not every folder from the root down.
  size_t from = 0;
  if (parts.size() > 1) {
    std::string parent;
    for (size_t i = 0; i + 1 < parts.size(); ++i) parent.append("/").append(parts[i]);
    if (Exists(parent)) {
      resolved = std::move(parent);
      from = parts.size() - 1;
    }
  }
  // Below a folder as spelled, the name is the whole path looked at above.
  const bool nameLookedAt = from > 0 && !trailing;
  bool lookingUp = true;
  for (std::string_view part : std::span(parts).subspan(from)) {
    std::string next = resolved + "/" + std::string(part);
    if (lookingUp && (nameLookedAt || !Exists(next))) {
      std::string found;
      if (FindEntryNoCase(resolved, part, found)) {
        next = resolved + "/" + found;
      } else {
        lookingUp = false;  // nothing below a missing folder exists
      }
    }
    resolved = std::move(next);
  }
  if (resolved.empty()) resolved.push_back('/');
  if (trailing) resolved += '/';
  linuxPath = std::move(resolved);
  return true;
}

bool IsSameResolvedPath(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::string first, second;
  if (!ResolveLinuxPath(a, first) || !ResolveLinuxPath(b, second)) return false;
  if (first == second) return true;
  // Neither is there yet: made, they would be one file on a disk that folds
  // case, as the names were meant.
  return !Exists(first) && !Exists(second) && FoldCase(first) == FoldCase(second);
}

}  // namespace platform
