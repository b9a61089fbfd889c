#pragma once
// The symbolic-name table of skin files: turns "NAME | NAME" expressions into
// numbers (names are case-sensitive) and window style values back into names.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

class CRVStringAndIntTable {
 public:
  CRVStringAndIntTable();
  virtual ~CRVStringAndIntTable() = default;

  // The value of a name, or -1 when the table does not hold it.
  int GetValue(const char* name) const;
  // ORs the values of the names in `text` (at most 512 characters, blanks
  // dropped, '|' between names, unknown names ignored) into *value; false
  // for an empty text or a missing value.
  bool ParseFlags(const char* text, int* value) const;

  bool StyleToText(int style, std::string& text, HWND window) const;
  bool ExStyleToText(int exStyle, std::string& text) const;
  bool ButtonStyleToText(int style, std::string& text) const;
  bool StaticStyleToText(int style, std::string& text) const;
  bool EditStyleToText(int style, std::string& text) const;
  bool ComboBoxStyleToText(int style, std::string& text) const;
  bool ListBoxStyleToText(int style, std::string& text) const;
  bool ScrollBarStyleToText(int style, std::string& text) const;

  size_t Size() const { return m_entries.size(); }

 private:
  std::vector<std::pair<std::string, int>> m_entries;  // sorted by name, byte order
};
