#pragma once
// The vocabulary of list columns: kinds 0 to 35, each with its header text,
// alignment flags, whether the column chooser offers it and whether a cell
// may be edited in place, and the database column that holds its value.
// The accessors below are the only way the lists reach the table.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

struct ColumnKind {
  static constexpr DWORD LeftAligned = 0x8000;
  static constexpr DWORD PathText = 0x4000;
  static constexpr DWORD Numeric = 0x2;
  static constexpr int Count = 36;
  int kind;
  // The header's string id (0 for none) and the text when the strings lack it.
  UINT headerId;
  const char* header;
  DWORD flags;
  // 9-bit masks of which only bit 0 is read.
  WORD chooserMask;
  WORD editMask;
  // A column of the database's 68-column model; -1 for none.
  int databaseColumn;
};

// The row of a kind, or null outside 0 to 35.
const ColumnKind* GetColumnKind(int kind);
// The header text of a kind (from the strings, else the built-in text);
// empty for kinds without a header.
CString GetColumnHeaderText(int kind);

// Whether the column chooser offers the column; "Owner" only while
// per-user profiles are used.
BOOL IsColumnSelectable(int column);
// Whether a cell may be edited in place; "Last modified" only for pictures.
BOOL IsColumnEditable(int column, DWORD mediaType);
// 0 for a null buffer, a size of 0 or less or a column outside 0-35 (the
// buffer untouched); else the name, cut to the buffer, and 1.
int LoadColumnName(char* buffer, int bufferSize, int column);
// 0 and an empty text outside 0-35, else the name and 1.
int GetColumnName(CString& text, int column);
// The first column showing `key`; Count when none does.
int FindColumnByKey(const rvdba::CRVDBCol& key);
// The database column a column shows; empty outside 0-35 and for columns
// without one.
rvdba::CRVDBCol GetColumnKey(int column);
// -1 outside 0-35.
int GetColumnNameId(int column);
// Bit 0: right alignment; 1 outside 0-35.
DWORD GetColumnFlags(int column);
