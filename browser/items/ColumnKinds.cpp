#include "browser/items/ColumnKinds.h"

namespace {

constexpr DWORD L = ColumnKind::LeftAligned, P = ColumnKind::PathText, N = ColumnKind::Numeric;
constexpr UINT kFirstHeaderId = 61500;

// Kind 3 carries the album tag although its header reads "Folder".
constexpr ColumnKind kKinds[ColumnKind::Count] = {
    {0, kFirstHeaderId + 0, "Artist", L, 511, 511, 12},
    {1, kFirstHeaderId + 1, "Name", L, 511, 511, 10},
    {2, kFirstHeaderId + 2, "Length", N, 511, 0, 26},
    {3, kFirstHeaderId + 3, "Folder", L, 511, 511, 13},
    {4, kFirstHeaderId + 4, "Year", 0, 511, 511, 36},
    {5, kFirstHeaderId + 5, "Creation date", 0, 0, 0, 14},
    {6, kFirstHeaderId + 6, "Genre", 0, 511, 511, 11},
    {7, kFirstHeaderId + 7, "Disc type", 0, 511, 0, -1},
    {8, kFirstHeaderId + 8, "Path", P, 511, 0, 2},
    {9, kFirstHeaderId + 9, "Comment", L, 511, 511, 15},
    {10, kFirstHeaderId + 10, "File size", N, 511, 0, 9},
    {11, kFirstHeaderId + 11, "Last modified", 0, 511, 0, 21},
    {12, kFirstHeaderId + 12, "Type", 0, 511, 0, 7},
    {13, kFirstHeaderId + 13, "Volume name", 0, 511, 0, 4},
    {14, kFirstHeaderId + 14, "Volume number", N, 511, 0, 5},
    {15, 0, nullptr, N, 0, 0, 53},
    {16, kFirstHeaderId + 16, "File system", 0, 511, 0, 6},
    {17, kFirstHeaderId + 17, "kBit", N, 382, 0, 19},
    {18, kFirstHeaderId + 18, "Length in samples", N, 382, 0, 26},
    {19, kFirstHeaderId + 19, "Bit rate type", N, 382, 0, 20},
    {20, kFirstHeaderId + 20, "Tempo", N, 382, 0, 16},
    {21, kFirstHeaderId + 21, "Dimensions", N, 133, 0, 30},
    {22, kFirstHeaderId + 22, "Creation date (file)", 0, 0, 0, 22},
    {23, kFirstHeaderId + 23, "Counter", N, 382, 0, 28},
    {24, kFirstHeaderId + 24, "Auto volume", N, 382, 0, 25},
    {25, kFirstHeaderId + 25, "In marker", N, 0, 0, 17},
    {26, kFirstHeaderId + 26, "Out Marker", N, 0, 0, 18},
    {27, kFirstHeaderId + 27, "Track", N, 511, 382, 27},
    {28, kFirstHeaderId + 28, "Categories", L, 3, 0, 53},
    {29, kFirstHeaderId + 29, "Backup copies", L, 0, 0, 47},
    {30, kFirstHeaderId + 30, "Info", 0, 0, 0, -1},
    {31, kFirstHeaderId + 31, "Start", N, 382, 382, 23},
    {32, kFirstHeaderId + 32, "Stop", N, 382, 382, 24},
    {33, 0, nullptr, N, 0, 0, 44},
    {34, kFirstHeaderId + 34, "My valuation", N, 511, 0, 54},
    {35, kFirstHeaderId + 35, "Owner", L, 511, 0, 51},
};

}  // namespace

const ColumnKind* GetColumnKind(int kind) { return kind >= 0 && kind < ColumnKind::Count ? &kKinds[kind] : nullptr; }

CString GetColumnHeaderText(int kind) {
  const ColumnKind* row = GetColumnKind(kind);
  CString text;
  if (!row || !row->header) return text;
  if (!text.LoadString(row->headerId)) text = row->header;
  return text;
}
