#pragma once
// The vocabulary of list columns: kinds 0 to 35, each with its header text,
// alignment flags, the two masks by which the list boxes choose their
// default columns, and the database column that holds its value.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct ColumnKind {
  static constexpr DWORD LeftAligned = 0x8000;
  static constexpr DWORD PathText = 0x4000;
  static constexpr DWORD Numeric = 0x2;
  static constexpr int Count = 36;
  // The kind with a header of its own: the resource id and its default.
  int kind;
  UINT headerId;
  const char* header;
  DWORD flags;
  WORD mask1;
  WORD mask2;
  // A column of the database's 68-column model; -1 for none.
  int databaseColumn;
};

// The row of a kind, or null outside 0 to 35.
const ColumnKind* GetColumnKind(int kind);
// The header text of a kind (from the strings, else the built-in text);
// empty for kinds without a header.
CString GetColumnHeaderText(int kind);
