#pragma once
// A full search description: a file-list filter (so the explorer shows its
// results like any database query) that also says what happens with the
// results and how many are kept, and saves itself to an ini section.

#include "fileinfo/search/CFileSearchDescriptionBase.h"
#include "mediadb/filters/CListboxFilter.h"
#include "platform/base/WinTypes.h"

class CRVIniFile;

class CFileSearchDescription : public CListboxFilter, public CFileSearchDescriptionBase {
 public:
  // The kinds, as the search dialog's page ids.
  static constexpr DWORD kKindSimilar = 1106;
  static constexpr DWORD kKindHardDisk = 24137;
  static constexpr DWORD kKindDatabase = 24138;
  static constexpr DWORD kKindExif = 24153;
  // What the main window does with the results.
  static constexpr int kAimList = 0, kAimAdd = 1, kAimBrowse = 2;
  static constexpr int kDefaultMaxResults = 50;
  // The value of "MaxResults" when the key is missing.
  static constexpr int kStoredMaxResults = 99999;

  // One count for both bases.
  LONG AddRef() override { return CFileSearchDescriptionBase::AddRef(); }
  LONG Release() override { return CFileSearchDescriptionBase::Release(); }
  CString GetName() override { return GetText(); }
  virtual CString GetText() = 0;

  // Every key is followed by `suffix` (may be null).
  virtual void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix);
  virtual void LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix);
  // "high,low", signed decimal, as the settings have always held dates.
  static void WriteFileTime(const char* section, const char* key, DWORD low, DWORD high, CRVIniFile& ini);

  int m_aim = kAimList;
  int m_maxResults = kDefaultMaxResults;

 protected:
  ~CFileSearchDescription() override = default;
};

// A date key: the default (or, without one, the current UTC time) when the
// key is missing, empty or unreadable.
FILETIME ReadFileTime(CRVIniFile& ini, const char* section, const char* key, const FILETIME* defaultTime);
// `name` followed by `suffix`.
CString SearchKey(const char* name, const char* suffix);
