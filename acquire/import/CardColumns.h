#pragma once
// The columns of the import list's details views and their header: which
// columns show, in which order and how wide, kept per kind of source under
// "WAVELIST" (cards) or "CAMERALIST" (cameras and phones) with the keys the
// program's other lists use (ColData, ColWidths, ColNames or ColStringRes),
// and the header's menu of the columns a kind offers.

#include <string>
#include <vector>

class CRVIniFile;

struct CardColumn {
  int data = 0;  // the file list's column number
  int width = 0;
  std::string title;
};

class CardColumns {
 public:
  // The file list's column numbers the import list knows.
  enum : int { kName = 1, kCreated = 5, kSize = 10, kModified = 11, kType = 12, kDimensions = 21 };

  // The layout section of a source kind (its kind code; 0 for none).
  static const char* SectionOfKind(int kind);
  // The columns the header's menu offers for a kind (Name always shows);
  // empty for a kind without a menu.
  static std::vector<int> MenuColumnsOfKind(int kind);
  // A column's caption; empty for a number the list does not know.
  static std::string TitleOf(int data);

  const std::vector<CardColumn>& Columns() const { return m_columns; }
  const std::string& Section() const { return m_section; }
  // The section's layout from the user's settings, else from the skin's,
  // else the kind's own; unknown columns are dropped and Name comes first.
  void Load(const std::string& section, CRVIniFile* user, CRVIniFile* skin);
  // The layout as the keys ColData, ColWidths and ColNames hold it.
  void Save(CRVIniFile& user) const;
  // Reads the three keys (or ColStringRes for the titles); false when the
  // layout holds no column the list knows.
  bool Read(const std::string& data, const std::string& widths, const std::string& names,
            const std::string& stringIds);
  std::string DataText() const;
  std::string WidthsText() const;
  std::string NamesText() const;
  // Shows the column when hidden, hides it when shown; Name stays.
  void Toggle(int data);
  bool Shows(int data) const;
  void SetWidth(size_t index, int width);

 private:
  std::string m_section;
  std::vector<CardColumn> m_columns;
};
