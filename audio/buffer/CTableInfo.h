#pragma once
// One output bus of the play engine: a float buffer of one mix block into
// which the engine mixes the voices and send channels of its range (16
// channels per bus: bus 0 takes 0 … 15, bus 1 takes 16 … 31), with the
// bus's routing and volume state. The engine keeps the fields up to date.

#include <memory>

#include "platform/base/WinTypes.h"

class CAudioBuffer;

class CTableInfo {
 public:
  static constexpr int kChannelsPerBus = 16;

  // A float buffer of `frames` frames (left empty when it cannot be made)
  // and the bus defaults.
  CTableInfo(int frames, int index);
  virtual ~CTableInfo();
  CTableInfo(const CTableInfo&) = delete;
  CTableInfo& operator=(const CTableInfo&) = delete;

  // Whether the channel number of a voice or send channel falls into this
  // bus's range. The engine's voice and channel records are not built yet,
  // so both take the record's channel number.
  BOOL ContainsVoice(int voiceChannel) const { return Contains(voiceChannel); }
  BOOL ContainsSend(int sendChannel) const { return Contains(sendChannel); }

  CAudioBuffer* GetBuffer() const { return m_buffer.get(); }

  int m_firstChannel;
  int m_channelLimit;
  int m_index;
  // Bit k + 1 set: the bus takes voices of kind k.
  int m_routingMask = 2;
  // Q15; the engine ramps from the current to the target volume.
  int m_targetVolume = 0x7fff;
  int m_currentVolume = 0x7fff;
  // Set by the engine from the playing source's sample rate.
  double m_rateRatio = 1.0;
  // Bit 0: a send channel of this bus is active in the current block.
  int m_flags = 0;

 private:
  BOOL Contains(int channel) const { return channel >= m_firstChannel && channel < m_channelLimit; }

  std::unique_ptr<CAudioBuffer> m_buffer;
};
