/*
 * Carries out a shell request by splitting its path lists, expanding masks in the sources and
 * handling the resulting items in order. SHFileOperation resets the output fields, Run works out
 * the target of each item, and one Operation object does the recursive work on full Windows paths.
 * Errors travel back as Win32 codes, and the first one that is not NO_ERROR ends the request. A
 * file left alone for want of confirmation is no such error: it sets a mark in the Operation, the
 * work goes on, and the mark becomes ERROR_CANCELLED at the end.
 */
#include "platform/files/ShellFileOperation.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShareLock.h"
#include "platform/files/Trash.h"
#include "platform/files/Wildcard.h"

using namespace platform;

namespace {

std::vector<std::string> SplitList(LPCSTR list) {
  std::vector<std::string> out;
  if (!list) return out;
  // Each step passes one string and its NUL, and an empty string ends the list: "a\0b\0\0" gives a
  // and b. Without the second NUL the loop would read on past the list.
  for (const char* p = list; *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

// The full path without a trailing backslash (a drive root keeps its own).
std::string Full(const std::string& path) {
  std::string full;
  // A path that cannot be completed comes back as given, trailing backslash included.
  if (!FullWindowsPath(path, full)) return path;
  while (full.size() > 3 && full.back() == '\\') full.pop_back();
  return full;
}

// Without a backslash, npos + 1 wraps to 0 and the whole text is the name. A drive root gives an
// empty name.
std::string NameOf(const std::string& full) { return full.substr(full.find_last_of('\\') + 1); }
std::string FolderOf(const std::string& full) {
  const size_t cut = full.find_last_of('\\');
  // A cut at index 2 is the backslash of a drive root and is kept: "C:\a" gives "C:\", while
  // "C:\a\b" gives "C:\a". "C:\" is therefore its own parent, which MakeFolders relies on to stop.
  return cut == std::string::npos ? std::string() : full.substr(0, cut == 2 ? 3 : cut);
}
std::string ShellFileOperationJoin(const std::string& folder, const std::string& name) {
  // The folder must not be empty, since back() is undefined on an empty string.
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

bool ShellFileOperationIsFolder(DWORD attributes) {
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would pass
  // for a folder. IsLink needs the same guard.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A folder whose contents the operation walks: a link to one is handled as
// the link alone, never through it.
bool IsFolderToWalk(DWORD attributes) { return ShellFileOperationIsFolder(attributes) && !IsLink(attributes); }

// Makes `to` a link with the same target text as the link `from`.
DWORD CopyLink(const std::string& from, const std::string& to) {
  std::string source, target;
  // The trailing slashes are cut below because a path ending in one names the folder behind a
  // link, not the link itself.
  if (!LinuxPathOf(from.c_str(), source) || !LinuxPathOf(to.c_str(), target)) return GetLastError();
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  std::string text(4096, '\0');
  const ssize_t length = ::readlink(source.c_str(), text.data(), text.size());
  if (length < 0 || static_cast<size_t>(length) >= text.size()) return Win32ErrorFromErrno(errno, source);
  // readlink writes no NUL and reports only the length, so the buffer is cut to the text that was
  // read.
  text.resize(static_cast<size_t>(length));
  if (::symlink(text.c_str(), target.c_str()) != 0)
    return errno == EEXIST ? ERROR_ALREADY_EXISTS : Win32ErrorFromErrno(errno, target);
  return NO_ERROR;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const std::string& inner, const std::string& outer) {
  if (utf8::EqualNoCase(inner, outer)) return true;
  // Joining an empty name adds the closing backslash. The prefix of "C:\a" is then "C:\a\", which
  // keeps "C:\ab" from counting as lying below it.
  const std::string prefix = ShellFileOperationJoin(outer, "");
  return inner.size() > prefix.size() && _strnicmp(inner.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// The entries of a folder, without "." and "..".
std::vector<std::string> Children(const std::string& folder) {
  // The names are gathered completely before the caller acts on them, so moving or deleting
  // children does not disturb a running search.
  std::vector<std::string> names;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(ShellFileOperationJoin(folder, "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::strcmp(data.cFileName, ".") != 0 && std::strcmp(data.cFileName, "..") != 0)
      names.emplace_back(data.cFileName);
  } while (FindNextFile(find, &data));
  FindClose(find);
  return names;
}

// One object serves the whole request, holding its flags and the mark that some file was left
// alone.
class Operation {
 public:
  explicit Operation(FILEOP_FLAGS flags) : flags_(flags) {}

  bool aborted() const { return aborted_; }

  // The items a source stands for: itself, or what its mask matches.
  DWORD Expand(const std::string& source, std::vector<std::string>& items) const {
    const std::string full = Full(source);
    // Only the last element may be a mask. A plain name must exist, whereas a mask without matches
    // yields no items.
    if (!HasWildcards(NameOf(full))) {
      if (GetFileAttributes(full.c_str()) == INVALID_FILE_ATTRIBUTES) return GetLastError();
      items.push_back(full);
      return NO_ERROR;
    }
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(full.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // Nothing matched means nothing to do, which is a success; other search errors are passed
      // on.
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? NO_ERROR : error;
    }
    do {
      const bool dots = std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0;
      // The filter applies to matches of a mask alone. A folder named outright is still taken with
      // FOF_FILESONLY set.
      const bool skipFolder = (flags_ & FOF_FILESONLY) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
      if (!dots && !skipFolder) items.push_back(ShellFileOperationJoin(FolderOf(full), data.cFileName));
    } while (FindNextFile(find, &data));
    FindClose(find);
    return NO_ERROR;
  }

  DWORD Copy(const std::string& from, const std::string& to) {
    const DWORD attributes = GetFileAttributes(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    const DWORD existing = GetFileAttributes(to.c_str());
    // Links are handled before folders because a link to a folder can carry the directory bit too,
    // and the folder branch would copy what lies behind it.
    if (IsLink(attributes)) {
      if (existing != INVALID_FILE_ATTRIBUTES) return ERROR_ALREADY_EXISTS;
      if (DWORD error = MakeFolders(FolderOf(to))) return error;
      return CopyLink(from, to);
    }
    if (ShellFileOperationIsFolder(attributes)) {
      // Copying "C:\a" to "C:\a\b" would otherwise make b inside the folder about to be listed,
      // then copy b into "C:\a\b\b", and so on without end.
      if (IsWithin(to, from)) return ERROR_INVALID_PARAMETER;
      if (existing != INVALID_FILE_ATTRIBUTES && !ShellFileOperationIsFolder(existing)) return ERROR_ALREADY_EXISTS;
      if (DWORD error = MakeFolders(to)) return error;
      for (const std::string& name : Children(from))
        if (DWORD error = Copy(ShellFileOperationJoin(from, name), ShellFileOperationJoin(to, name))) return error;
      return NO_ERROR;
    }
    // This has to come before MayOverwrite: with FOF_NOCONFIRMATION the file would go on to
    // CopyFile as its own source and target.
    if (utf8::EqualNoCase(from, to)) return ERROR_ALREADY_EXISTS;
    if (existing != INVALID_FILE_ATTRIBUTES) {
      if (ShellFileOperationIsFolder(existing)) return ERROR_ALREADY_EXISTS;
      // NO_ERROR lets a folder walk continue with the next file; the skip is remembered only in
      // aborted_.
      if (!MayOverwrite()) return NO_ERROR;
    } else if (DWORD error = MakeFolders(FolderOf(to))) {
      return error;
    }
    // The last argument makes CopyFile fail on an existing target. It is true when none was seen
    // above, so a file that appears in the meantime is not replaced unasked.
    return CopyFile(from.c_str(), to.c_str(), existing == INVALID_FILE_ATTRIBUTES) ? NO_ERROR : GetLastError();
  }

  DWORD Move(const std::string& from, const std::string& to) {
    const DWORD attributes = GetFileAttributes(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    if (from == to) return NO_ERROR;
    // A new case of the same name is a rename, not a move onto itself.
    const bool caseOnly = utf8::EqualNoCase(from, to);
    if (IsFolderToWalk(attributes) && !caseOnly && IsWithin(to, from)) return ERROR_INVALID_PARAMETER;
    // For "C:\a.txt" to "C:\A.txt" the lookup could find the source itself under its new name.
    // Treating the target as missing sends the change to the plain rename instead of the collision
    // rules.
    const DWORD existing = caseOnly ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(to.c_str());
    if (existing == INVALID_FILE_ATTRIBUTES) {
      if (DWORD error = MakeFolders(FolderOf(to))) return error;
      // No MOVEFILE_REPLACE_EXISTING here: the target was missing a moment ago, and one made since
      // must not be lost.
      if (MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED)) return NO_ERROR;
      const DWORD error = GetLastError();
      // A folder or a link crosses volumes as a copy and a delete.
      if (error != ERROR_NOT_SAME_DEVICE || !(ShellFileOperationIsFolder(attributes) || IsLink(attributes))) return error;
      if (DWORD copyError = Copy(from, to)) return copyError;
      // Copy reports a skipped file as NO_ERROR, so the source is removed only if nothing has been
      // skipped so far in the request. Otherwise a file that was never copied would be deleted.
      return aborted_ ? NO_ERROR : Remove(from);
    }
    if (IsFolderToWalk(attributes) && ShellFileOperationIsFolder(existing)) {
      // Merging calls Move for each child, so every level applies the same collision rules. A
      // failure leaves the children already moved in the target.
      for (const std::string& name : Children(from))
        if (DWORD error = Move(ShellFileOperationJoin(from, name), ShellFileOperationJoin(to, name))) return error;
      // Items left behind unasked keep their folder.
      if (!RemoveDirectory(from.c_str()) && !aborted_) return GetLastError();
      return NO_ERROR;
    }
    // Only two real folders can merge. A file against a folder, or a link to a folder against
    // anything existing, is refused even with FOF_NOCONFIRMATION.
    if (ShellFileOperationIsFolder(attributes) || ShellFileOperationIsFolder(existing)) return ERROR_ALREADY_EXISTS;
    if (!MayOverwrite()) return NO_ERROR;
    return MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) ? NO_ERROR
                                                                                                  : GetLastError();
  }

  DWORD Delete(const std::string& path) {
    if (!(flags_ & FOF_ALLOWUNDO)) return Remove(path);
    std::string linuxPath;
    if (!LinuxPathOf(path.c_str(), linuxPath)) return GetLastError();
    // An open file that does not share deleting stays, as a delete would.
    ShareRequest removing;
    removing.remove = true;
    // Sharing everything narrows the test to one question: does an open handle deny deleting? With
    // FILE_SHARE_READ left out, say, any handle that reads the file would count as a conflict as
    // well.
    removing.share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    if (ShareLock::WouldConflict(linuxPath, removing)) return ERROR_SHARING_VIOLATION;
    return MoveToTrash(linuxPath) ? NO_ERROR : GetLastError();
  }

 private:
  // Without the user to ask, a file is replaced only when the caller said
  // that no question is needed.
  bool MayOverwrite() {
    if (flags_ & FOF_NOCONFIRMATION) return true;
    aborted_ = true;
    return false;
  }

  // Climbs to the nearest existing ancestor, then makes the missing folders on the way back. With
  // only "C:\a" present, "C:\a\b\c" makes b first and then c.
  static DWORD MakeFolders(const std::string& folder) {
    const DWORD attributes = GetFileAttributes(folder.c_str());
    if (ShellFileOperationIsFolder(attributes)) return NO_ERROR;
    if (attributes != INVALID_FILE_ATTRIBUTES) return ERROR_ALREADY_EXISTS;
    const std::string parent = FolderOf(folder);
    // A drive root is its own parent, so a missing drive would recurse for ever without the second
    // test.
    if (parent.empty() || parent == folder) return ERROR_PATH_NOT_FOUND;
    if (DWORD error = MakeFolders(parent)) return error;
    // Another program may have made the folder since the check above, which serves just as well.
    if (CreateDirectory(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return NO_ERROR;
    return GetLastError();
  }

  // Removes for good, folders with their contents, read-only files too.
  static DWORD Remove(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    if (IsLink(attributes)) {
      // The link goes by the call that fits its kind. Walking it would delete the contents of the
      // folder it points to.
      const BOOL removed = ShellFileOperationIsFolder(attributes) ? RemoveDirectory(path.c_str()) : DeleteFile(path.c_str());
      return removed ? NO_ERROR : GetLastError();
    }
    if (ShellFileOperationIsFolder(attributes)) {
      // RemoveDirectory takes only an empty folder, so the children go first. The first failure
      // leaves the folder and the remaining children in place.
      for (const std::string& name : Children(path))
        if (DWORD error = Remove(ShellFileOperationJoin(path, name))) return error;
      return RemoveDirectory(path.c_str()) ? NO_ERROR : GetLastError();
    }
    // By Windows rules DeleteFile refuses a read-only file, so that one bit is cleared beforehand.
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributes(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFile(path.c_str()) ? NO_ERROR : GetLastError();
  }

  const FILEOP_FLAGS flags_;
  // Set by MayOverwrite and never cleared, so it speaks for the whole request rather than for the
  // current item.
  bool aborted_ = false;
};

DWORD Run(const SHFILEOPSTRUCT& request, Operation& operation) {
  const std::vector<std::string> sources = SplitList(request.pFrom);
  const std::vector<std::string> targets = SplitList(request.pTo);
  if (sources.empty()) return ERROR_INVALID_PARAMETER;
  switch (request.wFunc) {
    case FO_DELETE:
      for (const std::string& source : sources) {
        std::vector<std::string> items;
        // Each source is expanded just before its items are handled, so a later mask sees what
        // earlier sources changed.
        if (DWORD error = operation.Expand(source, items)) return error;
        for (const std::string& item : items)
          if (DWORD error = operation.Delete(item)) return error;
      }
      return NO_ERROR;
    case FO_RENAME: {
      if (sources.size() != 1 || targets.size() != 1) return ERROR_INVALID_PARAMETER;
      const std::string from = Full(sources[0]), to = Full(targets[0]);
      if (GetFileAttributes(from.c_str()) == INVALID_FILE_ATTRIBUTES) return GetLastError();
      // Without flags the call neither replaces an existing target nor copies a file to another
      // volume.
      return MoveFileEx(from.c_str(), to.c_str(), 0) ? NO_ERROR : GetLastError();
    }
    case FO_COPY:
    case FO_MOVE: {
      // The flag counts only with at least two targets. Two sources with a single target both go
      // into it as a folder, flag or not.
      const bool multiple = (request.fFlags & FOF_MULTIDESTFILES) && targets.size() > 1;
      // Sources and targets are paired by index, so unequal counts would read past the end of the
      // targets.
      if (targets.empty() || (multiple && targets.size() != sources.size())) return ERROR_INVALID_PARAMETER;
      for (size_t i = 0; i < sources.size(); ++i) {
        const std::string target = Full(targets[multiple ? i : 0]);
        std::vector<std::string> items;
        if (DWORD error = operation.Expand(sources[i], items)) return error;
        // One item may take the target as its new name; several, or a target
        // that is a folder already, go into it.
        const bool intoFolder = ShellFileOperationIsFolder(GetFileAttributes(target.c_str())) || HasWildcards(NameOf(Full(sources[i]))) ||
                                (!multiple && sources.size() > 1);
        for (const std::string& item : items) {
          // If "C:\d" does not exist, "C:\x.txt" alone becomes "C:\d", but the mask "C:\*.txt"
          // gives "C:\d\x.txt", even when it matches just one file.
          const std::string to = intoFolder ? ShellFileOperationJoin(target, NameOf(item)) : target;
          const DWORD error = request.wFunc == FO_COPY ? operation.Copy(item, to) : operation.Move(item, to);
          if (error) return error;
        }
      }
      return NO_ERROR;
    }
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

}  // namespace

int SHFileOperation(LPSHFILEOPSTRUCT request) {
  if (!request) return ERROR_INVALID_PARAMETER;
  // The output fields are reset before any work, so a reused structure carries nothing over from
  // an earlier call.
  request->fAnyOperationsAborted = FALSE;
  request->hNameMappings = nullptr;
  Operation operation(request->fFlags);
  const DWORD error = Run(*request, operation);
  if (operation.aborted()) request->fAnyOperationsAborted = TRUE;
  // A real error takes precedence over ERROR_CANCELLED, though fAnyOperationsAborted is set in
  // both cases.
  if (error) return static_cast<int>(error);
  return operation.aborted() ? static_cast<int>(ERROR_CANCELLED) : 0;
}
