#include "fileinfo/search/CLentixSearchDescription.h"

#include <algorithm>

#include "fileinfo/search/CFileSearchResultLentix.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"
#include "platform/user/CommonControls.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

constexpr UINT kSimilarTitle = 62474;
constexpr UINT kSampleTitle = 59712;

SYSTEMTIME LentixSearchDescriptionNow() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return now;
}

FILETIME ToFileTime(const SYSTEMTIME& time) {
  FILETIME file{};
  SystemTimeToFileTime(&time, &file);
  return file;
}

SYSTEMTIME ToSystemTime(const FILETIME& file) {
  SYSTEMTIME time{};
  FileTimeToSystemTime(&file, &time);
  return time;
}

// The first catalogued row that meets `condition`, with `column` read,
// handed to `use`; nothing when there is none.
template <typename Use>
void WithFirstRow(const DbRef<rvdba::IRVDBCondition>& condition, const rvdba::CRVDBCol& column, Use use) {
  DbRef<rvdba::IRVDBRead> read;
  if (rvdba::IsNegative(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read) return;
  DbRef<rvdba::IRVDBDataSet> row;
  if (!rvdba::IsNegative(read->AddColumnOfInterest(column, 0)) && !rvdba::IsNegative(read->Execute(-1)) &&
      !rvdba::IsNegative(read->Fetch(row.Put())) && row)
    use(*row.get());
}

}  // namespace

SYSTEMTIME MonthsBefore(const SYSTEMTIME& date, int months) {
  SYSTEMTIME result = date;
  int month = date.wMonth - months;
  int year = date.wYear;
  while (month < 1) {
    month += 12;
    --year;
  }
  result.wYear = static_cast<WORD>(year);
  result.wMonth = static_cast<WORD>(month);
  const int last = platform::DaysInMonth(year, month);
  if (last > 0) result.wDay = static_cast<WORD>(std::min<int>(date.wDay, last));
  result.wDayOfWeek = static_cast<WORD>(platform::DayOfWeek(year, static_cast<unsigned>(month), result.wDay));
  return result;
}

CLentixSearchDescription::CLentixSearchDescription() {
  m_maxResults = 20;
  m_hiDate = LentixSearchDescriptionNow();
  m_loDate = MonthsBefore(m_hiDate, 6);
}

CLentixSearchDescription::CLentixSearchDescription(CRVIniFile& ini, const char* section)
    : CLentixSearchDescription() {
  LoadFromIni(ini, section, nullptr);
}

CLentixSearchDescription::~CLentixSearchDescription() {
  if (m_result) m_result->Release();
  if (m_sample) m_sample->Release();
}

CString CLentixSearchDescription::GetText() {
  if (!m_title.IsEmpty()) return m_title;
  return ProgramText(kSimilarTitle, "Search for similar photos");
}

bool CLentixSearchDescription::SetSample(const CFileInfo* record) {
  if (!record) return false;
  auto* copy = new CFileInfo(*record);
  copy->AddRef();
  if (m_sample) m_sample->Release();
  m_sample = copy;
  CString format = ProgramText(kSampleTitle, "Search for photos similar to \"%s\"...");
  m_title.Format(format.GetString(), m_sample->GetDisplayName());
  return true;
}

void CLentixSearchDescription::SetResult(CFileSearchResultLentix* result) {
  if (result) result->AddRef();
  if (m_result) m_result->Release();
  m_result = result;
}

bool CLentixSearchDescription::GetResult(CFileSearchResultLentix** result) {
  if (!result) return false;
  *result = m_result;
  if (!m_result) return false;
  m_result->AddRef();
  return true;
}

bool CLentixSearchDescription::HasEntries() { return m_result && m_result->GetFileCount() > 0; }

BOOL CLentixSearchDescription::CreateRead(rvdba::IRVDBRead** read) {
  if (!read) return FALSE;
  *read = nullptr;
  if (!m_result) return FALSE;
  m_result->AddRef();
  m_result->Execute(-1);
  *read = m_result;
  return TRUE;
}

BOOL CLentixSearchDescription::CountRows(int* count) {
  if (count) *count = m_result ? m_result->GetFileCount() : 0;
  return m_result != nullptr;
}

void CLentixSearchDescription::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescription::SaveToIni(ini, section, suffix);
  ini.WriteUInt(section, SearchKey("DBRange", suffix), static_cast<UINT>(m_range));
  ini.WriteString(section, SearchKey("Searchstring", suffix), m_sample ? m_sample->GetPath() : "");
  ini.WriteUInt(section, SearchKey("ParamCOL", suffix), static_cast<UINT>(m_paramCol));
  ini.WriteUInt(section, SearchKey("ParamEDG", suffix), static_cast<UINT>(m_paramEdg));
  const FILETIME lo = ToFileTime(m_loDate), hi = ToFileTime(m_hiDate);
  WriteFileTime(section, SearchKey("LoDate", suffix), lo.dwLowDateTime, lo.dwHighDateTime, ini);
  WriteFileTime(section, SearchKey("HiDate", suffix), hi.dwLowDateTime, hi.dwHighDateTime, ini);
  ini.WriteUInt(section, SearchKey("Type", suffix), kKindSimilar);
  ini.WriteInt(section, SearchKey("SearchDirID", suffix), m_searchDirId);
}

void CLentixSearchDescription::LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescription::LoadFromIni(ini, section, suffix);
  m_range = static_cast<int>(ini.GetUInt(section, SearchKey("DBRange", suffix), 0));
  char path[CFileSearchResultLentix::kMaxPath + 2] = {};
  ini.GetStringToBuffer(section, SearchKey("Searchstring", suffix), "", path, sizeof path);
  if (*path) {
    // A sample that has gone still keeps its path.
    CFileInfo record;
    CTavikQZ* files = GetTavikQZ();
    if (!files || !files->GetFileInfo(path, &record, FALSE, nullptr, FALSE, FALSE)) record.SetPath(path);
    SetSample(&record);
  }
  m_paramCol = static_cast<float>(ini.GetUInt(section, SearchKey("ParamCOL", suffix), 80));
  m_paramEdg = static_cast<float>(ini.GetUInt(section, SearchKey("ParamEDG", suffix), 20));
  const SYSTEMTIME now = LentixSearchDescriptionNow();
  const FILETIME defaultLo = ToFileTime(MonthsBefore(now, 6)), defaultHi = ToFileTime(now);
  m_loDate = ToSystemTime(ReadFileTime(ini, section, SearchKey("LoDate", suffix), &defaultLo));
  m_hiDate = ToSystemTime(ReadFileTime(ini, section, SearchKey("HiDate", suffix), &defaultHi));
  m_searchDirId = ini.GetInt(section, SearchKey("SearchDirID", suffix), 0);
}

void CLentixSearchDescription::SetFolderById(int directoryId) {
  m_searchDirId = directoryId;
  rvdba::IRVDBCondition* condition = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateColumnConditionInt(&condition, &rvdba::RVDBF_C_RefDirectoryID, directoryId, 0)) ||
      !condition)
    return;
  WithFirstRow(DbRef<rvdba::IRVDBCondition>(condition), rvdba::RVDBF_C_Directory, [&](rvdba::IRVDBDataSet& row) {
    CString text;
    if (!rvdba::IsNegative(row.GetDirectory(&text))) m_folderPath = text;
  });
}

void CLentixSearchDescription::SetFolderPath(const char* folder) {
  m_folderPath = folder ? folder : "";
  rvdba::IRVDBCondition* condition = nullptr;
  if (m_folderPath.IsEmpty() ||
      rvdba::IsNegative(rvdba::RVDBCreateDirectoryCondition(&condition, m_folderPath.GetString())) || !condition)
    return;
  WithFirstRow(DbRef<rvdba::IRVDBCondition>(condition), rvdba::RVDBF_C_RefDirectoryID, [&](rvdba::IRVDBDataSet& row) {
    int id = 0;
    if (!rvdba::IsNegative(row.GetDirectoryID(&id))) m_searchDirId = id;
  });
}
