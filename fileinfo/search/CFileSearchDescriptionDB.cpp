/*
 * Runs a media database search through an embedded filter that owns the condition, and saves or
 * restores the page entries it was built from. Results leave by two ways: RunSearch walks the hits
 * under a progress box, while CreateRead and CountRows serve a file list, and all of them apply
 * the result limit. The display text is built once and then kept as the filter's name. Loading
 * fills in only the page entries and settings, not the condition.
 */
#include "fileinfo/search/CFileSearchDescriptionDB.h"

#include <algorithm>
#include <cstdio>

#include "fileinfo/search/CLimitedSearchResult.h"
#include "fileinfo/search/SearchProgress.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/filters/CDatabaseFilter.h"

namespace {

constexpr UINT kSearchForText = 62285;

CString LineSuffix(const char* suffix, int line) {
  char text[16];
  std::snprintf(text, sizeof text, "Eline%d", line);
  return SearchKey(text, suffix);
}

}  // namespace

CFileSearchDescriptionDB::CFileSearchDescriptionDB(rvdba::IRVDBCondition* condition)
    : m_filter(new CDatabaseFilter(condition, kFilterKind, "")) {}

CFileSearchDescriptionDB::~CFileSearchDescriptionDB() { m_filter->Release(); }

rvdba::IRVDBCondition* CFileSearchDescriptionDB::GetCondition() const { return m_filter->GetCondition(); }

DBSearchHits CFileSearchDescriptionDB::RunSearch(IProgressDlg* progress) {
  // At least 1, because the progress callback divides by it and a stored limit may be 0.
  const int limit = std::max(m_maxResults, 1);
  const CString text = GetText();
  // The box is up before the query runs, and Escape held from the start
  // stops the search before it asks the database anything.
  if (!SearchProgressStep(progress, text.GetString(), 0)) return DBSearchHits{0, 0, true};
  // The callback's answer decides whether the walk goes on. Progress is measured against the
  // limit, not the unknown number of hits: 25 found of 50 shows 50 percent. The 64-bit product
  // keeps a large stored limit from overflowing.
  return WalkSearchHits(m_filter->GetCondition(), limit, [&](int found) {
    return SearchProgressStep(progress, text.GetString(), static_cast<int>(100LL * found / limit));
  });
}

void CFileSearchDescriptionDB::SetExpertLine(int index, const CFileSearchExpertLine& line) {
  if (index < 0 || index >= kLineCount) return;
  m_lines[index] = line;
}

CString CFileSearchDescriptionDB::GetText() {
  // Once set, the name wins: later changes to the lines, the quick text or m_logic no longer alter
  // the text.
  CString existing = m_filter->GetName();
  if (!existing.IsEmpty()) return existing;
  CString subject;
  // The quick text is used only when a media flag is set too; otherwise the expert lines supply
  // the subject.
  if (HasEasyFlag() && !m_easySearch.IsEmpty()) {
    subject.Format("\"%s\"", m_easySearch.GetString());
  } else {
    bool first = true;
    for (const CFileSearchExpertLine& line : m_lines) {
      if (line.IsEmpty()) continue;
      if (!first) subject += m_logic ? " and " : " or ";
      subject += line.GetText();
      first = false;
    }
  }
  CString text;
  text.Format(ProgramText(kSearchForText, "Search for: %s").GetString(), subject.GetString());
  m_filter->SetName(text);
  return text;
}

BOOL CFileSearchDescriptionDB::IsSame(filemodel::CBrowseFileInfo* other) {
  auto* database = dynamic_cast<CFileSearchDescriptionDB*>(other);
  // A null `other` casts to null and returns here, before GetKind is called on it.
  if (!database || other->GetKind() != kKindDatabase) return FALSE;
  // With a media flag set, the page entries are compared, the text without regard to case;
  // otherwise the filters decide.
  if (HasEasyFlag())
    return m_easyAudio == database->m_easyAudio && m_easyImage == database->m_easyImage &&
           m_easyVideo == database->m_easyVideo && m_easySearch.CompareNoCase(database->m_easySearch) == 0;
  return m_filter->IsSame(database->m_filter);
}

BOOL CFileSearchDescriptionDB::CreateRead(rvdba::IRVDBRead** read) {
  // Without a condition the filter would read every file.
  if (!read || !m_filter->GetCondition()) return FALSE;
  rvdba::IRVDBRead* all = nullptr;
  if (!m_filter->CreateRead(&all) || !all) return FALSE;
  // No more hits than the search was asked for.
  *read = new CLimitedSearchResult(all, m_maxResults);
  // Gives up this method's own reference; the limiting read handed to the caller goes on using the
  // full one.
  all->Release();
  return TRUE;
}

BOOL CFileSearchDescriptionDB::CountRows(int* count) {
  // The filter counts without knowing the limit, so the count is cut afterwards to agree with what
  // CreateRead delivers.
  if (!count || !m_filter->GetCondition() || !m_filter->CountRows(count)) return FALSE;
  *count = std::min(*count, m_maxResults);
  return TRUE;
}

void CFileSearchDescriptionDB::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  for (int n = 0; n < kLineCount; ++n) {
    const CString line = LineSuffix(suffix, n);
    ini.WriteString(section, "XpertComparand" + line, m_lines[n].m_comparand);
    ini.WriteUInt(section, "XpertOp" + line, static_cast<UINT>(m_lines[n].m_operator));
    ini.WriteUInt(section, "XpertCol" + line, static_cast<UINT>(m_lines[n].m_column));
  }
  CFileSearchDescription::SaveToIni(ini, section, suffix);
  ini.WriteString(section, SearchKey("EasySearch", suffix), m_easySearch);
  ini.WriteUInt(section, SearchKey("EasyAudio", suffix), static_cast<UINT>(m_easyAudio));
  ini.WriteUInt(section, SearchKey("EasyImage", suffix), static_cast<UINT>(m_easyImage));
  ini.WriteUInt(section, SearchKey("EasyVideo", suffix), static_cast<UINT>(m_easyVideo));
  ini.WriteUInt(section, SearchKey("Logic", suffix), static_cast<UINT>(m_logic));
  ini.WriteUInt(section, SearchKey("Type", suffix), kKindDatabase);
}

void CFileSearchDescriptionDB::LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) {
  char text[512] = {};
  for (int n = 0; n < kLineCount; ++n) {
    const CString line = LineSuffix(suffix, n);
    ini.GetStringToBuffer(section, "XpertComparand" + line, "", text, sizeof text);
    m_lines[n].m_comparand = text;
    // A missing operator is read as 0xFFFFFFFF and becomes -1, which keeps it apart from a stored
    // 0.
    m_lines[n].m_operator = static_cast<int>(ini.GetUInt(section, "XpertOp" + line, 0xFFFFFFFFu));
    m_lines[n].m_column =
        static_cast<int>(ini.GetUInt(section, "XpertCol" + line, CFileSearchExpertLine::kNoSearch));
  }
  CFileSearchDescription::LoadFromIni(ini, section, suffix);
  // The shared buffer holds 512 bytes, but the quick text may use only 260 of them.
  ini.GetStringToBuffer(section, SearchKey("EasySearch", suffix), "", text, 260);
  m_easySearch = text;
  m_easyAudio = static_cast<int>(ini.GetUInt(section, SearchKey("EasyAudio", suffix), 1));
  m_easyImage = static_cast<int>(ini.GetUInt(section, SearchKey("EasyImage", suffix), 1));
  m_easyVideo = static_cast<int>(ini.GetUInt(section, SearchKey("EasyVideo", suffix), 1));
  // A missing key gives 0, which joins the lines with "or", while a new description starts with 1,
  // "and".
  m_logic = static_cast<int>(ini.GetUInt(section, SearchKey("Logic", suffix), 0));
}
