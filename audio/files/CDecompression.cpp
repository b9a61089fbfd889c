#include "audio/files/CDecompression.h"

#include <cstdint>
#include <cstring>

#include "platform/media/Acm.h"

bool CDecompression::Init(const WAVEFORMATEX& source) {
  if (source.wFormatTag != WAVE_FORMAT_PCM) return false;
  switch (source.wBitsPerSample) {
    case 8:
    case 16:
    case 24:
    case 32:
      m_sampleBytes = source.wBitsPerSample / 8;
      // Padded containers (24 bits in 4 bytes) would be misread sample by sample.
      return source.nBlockAlign == m_sampleBytes * source.nChannels;
    default:
      return false;
  }
}

DWORD CDecompression::GetOutputSize(DWORD inputBytes) const {
  return static_cast<DWORD>(static_cast<uint64_t>(inputBytes / m_sampleBytes) * 2);
}

DWORD CDecompression::GetInputSize(DWORD outputBytes) const {
  return static_cast<DWORD>(static_cast<uint64_t>(outputBytes / 2) * m_sampleBytes);
}

DWORD CDecompression::Convert(BYTE* data, DWORD inputBytes) const {
  const DWORD samples = inputBytes / m_sampleBytes;
  auto* out = reinterpret_cast<int16_t*>(data);
  if (m_sampleBytes == 1) {
    // Widening: back to front so no sample is overwritten before it is read.
    for (DWORD i = samples; i-- > 0;) {
      const int16_t value = static_cast<int16_t>((data[i] - 128) * 256);
      std::memcpy(out + i, &value, 2);
    }
  } else if (m_sampleBytes > 2) {
    // The most significant two bytes of each little-endian sample.
    for (DWORD i = 0; i < samples; ++i) {
      int16_t value;
      std::memcpy(&value, data + i * m_sampleBytes + m_sampleBytes - 2, 2);
      std::memcpy(out + i, &value, 2);
    }
  }
  return samples * 2;
}
