#include "audio/files/CFlipBuffer.h"

#include "audio/files/CAudioStreamReader.h"

CFlipBuffer::~CFlipBuffer() { Destroy(); }

BOOL CFlipBuffer::Create(DWORD frames) {
  if (!m_audio.Create(frames, CAudioBuffer::kShort)) return FALSE;
  usable = position = 0;
  filePosition = 0;
  FreeRequests();
  return TRUE;
}

void CFlipBuffer::Destroy() {
  FreeRequests();
  m_audio.Free();
  usable = position = 0;
  filePosition = 0;
}

BOOL CFlipBuffer::InitRequests(DWORD block) {
  std::lock_guard hold(m_lock);
  m_slots.reset();
  m_pending = m_first = 0;
  m_slotCount = block > 0 ? m_audio.GetFrameCount() / block : 0;
  usable = block * m_slotCount;
  if (m_slotCount == 0) return FALSE;
  m_slots = std::make_unique<FlipReadRequest[]>(m_slotCount);
  return TRUE;
}

void CFlipBuffer::FreeRequests() {
  std::lock_guard hold(m_lock);
  m_slots.reset();
  m_slotCount = m_pending = m_first = 0;
}

BOOL CFlipBuffer::QueueRead(DWORD offset, DWORD length, LONGLONG file, CAudioStreamReader* reader) {
  std::lock_guard hold(m_lock);
  // A full ring would overwrite a request the fill thread still holds.
  if (!m_slots || m_pending >= m_slotCount || !reader) return FALSE;
  if (offset >= m_audio.GetFrameCount() || length > m_audio.GetFrameCount() - offset) return FALSE;
  FlipReadRequest& request = m_slots[(m_first + m_pending) % m_slotCount];
  {
    std::lock_guard slot(request.slot.mutex);
    request.filePosition = static_cast<DWORD>(file);
    request.offset = offset;
    request.length = length;
    request.slot.state = FlipReadRequest::kQueued;
  }
  if (CAudioStreamReader::QueueFill(reader, &request, this) != 0) {
    request.slot.SetState(FlipReadRequest::kFree);
    return FALSE;
  }
  ++m_pending;
  return TRUE;
}

DWORD CFlipBuffer::CollectDone() {
  std::lock_guard hold(m_lock);
  DWORD retired = 0;
  while (retired < m_pending) {
    FlipReadRequest& request = m_slots[(m_first + retired) % m_slotCount];
    std::lock_guard slot(request.slot.mutex);
    const LONG state = request.slot.state;
    if (state == FlipReadRequest::kQueued || state == FillReadRequest::kReading) break;
    request.slot.state = FlipReadRequest::kFree;
    ++retired;
  }
  m_pending -= retired;
  if (m_slotCount > 0) m_first = (m_first + retired) % m_slotCount;
  return m_pending;
}

DWORD CFlipBuffer::GetPending() {
  std::lock_guard hold(m_lock);
  return m_pending;
}

void CFlipBuffer::ClearFrames(int first, int count) { m_audio.ClearFrames(first, count); }

void* CFlipBuffer::GetFrameAddress(int frame) {
  if (frame < 0 || static_cast<DWORD>(frame) >= m_audio.GetFrameCount()) return nullptr;
  return m_audio.GetFramePtr(frame);
}
