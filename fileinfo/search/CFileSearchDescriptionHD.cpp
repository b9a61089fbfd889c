/*
 * Connects the folder walk to a result list that the explorer can read. RunSearch makes the object
 * its own callback, and the walk then calls OnProgress and OnFound on the same thread; OnFound
 * filters by media type and Accepts, and adds the path to m_result. CreateRead and CountRows
 * present that result cut to the limit, and fail until a search has run. Saving and loading cover
 * the settings, not the paths found.
 */
#include "fileinfo/search/CFileSearchDescriptionHD.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "fileinfo/search/CFileSearchResultHD.h"
#include "fileinfo/search/CLimitedSearchResult.h"
#include "fileinfo/search/SearchProgress.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kFileSearchDescriptionHDSearchForText = 62285;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;

// Joins the two halves into one count of 100-nanosecond ticks, so that times can be compared and
// subtracted.
ULONGLONG FileSearchDescriptionHDTicks(const FILETIME& time) { return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// Whole kilobytes of a limit, as the settings have always held them.
UINT WholeKB(double kb) { return kb < 0 ? 0xFFFFFFFFu : static_cast<UINT>(std::floor(kb)); }

}  // namespace

CFileSearchDescriptionHD::~CFileSearchDescriptionHD() {
  if (m_result) m_result->Release();
}

CString CFileSearchDescriptionHD::GetText() {
  // The text is built once, so a later search string does not change it; SetText with null empties
  // it and lets the next call build it anew.
  if (m_cachedText.IsEmpty()) {
    CString quoted;
    quoted.Format("\"%s\"", GetSearchString());
    m_cachedText.Format(ProgramText(kFileSearchDescriptionHDSearchForText, "Search for: %s").GetString(), quoted.GetString());
  }
  return m_cachedText;
}

void CFileSearchDescriptionHD::RunSearch(IProgressDlg* progress) {
  auto* result = new (std::nothrow) CFileSearchResultHD();
  // The new result is allocated before the old one is released, so a failed allocation leaves the
  // last result in place.
  if (!result) return;
  if (m_result) m_result->Release();
  m_result = result;
  m_progress = progress;
  // Both pointers are set only while Search runs, as the progress box belongs to the caller and
  // may be gone afterwards.
  m_callback = this;
  Search();
  m_callback = nullptr;
  m_progress = nullptr;
}

int CFileSearchDescriptionHD::GetFoundCount() const { return m_result ? m_result->GetPathCount() : 0; }

BOOL CFileSearchDescriptionHD::CreateRead(rvdba::IRVDBRead** read) {
  if (!read || !m_result) return FALSE;
  *read = new CLimitedSearchResult(m_result, m_maxResults);
  return TRUE;
}

BOOL CFileSearchDescriptionHD::CountRows(int* count) {
  if (!count || !m_result) return FALSE;
  int found = 0;
  // GetCount reports success as 0, unlike the BOOL this method returns.
  if (m_result->GetCount(&found) != 0) return FALSE;
  *count = std::min(found, m_maxResults);
  return TRUE;
}

int CFileSearchDescriptionHD::GetIntervalCount() const {
  const ULONGLONG lo = FileSearchDescriptionHDTicks(GetLoFileTime()), hi = FileSearchDescriptionHDTicks(GetHiFileTime());
  // The subtraction is unsigned, so a range that is empty or reversed is caught first and counts
  // as 0 days.
  const ULONGLONG days = hi > lo ? (hi - lo) / kTicksPerSecond / 86400 : 0;
  if (m_timeIntervalType == 1) return static_cast<int>(days);
  // A month counts as 30 days, and the added day makes up for short ones: 59 days give 60 / 30 =
  // 2, and 365 days give 366 / 30 = 12.
  if (m_timeIntervalType == 2) return static_cast<int>((days + 1) / 30);
  return 0;
}

int CFileSearchDescriptionHD::OnProgress(const char* path, int percent) {
  return SearchProgressStep(m_progress, path, percent) ? 1 : 0;
}

int CFileSearchDescriptionHD::OnFound(const char* path, const WIN32_FIND_DATA&) {
  const DWORD type = GetFileTypeOfPath(path);
  // The type tests come before Accepts, which a derived kind may use to open the file.
  if (!IsListedType(type) || !Accepts(path, type) || !m_result) return 0;
  // The limit is tested only once a further file has passed: with a limit of 50, the 51st match
  // stops the walk and is not added.
  if (GetFoundCount() >= m_maxResults) {
    Stop();
    return 0;
  }
  CTavikQZ* files = GetTavikQZ();
  m_result->AddFile(path, files ? files->GetDriveInfoForPath(path) : nullptr, 0);
  return 1;
}

bool CFileSearchDescriptionHD::Accepts(const char*, DWORD) { return true; }

void CFileSearchDescriptionHD::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescription::SaveToIni(ini, section, suffix);
  ini.WriteString(section, SearchKey("Root", suffix), GetRoot().GetFullPath());
  ini.WriteString(section, SearchKey("Searchstring", suffix), GetSearchString());
  ini.WriteUInt(section, SearchKey("Recursive", suffix), m_recursive ? 1 : 0);
  ini.WriteUInt(section, SearchKey("CaseSensitive", suffix), m_caseSensitive ? 1 : 0);
  // Stored as the opposite of m_wordsMode, so loading has to invert it again.
  ini.WriteUInt(section, SearchKey("ParsesLikeWin", suffix), m_wordsMode ? 0 : 1);
  ini.WriteUInt(section, SearchKey("LoSizeLimit", suffix), WholeKB(GetLoSizeKB()));
  ini.WriteUInt(section, SearchKey("HiSizeLimit", suffix), WholeKB(GetHiSizeKB()));
  const FILETIME lo = GetLoFileTime(), hi = GetHiFileTime();
  WriteFileTime(section, SearchKey("LoDate", suffix), lo.dwLowDateTime, lo.dwHighDateTime, ini);
  WriteFileTime(section, SearchKey("HiDate", suffix), hi.dwLowDateTime, hi.dwHighDateTime, ini);
  ini.WriteUInt(section, SearchKey("TimeLimitOn", suffix), static_cast<UINT>(m_timeMode));
  ini.WriteUInt(section, SearchKey("TimeIntervalType", suffix), static_cast<UINT>(m_timeIntervalType));
  // GetKind is virtual, so a derived search is stored under its own kind.
  ini.WriteUInt(section, SearchKey("Type", suffix), GetKind());
}

void CFileSearchDescriptionHD::LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescription::LoadFromIni(ini, section, suffix);
  char text[260] = {};
  ini.GetStringToBuffer(section, SearchKey("Root", suffix), "", text, sizeof text);
  SetRoot(text);
  ini.GetStringToBuffer(section, SearchKey("Searchstring", suffix), "", text, sizeof text);
  SetSearchString(text);
  m_recursive = ini.GetUInt(section, SearchKey("Recursive", suffix), 1) != 0;
  m_caseSensitive = ini.GetUInt(section, SearchKey("CaseSensitive", suffix), 0) != 0;
  // A missing key gives 1 and so turns words mode off, although a new search starts with it on.
  m_wordsMode = ini.GetUInt(section, SearchKey("ParsesLikeWin", suffix), 1) == 0;
  SetLoSizeKB(ini.GetUInt(section, SearchKey("LoSizeLimit", suffix), 0));
  SetHiSizeKB(ini.GetUInt(section, SearchKey("HiSizeLimit", suffix), kNoUpperLimitKB));
  // Without a default, a missing or unreadable date becomes the current UTC time; the dates count
  // only when m_timeMode is not 0.
  SetLoFileTime(ReadFileTime(ini, section, SearchKey("LoDate", suffix), nullptr));
  SetHiFileTime(ReadFileTime(ini, section, SearchKey("HiDate", suffix), nullptr));
  m_timeMode = static_cast<int>(ini.GetUInt(section, SearchKey("TimeLimitOn", suffix), 0));
  // A value outside the four modes 0 to 3 switches the time test off.
  if (m_timeMode < 0 || m_timeMode > 3) m_timeMode = 0;
  // Not limited to a range here; GetIntervalCount answers 0 for a type other than 1 or 2.
  m_timeIntervalType = static_cast<int>(ini.GetUInt(section, SearchKey("TimeIntervalType", suffix), 0));
}
