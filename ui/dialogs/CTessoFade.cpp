#include "ui/dialogs/CTessoFade.h"

#include <cstdint>

namespace {

constexpr int kFloor = 50;
constexpr int kRange = 205;
constexpr int kOpaque = 255;

}  // namespace

BYTE FadeAlpha(UINT elapsedMs, UINT durationMs, bool fadeIn) {
  // A zero duration would divide by zero; it means "no fade": the end value.
  if (durationMs == 0) return fadeIn ? kOpaque : 0;
  const std::int64_t rising = static_cast<std::int64_t>(elapsedMs) * kRange / durationMs + kFloor;
  std::int64_t alpha = fadeIn ? rising : kOpaque - rising;
  if (alpha < kFloor) alpha = 0;
  if (alpha > kOpaque) alpha = kOpaque;
  return static_cast<BYTE>(alpha);
}

void CTessoFade::Start(DWORD now, UINT durationMs, bool fadeIn) {
  m_start = now;
  m_duration = durationMs;
  m_elapsed = 0;
  m_fadeIn = fadeIn;
  m_running = true;
}

CTessoFade::Step CTessoFade::Tick(DWORD now) {
  if (!m_running) return {FadeAlpha(m_duration, m_duration, m_fadeIn), true};
  m_elapsed = static_cast<UINT>(now - m_start);
  const Step step{FadeAlpha(m_elapsed, m_duration, m_fadeIn), m_elapsed >= m_duration};
  if (step.finished) m_running = false;
  return step;
}
