#pragma once
// One criterion of a database search as the page shows it again: a column
// (by the string id of its name), an operator and the compared value as
// text; a date is kept as the decimal number of its file time.

#include "platform/base/CString.h"
#include "platform/base/CTime.h"

class CFileSearchExpertLine {
 public:
  // The column of an empty line.
  static constexpr int kNoSearch = 59504;

  void Set(int column, int op, const char* text);
  void SetDate(int column, int op, CTime time);
  CTime GetDate() const;
  // Column name, operator words and the value in double quotes.
  CString GetText() const;
  CString GetOperatorText() const;
  bool IsEmpty() const { return m_column == kNoSearch; }

  int m_column = kNoSearch;
  int m_operator = -1;
  CString m_comparand;
};
