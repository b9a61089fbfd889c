#pragma once
// Names for numbers of a skinned edit field: the field shows a known number
// through a display template ("<VAL>" the number, "<STR>" its name) and
// accepts a name as input. Numbers are read and printed in the C locale.

#include <string>
#include <vector>

class CString;

class CRVEditValueTable {
 public:
  struct Entry {
    double number = 0;
    std::string name;
  };

  void AddEntry(double number, const char* name);
  void SetDisplayTemplate(const char* text) { m_displayTemplate = text ? text : ""; }
  // A printf format for one double ("%.2f"); false, and the format kept,
  // when it holds anything else to convert.
  bool SetNumberFormat(const char* format);

  const Entry* FindByValue(double number) const;
  // Ignoring letter case.
  const Entry* FindByName(const char* word) const;
  // False, leaving the text, unless it starts with a number that an entry has.
  bool FormatForDisplay(CString& text) const;
  // A number stays a number in the number format; otherwise the first word
  // is looked up by name. False, leaving the text, when neither works.
  bool ParseInput(CString& text) const;

 private:
  std::string PrintNumber(double number) const;

  std::vector<Entry> m_entries;
  std::string m_displayTemplate = "<VAL>";
  std::string m_numberFormat = "%g";
};
