#pragma once
// The ready-made categories a new media database gets, read from
// "PredefinedCategories.ini" (section "Categories", keys Cat_0, Cat_1, ...;
// each "name,symbol,unused,level,flags"). The file ships with the program
// and is only read; whether the categories were created is kept in the
// user's settings.

#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"

namespace rvdba {
class IRVDBCategory;
}
class ICategorySymbols;

// Flag of a category: the root of the persons of face recognition.
constexpr int kPersonsRootFlag = 2;

CString PredefinedCategoriesIniPath();

class CPredefinedCategoriesIni : public CRVIniFile {
 public:
  explicit CPredefinedCategoriesIni(const CString& path);

  bool ReadFirst();
  bool ReadNext();

  // Creates every entry once: nothing when `userSettings` says they were
  // loaded, then marks them loaded there. Returns the result of that write.
  bool CreateAll(ICategorySymbols* symbols, CRVIniFile& userSettings);
  bool GetPersonsCategoryName(CString& name);
  // Creates (or finds) the persons root category at top level.
  bool CreatePersonsCategory(rvdba::IRVDBCategory** out, ICategorySymbols* symbols);

  const CString& Name() const { return m_name; }
  int Symbol() const { return m_symbol; }
  int Level() const { return m_level; }
  int Flags() const { return m_flags; }

 private:
  bool ReadEntry();
  bool FindPersonsEntry();

  CString m_name;
  int m_symbol = 0;
  int m_unused = 0;
  int m_level = 0;
  int m_flags = 0;
  int m_index = -1;
};

// Lets the next refill create the predefined categories again.
bool ResetPredefinedCategories(CRVIniFile& userSettings);
// The same on the configuration manager's user settings.
bool ResetPredefinedCategories();
