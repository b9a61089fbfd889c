#include "audio/files/CAudioVoiceInfo.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "audio/files/CAudioFileInfo.h"

namespace {

constexpr DWORD kBlocksPerHalf = 16;
constexpr DWORD kLookAheadBlocks = 4;

// Sleeps a millisecond at a time until `done` answers TRUE or the time that
// really passed reaches the limit (-1: no limit); the last answer.
template <typename Done>
BOOL WaitFor(int milliseconds, Done done) {
  if (done()) return TRUE;
  if (milliseconds == 0) return FALSE;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (done()) return TRUE;
    if (milliseconds > 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(milliseconds))
      return FALSE;
  }
}

}  // namespace

CAudioVoiceInfo::~CAudioVoiceInfo() { Destroy(); }

BOOL CAudioVoiceInfo::Create(DWORD frames) {
  if (m_front || m_back) Destroy();
  ClearSource();
  m_state = kReadingAhead;
  m_skip = m_advance = m_played = m_flags = 0;
  m_lookAhead = 0;
  m_front = m_halves[0].Create(frames) ? &m_halves[0] : nullptr;
  m_back = m_halves[1].Create(frames) ? &m_halves[1] : nullptr;
  return m_front && m_back;
}

void CAudioVoiceInfo::WaitHalfIdle(CFlipBuffer& half) {
  WaitFor(-1, [&half] { return half.CollectDone() == 0; });
}

void CAudioVoiceInfo::Destroy() {
  // The fill thread may still write into either half.
  for (CFlipBuffer& half : m_halves) WaitHalfIdle(half);
  m_front = m_back = nullptr;
  for (CFlipBuffer& half : m_halves) half.Destroy();
  ClearSource();
  m_lookAhead = 0;
  m_state = kReadingAhead;
  m_skip = m_advance = m_played = m_flags = 0;
}

BOOL CAudioVoiceInfo::WaitIdle(int milliseconds) {
  if (!m_back) return TRUE;
  return WaitFor(milliseconds, [this] { return m_back->CollectDone() == 0; });
}

void CAudioVoiceInfo::ClearSource() {
  m_file = nullptr;
  m_block = 0;
  m_length = 0;
}

BOOL CAudioVoiceInfo::Open(CAudioFileInfo* file) {
  if (!m_front || !m_back || !file) return FALSE;
  const DWORD frames = m_front->GetBufferFrames();
  if (m_file) ClearSource();
  m_file = file;
  m_length = file->GetReader() ? file->GetReader()->GetFrameCount() : 0;
  m_block = frames / kBlocksPerHalf;
  m_lookAhead = kLookAheadBlocks;
  for (CFlipBuffer& half : m_halves) WaitHalfIdle(half);
  const BOOL rings = m_front->InitRequests(m_block) & m_back->InitRequests(m_block);
  CAudioBuffer& head = file->GetHead();
  const BOOL copied = m_front->usable == 0 ||
                      m_front->GetAudio().CopyFrom(0, &head, 0, static_cast<int>(m_front->usable));
  m_front->filePosition = static_cast<LONGLONG>(file->GetStartPosition());
  m_front->position = 0;
  SetBackPosition(m_front->filePosition + m_front->usable);
  m_state = kReadingAhead;
  m_flags = 0;
  Advance(0);
  m_skip = m_advance = 0;
  return rings && copied;
}

void CAudioVoiceInfo::SetBackPosition(LONGLONG frame) {
  if (!m_back) return;
  m_back->filePosition = frame & 0xFFFFFFFFLL;
  m_back->position = 0;
}

BOOL CAudioVoiceInfo::IsReady() { return m_front && m_front->CollectDone() == 0 && m_front->usable > 0; }

BOOL CAudioVoiceInfo::IsBackReady() {
  if (!m_back) return FALSE;
  if (m_back->CollectDone() == 0 && m_back->position >= m_back->usable) {
    m_state = kBackRequested;
    return TRUE;
  }
  return FALSE;
}

BOOL CAudioVoiceInfo::WaitBackReady(int milliseconds) {
  return WaitFor(milliseconds, [this] { return IsBackReady(); });
}

void CAudioVoiceInfo::ReadAhead(LONGLONG target) {
  if (m_block == 0 || !m_back) return;
  LONGLONG wanted = std::max<LONGLONG>(target, 0) / m_block + m_lookAhead;
  const DWORD requested = m_back->position / m_block;
  m_back->CollectDone();
  if (m_state == kReadingAhead) {
    wanted = std::min<LONGLONG>(wanted, m_back->usable / m_block);
    if (wanted > requested) {
      if (m_back->filePosition < m_length && m_file) {
        CAudioStreamReader* reader = m_file->GetReader();
        for (DWORD offset = m_back->position; offset < wanted * m_block; offset += m_block)
          m_back->QueueRead(offset, m_block, m_back->filePosition + offset, reader);
      }
      m_back->position = static_cast<DWORD>(wanted * m_block);
    }
    if (m_back->position >= m_back->usable) m_state = kBackRequested;
  } else if (m_state == kRefilling && m_back->position >= m_back->usable) {
    m_state = kBackRequested;
  }
}

void CAudioVoiceInfo::Advance(LONGLONG target) {
  if (!m_front) return;
  ReadAhead(target);
  const DWORD position = m_front->position;
  const bool forward = target >= 0 && target >= position;
  if (m_flags & kFlipPending) {
    if (forward) m_advance += static_cast<DWORD>(target - position);
  } else {
    m_advance = 0;
  }
  if (!(m_flags & kSeeking)) {
    if (m_flags & kBackwardStep || forward)
      m_played += static_cast<DWORD>(target - position);
    else
      m_played += m_front->usable - position + static_cast<DWORD>(target);
  }
  m_front->position = static_cast<DWORD>(target);
}

void CAudioVoiceInfo::Step(int frames) {
  if (!m_front) return;
  if (frames < 0) m_flags |= kBackwardStep;
  Advance(static_cast<DWORD>(m_front->position + frames));
  m_flags &= ~kBackwardStep;
}

void CAudioVoiceInfo::Flip() {
  if (!m_front || !m_back) return;
  std::swap(m_front, m_back);
  m_back->filePosition = m_front->filePosition + m_front->usable;
  m_front->position = m_back->position = 0;
  m_flags &= ~kFlipPending;
  m_state = kReadingAhead;
  if (m_skip == 0 && m_advance == 0) return;
  const DWORD distance = m_skip + m_advance;
  m_skip = m_advance = 0;
  if (distance < m_front->usable) {
    const DWORD seeking = m_flags & kSeeking;
    m_flags |= kSeeking;
    Advance(distance);
    m_flags = (m_flags & ~kSeeking) | seeking;
  } else {
    Seek(m_front->filePosition + distance);
  }
}

void CAudioVoiceInfo::LoadFromHead(LONGLONG frame) {
  CAudioBuffer& head = m_file->GetHead();
  m_front->GetAudio().CopyFrom(0, &head, 0, static_cast<int>(std::min(m_front->usable, head.GetFrameCount())));
  m_front->filePosition = static_cast<LONGLONG>(m_file->GetStartPosition());
  SetBackPosition(m_front->filePosition + m_front->usable);
  Advance(frame - m_front->filePosition);
  m_skip = m_advance = 0;
}

void CAudioVoiceInfo::Seek(LONGLONG frame) {
  if (!m_front || !m_back || m_state == kRefilling) return;
  const DWORD seeking = m_flags & kSeeking;
  m_flags |= kSeeking;
  const LONGLONG frontStart = m_front->filePosition;
  const LONGLONG headStart = m_file ? static_cast<LONGLONG>(m_file->GetStartPosition()) : -1;
  const LONGLONG headEnd = m_file ? headStart + m_file->GetHead().GetFrameCount() : -1;
  if (frame >= frontStart && frame < frontStart + m_front->usable) {
    Advance(frame - frontStart);
    m_skip = m_advance = 0;
  } else if (m_file && frame >= headStart && frame < headEnd) {
    LoadFromHead(frame);
  } else {
    m_flags |= kFlipPending;
    m_state = kRefilling;
    const LONGLONG backStart = m_back->filePosition;
    if (frame >= backStart && frame < backStart + m_back->usable) {
      m_skip = static_cast<DWORD>(frame - backStart);
    } else {
      SetBackPosition(frame);
      m_skip = 0;
    }
    m_advance = 0;
    FillBack();
  }
  m_flags = (m_flags & ~kSeeking) | seeking;
}

void CAudioVoiceInfo::FillBack() {
  if (!m_back) return;
  if (m_back->position < m_back->usable && m_back->filePosition < m_length && m_file) {
    m_back->CollectDone();
    m_back->QueueRead(m_back->position, m_back->usable - m_back->position,
                      m_back->filePosition + m_back->position, m_file->GetReader());
  }
  m_back->position = m_back->usable;
}
