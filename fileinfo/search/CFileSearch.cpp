/*
 * Walks folders depth first and hands each entry whose name, time and size fit to the callback.
 * Search turns the search string into terms, then starts SearchPass on the given root or, with an
 * empty root, on each drive that is kept. One path string is shared by the whole recursion: each
 * level appends to it and must cut it back to its own length before going on. Progress is a
 * fraction of 1.0 that is split among subfolders on the way down and added up in m_walked. The
 * callback's progress answer sets m_continue, which the loops at each depth watch.
 */
#include "fileinfo/search/CFileSearch.h"

#include <algorithm>
#include <cstring>

#include "fileinfo/search/CFileSearchCallbackBase.h"
#include "platform/base/NoCase.h"
#include "platform/files/FoldCase.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FolderWalk.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"

namespace {

constexpr ULONGLONG kFileTimeEpochSeconds = 11644473600ULL;
constexpr ULONGLONG kFileSearchTicksPerSecond = 10000000ULL;
constexpr int kFilesPerProgress = 100;
// The system's own trees on the root drive hold no user's media and, in
// /proc, entries without end.
constexpr const char* kSystemTrees[] = {"proc", "sys", "dev", "run"};

// The high half is widened before the shift; shifting it as a 32-bit value by 32 would be
// undefined.
ULONGLONG SizeOf(const WIN32_FIND_DATA& data) {
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The drive-form folder under `drive` of a Linux folder inside its mount point.
std::string FolderUnder(const platform::DriveInfo& drive, const std::string& linuxFolder) {
  std::string rest = linuxFolder.substr(drive.mountPoint == "/" ? 1 : drive.mountPoint.size() + 1);
  for (char& c : rest)
    if (c == '/') c = '\\';
  std::string folder = std::string(1, drive.letter) + ":\\" + rest;
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

// True only for a folder strictly below the mount point. The test for a slash right after the
// prefix keeps "/mnt/data2" from counting as inside "/mnt/data".
bool IsInside(const std::string& linuxFolder, const std::string& mountPoint) {
  if (mountPoint == "/") return linuxFolder.size() > 1 && linuxFolder[0] == '/';
  return linuxFolder.size() > mountPoint.size() + 1 && linuxFolder.compare(0, mountPoint.size(), mountPoint) == 0 &&
         linuxFolder[mountPoint.size()] == '/';
}

}  // namespace

// Converts seconds since 1970 to 100-nanosecond ticks since 1601: time 0 gives 116444736000000000.
// Moments before 1601 become the zero FILETIME, as the unsigned tick count cannot hold them.
FILETIME FileTimeOfMoment(CTime time) {
  const INT64 seconds = time.GetTime();
  if (seconds < -static_cast<INT64>(kFileTimeEpochSeconds)) return FILETIME{0, 0};
  const ULONGLONG ticks = (static_cast<ULONGLONG>(seconds + static_cast<INT64>(kFileTimeEpochSeconds))) * kFileSearchTicksPerSecond;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// The pattern has to cover the whole name, and case is compared as given, so the caller folds both
// sides beforehand.
bool MatchesSearchPattern(const char* name, const char* pattern) {
  // Greedy with one back-track point: linear in practice, never exponential.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || *pattern == *name) {
      ++pattern;
      ++name;
    } else if (star) {
      // The last star takes one more character and matching restarts behind it. For "abcbd" and
      // "a*bd" the first "b" fits but "c" fails against "d"; the star then grows to "bc" and the
      // rest "bd" matches. Only the latest star has to be remembered, as an earlier one could gain
      // nothing by growing.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// An empty folder stays empty and means all drives; any other gets a closing backslash, on which
// the path building in SearchPass relies.
void CFileSearch::SetRoot(const char* folder) {
  CString text = folder ? folder : "";
  if (!text.IsEmpty() && text[text.GetLength() - 1] != '\\') text += '\\';
  m_root = CTessoPath(text);
}

void CFileSearch::SetSearchString(const char* text) {
  m_searchString = text ? text : "";
  if (m_searchString.size() > kMaxSearchString) m_searchString.resize(kMaxSearchString);
}

void CFileSearch::SetLoDate(CTime time) { m_loTime = FileTimeOfMoment(time); }

void CFileSearch::SetHiDate(CTime time) { m_hiTime = FileTimeOfMoment(time); }

void CFileSearch::SetLoSizeKB(unsigned kb) { m_loSize = static_cast<ULONGLONG>(kb) * 1024; }

void CFileSearch::SetHiSizeKB(unsigned kb) {
  // The "no limit" value is translated, not multiplied, so that Search and GetHiSizeKB can
  // recognise it. The widening before the multiplication keeps sizes of 4 GB and more from
  // wrapping.
  m_hiSize = kb == kNoUpperLimitKB ? kNoUpperLimit : static_cast<ULONGLONG>(kb) * 1024;
}

double CFileSearch::GetHiSizeKB() const {
  return m_hiSize == kNoUpperLimit ? -1.0 : static_cast<double>(m_hiSize) / 1024.0;
}

std::string CFileSearch::Lowered(const char* name) const {
  return m_caseSensitive ? std::string(name) : platform::FoldCase(name);
}

// In words mode each blank-separated word is a term and runs of blanks add none: "a  b" gives "a"
// and "b". Words beyond kMaxTerms are dropped. Otherwise the whole string is one term, blanks
// included, and only then do * and ? act as wildcards.
void CFileSearch::BuildTerms() {
  m_terms.clear();
  if (m_wordsMode) {
    size_t start = 0;
    while (start < m_searchString.size() && static_cast<int>(m_terms.size()) < kMaxTerms) {
      const size_t blank = m_searchString.find(' ', start);
      const size_t end = blank == std::string::npos ? m_searchString.size() : blank;
      if (end > start) m_terms.push_back(Lowered(m_searchString.substr(start, end - start).c_str()));
      start = end + 1;
    }
  } else if (!m_searchString.empty()) {
    m_terms.push_back(Lowered(m_searchString.c_str()));
  }
  m_termHasWildcards = !m_wordsMode && !m_terms.empty() && m_terms[0].find_first_of("*?") != std::string::npos;
}

void CFileSearch::Search() {
  if (!m_callback || m_searchString.empty()) return;
  m_continue = TRUE;
  m_sizeFilter = m_loSize != 0 || m_hiSize != kNoUpperLimit;
  BuildTerms();
  // A string of blanks in words mode yields no terms. The walk must not start then: NameMatches
  // reads m_terms[0], and NameContainsTerms would accept every name.
  if (m_terms.empty()) return;
  m_walked = 0.0;
  m_foreignFolders.clear();
  if (m_root.IsEmpty()) {
    SearchDrives();
    return;
  }
  const CString root = m_root.GetFullPath();
  // The system trees are skipped only when met below the root; a root that is itself such a tree
  // is walked, since SearchPass does not test its starting folder.
  if (root.GetLength() >= 3 && (root[0] == 'C' || root[0] == 'c') && root[1] == ':')
    for (const char* tree : kSystemTrees) m_foreignFolders.push_back(std::string("C:\\") + tree + "\\");
  std::string folder = root.GetString();
  SearchPass(folder, 1.0);
}

void CFileSearch::SearchDrives() {
  const std::vector<platform::DriveInfo> drives = platform::DriveMap::Instance().Drives();
  std::vector<const platform::DriveInfo*> kept;
  const DWORD mask = GetLogicalDrives();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!(mask & (1u << (letter - 'A')))) continue;
    const char root[] = {letter, ':', '\\', '\0'};
    const UINT type = GetDriveType(root);
    // Bit n of the mask excludes drive type n, so 8 leaves out fixed disks, whose GetDriveType
    // value is 3. The range test keeps the shift within 32 bits.
    if (type < 32 && (m_excludedDriveTypes & (1u << type))) continue;
    // The kept pointers refer into the local drives vector, which therefore must not change until
    // the walk is over.
    for (const platform::DriveInfo& drive : drives)
      if (drive.letter == letter && !drive.mountPoint.empty()) kept.push_back(&drive);
  }
  for (const platform::DriveInfo* drive : kept) {
    // Every other volume mounted inside this one is walked under its own
    // letter, so each file is found once.
    m_foreignFolders.clear();
    // This loop goes over all drives and not just the kept ones, so a volume excluded by its type
    // is not searched through the folder it is mounted in either.
    for (const platform::DriveInfo& other : drives)
      if (&other != drive && !other.mountPoint.empty() && IsInside(other.mountPoint, drive->mountPoint))
        m_foreignFolders.push_back(FolderUnder(*drive, other.mountPoint));
    if (drive->mountPoint == "/")
      for (const char* tree : kSystemTrees) m_foreignFolders.push_back(std::string(1, drive->letter) + ":\\" + tree + "\\");
    std::string folder = {drive->letter, ':', '\\'};
    // The drives share the progress equally, whatever their size: with four kept, each adds 0.25.
    SearchPass(folder, 1.0 / static_cast<double>(kept.size()));
  }
}

bool CFileSearch::IsForeignFolder(const std::string& folder) const {
  for (const std::string& foreign : m_foreignFolders)
    if (utf8::EqualNoCase(folder, foreign)) return true;
  return false;
}

// The first tenth is shown from the start and the walk fills the rest: m_walked 0.5 gives 10 + 45
// = 55 percent. The mask is appended to the shared path only for the call and cut off again.
void CFileSearch::ReportProgress(std::string& folder) {
  const size_t length = folder.size();
  const int percent = std::min(100, 10 + static_cast<int>(m_walked * 90.0));
  folder += "*.*";
  m_continue = m_callback->OnProgress(folder.c_str(), percent);
  // A refusal is asked about a second time, and only a second refusal stops the walk.
  if (!m_continue) m_continue = m_callback->OnProgress(folder.c_str(), percent);
  folder.resize(length);
}

// Has to follow the same case setting as Lowered, or names and terms would be compared in
// different forms.
const std::string& CFileSearch::Folded(const platform::FolderListing::Entry& entry) const {
  return m_caseSensitive ? entry.shown : entry.folded;
}

bool CFileSearch::NeedsRecord() const {
  return (m_timeMode >= 1 && m_timeMode <= 3) || m_sizeFilter || m_callback->NeedsRecords();
}

// Fills the record from the listing alone when neither the tests nor the callback need more; times
// and sizes are then zero. A name that does not fit cFileName with its terminating null makes it
// fail, and the entry is not reported.
bool CFileSearch::Describe(const platform::FolderListing& listing, const platform::FolderListing::Entry& entry,
                           WIN32_FIND_DATA& data, bool wholeRecord) const {
  if (wholeRecord || m_callback->NeedsRecords()) return listing.Describe(entry, data);
  if (entry.shown.size() >= sizeof(data.cFileName)) return false;
  data = WIN32_FIND_DATA{};
  data.dwFileAttributes = entry.kind == platform::FolderListing::Kind::Folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  std::memcpy(data.cFileName, entry.shown.c_str(), entry.shown.size() + 1);
  return true;
}

void CFileSearch::SearchPass(std::string& folder, double share) {
  platform::FolderListing listing;
  if (!listing.Open(folder)) {
    // A folder that cannot be opened counts as done, so the progress still reaches its end.
    m_walked += share;
    return;
  }
  using Kind = platform::FolderListing::Kind;
  const std::vector<platform::FolderListing::Entry>& entries = listing.Entries();
  // Every entry that may be a subfolder takes a slice of the share, and the
  // folder's own files one more; an entry that turns out to be no folder
  // to walk counts as done at once.
  size_t subfolders = 0;
  bool files = false;
  for (const auto& entry : entries) {
    if (entry.kind == Kind::File)
      files = true;
    else if (m_recursive && entry.shown != "." && entry.shown != "..")
      ++subfolders;
  }
  // With share 1.0, three subfolders and some files, a slice is 0.25. The lower bound of 1 avoids
  // a division by zero in a folder without either.
  const double slice = share / static_cast<double>(std::max<size_t>(1, subfolders + (files ? 1 : 0)));
  const size_t length = folder.size();
  int fileNumber = 0;
  // The first entry is handled even after a stop, as an enclosing folder's
  // current entry is.
  for (size_t i = 0; i < entries.size() && (i == 0 || m_continue); ++i) {
    const platform::FolderListing::Entry& entry = entries[i];
    WIN32_FIND_DATA data{};
    bool described = false;
    bool isFolder = entry.kind == Kind::Folder;
    // The listing does not know the kind of this entry, so its record must be read before it can
    // be treated as a folder or a file.
    if (entry.kind == Kind::Other) {
      if (!listing.Describe(entry, data)) {
        if (m_recursive) m_walked += slice;
        continue;
      }
      described = true;
      isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (m_recursive && !IsFolderToWalk(data) && !IsDotsEntry(data)) m_walked += slice;
    }
    if (isFolder) {
      if (entry.shown == "." || entry.shown == "..") continue;
      // From here the path names the subfolder, and it is reported with its closing backslash; a
      // file is reported without one.
      folder += entry.shown;
      folder += '\\';
      if (FolderMatches(Folded(entry)) && (described || Describe(listing, entry, data, false))) {
        described = true;
        m_callback->OnFound(folder.c_str(), data);
      }
      // Links are reported but never entered: they may lead out of the
      // volume or back up into the tree.
      const bool link = described && IsLinkEntry(data);
      if (m_recursive && !link) {
        if (IsForeignFolder(folder))
          m_walked += slice;
        else
          SearchPass(folder, slice);
      }
      folder.resize(length);
      continue;
    }
    // The name is tested first, so that the record is read only for an
    // entry whose name matches: the time and size tests and the report
    // need it, a name that fails does not.
    if (NameMatches(Folded(entry)) && (described || Describe(listing, entry, data, NeedsRecord())) &&
        RecordMatches(data)) {
      folder += entry.shown;
      m_callback->OnFound(folder.c_str(), data);
      folder.resize(length);
    }
    // Counts files whether they match or not, and reports at the first, the 101st, the 201st and
    // so on, so even a small folder reports once.
    if (fileNumber++ % kFilesPerProgress == 0) ReportProgress(folder);
  }
  // Adds what the subfolders did not take: the files' slice, or the whole share when there are no
  // subfolders. In the example above that is 1.0 - 0.75 = 0.25.
  m_walked += share - slice * static_cast<double>(subfolders);
}

// Both bounds are inclusive: with a lower size of 10 KB, 10240 bytes pass and 10239 do not. Time
// modes outside 1 to 3 test no time, and for a record filled without times and sizes neither test
// is active.
bool CFileSearch::RecordMatches(const WIN32_FIND_DATA& data) const {
  if (m_timeMode >= 1 && m_timeMode <= 3) {
    const FILETIME& time = m_timeMode == 1   ? data.ftCreationTime
                           : m_timeMode == 2 ? data.ftLastWriteTime
                                             : data.ftLastAccessTime;
    if (CompareFileTime(&time, &m_loTime) < 0 || CompareFileTime(&time, &m_hiTime) > 0) return false;
  }
  if (m_sizeFilter) {
    const ULONGLONG size = SizeOf(data);
    if (size < m_loSize || size > m_hiSize) return false;
  }
  return true;
}

// A plain term may stand anywhere in the name, so "jpg" finds "my.jpg.bak"; with wildcards the
// pattern must fit the whole name, so "*.jpg" does not.
bool CFileSearch::NameMatches(const std::string& name) const {
  if (m_wordsMode) return NameContainsTerms(name);
  if (m_termHasWildcards) return MatchesSearchPattern(name.c_str(), m_terms[0].c_str());
  return name.find(m_terms[0]) != std::string::npos;
}

// While a size filter is set no folder is reported, though folders are still entered.
bool CFileSearch::FolderMatches(const std::string& name) const {
  return !m_sizeFilter && NameContainsTerms(name);
}

// Every term must occur, in whatever order, and terms may overlap in the name.
bool CFileSearch::NameContainsTerms(const std::string& name) const {
  for (const std::string& term : m_terms)
    if (name.find(term) == std::string::npos) return false;
  return true;
}
