#pragma once
// The program's owner-drawn tab control: background, text colours and fonts
// from a small ini file of the skin; the selected tab in a bold font.
#include <string>

#include "platform/mfc/CFont.h"
#include "platform/mfc/CTabCtrl.h"

class CTessoTabCtrl : public CTabCtrl {
 public:
  static constexpr char kSection[] = "TESSO_TAB_CTRL";

  // Reads the file of that name in the current skin's "RVGUI\" folder; true
  // when the colours and both fonts were set.
  bool LoadSkin(const char* iniFileName);
  // The same from a file given by its path.
  bool LoadSkinFile(const std::string& path);
  // The bold font becomes the control's, so that the tabs fit bold text.
  void SetBoldFont();

  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  COLORREF GetBackColor() const { return m_backColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetInactiveTextColor() const { return m_inactiveTextColor; }
  CFont& GetFont() { return m_font; }
  CFont& GetBoldFont() { return m_boldFont; }

  // The selected tab's font: 2 pixels larger either way, bold.
  static LOGFONT BoldOf(const LOGFONT& font);
  // Each channel darkened to four fifths.
  static COLORREF InactiveOf(COLORREF text);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_backColor = RGB(255, 75, 75);
  COLORREF m_textColor = RGB(255, 255, 255);
  COLORREF m_inactiveTextColor = RGB(190, 190, 190);
  CFont m_font;
  CFont m_boldFont;
};
