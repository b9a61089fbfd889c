#include "audio/files/CDecompression.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kBufferStep = 0x20000;
// The source amount whose output size gives the stream's ratio.
constexpr DWORD kRatioProbe = 85899345;

WAVEFORMATEX MakePcm16Format(const WAVEFORMATEX& source) {
  WAVEFORMATEX pcm = source;
  pcm.wFormatTag = WAVE_FORMAT_PCM;
  pcm.wBitsPerSample = 16;
  pcm.nBlockAlign = static_cast<WORD>(pcm.nChannels * 2);
  pcm.cbSize = 0;
  pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
  return pcm;
}

}  // namespace

CDecompression::~CDecompression() {
  if (m_stream) acmStreamClose(m_stream, 0);
}

BOOL CDecompression::Open(const WAVEFORMATEX* source) {
  if (!source) return FALSE;
  const size_t size = sizeof(WAVEFORMATEX) + source->cbSize;
  m_sourceFormat.assign(reinterpret_cast<const BYTE*>(source), reinterpret_cast<const BYTE*>(source) + size);
  m_destination = MakePcm16Format(*source);
  if (source->wFormatTag == WAVE_FORMAT_PCM) {
    if (source->wBitsPerSample == 16) return TRUE;
    const int bytes = source->wBitsPerSample / 8;
    // Padded containers (24 bits in 4 bytes) would be misread sample by sample.
    if ((bytes != 1 && bytes != 3 && bytes != 4) || source->wBitsPerSample % 8 != 0 ||
        source->nBlockAlign != bytes * source->nChannels)
      return FALSE;
    m_pcmSampleBytes = bytes;
    m_ratio = 2.0 / bytes;
    return TRUE;
  }
  if (acmStreamOpen(&m_stream, nullptr, source, &m_destination, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) !=
      MMSYSERR_NOERROR) {
    m_stream = nullptr;
    m_destination = {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    if (acmStreamOpen(&m_stream, nullptr, source, &m_destination, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) !=
        MMSYSERR_NOERROR) {
      m_stream = nullptr;
      return FALSE;
    }
  }
  // A stream that cannot size its output would give a ratio of 0 and
  // divide by it later: the open fails instead.
  DWORD probe = 0;
  if (acmStreamSize(m_stream, kRatioProbe, &probe, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR || probe == 0)
    return FALSE;
  m_ratio = probe * 1.1641532307376733e-8;
  try {
    m_buffer.resize(kBufferStep);
  } catch (const std::bad_alloc&) {
    // Grown on first use instead.
  }
  return TRUE;
}

DWORD CDecompression::GetOutputSize(DWORD sourceBytes) const {
  if (!m_stream && m_pcmSampleBytes == 0) return sourceBytes;
  if (m_pcmSampleBytes != 0) return sourceBytes / m_pcmSampleBytes * 2;
  const uint64_t size = static_cast<uint64_t>(sourceBytes * m_ratio + 0.5);
  return static_cast<DWORD>(std::min<uint64_t>(size, 0xFFFFFFFFu) & ~uint64_t{3});
}

uint64_t CDecompression::GetInputSize(DWORD destinationBytes) const {
  if (!m_stream && m_pcmSampleBytes == 0) return destinationBytes;
  if (m_pcmSampleBytes != 0) return uint64_t{destinationBytes} / 2 * m_pcmSampleBytes;
  return static_cast<uint64_t>(destinationBytes / m_ratio + 0.5);
}

bool CDecompression::GrowBuffer(DWORD bytes) {
  if (bytes <= m_buffer.size()) return true;
  const size_t shortfall = bytes - m_buffer.size();
  try {
    m_buffer.resize(m_buffer.size() + (shortfall + kBufferStep - 1) / kBufferStep * kBufferStep);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

DWORD CDecompression::WidenOrNarrow(const BYTE* source, DWORD sourceBytes) {
  const DWORD samples = sourceBytes / m_pcmSampleBytes;
  if (!GrowBuffer(samples * 2)) return 0;
  auto* out = m_buffer.data();
  for (DWORD i = 0; i < samples; ++i) {
    int16_t value;
    if (m_pcmSampleBytes == 1) {
      value = static_cast<int16_t>((source[i] - 128) * 256);
    } else {
      // The most significant two bytes of the little-endian sample.
      std::memcpy(&value, source + static_cast<size_t>(i) * m_pcmSampleBytes + m_pcmSampleBytes - 2, 2);
    }
    std::memcpy(out + 2 * static_cast<size_t>(i), &value, 2);
  }
  return samples * 2;
}

DWORD CDecompression::Convert(const BYTE* source, DWORD sourceBytes, BYTE* destination, DWORD capacity) {
  const BYTE* data = source;
  DWORD count = sourceBytes;
  if (m_pcmSampleBytes != 0) {
    count = WidenOrNarrow(source, sourceBytes);
    data = m_buffer.data();
  } else if (m_stream) {
    DWORD needed = 0;
    if (acmStreamSize(m_stream, sourceBytes, &needed, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR ||
        !GrowBuffer(needed))
      return 0;
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = const_cast<BYTE*>(source);
    header.cbSrcLength = sourceBytes;
    header.dwSrcUser = sourceBytes;
    header.pbDst = m_buffer.data();
    header.cbDstLength = needed;
    header.dwDstUser = needed;
    if (acmStreamPrepareHeader(m_stream, &header, 0) == MMSYSERR_NOERROR) {
      acmStreamConvert(m_stream, &header, ACM_STREAMCONVERTF_END);
      acmStreamUnprepareHeader(m_stream, &header, 0);
    }
    count = header.cbDstLengthUsed;
    data = m_buffer.data();
  }
  if (count == 0) return 0;
  const DWORD written = std::min(count, capacity);
  std::memmove(destination, data, written);
  return written;
}
