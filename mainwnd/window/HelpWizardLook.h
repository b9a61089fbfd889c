#pragma once
// How the help wizard draws its rows: the "Layout" section of the help file
// gives each kind of row (categories, which hold items, and topics) a font,
// colours, an indent and a space kept free at the right, for the row as it
// is and as it is selected. Values the file lacks keep their defaults.

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRV_DIB;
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
    bool icons = true;
    int indent = 0;
    int spacer = 5;
    int cutter = 5;
    RowStyle normal;
    RowStyle selected;
  };

  HelpWizardLook();
  ~HelpWizardLook();
  HelpWizardLook(const HelpWizardLook&) = delete;
  HelpWizardLook& operator=(const HelpWizardLook&) = delete;
  // The Layout section; its icon bar is looked for in `programFolder`
  // (drive form) and never outside it.
  void Read(CRVIniFile& ini, const std::string& programFolder);

  // The icon a row shows: selected and open, selected, open, then its own;
  // without one an open row takes `openFallback` and any row at last
  // `lastFallback`. -1 for none.
  static int ChooseIcon(const SHelpWizardItem& item, bool selected, bool open, int openFallback, int lastFallback);

  // The row's text: its outline number and title, or the title alone, as
  // the file asks for its kind.
  std::string RowText(const SHelpWizardItem& item) const;

  // Draws `item` into `row`; `first` is the file's first item, which has no
  // line at its top.
  void DrawRow(CDC& dc, const RECT& row, const SHelpWizardItem& item, bool selected, bool first) const;

  const Kind& Category() const { return m_category; }
  const Kind& Topic() const { return m_topic; }
  COLORREF Background() const { return m_background; }
  // 0 without an icon bar.
  int IconWidth() const { return m_iconBar ? m_iconWidth : 0; }

 private:
  Kind m_category;
  Kind m_topic;
  COLORREF m_background;
  COLORREF m_foreground;
  COLORREF m_shades;
  int m_line = 2;
  int m_openFallbackIcon = 1;
  int m_lastFallbackIcon = 2;
  std::unique_ptr<CRV_DIB> m_iconBar;
  int m_iconCount = 0;
  int m_iconWidth = 0;
  int m_iconHeight = 0;
};
