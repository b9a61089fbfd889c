#pragma once
// A search of the hard disks: the search engine's settings, the paths of
// media files the last run found, and the read that shows them in a file
// list. Only media files the file model lists are kept; at MaxResults the
// walk stops.

#include "fileinfo/search/CFileSearch.h"
#include "fileinfo/search/CFileSearchCallbackBase.h"
#include "fileinfo/search/CFileSearchDescription.h"

class CFileSearchResultHD;
class IProgressDlg;

class CFileSearchDescriptionHD : public CFileSearchDescription, public CFileSearch, public CFileSearchCallbackBase {
 public:
  CFileSearchDescriptionHD() = default;

  DWORD GetKind() override { return kKindHardDisk; }
  CString GetText() override;
  void SetText(const char* text) { m_cachedText = text ? text : ""; }
  BOOL CreateRead(rvdba::IRVDBRead** read) override;
  BOOL CountRows(int* count) override;
  void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) override;
  void LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) override;

  // Replaces the last result with a new one; `progress` may be null.
  void RunSearch(IProgressDlg* progress);
  int GetFoundCount() const;
  // Borrowed; null before the first search.
  CFileSearchResultHD* GetResult() const { return m_result; }
  // The units back from now the time range was entered as (days or months).
  int GetIntervalCount() const;

  int OnProgress(const char* path, int percent) override;
  int OnFound(const char* path, const WIN32_FIND_DATA& data) override;
  // The results are kept by path and read anew from the file.
  bool NeedsRecords() const override { return false; }

  // 0 two dates, 1 days back from now, 2 months back from now.
  int m_timeIntervalType = 0;

 protected:
  ~CFileSearchDescriptionHD() override;
  // Whether a listed media file passes this kind's own test.
  virtual bool Accepts(const char* path, DWORD type);

 private:
  IProgressDlg* m_progress = nullptr;
  CFileSearchResultHD* m_result = nullptr;
  CString m_cachedText;
};
