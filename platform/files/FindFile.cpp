#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/files/FolderListing.h"
#include "platform/kernel/HandleTable.h"
#include "platform/files/FileSupport.h"
#include "platform/files/FoldCase.h"
#include "platform/files/FolderNameIndex.h"
#include "platform/files/NameEscape.h"
#include "platform/kernel/Errors.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Wildcard.h"

using namespace platform;

namespace {

using FoundName = FolderListing::Entry;

// One folder search: the matching names, taken when the search starts and
// handed out in the case-insensitive order that Windows volumes list in.
class FindSearch : public KernelObject {
 public:
  ~FindSearch() override {
    if (folderFd >= 0) ::close(folderFd);
  }
  std::string folder;
  // Entries are looked up relative to the folder, so that the system does
  // not walk the whole path again for each of them.
  int folderFd = -1;
  std::vector<FoundName> names;
  size_t next = 0;
};

// The entry as the program sees it; false (with a notice) for a name that
// cannot be handed out as itself.
bool Shown(const std::string& folder, std::string_view linuxName, FoundName& found,
           FolderListing::Kind kind = FolderListing::Kind::Other) {
  std::string shown;
  // A name that does not fit the record cannot be handed out whole.
  if (!EscapedName(linuxName, shown) || shown.size() >= MAX_PATH) {
    OutputDebugString(
        ("Skipped a file name that no drive path can hold: " + folder + "/" + std::string(linuxName) + "\n").c_str());
    return false;
  }
  found = {std::string(linuxName), std::move(shown), {}, kind};
  return true;
}

// The lead of a mask such as "IMG_0001.*" (a photo's companions): such a
// search is answered from the folder's kept listing, so that one per photo
// does not read a folder of thousands whole each time.
bool LeadOfMask(std::string_view mask, std::string_view& lead) {
  if (mask.size() < 3 || mask.substr(mask.size() - 2) != ".*") return false;
  lead = mask.substr(0, mask.size() - 2);
  return !HasWildcards(lead) && lead.find_first_of("\\/") == std::string_view::npos;
}

// Only a plain file or folder is told by its listed type alone: a link
// needs a look at what it leads to, and some file systems list no types.
FolderListing::Kind KindOf(unsigned char type) {
  if (type == DT_DIR) return FolderListing::Kind::Folder;
  if (type == DT_REG) return FolderListing::Kind::File;
  return FolderListing::Kind::Other;
}

std::vector<FoundName> MatchingNames(const std::string& folder, std::string_view mask, bool isRoot, bool& folderFound) {
  std::vector<FoundName> names;
  const auto take = [&](std::string_view name, FolderListing::Kind kind) {
    FoundName found;
    if (Shown(folder, name, found, kind) && MatchesMask(found.shown, mask)) names.push_back(std::move(found));
  };
  std::string_view lead;
  if (LeadOfMask(mask, lead)) {
    struct stat st {};
    folderFound = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    std::vector<std::string> led;
    if (folderFound && FindEntriesLedBy(folder, UnescapedName(lead), led))
      for (const std::string& name : led) take(name, FolderListing::Kind::Other);
  } else {
    DIR* dir = ::opendir(folder.c_str());
    folderFound = dir != nullptr;
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      // A drive's root has no "." and ".." entries; other folders list both.
      if (isRoot && (name == "." || name == "..")) continue;
      take(name, KindOf(e->d_type));
    }
    ::closedir(dir);
  }
  // Each name is folded once, not at every comparison.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) keys.emplace_back(FoldCase(names[i].shown), i);
  std::sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : names[a.second].shown < names[b.second].shown;
  });
  std::vector<FoundName> sorted;
  sorted.reserve(names.size());
  for (auto& key : keys) {
    sorted.push_back(std::move(names[key.second]));
    sorted.back().folded = std::move(key.first);
  }
  return sorted;
}

// Fills the record of `name` in the search's folder; false when the entry
// vanished since the search started. A link is described as Windows
// describes one, so that no walk takes it for a folder of its own.
bool Fill(const std::string& folder, int folderFd, const FoundName& name, WIN32_FIND_DATA* data) {
  // One look at an entry that is no link gives all the record holds.
  struct statx sx {};
  if (folderFd >= 0 &&
      ::statx(folderFd, name.onDisk.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0 &&
      (sx.stx_mask & STATX_TYPE) && !S_ISLNK(sx.stx_mode)) {
    const auto time = [](const struct statx_timestamp& t) {
      return timespec{static_cast<time_t>(t.tv_sec), t.tv_nsec};
    };
    struct stat st {};
    st.st_mode = sx.stx_mode;
    st.st_size = static_cast<off_t>(sx.stx_size);
    st.st_atim = time(sx.stx_atime);
    st.st_mtim = time(sx.stx_mtime);
    std::memset(data, 0, sizeof(*data));
    FillFromStat(data, st, FileTimeFromTimespec((sx.stx_mask & STATX_BTIME) ? time(sx.stx_btime) : st.st_mtim),
                 name.shown);
    std::memcpy(data->cFileName, name.shown.c_str(), name.shown.size() + 1);
    return true;
  }
  const std::string path = folder == "/" ? "/" + name.onDisk : folder + "/" + name.onDisk;
  struct stat st {};
  bool isLink = false;
  if (!StatEntry(path, st, isLink)) return false;
  std::memset(data, 0, sizeof(*data));
  FillFromStat(data, path, st, name.shown, isLink);
  std::memcpy(data->cFileName, name.shown.c_str(), name.shown.size() + 1);
  return true;
}

bool HandOutNext(FindSearch& search, WIN32_FIND_DATA* data) {
  while (search.next < search.names.size()) {
    if (Fill(search.folder, search.folderFd, search.names[search.next++], data)) return true;
  }
  return false;
}

// The Linux folder of a search's full path (up to its last backslash), and
// whether it is a drive's root, which lists no "." and "..".
bool SearchedFolder(const std::string& full, size_t cut, std::string& folder, bool& isRoot) {
  const std::string folderWindows = full.substr(0, cut + 1);
  if (!ResolveLinuxPath(folderWindows, folder)) return false;
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const bool isUnc = folderWindows.rfind("\\\\", 0) == 0;
  isRoot = isUnc ? std::count(folderWindows.begin(), folderWindows.end(), '\\') == 4 : folderWindows.size() == 3;
  return true;
}

}  // namespace

namespace platform {

FolderListing::~FolderListing() {
  if (m_folderFd >= 0) ::close(m_folderFd);
}

bool FolderListing::Open(const std::string& folder) {
  m_entries.clear();
  if (m_folderFd >= 0) ::close(m_folderFd);
  m_folderFd = -1;
  std::string full;
  if (!FullWindowsPath(folder + "*", full)) return false;
  bool isRoot = false, found = false;
  if (!SearchedFolder(full, full.find_last_of('\\'), m_folder, isRoot)) return false;
  m_entries = MatchingNames(m_folder, "*", isRoot, found);
  if (!found) return false;
  m_folderFd = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return true;
}

bool FolderListing::HoldsMoreThan(const std::string& folder, size_t count) {
  std::string full, linuxFolder;
  bool isRoot = false;
  if (!FullWindowsPath(folder + "*", full) || !SearchedFolder(full, full.find_last_of('\\'), linuxFolder, isRoot))
    return false;
  DIR* dir = ::opendir(linuxFolder.c_str());
  if (!dir) return false;
  size_t seen = 0;
  while (seen <= count) {
    const dirent* e = ::readdir(dir);
    if (!e) break;
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") ++seen;
  }
  ::closedir(dir);
  return seen > count;
}

bool FolderListing::Describe(const Entry& entry, WIN32_FIND_DATA& data) const {
  return Fill(m_folder, m_folderFd, entry, &data);
}

}  // namespace platform

HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string full;
  if (!FullWindowsPath(fileName, full)) return INVALID_HANDLE_VALUE;
  const size_t cut = full.find_last_of('\\');
  const std::string mask = full.substr(cut + 1);
  // "C:\folder\" names no entry: Windows finds nothing for it.
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder;
  bool isRoot = false;
  if (!SearchedFolder(full, cut, folder, isRoot)) return INVALID_HANDLE_VALUE;

  auto search = std::make_shared<FindSearch>();
  search->folder = folder;
  bool folderFound = false;
  if (HasWildcards(mask)) {
    search->names = MatchingNames(folder, mask, isRoot, folderFound);
  } else {
    std::string exact;
    folderFound = ResolveLinuxPath(full, exact);
    const size_t slash = exact.find_last_of('/');
    struct stat st {};
    FoundName found;
    if (folderFound && ::lstat(exact.c_str(), &st) == 0 && Shown(folder, exact.substr(slash + 1), found))
      search->names.push_back(std::move(found));
    struct stat folderSt {};
    folderFound = ::stat(folder.c_str(), &folderSt) == 0 && S_ISDIR(folderSt.st_mode);
  }
  if (!folderFound) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  search->folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (!HandOutNext(*search, findData)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return HandleTable::Insert(std::move(search));
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA findData) {
  auto search = HandleTable::LookupAs<FindSearch>(find);
  if (!search) return Fail(ERROR_INVALID_HANDLE);
  if (!findData) return Fail(ERROR_INVALID_PARAMETER);
  if (!HandOutNext(*search, findData)) return Fail(ERROR_NO_MORE_FILES);
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  if (!HandleTable::LookupAs<FindSearch>(find) || !HandleTable::Remove(find)) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}
