#pragma once
// Draws a text into a 24-bit bottom-up frame: shadowed, optionally over a
// translucent box, centred on a position relative to the frame, and
// scrolling like a ticker when it is wider than the frame. The engine's
// on-screen values and picture comments are drawn with it. Sizes relative
// to the frame are in 3840ths of its width.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class CScrollingTextGenerator {
 public:
  static constexpr int kScrollLead = 40;

  CScrollingTextGenerator();
  virtual ~CScrollingTextGenerator();
  CScrollingTextGenerator(const CScrollingTextGenerator&) = delete;
  CScrollingTextGenerator& operator=(const CScrollingTextGenerator&) = delete;

  virtual void SetText(const char* text);
  // `frame`: bottom-up B, G, R rows padded to 4 bytes. The text is placed
  // inside the margins (a picture's part of the frame), drawn into it all.
  virtual void Render(BYTE* frame, int width, int height, int marginX, int marginY);
  virtual void SetFontHeight(int height);
  // 0: the font keeps its fixed height.
  virtual void SetRelativeSize(int size);
  virtual void SetTextColour(COLORREF colour);
  virtual void SetFaceName(const char* face);
  virtual void SetShadow(bool on, int dx, int dy, COLORREF colour);
  // Bit 0 bold, 1 italic, 2 underline, 3 strike-out.
  virtual void SetStyle(DWORD style);
  virtual int DisplayLength() const { return static_cast<int>(m_display.size()); }
  virtual void StopScrolling();
  virtual void AdaptFontToWidth(int frameWidth);
  virtual void LayOut(int frameWidth);
  virtual void Place(int width, int height, double x, double y);
  virtual void DrawBackgroundBox(BYTE* bits, int width, int height, const RECT& rect) const;

  // The font height at which the text is no wider than `areaWidth`: from
  // the height the relative size gives a frame `frameWidth` wide down to 1.
  // The font keeps that height.
  int FitFontHeight(int areaWidth, int frameWidth);
  // A font height as a size relative to a frame `frameWidth` wide.
  static int RelativeSizeOf(int fontHeight, int frameWidth);

  void SetPosition(double x, double y) { m_x = x, m_y = y; }
  void SetBox(bool on, COLORREF colour, int alpha) { m_box = on, m_boxColour = colour, m_boxAlpha = alpha; }
  // Relative to the frame (0..1); an empty rectangle means none.
  void SetPlacement(double left, double top, double right, double bottom);
  // Each lays the text out again only when it changes what it was: the
  // generators are set up anew for every frame, and a new layout starts a
  // scroll from its beginning.
  void SetScrollingAllowed(bool allowed) {
    if (allowed != m_scrollAllowed) m_scrollAllowed = allowed, m_laidOutWidth = -1;
  }
  void SetTickerMode(bool on) {
    if (on != m_ticker) m_ticker = on, m_laidOutWidth = -1;
  }
  // Pixels per 100,000 of frame width and millisecond.
  void SetSpeed(int speed) { m_speed = speed; }
  // Non-zero: scrolls by time at `rate` pixels per second instead.
  void SetTimeBased(int rate) { m_rate = rate; }

  bool IsScrolling() const { return m_scrolling; }
  int GetScrollOffset() const { return m_offset; }
  const std::string& GetDisplayText() const { return m_display; }
  // Where the last render placed the text, top-down frame coordinates.
  RECT GetTextRect() const { return m_rect; }
  int GetFontHeight() const { return m_fontHeight; }

 protected:
  struct Measure;
  SIZE TextSize(const std::string& text);
  int CharWidth(char c);
  void DrawText(BYTE* frame, int width, int height, const RECT& rect, int shift, UINT format);
  void Advance(int width);
  void MoveInside(int width, int height);

  std::string m_text;
  std::string m_display;
  std::string m_face = "Comic Sans MS";
  int m_fontHeight = 20;
  DWORD m_style = 0;
  COLORREF m_colour = 0x0028A0FF;
  bool m_shadow = true;
  int m_shadowX = 2, m_shadowY = 2;
  COLORREF m_shadowColour = 0;
  int m_relativeSize = 0;
  UINT m_format = 0;
  bool m_scrolling = false;
  int m_offset = 0;
  double m_offsetFraction = 0;
  uint32_t m_lastTime = 0;
  bool m_started = false;
  int m_speed = 20;
  int m_rate = 0;
  double m_x = 0.5, m_y = 0.2;
  bool m_box = false;
  COLORREF m_boxColour = 0;
  int m_boxAlpha = 255;
  int m_boxMargin = 5;
  double m_placement[4] = {};
  bool m_scrollAllowed = true;
  bool m_ticker = false;
  RECT m_rect{};
  int m_laidOutWidth = -1;
};
