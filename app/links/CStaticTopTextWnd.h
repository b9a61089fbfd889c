#pragma once
// A small always-on-top window beside the cursor with a longer text (the
// hover text of a link). It captures the mouse while shown; a left click
// or the loss of the capture hides it.

#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"

class CStaticTopTextWnd : public CWnd {
 public:
  static constexpr int kDefaultFontHeight = 14;

  CStaticTopTextWnd();
  ~CStaticTopTextWnd() override;

  // Colours of -1 keep the current ones; a null font takes the default.
  bool Setup(CWnd* owner, COLORREF background, COLORREF text, const LOGFONT* font);
  // False for an empty text (the window then is 10 x 10).
  bool SetText(const std::string& text);
  void Show(bool show);
  bool IsShown() const { return m_shown; }
  SIZE GetWindowSize() const { return {m_width, m_height}; }
  const std::vector<std::string>& GetLines() const { return m_lines; }

  // The text's lines: line feeds end lines, a carriage return ends its line
  // and skips to the next line feed; tabs become eight blanks.
  static std::vector<std::string> SplitLines(const std::string& text);
  // Where the window goes for the cursor: 2 right of and 18 below it, moved
  // above or to the left where it would reach the desktop's edge.
  static POINT PlaceNearCursor(POINT cursor, SIZE window, const RECT& desktop);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Measure();
  void Paint();

  COLORREF m_background;
  COLORREF m_text;
  HFONT m_font = nullptr;
  int m_fontLineHeight = 0;
  int m_fontHeight = 0;
  CWnd* m_owner = nullptr;
  bool m_notCreated = true;
  std::vector<std::string> m_lines;
  int m_lineStep = 0;
  int m_width = 10;
  int m_height = 10;
  bool m_shown = false;
};
