#pragma once
// A search in the media database: the page's quick text or up to three
// expert lines (kept so the page can show them again), the condition built
// from them, a display text and the saved settings. The query is run by the
// embedded database filter; a description read from the settings has no
// condition and lists nothing until the page builds a new one.

#include "fileinfo/search/CFileSearchDescription.h"
#include "fileinfo/search/CFileSearchExpertLine.h"
#include "mediadb/search/DBSearchConditions.h"

class CDatabaseFilter;
class IProgressDlg;
namespace rvdba {
class IRVDBCondition;
}

class CFileSearchDescriptionDB : public CFileSearchDescription {
 public:
  static constexpr int kLineCount = 3;
  static constexpr DWORD kFilterKind = 980;

  // Takes a reference on the condition (which may be null).
  explicit CFileSearchDescriptionDB(rvdba::IRVDBCondition* condition);

  DWORD GetKind() override { return kKindDatabase; }
  CString GetText() override;
  BOOL IsSame(filemodel::CBrowseFileInfo* other) override;
  BOOL CreateRead(rvdba::IRVDBRead** read) override;
  BOOL CountRows(int* count) override;
  void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) override;
  void LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) override;
  void SetExpertLine(int index, const CFileSearchExpertLine& line);
  const CFileSearchExpertLine& GetExpertLine(int index) const { return m_lines[index]; }
  // Borrowed; null for a search read from the settings.
  rvdba::IRVDBCondition* GetCondition() const;
  // Runs the query once, at most MaxResults hits, under `progress` (may be
  // null), so that the user sees a long search and can stop it; what the
  // database answered is passed on, so that a refused query is reported
  // rather than listed as no hits.
  DBSearchHits RunSearch(IProgressDlg* progress);

  int m_logic = 1;
  int m_easyAudio = 0, m_easyImage = 0, m_easyVideo = 0;
  CString m_easySearch;

 protected:
  ~CFileSearchDescriptionDB() override;

 private:
  bool HasEasyFlag() const { return m_easyAudio || m_easyImage || m_easyVideo; }

  CDatabaseFilter* m_filter;
  CFileSearchExpertLine m_lines[kLineCount];
};
