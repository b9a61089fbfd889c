#include "audio/buffer/CDSNotifyBuffer.h"

#include "platform/kernel/Time.h"

namespace {

// Milliseconds per frame at 44100 Hz.
constexpr double kMillisecondsPerFrame = 0.022675736961451247;

}  // namespace

CDSNotifyBuffer::CDSNotifyBuffer() = default;

CDSNotifyBuffer::~CDSNotifyBuffer() = default;

void CDSNotifyBuffer::Advance(int bytes) {
  if (m_restartWallClock) {
    m_lastTick = timeGetTime();
    m_wallTime = 0;
    m_restartWallClock = FALSE;
  } else {
    // The difference is taken on the 32-bit readings, so the tick counter's
    // wrap after 49.7 days moves the clock on rather than back.
    m_wallTime = m_wallTime + static_cast<LONGLONG>(static_cast<DWORD>(timeGetTime() - static_cast<DWORD>(m_lastTick)));
    m_lastTick = timeGetTime();
  }
  if (m_restartFrameCount) {
    m_frameTime = 0.0;
    m_frames = 0;
    m_restartFrameCount = FALSE;
    return;
  }
  const int n = bytes / 4;
  m_frames = m_frames + n;
  m_frameTime = m_frameTime + n * kMillisecondsPerFrame;
}

void CDSNotifyBuffer::Restart() {
  m_restartWallClock = TRUE;
  m_restartFrameCount = TRUE;
}

LONGLONG CDSNotifyBuffer::GetTime(int timeBase) const {
  if (timeBase & kTimeBaseFrames) return static_cast<LONGLONG>(m_frameTime.load());
  if (timeBase & kTimeBaseWallClock) return m_wallTime;
  return 0;
}

LONGLONG CDSNotifyBuffer::SyncWallClock() {
  m_wallTime = static_cast<LONGLONG>(m_frameTime.load());
  return m_wallTime;
}

void CDSNotifyBuffer::SyncFrameTime() { m_frameTime = static_cast<double>(m_wallTime.load()); }
