/*
 * Reads RIFF WAVE files through the mmio functions. Open has ReadHeader walk the "fmt ", "fact"
 * and "data" chunks to settle the delivered format, the start of the audio and its length; Read
 * then maps delivered byte positions onto the file. 32-bit float samples pass through ReadFloat
 * and come out as 16-bit PCM, so for them file offsets are twice the delivered ones. m_position is
 * a delivered position and has to match the file pointer, as Read seeks only when the two requests
 * do not join.
 */
#include "audio/files/CWaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/Acm.h"

namespace {

constexpr WORD kTagFloat = 3;
// The real format is then named by a sub-format in the extra bytes.
constexpr WORD kTagExtensible = 0xFFFE;
constexpr WORD kExtensibleBytes = 22;
// Valid bits (2 bytes) and channel mask (4) come before the sub-format GUID.
constexpr size_t kSubFormatOffset = 6;
// The format fields up to the bits per sample, without the extra-size word that may follow.
constexpr DWORD kFmtBytes = 16;
// Samples converted per step; the scratch buffer takes 16 KB of stack.
constexpr DWORD kFloatBlockSamples = 4096;
// Extra format bytes beyond this are not a format any codec here reads.
constexpr WORD kMaxExtraBytes = 1024;

// Little-endian whatever the alignment: the bytes 44 AC give 0xAC44, which is 44100.
WORD Word(const BYTE* bytes) { return static_cast<WORD>(bytes[0] | bytes[1] << 8); }
DWORD Dword(const BYTE* bytes) { return Word(bytes) | static_cast<DWORD>(Word(bytes + 2)) << 16; }

int16_t FloatToPcm(float sample) {
  // NaN and infinities from a damaged file land on silence or the limits.
  if (!(sample == sample)) return 0;
  // Cuts towards zero, then clamps: 0.5 becomes 16384, -1.0 becomes -32768, and 1.0 would be 32768
  // and is held at 32767.
  const double scaled = std::trunc(static_cast<double>(sample) * 32768.0);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace

CWaveFile::CWaveFile(LPCSTR path) : CQZFile(path) {}

CWaveFile::~CWaveFile() { Close(); }

int CWaveFile::Open(HWND, int, int) {
  Close();
  // mmioOpen takes a writable string, so it gets a copy of the path.
  std::string path = m_path ? m_path : "";
  m_file = mmioOpen(path.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (!m_file || !ReadHeader()) {
    Close();
    return kErrorOpen;
  }
  m_position = 0;
  // ReadHeader leaves the file pointer at the end of the file; position 0 has to mean the first
  // audio byte.
  mmioSeek(m_file, static_cast<LONG>(m_dataOffset), 0);
  return 0;
}

// On false the format may already be set and the file is still open; Open cleans up both through
// Close.
bool CWaveFile::ReadHeader() {
  MMCKINFO riff{};
  if (mmioDescend(m_file, &riff, nullptr, 0) != MMSYSERR_NOERROR || riff.ckid != FOURCC_RIFF ||
      riff.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
    return false;
  // Skips the four bytes of the form type to the first chunk. The later searches start here again,
  // so the order of the chunks does not matter.
  const LONG contents = static_cast<LONG>(riff.dwDataOffset + 4);

  MMCKINFO fmt{};
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(m_file, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || fmt.cksize < kFmtBytes) return false;
  BYTE head[kFmtBytes];
  if (mmioRead(m_file, reinterpret_cast<HPSTR>(head), kFmtBytes) != static_cast<LONG>(kFmtBytes)) return false;
  WAVEFORMATEX stored{Word(head), Word(head + 2), Dword(head + 4), Dword(head + 8), Word(head + 12), Word(head + 14),
                      0};
  // Rate and block size are divisors further down, so zero is refused here.
  if (stored.nChannels == 0 || stored.nSamplesPerSec == 0 || stored.nBlockAlign == 0) return false;

  std::vector<BYTE> extra;
  // Plain PCM and float need no extra bytes, and any that are present stay unread.
  if (stored.wFormatTag != WAVE_FORMAT_PCM && stored.wFormatTag != kTagFloat) {
    BYTE size[2];
    if (fmt.cksize < kFmtBytes + 2 || mmioRead(m_file, reinterpret_cast<HPSTR>(size), 2) != 2) return false;
    const WORD extraSize = Word(size);
    // The extra bytes must lie inside the chunk: a "fmt " chunk of 40 bytes leaves room for 22
    // after the 16 fields and the size word.
    if (extraSize > kMaxExtraBytes || extraSize > fmt.cksize - kFmtBytes - 2) return false;
    extra.resize(extraSize);
    if (extraSize != 0 &&
        mmioRead(m_file, reinterpret_cast<HPSTR>(extra.data()), extraSize) != static_cast<LONG>(extraSize))
      return false;
    // The extensible form (written for more than 16 bits) names plain PCM
    // or float in the first word of its sub-format; read it as that.
    if (stored.wFormatTag == kTagExtensible && extraSize >= kExtensibleBytes) {
      const WORD subFormat = Word(extra.data() + kSubFormatOffset);
      if (subFormat == WAVE_FORMAT_PCM || subFormat == kTagFloat) {
        stored.wFormatTag = subFormat;
        // As plain PCM or float the record carries no extra bytes, and cbSize becomes 0 below.
        extra.clear();
      }
    }
    stored.cbSize = static_cast<WORD>(extra.size());
  }
  // A 16-bit stereo frame takes 4 bytes; a header that says 2 is corrected, since lengths are
  // trimmed to this block size.
  if ((stored.wFormatTag == WAVE_FORMAT_PCM || stored.wFormatTag == kTagFloat) && stored.nChannels == 2 &&
      stored.wBitsPerSample == 16 && stored.nBlockAlign == 2)
    stored.nBlockAlign = 4;

  m_floatSource = stored.wFormatTag == kTagFloat && stored.wBitsPerSample == 32;
  if (m_floatSource && stored.nChannels > 256) return false;
  // The extra bytes are stored directly behind the structure, hence the larger allocation.
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX) + stored.cbSize));
  if (!format) return false;
  SetFormat(format);
  // Describes what Read delivers, not what the file stores: two bytes per channel.
  if (m_floatSource) {
    *format = {WAVE_FORMAT_PCM, stored.nChannels, stored.nSamplesPerSec, 0, static_cast<WORD>(2 * stored.nChannels),
               16, 0};
    format->nAvgBytesPerSec = format->nBlockAlign * format->nSamplesPerSec;
  } else {
    *format = stored;
    if (!extra.empty()) std::memcpy(format + 1, extra.data(), extra.size());
  }

  m_dataLength = 0;
  mmioSeek(m_file, contents, 0);
  MMCKINFO fact{};
  fact.ckid = mmioFOURCC('f', 'a', 'c', 't');
  // The sample count is optional; without it the length stays 0 and is taken from the data chunk.
  if (mmioDescend(m_file, &fact, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR && fact.cksize >= 4) {
    BYTE samples[4];
    if (mmioRead(m_file, reinterpret_cast<HPSTR>(samples), 4) == 4) {
      // Samples become bytes through the byte rate: 441000 samples at 44100 Hz and 176400 bytes a
      // second are 1764000. The product needs 64 bits.
      uint64_t length = static_cast<uint64_t>(format->nAvgBytesPerSec) * Dword(samples) / format->nSamplesPerSec;
      // The ADPCM formats say how many samples a block holds; their bytes
      // per second are only a rounded figure (FFmpeg writes its default bit
      // rate there), which would cut the song short.
      const bool adpcm = format->wFormatTag == WAVE_FORMAT_ADPCM || format->wFormatTag == WAVE_FORMAT_IMA_ADPCM;
      if (adpcm && format->cbSize >= 2) {
        WORD perBlock = 0;
        std::memcpy(&perBlock, format + 1, 2);
        // Rounds up to whole blocks: 1000 samples at 505 a block take 2 blocks, which at 256 bytes
        // each make 512.
        if (perBlock > 0) length = (uint64_t{Dword(samples)} + perBlock - 1) / perBlock * format->nBlockAlign;
      }
      m_dataLength = static_cast<DWORD>(std::min<uint64_t>(length, 0xFFFFFFFFu));
    }
  }

  mmioSeek(m_file, contents, 0);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(m_file, &data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
  m_dataOffset = data.dwDataOffset;
  // A "data" chunk that claims more than the file holds (a recording cut
  // off, or a hostile size) is read only as far as the file goes.
  const LONG fileEnd = mmioSeek(m_file, 0, 2);
  // Zero when the chunk starts at or behind the end of the file.
  const DWORD available = fileEnd > static_cast<LONG>(m_dataOffset) ? fileEnd - m_dataOffset : 0;
  m_dataChunkSize = std::min(data.cksize, available);
  // Four stored bytes of float become two delivered ones.
  const DWORD delivered = m_floatSource ? m_dataChunkSize / 2 : m_dataChunkSize;
  // The sample count may shorten the audio but never extend it past the data that is there.
  if (m_dataLength == 0 || m_dataLength > delivered) m_dataLength = delivered;
  // Drops a partial block at the end: 1003 bytes in blocks of 4 become 1000.
  m_dataLength -= m_dataLength % format->nBlockAlign;
  return true;
}

void CWaveFile::Close() {
  if (m_file) mmioClose(m_file, 0);
  m_file = nullptr;
  SetFormat(nullptr);
  m_dataOffset = m_dataChunkSize = m_position = m_dataLength = 0;
  m_floatSource = false;
}

DWORD CWaveFile::GetBlockSize() { return m_format ? m_format->nBlockAlign : 0; }

// Bits per second of the delivered format, so float files report their 16-bit rate.
double CWaveFile::GetBitRate() { return m_format ? m_format->nAvgBytesPerSec * 8.0 : 0.0; }

DWORD CWaveFile::Read(DWORD position, DWORD count, void* destination) {
  if (!m_file || !destination || !m_format) return 0;
  DWORD n = count;
  if (position >= m_dataLength) {
    n = 0;
  } else if (static_cast<uint64_t>(position) + count > m_dataLength) {
    n = m_dataLength - position;
  }
  if (n == 0) return 0;
  if (position != m_position) {
    // Delivered byte 1000 of a float file lies 2000 bytes into the data chunk.
    const uint64_t fileOffset = m_dataOffset + static_cast<uint64_t>(position) * (m_floatSource ? 2 : 1);
    if (mmioSeek(m_file, static_cast<LONG>(fileOffset), 0) != static_cast<LONG>(fileOffset)) return 0;
  }
  auto* out = static_cast<BYTE*>(destination);
  // mmioRead answers -1 on an error, which counts here as nothing read.
  const DWORD got = m_floatSource ? ReadFloat(n, out)
                                  : static_cast<DWORD>(std::max<LONG>(0, mmioRead(m_file, reinterpret_cast<HPSTR>(out),
                                                                                  static_cast<LONG>(n))));
  // Follows the bytes really read even when the call fails below, so the next request knows
  // whether it must seek.
  m_position = position + got;
  // The length was already limited to data the file holds, so a short read is a failure and not
  // the end.
  if (got < n) return 0;
  if (n < count) std::memset(out + n, 0, count - n);
  return n;
}

DWORD CWaveFile::ReadFloat(DWORD bytes, BYTE* destination) {
  float scratch[kFloatBlockSamples];
  DWORD done = 0;
  // Each delivered 16-bit sample uses up one stored float.
  for (DWORD samples = bytes / 2; samples > 0;) {
    const DWORD block = std::min(samples, kFloatBlockSamples);
    const LONG wanted = static_cast<LONG>(block * 4);
    const LONG got = mmioRead(m_file, reinterpret_cast<HPSTR>(scratch), wanted);
    if (got <= 0) break;
    // A float cut off by the end of the file is dropped.
    const DWORD converted = static_cast<DWORD>(got) / 4;
    for (DWORD i = 0; i < converted; ++i) {
      const int16_t value = FloatToPcm(scratch[i]);
      // Copied bytewise, as the caller's buffer need not be aligned for 16-bit values.
      std::memcpy(destination + done + 2 * i, &value, 2);
    }
    done += converted * 2;
    samples -= converted;
    if (got != wanted) break;
  }
  return done;
}
