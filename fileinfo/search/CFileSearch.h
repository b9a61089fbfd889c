#pragma once
// Walks one folder tree, or every local drive, on the calling thread and
// reports each entry whose name, time and size pass the tests to a callback.
// The engine keeps no results.
//
// Time bounds are kept in UTC, as the directory entries' times are: a
// calendar time (a moment) is turned into its UTC file time, so a bound of
// 23:30 local time means 23:30 in the user's zone.

#include <string>
#include <vector>

#include "foundation/paths/CTessoPath.h"
#include "platform/base/CTime.h"
#include "platform/base/WinTypes.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderListing.h"

class CFileSearchCallbackBase;

class CFileSearch {
 public:
  static constexpr int kMaxTerms = 10;
  static constexpr int kMaxSearchString = 259;
  static constexpr unsigned kNoUpperLimitKB = 0xFFFFFFFFu;
  static constexpr ULONGLONG kNoUpperLimit = ~0ULL;

  CFileSearch() = default;
  virtual ~CFileSearch() = default;

  // Empty means all drives; a folder is kept with a trailing backslash.
  void SetRoot(const char* folder);
  const CTessoPath& GetRoot() const { return m_root; }
  void SetSearchString(const char* text);
  const char* GetSearchString() const { return m_searchString.c_str(); }
  void SetLoDate(CTime time);
  void SetHiDate(CTime time);
  void SetLoFileTime(FILETIME time) { m_loTime = time; }
  void SetHiFileTime(FILETIME time) { m_hiTime = time; }
  FILETIME GetLoFileTime() const { return m_loTime; }
  FILETIME GetHiFileTime() const { return m_hiTime; }
  void SetLoSizeKB(unsigned kb);
  void SetHiSizeKB(unsigned kb);
  double GetLoSizeKB() const { return static_cast<double>(m_loSize) / 1024.0; }
  double GetHiSizeKB() const;
  bool HasUpperSizeLimit() const { return m_hiSize != kNoUpperLimit; }

  // Runs the whole search; returns when it is done or stopped.
  void Search();
  // Asked of the callback's owner while it handles an entry.
  void Stop() { m_continue = FALSE; }

  // Set directly by the owner.
  CFileSearchCallbackBase* m_callback = nullptr;
  BOOL m_wordsMode = TRUE;
  BOOL m_recursive = TRUE;
  BOOL m_caseSensitive = FALSE;
  // 0 no time test, 1 creation, 2 last write, 3 last access.
  int m_timeMode = 0;
  // Drives whose GetDriveType bit is set are skipped.
  DWORD m_excludedDriveTypes = 1u << DRIVE_REMOTE;

 private:
  void BuildTerms();
  // `folder` ends in a backslash; it is extended in place while descending.
  // `share` is the part of the whole walk that the folder's tree stands for.
  void SearchPass(std::string& folder, double share);
  bool NameMatches(const std::string& name) const;
  // The time and size tests, the ones that need the entry's record.
  bool RecordMatches(const WIN32_FIND_DATA& data) const;
  // Whether a file that passed the name test is to be looked at: for a
  // time or size test, or for an owner that wants the whole record.
  bool NeedsRecord() const;
  // The data of a find; the listing's name and kind alone when neither a
  // test nor the owner needs the whole record. False when it vanished.
  bool Describe(const platform::FolderListing& listing, const platform::FolderListing::Entry& entry,
                WIN32_FIND_DATA& data, bool wholeRecord) const;
  const std::string& Folded(const platform::FolderListing::Entry& entry) const;
  bool FolderMatches(const std::string& name) const;
  bool NameContainsTerms(const std::string& name) const;
  std::string Lowered(const char* name) const;
  void SearchDrives();
  // A folder that belongs to another drive, or to the system's own trees,
  // is not walked from the drive that lies around it.
  bool IsForeignFolder(const std::string& folder) const;
  void ReportProgress(std::string& folder);

  CTessoPath m_root;
  std::string m_searchString;
  std::vector<std::string> m_terms;
  bool m_termHasWildcards = false;
  ULONGLONG m_loSize = 0;
  ULONGLONG m_hiSize = kNoUpperLimit;
  bool m_sizeFilter = false;
  FILETIME m_loTime{0, 0};
  FILETIME m_hiTime{0xFFFFFFFFu, 0xFFFFFFFFu};
  // The part of the tree (0 to 1) whose folders are done: the progress is
  // counted as the walk goes, each folder's share split evenly between its
  // own files and its subfolders, so that no pass ahead has to count.
  double m_walked = 0.0;
  BOOL m_continue = TRUE;
  // Drive-form folders (lower case, trailing backslash) skipped by the
  // drive walk of the current drive.
  std::vector<std::string> m_foreignFolders;
};

// The bytewise wildcard test of a whole name: '?' one character, '*' any run.
bool MatchesSearchPattern(const char* name, const char* pattern);
// The UTC file time of a moment, and back.
FILETIME FileTimeOfMoment(CTime time);
