#pragma once
// How the help wizard draws its rows: the "Layout" section of the help file
// gives each kind of row (categories, which hold items, and topics) a font,
// colours, an indent and a space kept free at the right, for the row as it
// is and as it is selected. Values the file lacks keep their defaults.

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRVIniFile;
struct SHelpWizardItem;

class HelpWizardLook {
 public:
  struct RowStyle {
    LOGFONT font{};
    COLORREF text = 0;
    COLORREF background = 0;
  };
  struct Kind {
    bool numbered = false;
    int indent = 0;
    int cutter = 5;
    RowStyle normal;
    RowStyle selected;
  };

  HelpWizardLook();
  void Read(CRVIniFile& ini);

  // Draws `item` into `row`; `first` is the file's first item, which has no
  // line at its top.
  void DrawRow(CDC& dc, const RECT& row, const SHelpWizardItem& item, bool selected, bool first) const;

  const Kind& Category() const { return m_category; }
  const Kind& Topic() const { return m_topic; }
  COLORREF Background() const { return m_background; }

 private:
  Kind m_category;
  Kind m_topic;
  COLORREF m_background;
  COLORREF m_foreground;
  COLORREF m_shades;
  int m_line = 2;
};
