#pragma once
// The search of photos similar to a sample photo, or of its duplicates:
// the sample, the kind of search, which photos it looks at, how many it
// keeps, and the found photos once a search has run. It is saved to and
// loaded from a settings section ("SearchLentix" for the search dialog).

#include "fileinfo/search/CFileSearchDescription.h"

class CFileInfo;
class CFileSearchResultLentix;

class CLentixSearchDescription : public CFileSearchDescription {
 public:
  enum SearchType { kDuplicates = 0, kSimilar = 1 };
  enum Range { kAllPhotos = 0, kCurrentFolder = 1, kChosenFolder = 2, kPeriod = 3 };

  CLentixSearchDescription();
  CLentixSearchDescription(CRVIniFile& ini, const char* section);

  DWORD GetKind() override { return kKindSimilar; }
  CString GetText() override;
  BOOL CreateRead(rvdba::IRVDBRead** read) override;
  BOOL CountRows(int* count) override;
  void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) override;
  void LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) override;

  // False for null; else the sample's copy and the title.
  bool SetSample(const CFileInfo* record);
  const CFileInfo* GetSample() const { return m_sample; }
  // Takes a reference to the new list and lets go of the old one.
  void SetResult(CFileSearchResultLentix* result);
  // With a reference for the caller; false without a result.
  bool GetResult(CFileSearchResultLentix** result);
  bool HasEntries();
  // Folder and directory id in step, through the media database.
  void SetFolderById(int directoryId);
  void SetFolderPath(const char* folder);

  float m_paramCol = 80;
  float m_paramEdg = 20;
  int m_searchType = kSimilar;
  int m_range = kAllPhotos;
  SYSTEMTIME m_loDate{};
  SYSTEMTIME m_hiDate{};
  CString m_folderPath;
  int m_searchDirId = 0;

 protected:
  ~CLentixSearchDescription() override;

 private:
  CFileInfo* m_sample = nullptr;
  CFileSearchResultLentix* m_result = nullptr;
  CString m_title;
};

// The same day `months` months earlier, the day cut to the last day of a
// shorter month (31 March less one month is 28 or 29 February); time kept.
SYSTEMTIME MonthsBefore(const SYSTEMTIME& date, int months);
