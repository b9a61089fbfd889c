#pragma once
// The last search of similar photos or faces. That search is not part of
// the program yet: the description only keeps its place in the settings
// (what happens with the results and how many), says that the search is
// not available, and lists nothing. The search dialog has no page for it
// and shows the hard-disk page instead.

#include "fileinfo/search/CFileSearchDescription.h"

class CLentixSearchDescription : public CFileSearchDescription {
 public:
  CLentixSearchDescription() = default;

  DWORD GetKind() override { return kKindSimilar; }
  CString GetText() override;
  BOOL CreateRead(rvdba::IRVDBRead** read) override;
  BOOL CountRows(int* count) override;
  void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) override;

 protected:
  ~CLentixSearchDescription() override = default;
};
