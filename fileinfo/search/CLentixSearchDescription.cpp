#include "fileinfo/search/CLentixSearchDescription.h"

#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"

namespace {

constexpr UINT kSimilarTitle = 62474;

}  // namespace

CString CLentixSearchDescription::GetText() {
  CString text = ProgramText(kSimilarTitle, "Search for similar photos");
  text += ": not available";
  return text;
}

BOOL CLentixSearchDescription::CreateRead(rvdba::IRVDBRead** read) {
  if (read) *read = nullptr;
  return FALSE;
}

BOOL CLentixSearchDescription::CountRows(int* count) {
  if (count) *count = 0;
  return FALSE;
}

void CLentixSearchDescription::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescription::SaveToIni(ini, section, suffix);
  ini.WriteUInt(section, SearchKey("Type", suffix), kKindSimilar);
}
