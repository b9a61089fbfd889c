#include "audio/convert/CMixSound.h"

#include <algorithm>
#include <limits>

#include "platform/base/CUserInterfaceCallback.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

namespace {

// The waiting window's messages are seen every this many blocks.
constexpr int kPumpEvery = 10;
constexpr DWORD kFrameBytes = 4;

}  // namespace

int CMixSound::Open(CConversionInfo&) {
  m_done = 0;
  m_reads = 0;
  m_ended = false;
  if (!m_render) return kConvertNoOutput;
  return -1;
}

// A WAV file counts its bytes in 32 bits.
DWORD CMixSound::GetFrameCount() { return std::numeric_limits<DWORD>::max() / kFrameBytes - 64; }

int CMixSound::ReadFrames(DWORD frame, DWORD count, void* buffer) {
  // The mix is rendered in order only.
  if (!m_render || frame != m_done || !buffer || count == 0 || m_ended) return 0;
  const DWORD asked = count * kFrameBytes;
  const DWORD unfilled = m_render(buffer, asked);
  const DWORD frames = (asked - std::min(unfilled, asked)) / kFrameBytes;
  if (unfilled > 0) m_ended = true;
  m_done += frames;
  // Escape held down cancels as the box's button does; an earlier press
  // (a closed menu) does not count.
  if (m_abort && (GetAsyncKeyState(VK_ESCAPE) & 0x8000)) SetEvent(m_abort);
  if (m_progress && ++m_reads % kPumpEvery == 0) {
    m_progress->SetPosition(m_reads / kPumpEvery % 101);
    if (!m_progress->Continue() && m_abort) SetEvent(m_abort);
  }
  return static_cast<int>(frames);
}
