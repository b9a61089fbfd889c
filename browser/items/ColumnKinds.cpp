/*
 * Answers questions about a list column from one constant table: its header, flags and database
 * column, and whether it may be chosen or edited. The accessors reach the table through
 * GetColumnKind, directly or by way of one another, so the range check sits in one place and each
 * caller only decides what a null row means. Header texts come from the string resources first and
 * from the table second. For the owner column, the configuration's profile mode has a say as well.
 */
#include "browser/items/ColumnKinds.h"

#include <algorithm>
#include <cstring>

#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"

namespace {

constexpr DWORD L = ColumnKind::LeftAligned, P = ColumnKind::PathText, N = ColumnKind::Numeric;
constexpr int kLastModified = 11;
constexpr int kOwner = 35;

// Kind 3 carries the album tag although its header reads "Folder".
constexpr ColumnKind kKinds[ColumnKind::Count] = {
    {0, 33452, "Artist", L, 0x1FF, 0x1FF, 12},
    {1, 59512, "Name", L, 0x1FF, 0x1FF, 10},
    {2, 59513, "Length", N, 0x1FF, 0, 26},
    {3, 59551, "Folder", L, 0x1FF, 0x1FF, 13},
    {4, 59489, "Year", 0, 0x1FF, 0x1FF, 36},
    {5, 59664, "Creation date", 0, 0, 0, 14},
    {6, 59490, "Genre", 0, 0x1FF, 0x1FF, 11},
    {7, 59569, "Disc type", 0, 0x1FF, 0, -1},
    {8, 59557, "Path", P, 0x1FF, 0, 2},
    {9, 59558, "Comment", L, 0x1FF, 0x1FF, 15},
    {10, 59559, "File size", N, 0x1FF, 0, 9},
    {11, 59560, "Last modified", 0, 0x1FF, 0, 21},
    {12, 59511, "Type", 0, 0x1FF, 0, 7},
    {13, 59562, "Volume name", 0, 0x1FF, 0, 4},
    {14, 59563, "Volume number", N, 0x1FF, 0, 5},
    {15, 0, nullptr, N, 0, 0, 53},
    {16, 59565, "File system", 0, 0x1FF, 0, 6},
    {17, 59510, "kBit", N, 0x17E, 0, 19},
    {18, 59566, "Length in samples", N, 0x17E, 0, 26},
    {19, 59567, "Bit rate type", N, 0x17E, 0, 20},
    {20, 59568, "Tempo", N, 0x17E, 0, 16},
    {21, 59662, "Dimensions", N, 0x085, 0, 30},
    {22, 62858, "Creation date (file)", 0, 0, 0, 22},
    {23, 62085, "Counter", N, 0x17E, 0, 28},
    {24, 62088, "Auto volume", N, 0x17E, 0, 25},
    {25, 62091, "In marker", N, 0, 0, 17},
    {26, 62160, "Out Marker", N, 0, 0, 18},
    {27, 62341, "Track", N, 0x1FF, 0x17E, 27},
    {28, 62205, "Categories", L, 0x003, 0, 53},
    {29, 62460, "Backup copies", L, 0, 0, 47},
    {30, 62595, "Info", 0, 0, 0, -1},
    {31, 59713, "Start", N, 0x17E, 0x17E, 23},
    {32, 59714, "Stop", N, 0x17E, 0x17E, 24},
    {33, 0, nullptr, N, 0, 0, 44},
    {34, 64006, "My valuation", N, 0x1FF, 0, 54},
    {35, 64475, "Owner", L, 0x1FF, 0, 51},
};

}  // namespace

// The kind is the index, so row n of kKinds must describe kind n; a row inserted in the middle
// would shift all that follow.
const ColumnKind* GetColumnKind(int kind) { return kind >= 0 && kind < ColumnKind::Count ? &kKinds[kind] : nullptr; }

CString GetColumnHeaderText(int kind) {
  const ColumnKind* row = GetColumnKind(kind);
  CString text;
  // Kinds 15 and 33 have no header and give an empty text, just as an unknown kind does.
  if (!row || !row->header) return text;
  if (!text.LoadString(row->headerId)) text = row->header;
  return text;
}

BOOL IsColumnSelectable(int column) {
  const ColumnKind* row = GetColumnKind(column);
  // 0x17E has bit 0 clear, so kinds 17 to 20 are not offered, while 0x085 has it set and kind 21
  // is.
  if (!row || !(row->chooserMask & 1)) return FALSE;
  if (column != kOwner) return TRUE;
  CConfigurationManager* configuration = GetConfigurationManager();
  return configuration && configuration->GetProfileMode() == 1;
}

BOOL IsColumnEditable(int column, DWORD mediaType) {
  const ColumnKind* row = GetColumnKind(column);
  if (!row || !(row->editMask & 1)) return FALSE;
  return column != kLastModified || GetMediaClassOfType(mediaType) == MediaClassPicture;
}

int LoadColumnName(char* buffer, int bufferSize, int column) {
  if (!buffer || bufferSize <= 0 || !GetColumnKind(column)) return 0;
  const CString name = GetColumnHeaderText(column);
  // One byte is kept for the terminator: "Length" in a buffer of 4 becomes "Len".
  const size_t length = std::min(static_cast<size_t>(name.GetLength()), static_cast<size_t>(bufferSize) - 1);
  std::memcpy(buffer, name.GetString(), length);
  buffer[length] = '\0';
  return 1;
}

int GetColumnName(CString& text, int column) {
  text.Empty();
  // The result tells whether the column exists, not whether it has a name: kinds 15 and 33 return
  // 1 with an empty text.
  if (!GetColumnKind(column)) return 0;
  text = GetColumnHeaderText(column);
  return 1;
}

rvdba::CRVDBCol GetColumnKey(int column) {
  const ColumnKind* row = GetColumnKind(column);
  if (!row || row->databaseColumn < 0) return rvdba::CRVDBCol();
  return rvdba::CRVDBCol(static_cast<size_t>(row->databaseColumn));
}

int FindColumnByKey(const rvdba::CRVDBCol& key) {
  // An empty key must stop here, or it could match kind 7, whose own key is empty.
  if (key.IsEmpty()) return ColumnKind::Count;
  // Ascending order decides between kinds that share a database column: 26 finds kind 2, not 18,
  // and 53 finds kind 15, not 28.
  for (int column = 0; column < ColumnKind::Count; ++column)
    if (GetColumnKey(column) == key) return column;
  return ColumnKind::Count;
}

int GetColumnNameId(int column) {
  const ColumnKind* row = GetColumnKind(column);
  return row ? static_cast<int>(row->headerId) : -1;
}

DWORD GetColumnFlags(int column) {
  const ColumnKind* row = GetColumnKind(column);
  // No table row has bit 0 set, so a result of 1 comes only from a column outside the table.
  return row ? row->flags : 1;
}
