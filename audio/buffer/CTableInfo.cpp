/*
 * Creates a bus's float buffer together with the bus, taking a negative frame count as 0, and
 * frees it in the destructor.
 */
#include "audio/buffer/CTableInfo.h"

#include "audio/buffer/CAudioBuffer.h"

CTableInfo::CTableInfo(int frames, int index)
    : m_firstChannel(index * kChannelsPerBus),
      m_channelLimit(index * kChannelsPerBus + kChannelsPerBus),
      m_index(index),
      m_buffer(std::make_unique<CAudioBuffer>()) {
  m_buffer->Create(frames < 0 ? 0 : static_cast<DWORD>(frames), CAudioBuffer::kFloat);
}

CTableInfo::~CTableInfo() { m_buffer->Free(); }
