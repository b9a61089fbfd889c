/*
 * Represents a group of database entries that share a value in some columns. The query text and
 * column set define the group, and BuildFilter turns them into a condition that finds its entries.
 * Beside that the folder keeps a summary, fed by single entries or by merging other folders, which
 * the columns of the list display. Child folders sit in a map ordered by name, and the parent
 * holds a reference to each child from its adding until its removal or the parent's own end.
 */
#include "browser/items/CYVDatabaseFolderItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "platform/base/CRT.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"

using rvdba::CRVDBCol;
using rvdba::IRVDBCondition;

namespace {

constexpr int kRemovableIcon = 11;
constexpr int kCutLength = 44;

// A time column matches a date text "YYYY-", "YYYY-MM-" or "YYYY-MM-DD"
// (the calendar's queries) over the whole year, month or day.
uint32_t MakeTimeCondition(IRVDBCondition** out, const CRVDBCol& column, const char* text) {
  *out = nullptr;
  if (!text) return rvdba::RVDB_E_INVALIDARG;
  int year = 0, month = 0, day = 0, used = 0;
  int resolution = 0;
  const size_t length = std::strlen(text);
  // The length picks the form, and the stored position proves that the whole text was read. For
  // "20245" the number 2024 is read but the dash does not match, so the position stays 0 and the
  // text is refused.
  if (length == 5 && std::sscanf(text, "%4d-%n", &year, &used) == 1 && used == 5) {
    month = day = 1;
    resolution = 3;
  } else if (length == 8 && std::sscanf(text, "%4d-%2d-%n", &year, &month, &used) == 2 && used == 8) {
    day = 1;
    resolution = 2;
  } else if (length == 10 && std::sscanf(text, "%4d-%2d-%2d%n", &year, &month, &day, &used) == 3 && used == 10) {
    resolution = 1;
  } else {
    return rvdba::RVDB_E_INVALIDARG;
  }
  // File times begin in 1601, so earlier years have no counterpart.
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return rvdba::RVDB_E_INVALIDARG;
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  return rvdba::RVDBCreateColumnConditionTime(out, &column, &date, 0, resolution);
}

bool IsTimeColumn(size_t id) { return id == 14 || id == 21 || id == 22 || id == 49; }

// The columns of the set each compared with the text (exactly, with regard
// to case; no text asks for an absent value; time columns by the period a
// date text names), joined with OR. Null when a column cannot be compared
// with the text.
IRVDBCondition* MakeTextCondition(const CRVDBCol& columns, const char* text) {
  IRVDBCondition* result = nullptr;
  for (size_t id = 0; id < 68; ++id) {
    if (!columns.Has(id)) continue;
    const CRVDBCol column(id);
    IRVDBCondition* one = nullptr;
    const uint32_t made = IsTimeColumn(id) ? MakeTimeCondition(&one, column, text)
                                           : rvdba::RVDBCreateColumnConditionString(&one, &column, text, 0, 1);
    // One column that cannot be compared spoils the whole set. The part joined so far is released,
    // since a condition lacking a column would find too little.
    if (made != rvdba::RVDB_OK || !one) {
      if (result) result->Release();
      return nullptr;
    }
    if (!result) {
      result = one;
      continue;
    }
    IRVDBCondition* both = nullptr;
    const uint32_t code = rvdba::RVDBCombineConditions(&both, result, one, 1);
    // Both parts are released whether or not the joining worked, so a failed join leaves no
    // reference behind.
    result->Release();
    one->Release();
    if (code != rvdba::RVDB_OK || !both) return nullptr;
    result = both;
  }
  return result;
}

// Puts a summary value, cut to 44 characters and ".." when it is longer
// than the limit.
void PutValue(char* buffer, int length, const char* value) {
  std::string text(value ? value : "");
  // A text over the limit ends up 46 characters long, 44 of its own and two dots. The copy below
  // may shorten it further to fit the buffer.
  if (text.size() > static_cast<size_t>(CYVDatabaseFolderItem::kValueLimit)) text = text.substr(0, kCutLength) + "..";
  lstrcpyn(buffer, text.c_str(), length);
}

// A text stays only while every merged folder agrees on it; an empty text
// takes the other's only in the first merge.
void MergeText(CString& mine, const CString& theirs, BOOL merged) {
  // Merging "Rock" with "Rock" keeps it, and a later "Jazz" empties it. From then on the merged
  // flag keeps it empty, so a third folder cannot bring a genre back.
  if (!mine.IsEmpty()) {
    if (mine != theirs) mine.Empty();
  } else if (!merged) {
    mine = theirs;
  }
}

}  // namespace

// Names differing just in case sort side by side but remain separate keys: "ABBA" comes directly
// before "abba", and a lookup for one does not find the other.
bool CYVDatabaseFolderItem::NameOrder::operator()(const CString& a, const CString& b) const {
  const int order = _stricmp(a.GetString(), b.GetString());
  if (order != 0) return order < 0;
  return std::strcmp(a.GetString(), b.GetString()) < 0;
}

CYVDatabaseFolderItem::CYVDatabaseFolderItem(const char* name) : CYVTessoItem(nullptr) {
  if (name) SetText(name);
  SetUserData(1);
  ResetSummary();
}

CYVDatabaseFolderItem::~CYVDatabaseFolderItem() {
  // Gives back the references that AddChild took.
  if (m_children)
    for (auto& child : *m_children) child.second->Release();
}

void CYVDatabaseFolderItem::ResetSummary() {
  m_artist.Empty();
  m_folder.Empty();
  m_genre.Empty();
  m_categories.Empty();
  // The first year starts above the last one, which marks a folder without dated entries. The
  // starting values also let the first real year win both the minimum and the maximum.
  m_firstYear = kNoFirstYear;
  m_lastYear = 0;
  m_totalSize = 0;
  m_totalLength = 0;
  m_totalCounter = 0;
  m_merged = 0;
}

SIZE CYVDatabaseFolderItem::GetItemSize() {
  SIZE size = CYVTessoItem::GetItemSize();
  size.cx += 2;
  size.cy += 2;
  return size;
}

CShellIcon* CYVDatabaseFolderItem::GetShellIcon(BOOL large, BOOL variant) {
  if (m_kind == kRemovableKind) return GetStockShellIcon(kRemovableIcon, m_hidden != 0);
  // Size and variant combine into icon numbers 0 to 3; a large variant gives 1 + 2 = 3.
  return GetStockShellIcon((large ? 1 : 0) + (variant ? 2 : 0), IsHidden() != 0);
}

BOOL CYVDatabaseFolderItem::GetColumnValue(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = '\0';
  if (kind < 0 || kind > 35) return 0;
  buffer[length - 1] = '\0';
  char number[64] = "";
  switch (kind) {
    case 0:
      PutValue(buffer, length, m_artist);
      return 1;
    case 2:
      std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(m_totalLength));
      break;
    case 3:
      PutValue(buffer, length, m_folder);
      return 1;
    case 4:
      // A folder without dated entries has no years to show.
      if (m_firstYear > m_lastYear) return 1;
      // A folder spanning 1998 to 2004 shows "1998-2004"; one with a single year shows just that
      // year.
      if (m_firstYear == m_lastYear)
        std::snprintf(number, sizeof number, "%i", m_firstYear);
      else
        std::snprintf(number, sizeof number, "%i-%i", m_firstYear, m_lastYear);
      break;
    case 6:
      PutValue(buffer, length, m_genre);
      return 1;
    case 10:
      std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(m_totalSize));
      break;
    case 23:
      std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(m_totalCounter));
      break;
    case 28:
      PutValue(buffer, length, m_categories);
      return 1;
    default:
      return 0;
  }
  PutValue(buffer, length, number);
  return 1;
}

BOOL CYVDatabaseFolderItem::GetColumnSet(CRVDBCol* out) {
  // Without columns the caller's set is left untouched.
  if (m_columns.IsEmpty()) return 0;
  if (out) *out = m_columns;
  return 1;
}

void CYVDatabaseFolderItem::SetQuery(const char* query, const CRVDBCol& columns) {
  // A null query changes nothing, whereas an empty one is valid and stands for entries without a
  // value.
  if (!query) return;
  m_queryText = query;
  m_columns = columns;
}

BOOL CYVDatabaseFolderItem::MergeFrom(CYVTessoItem* item) {
  auto* other = dynamic_cast<CYVDatabaseFolderItem*>(item);
  if (!other) return 0;
  // Merging a folder with itself reports success but adds nothing.
  TakeCountsFrom(other);
  return 1;
}

CDatabaseFilter* CYVDatabaseFolderItem::BuildFilter() {
  // A folder that was never given columns has no entries of its own to find, so it has no filter.
  if (m_columns.IsEmpty()) return nullptr;
  IRVDBCondition* condition = nullptr;
  if (!m_queryText.IsEmpty()) {
    condition = MakeTextCondition(m_columns, m_queryText);
  } else {
    // An empty column is either absent or an empty text: find both.
    IRVDBCondition* absent = MakeTextCondition(m_columns, nullptr);
    IRVDBCondition* empty = MakeTextCondition(m_columns, "");
    // Both halves are needed. Time columns accept neither an absent nor an empty text, so a folder
    // on such a column with an empty query gets no filter.
    if (absent && empty && rvdba::RVDBCombineConditions(&condition, absent, empty, 1) != rvdba::RVDB_OK)
      condition = nullptr;
    if (absent) absent->Release();
    if (empty) empty->Release();
  }
  if (!condition) return nullptr;
  auto* filter = new CDatabaseFilter(condition, 0, GetText());
  condition->Release();
  return filter;
}

void CYVDatabaseFolderItem::TakeCountsFrom(CYVDatabaseFolderItem* other) {
  // Adding a folder to itself would double its totals.
  if (!other || other == this) return;
  MergeText(m_folder, other->m_folder, m_merged);
  MergeText(m_artist, other->m_artist, m_merged);
  MergeText(m_genre, other->m_genre, m_merged);
  MergeText(m_categories, other->m_categories, m_merged);
  m_totalSize += other->m_totalSize;
  m_totalLength += other->m_totalLength;
  m_totalCounter += other->m_totalCounter;
  // The years widen to cover both folders: 1998-2001 and 2000-2005 become 1998-2005. An undated
  // folder changes nothing, as its starting values lose both comparisons.
  m_firstYear = std::min(m_firstYear, other->m_firstYear);
  m_lastYear = std::max(m_lastYear, other->m_lastYear);
  // Set last, because the text merges above must still see whether this is the first merge.
  m_merged = 1;
}

void CYVDatabaseFolderItem::SetSummaryTexts(const char* artist, const char* folder, const char* genre,
                                            const char* categories) {
  m_artist = artist ? artist : "";
  m_folder = folder ? folder : "";
  m_genre = genre ? genre : "";
  m_categories = categories ? categories : "";
}

void CYVDatabaseFolderItem::AddEntryValues(int year, ULONGLONG size, ULONGLONG length, DWORD counter) {
  // An entry without a usable year still counts in the totals below; it just leaves the range of
  // years alone.
  if (year > 0 && year < kNoFirstYear) {
    m_firstYear = std::min<short>(m_firstYear, static_cast<short>(year));
    m_lastYear = std::max<short>(m_lastYear, static_cast<short>(year));
  }
  m_totalSize += size;
  m_totalLength += length;
  m_totalCounter += counter;
}

// The match is exact, including case. The child is returned without an extra reference, so a
// caller that keeps it has to add one.
CYVDatabaseFolderItem* CYVDatabaseFolderItem::FindChild(const char* name) {
  if (!m_children || !name) return nullptr;
  const auto found = m_children->find(CString(name));
  return found == m_children->end() ? nullptr : found->second;
}

// Finds the next sibling in name order, even if the name itself is not there: among "Blues",
// "Jazz" and "Rock", both "Jazz" and "Metal" lead to "Rock".
CYVDatabaseFolderItem* CYVDatabaseFolderItem::FindChildAfter(const char* name) {
  if (!m_children || !name) return nullptr;
  const auto found = m_children->upper_bound(CString(name));
  return found == m_children->end() ? nullptr : found->second;
}

void CYVDatabaseFolderItem::AddChild(CYVDatabaseFolderItem* item) {
  if (!item) return;
  if (!m_children) m_children = std::make_unique<ChildMap>();
  item->AddRef();
  // The key is the text at this moment. If the child's text changes later, the map does not
  // follow, and RemoveChild would look under the new name.
  m_children->emplace(item->GetText(), item);
}

void CYVDatabaseFolderItem::RemoveChild(CYVDatabaseFolderItem* item) {
  if (!m_children || !item) return;
  // Removal goes by name, not by pointer: what is stored under the item's current text leaves the
  // map.
  const auto range = m_children->equal_range(item->GetText());
  std::vector<CYVDatabaseFolderItem*> gone;
  for (auto it = range.first; it != range.second; ++it) gone.push_back(it->second);
  m_children->erase(range.first, range.second);
  // Released after the map no longer holds them: the last release may be
  // the item's own.
  for (CYVDatabaseFolderItem* child : gone) child->Release();
}
