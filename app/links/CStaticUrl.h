#pragma once
// A static text that acts as a link: a click opens its web address or file
// with the desktop, shows a help topic ("<helpid=N>"), or opens a hover
// window with a longer text from a text file ("<textfile=PATH$SECTION>").
// Dialogs configure it from an installation setting of section "WEB" and
// from a skin ini. Only http and https addresses and existing files are
// opened.

#include <string>

#include "app/links/CStaticTopTextWnd.h"
#include "platform/mfc/CStatic.h"

class CStaticUrl : public CStatic {
 public:
  CStaticUrl();
  ~CStaticUrl() override;

  // `iniName`: a file of the skin's "RVGUI\" folder, or null; `settingsKey`:
  // the key of section "WEB" of the installation settings, or null.
  bool Configure(const char* iniName, const char* section, const char* settingsKey);
  void SetTarget(const std::string& target);
  void SetTitle(const std::string& title) { m_title = title; }
  // -1: the control's own id.
  void SetHelpId(int id);
  void SetHoverText(const std::string& text);
  void LoadHoverTextFromFile(const std::string& path, const char* section);

  const std::string& GetTarget() const { return m_target; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetHoverText() const { return m_hoverText; }
  int GetHelpId() const { return m_helpId; }
  bool HasHelp() const { return m_help; }
  CStaticTopTextWnd& GetHoverWindow() { return m_hover; }

  // The text between "[section]" and "[\section]" (without the line breaks
  // next to the markers); false, with `out` the whole text, when a marker
  // is missing.
  static bool ExtractSection(const std::string& text, const std::string& section, std::string& out);

  // What a click does.
  void OnClick();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  bool OpenTarget(const std::string& target);

  CStaticTopTextWnd m_hover;
  std::string m_target;
  std::string m_title;
  HFONT m_font = nullptr;
  LOGFONT m_hoverFont{};
  COLORREF m_textColour;
  COLORREF m_backColour;
  COLORREF m_hoverTextColour;
  COLORREF m_hoverBackColour;
  bool m_eraseBackground = false;
  std::string m_hoverText;
  int m_helpId = 0;
  bool m_help = false;
};
