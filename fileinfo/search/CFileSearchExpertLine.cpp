#include "fileinfo/search/CFileSearchExpertLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "fileinfo/search/CFileSearch.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/search/DBSearchConditions.h"

namespace {

struct OperatorWords {
  int op;
  UINT text;
  const char* fallback;
};
constexpr OperatorWords kOperators[] = {
    {0, 59496, "equals"}, {1, 59668, "not equal to"}, {2, 59494, "smaller than"},
    {3, 59493, "larger than"}, {6, 59495, "contains"},
};

// The columns' names where the program's texts have none.
struct ColumnName {
  UINT column;
  const char* name;
};
constexpr ColumnName kColumnNames[] = {
    {kSearchNone, "- no search -"}, {kSearchArtist, "Artist"}, {kSearchName, "Name"},
    {kSearchLength, "Length"}, {kSearchAlbum, "Album"}, {kSearchYear, "Year"},
    {kSearchGenre, "Genre"}, {kSearchDiscType, "Disc type"}, {kSearchPath, "Path"},
    {kSearchComment, "Comment"}, {kSearchLastModified, "Last modified"}, {kSearchCreationDate, "Creation date"},
    {kSearchFileCreationDate, "File creation date"}, {kSearchContent, "Content"}, {kSearchType, "Type"},
    {kSearchVolumeName, "Volume name"}, {kSearchVolumeNumber, "Volume number"}, {kSearchValuation, "Rating"},
    {kSearchTempo, "Tempo"}, {kSearchDimensions, "Dimensions"}, {kSearchInfo, "Info"},
    {kSearchKBit, "kBit/s"},
};

CString ColumnText(int column) {
  const char* fallback = "";
  for (const ColumnName& entry : kColumnNames)
    if (static_cast<int>(entry.column) == column) fallback = entry.name;
  return ProgramText(static_cast<UINT>(column), fallback);
}

}  // namespace

void CFileSearchExpertLine::Set(int column, int op, const char* text) {
  m_column = column;
  m_operator = op;
  m_comparand = text ? text : "";
}

void CFileSearchExpertLine::SetDate(int column, int op, CTime time) {
  const FILETIME file = FileTimeOfMoment(time);
  const long long ticks = static_cast<long long>((static_cast<unsigned long long>(file.dwHighDateTime) << 32) |
                                                 file.dwLowDateTime);
  char text[32];
  std::snprintf(text, sizeof text, "%lld", ticks);
  Set(column, op, text);
}

CTime CFileSearchExpertLine::GetDate() const {
  errno = 0;
  char* end = nullptr;
  const unsigned long long ticks = std::strtoull(m_comparand.GetString(), &end, 10);
  if (end == m_comparand.GetString() || errno != 0) return CTime(static_cast<INT64>(-1));
  const FILETIME file{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
  return CTime(file);
}

CString CFileSearchExpertLine::GetOperatorText() const {
  for (const OperatorWords& words : kOperators)
    if (words.op == m_operator) return ProgramText(words.text, words.fallback);
  return CString();
}

CString CFileSearchExpertLine::GetText() const {
  CString text;
  text.Format("%s %s \"%s\"", ColumnText(m_column).GetString(),
              GetOperatorText().GetString(), m_comparand.GetString());
  return text;
}
