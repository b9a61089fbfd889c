#pragma once
// The engine's on-screen text: a value or message shown over the frames for
// a while, counted from the first frame that draws it. A duration of 0 or
// less ends a text that runs.

#include <cstdint>
#include <string>

#include "effects/text/CScrollingTextGenerator.h"

class COnScreenText {
 public:
  COnScreenText();

  void Show(const char* text, int durationMs);
  // Draws the text while it runs; false when nothing was drawn (the edit
  // mode's marks are drawn then).
  bool Render(BYTE* frame, int width, int height);
  bool IsActive() const { return m_active; }
  CScrollingTextGenerator& Generator() { return m_generator; }

 private:
  std::string m_text;
  int m_duration = 0;
  uint32_t m_start = 0;
  bool m_started = false;
  bool m_active = false;
  CScrollingTextGenerator m_generator;
};
