/*
 * Turns a source into packed audio in memory during Open and serves later reads from that buffer.
 * Open has the source reader deliver 44100 Hz stereo PCM, derives the packed length from the frame
 * count, sizes the buffer through the ACM and lets Convert fill it chunk by chunk. The source
 * stays open afterwards because bit rate and tags are still asked of it. Close drops buffer,
 * source and format together, and Open makes the format anew when it is gone.
 */
#include "audio/files/CPackedRamFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "app/memory/TypedAlloc.h"
#include "audio/acm/PackedFormat.h"
#include "audio/files/CACMFile.h"
#include "platform/kernel/Errors.h"
#include "platform/media/Acm.h"

namespace {

// Goes with the size into each TypedAlloc and its matching TypedFree; both must agree.
constexpr int kDataType = 19;
// 44100 frames a second of 4 bytes each.
constexpr DWORD kPcmBytesPerSecond = 176400;
constexpr DWORD kPcmFrameBytes = 4;
constexpr WAVEFORMATEX kPcmFormat{WAVE_FORMAT_PCM, 2, 44100, kPcmBytesPerSecond, 4, 16, 0};

HACMSTREAM Stream(void* stream) { return static_cast<HACMSTREAM>(stream); }

// Both chunk buffers of the conversion, freed on every way out.
struct ChunkBuffers {
  // Either allocation may fail and leave a null pointer; Convert checks both before it uses them.
  ChunkBuffers(DWORD sourceBytes, DWORD destinationBytes)
      : source(static_cast<BYTE*>(TypedAlloc(static_cast<int>(sourceBytes), kDataType))),
        destination(static_cast<BYTE*>(TypedAlloc(static_cast<int>(destinationBytes), kDataType))),
        sourceSize(sourceBytes),
        destinationSize(destinationBytes) {}
  ~ChunkBuffers() {
    if (source) TypedFree(source, static_cast<int>(sourceSize), kDataType);
    if (destination) TypedFree(destination, static_cast<int>(destinationSize), kDataType);
  }
  // A copy would free the same two buffers a second time.
  ChunkBuffers(const ChunkBuffers&) = delete;
  ChunkBuffers& operator=(const ChunkBuffers&) = delete;

  BYTE* source;
  BYTE* destination;
  DWORD sourceSize;
  DWORD destinationSize;
};

}  // namespace

// The disc description is copied, with a default one standing in for null.
CPackedRamFile::CPackedRamFile(BYTE sourceType, LPCSTR path, const CCDInfo* cd)
    : CQZFile(path), m_sourceType(sourceType), m_cd(cd ? *cd : CCDInfo()) {
  SetFormat(CreatePackedFormat());
}

CPackedRamFile::~CPackedRamFile() { Close(); }

int CPackedRamFile::Open(HWND owner, int, int reserved) {
  // Close drops the format the constructor made, so opening again needs a new one.
  if (!m_format) SetFormat(CreatePackedFormat());
  m_source = CACMFile::Create();
  const int opened =
      m_source ? m_source->Open(m_sourceType, m_path, owner, &kPcmFormat, &m_cd, reserved) : kErrorOpen;
  if (opened != 0 || !m_format) {
    Close();
    return opened != 0 ? opened : kErrorCodec;
  }

  // The packed length is PCM bytes times the packed byte rate over the PCM byte rate. Doubling
  // both sides and adding one divisor rounds to the nearest byte. At 44000 packed bytes a second,
  // 441000 frames (1764000 PCM bytes) give 440000.
  const uint64_t pcmBytes = static_cast<uint64_t>(m_source->GetFrameCount()) * kPcmFrameBytes;
  // Computed in 64 bits: an hour of audio overflows 32.
  const uint64_t packed = (static_cast<uint64_t>(m_format->nAvgBytesPerSec) * pcmBytes * 2 + kPcmBytesPerSecond) /
                          (2 * static_cast<uint64_t>(kPcmBytesPerSecond));
  // The ACM calls take the PCM size as a DWORD, which holds about 6.7 hours, and m_packedLength is
  // a LONG.
  if (pcmBytes > std::numeric_limits<DWORD>::max() || packed > static_cast<uint64_t>(std::numeric_limits<LONG>::max())) {
    Close();
    return kErrorMemory;
  }
  m_packedLength = static_cast<LONG>(packed);

  HACMSTREAM stream = nullptr;
  // The non-realtime flag lets the codec take longer than playback would allow.
  if (acmStreamOpen(&stream, nullptr, &kPcmFormat, m_format, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) !=
      MMSYSERR_NOERROR) {
    Close();
    return kErrorCodec;
  }
  DWORD size = 0;
  // Yields the room the codec may need for the whole source; how much of it gets filled is counted
  // in m_packedSize.
  if (acmStreamSize(stream, static_cast<DWORD>(pcmBytes), &size, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) {
    acmStreamClose(stream, 0);
    Close();
    return kErrorCodec;
  }
  m_packedData = static_cast<BYTE*>(TypedAlloc(static_cast<int>(size), kDataType));
  if (!m_packedData) {
    acmStreamClose(stream, 0);
    Close();
    return kErrorMemory;
  }
  m_allocated = size;
  // Convert returns no result: a stop on the way shows only in a smaller m_packedSize, while
  // GetLength still answers the length from the duration.
  Convert(stream, static_cast<DWORD>(pcmBytes));
  acmStreamClose(stream, 0);
  return 0;
}

void CPackedRamFile::Convert(void* handle, DWORD pcmBytes) {
  HACMSTREAM stream = Stream(handle);
  // Works in steps of four packed blocks; the ACM then says how much PCM fills them.
  const DWORD destinationChunk = 4u * m_format->nBlockAlign;
  DWORD sourceChunk = 0;
  if (acmStreamSize(stream, destinationChunk, &sourceChunk, ACM_STREAMSIZEF_DESTINATION) != MMSYSERR_NOERROR) {
    OutputDebugString("cannot determine required buffer sizes\n");
    return;
  }
  ChunkBuffers buffers(sourceChunk, destinationChunk);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = buffers.source;
  header.cbSrcLength = sourceChunk;
  header.pbDst = buffers.destination;
  header.cbDstLength = destinationChunk;
  if (!buffers.source || !buffers.destination || acmStreamPrepareHeader(stream, &header, 0) != MMSYSERR_NOERROR) {
    OutputDebugString("prepare header failed\n");
    return;
  }
  // An empty first conversion carries the start flag, so the calls in the loop need not.
  header.cbSrcLength = 0;
  acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_START);
  DWORD flags = ACM_STREAMCONVERTF_BLOCKALIGN;
  for (DWORD position = 0; position < pcmBytes;) {
    DWORD length = sourceChunk;
    // Only a shorter last chunk gets the end flag, which lets the codec flush a partial block.
    // With chunks of 8000, 20000 bytes go as 8000, 8000 and 4000.
    if (pcmBytes - position < sourceChunk) {
      length = pcmBytes - position;
      flags = ACM_STREAMCONVERTF_END;
    }
    const int frames = m_source->ReadFrames(position / kPcmFrameBytes, length / kPcmFrameBytes, buffers.source);
    if (frames < 0) {
      OutputDebugString("read error in file\n");
      break;
    }
    // A source that ends early is padded with silence to its announced length.
    const DWORD got = std::min<DWORD>(static_cast<DWORD>(frames) * kPcmFrameBytes, length);
    std::memset(buffers.source + got, 0, length - got);
    header.cbSrcLength = length;
    if (acmStreamConvert(stream, &header, flags) != MMSYSERR_NOERROR) {
      OutputDebugString("conversion failed\n");
      break;
    }
    // Never copies past the allocation, whatever the codec reports.
    const DWORD produced = std::min(header.cbDstLengthUsed, m_allocated - m_packedSize);
    std::memcpy(m_packedData + m_packedSize, buffers.destination, produced);
    m_packedSize += produced;
    // Without this a codec that takes no input would keep the loop running for ever.
    if (header.cbSrcLengthUsed == 0) break;
    // Advances by what was consumed, not by what was offered; the rest is read from the source
    // again.
    position += header.cbSrcLengthUsed;
  }
  // Unpreparing expects the source length the header was prepared with, which the loop has
  // overwritten.
  header.cbSrcLength = sourceChunk;
  acmStreamUnprepareHeader(stream, &header, 0);
}

// Needs m_allocated as the size to free, and clears both so that a second call does nothing.
void CPackedRamFile::FreeData() {
  if (m_packedData) TypedFree(m_packedData, static_cast<int>(m_allocated), kDataType);
  m_packedData = nullptr;
  m_allocated = 0;
}

void CPackedRamFile::Close() {
  FreeData();
  SetFormat(nullptr);
  m_packedLength = 0;
  m_packedSize = 0;
  if (m_source) m_source->Close();
  m_source.reset();
}

DWORD CPackedRamFile::GetLength() { return static_cast<DWORD>(m_packedLength); }

DWORD CPackedRamFile::GetBlockSize() { return m_format ? m_format->nBlockAlign : 0; }

// The rate of the source, not of the packed data.
double CPackedRamFile::GetBitRate() { return m_source ? m_source->GetBitRate() : 0.0; }

int CPackedRamFile::IsVariableBitRate() { return m_source ? m_source->IsVariableBitRate() : 0; }

DWORD CPackedRamFile::Read(DWORD position, DWORD count, void* destination) {
  if (!destination || !m_packedData || position >= m_packedSize) return 0;
  // Cannot wrap, as the position was just found to be below m_packedSize.
  const DWORD copied = std::min(count, m_packedSize - position);
  std::memcpy(destination, m_packedData + position, copied);
  return copied;
}

bool CPackedRamFile::ReadTags(CFileInfo* info) { return m_source && m_source->ReadTags(info); }
