/*
 * Show stores a text and arms it; Render draws it through the generator until its time has run
 * out, then disarms it. The clock starts at the first Render, so a delay before that frame does
 * not shorten the display.
 */
#include "effects/text/COnScreenText.h"

#include "platform/kernel/Kernel.h"

namespace {

// The engine's look for on-screen values: large, near the top, scrolling
// slowly when too wide.
constexpr int kRelativeHeight = 120;
constexpr int kSpeed = 10;

}  // namespace

COnScreenText::COnScreenText() {
  m_generator.SetRelativeSize(kRelativeHeight);
  m_generator.SetSpeed(kSpeed);
  m_generator.SetPosition(0.5, 0.08);
  m_generator.SetFaceName("DejaVu Sans");
}

void COnScreenText::Show(const char* text, int durationMs) {
  if (durationMs <= 0) {
    m_active = false;
    return;
  }
  m_text = text ? text : "";
  m_duration = durationMs;
  // A new text restarts the count even while another is showing.
  m_started = false;
  m_active = true;
}

bool COnScreenText::Render(BYTE* frame, int width, int height) {
  if (!m_active) return false;
  const uint32_t now = GetTickCount();
  if (!m_started) {
    m_started = true;
    m_start = now;
  }
  // Unsigned subtraction stays right when the tick counter wraps, and Show lets only positive
  // durations through to the cast.
  if (now - m_start >= static_cast<uint32_t>(m_duration)) {
    m_active = false;
    return false;
  }
  m_generator.SetText(m_text.c_str());
  m_generator.Render(frame, width, height, 0, 0);
  return true;
}
