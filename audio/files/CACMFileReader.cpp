/*
 * Turns an audio source into 16-bit stereo at 44,100 Hz that is read by frame number. Open picks
 * the source reader, then adds a decompressor if the source is not 16-bit PCM and a converter if
 * it is not 44,100 Hz stereo. ReadFrames gets decoded bytes from ReadBytes, which works in whole
 * blocks through FillCache and ReadSourceBlock, and passes them through the converter if there is
 * one. The converter carries state from read to read, so m_converterNextFrame and m_sourcePosition
 * have to move in step with it.
 */
#include "audio/files/CACMFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/buffer/CSampleConv.h"
#include "audio/files/CAudioCDFile.h"
#include "audio/files/CDSFile.h"
#include "audio/files/CMP3ProDecoder.h"
#include "audio/files/COggVorbisFile.h"
#include "audio/files/CWaveFile.h"
#include "audio/files/CAudioFileMeasure.h"
#include "audio/files/RegisterACMFileReader.h"
#include "files/drives/CCDInfo.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/ShellPath.h"
#include "platform/kernel/Errors.h"
#include "platform/media/Acm.h"

namespace {

constexpr DWORD kMinReadUnit = 8192;
constexpr size_t kConversionStep = 131072;
constexpr DWORD kOutputFrameBytes = 4;

const char* ReaderName(int kind) {
  switch (kind) {
    case CQZFile::kWave:
      return "WAV";
    case CQZFile::kMP3:
      return "MP3";
    case CQZFile::kOggVorbis:
      return "Ogg Vorbis";
    default:
      return "audio";
  }
}

bool Is(LPCSTR extension, LPCSTR wanted) { return ascii::EqualNoCase(extension ? extension : "", wanted); }

}  // namespace

CACMFileReader::~CACMFileReader() { Close(); }

// The error is written only along with a null result, which comes from .jpg, .rvs or a .cda path
// that fails; an unknown or absent extension falls through to CDSFile.
std::unique_ptr<CQZFile> CACMFileReader::MakeReader(LPCSTR path, const CCDInfo* cd, int* error) {
  LPCSTR extension = PathFindExtension(path ? path : "");
  if (Is(extension, ".wav")) return std::make_unique<CWaveFile>(path);
  if (Is(extension, ".ogg")) return std::make_unique<COggVorbisFile>(path);
  if (Is(extension, ".mp3")) return std::make_unique<CMP3ProDecoder>(path);
  if (Is(extension, ".wma") || Is(extension, ".asf")) return std::make_unique<CWMA9File>(path);
  if (Is(extension, ".rvv") || Is(extension, ".mov")) return std::make_unique<CRVVAudioFile>(path);
  if (Is(extension, ".cda")) return MakeTrackReader(path, cd, error);
  if (Is(extension, ".jpg") || Is(extension, ".rvs")) {
    *error = kErrorNoReader;
    return nullptr;
  }
  // Anything else FFmpeg reads: the sound of videos, AAC, FLAC ...
  return std::make_unique<CDSFile>(path);
}

// An audio CD track: the drive's record from the caller, else the drive
// map's optical drive of that letter.
std::unique_ptr<CQZFile> CACMFileReader::MakeTrackReader(LPCSTR path, const CCDInfo* cd, int* error) {
  int letter = -1, track = 0;
  if (!CAudioCDFile::ParseTrackPath(path, letter, track)) {
    *error = CQZFile::kErrorOpen;
    return nullptr;
  }
  CCDInfo given = cd ? *cd : CCDInfo();
  const CDDRIVEINFO* info = given.GetDriveInfo();
  CdDriveMap drives(1);
  // The search runs only when the caller gave no drive record, and ends at the first drive whose
  // target equals the letter's index (0 for A).
  for (int n = 0; !info && n < drives.GetDriveCount(); ++n)
    if (drives.GetDriveInfo(n)->target == letter) info = drives.GetDriveInfo(n);
  if (!info) {
    *error = kErrorNoDrive;
    return nullptr;
  }
  return std::make_unique<CAudioCDFile>(letter, track, info);
}

int CACMFileReader::Open(BYTE, LPCSTR path, HWND owner, const WAVEFORMATEX*, const CCDInfo* cd, int reserved) {
  // An earlier source is released first, and each failure below closes again, so a failed Open
  // leaves no source open.
  Close();
  m_path = path ? path : "";
  int error = kErrorNoReader;
  m_reader = MakeReader(m_path.c_str(), cd, &error);
  if (!m_reader) {
    Close();
    return error;
  }
  // Every reader is asked to preload, except a CD track's, which refuses
  // that request and would never open.
  const int preload = m_reader->GetKind() == CQZFile::kAudioCD ? 0 : 1;
  if (const int opened = m_reader->Open(owner, preload, reserved); opened != 0) {
    Close();
    return opened;
  }
  const WAVEFORMATEX* format = m_reader->GetFormat();
  const DWORD block = m_reader->GetBlockSize();
  if (!format || block == 0) {
    Close();
    return kErrorBlockSize;
  }
  // The read unit is a whole number of source blocks: as many as fit in 8192 bytes, or one block
  // if that is larger. A block of 1152 bytes gives 7 * 1152 = 8064; a CD block of 26 sectors stays
  // at 61,152.
  m_readUnit = block >= kMinReadUnit ? block : kMinReadUnit / block * block;
  m_decodedUnit = m_readUnit;
  if (format->wFormatTag != WAVE_FORMAT_PCM || format->wBitsPerSample != 16) {
    m_decompressor = std::make_unique<CDecompression>();
    // An output size of zero is refused here because ReadBytes later divides positions by
    // m_decodedUnit.
    if (!m_decompressor->Open(format) || m_decompressor->GetOutputSize(m_readUnit) == 0) {
      Close();
      return kErrorSetup;
    }
    m_decodedUnit = m_decompressor->GetOutputSize(m_readUnit);
  }
  // More than two channels would be read as interleaved mono: refused
  // rather than played as noise. So is a rate no recording has: resampling
  // it down would read and convert thousands of source frames for each
  // frame delivered.
  if (format->nChannels == 0 || format->nChannels > 2 || format->nSamplesPerSec == 0 ||
      format->nSamplesPerSec > static_cast<DWORD>(CSampleConv::kHighestRate)) {
    Close();
    return kErrorSetup;
  }
  m_sourceFrameSize = 2u * format->nChannels;
  if (format->nSamplesPerSec != 44100 || format->nChannels != 2) {
    m_converter = std::make_unique<CSampleConv>();
    if (!m_converter->Init(static_cast<int>(format->nSamplesPerSec), format->nChannels) || !m_converter->Reset()) {
      Close();
      return kErrorSetup;
    }
    m_conversion.assign(kConversionStep, 0);
  }
  // ReadSourceBlock puts the undecoded bytes into this buffer and decodes them in place, so it
  // needs room for the larger of the two.
  m_cache.assign(std::max(m_readUnit, m_decodedUnit), 0);
  m_cachePosition = -1;

  m_decodedLength = m_reader->GetLength();
  if (m_decompressor) m_decodedLength = m_decompressor->GetOutputSize(static_cast<DWORD>(m_decodedLength));
  m_decodedLength -= m_decodedLength % m_sourceFrameSize;
  // One second of 22,050 Hz mono is 44,100 decoded bytes. A ratio of 0.5 makes that 88,200 and the
  // mono doubling 176,400, which is 44,100 output frames of four bytes.
  uint64_t length = m_decodedLength;
  if (m_converter) {
    // The converter's own rule, in 64 bits.
    if (m_converter->GetRatio() != 1.0) length = static_cast<uint64_t>(static_cast<double>(length) / m_converter->GetRatio() + 0.5);
    if (format->nChannels == 1) length *= 2;
  }
  m_length = length - length % kOutputFrameBytes;
  // Both start at zero to match the converter, which was reset above, so a first read at frame 0
  // needs no repositioning.
  m_converterNextFrame = 0;
  m_sourcePosition = 0;

  const std::string note = "audio: " + m_path + " opened by the " + ReaderName(m_reader->GetKind()) + " reader\n";
  OutputDebugString(note.c_str());
  return 0;
}

// Open, its error paths and the destructor all call this, so it copes with nothing being open.
// With m_length back at zero, GetFrameCount gives 0 while closed.
void CACMFileReader::Close() {
  if (m_reader) m_reader->Close();
  m_reader.reset();
  m_decompressor.reset();
  m_converter.reset();
  m_conversion.clear();
  m_conversion.shrink_to_fit();
  m_cache.clear();
  m_cache.shrink_to_fit();
  m_cachePosition = -1;
  m_readUnit = m_decodedUnit = 0;
  m_length = m_decodedLength = 0;
}

DWORD CACMFileReader::GetFrameCount() {
  return static_cast<DWORD>(std::min<uint64_t>(m_length / kOutputFrameBytes, 0xFFFFFFFFu));
}

double CACMFileReader::GetBitRate() { return m_reader ? m_reader->GetBitRate() : 0.0; }

int CACMFileReader::IsVariableBitRate() { return m_reader ? m_reader->IsVariableBitRate() : 0; }

bool CACMFileReader::ReadTags(CFileInfo* info) { return m_reader && info && m_reader->ReadTags(info); }

// Frames past the end are zeroed but not counted: with 1000 frames left, a request for 4096
// returns 1000 and silences the other 3096.
int CACMFileReader::ReadFrames(DWORD frame, DWORD count, void* buffer) {
  if (!buffer) return -1;
  auto* out = static_cast<BYTE*>(buffer);
  const size_t bytes = static_cast<size_t>(count) * kOutputFrameBytes;
  if (!m_reader) {
    std::memset(out, 0, bytes);
    return -1;
  }
  if (count == 0) return 0;
  const uint64_t frames = m_length / kOutputFrameBytes;
  const DWORD delivered = frame >= frames ? 0 : static_cast<DWORD>(std::min<uint64_t>(count, frames - frame));
  if (!m_converter) {
    // Without a converter the decoded stream already is the output, so frame n starts at byte 4n.
    // The position is multiplied in 64 bits because frame numbers above 1,073,741,823 would
    // overflow 32.
    const int read = ReadBytes(uint64_t{frame} * kOutputFrameBytes, count * kOutputFrameBytes, out);
    return read < 0 ? -1 : static_cast<int>(delivered);
  }

  if (frame != m_converterNextFrame) {
    // The converter is put in the state a read from the start would have
    // reached, so that a read after a jump equals the same part of a
    // straight read.
    m_converterNextFrame = frame;
    const int64_t passed = m_converter->MoveToOutputFrame(frame);
    m_sourcePosition = static_cast<uint64_t>(passed) * m_sourceFrameSize;
    // A straight read would have left the source frame just before this position in the converter,
    // so it is fetched and handed over. At position 0 there is none. A mono source fills only the
    // first of the two samples.
    if (passed > 0) {
      int16_t previous[2] = {};
      if (ReadBytes(m_sourcePosition - m_sourceFrameSize, m_sourceFrameSize, reinterpret_cast<BYTE*>(previous)) < 0) {
        std::memset(out, 0, bytes);
        return -1;
      }
      m_converter->SetPreviousFrame(previous);
    }
  }
  const int needed = m_converter->GetInputBytesNeeded(out, static_cast<int>(count));
  // One source frame more than the converter consumes is loaded, but m_sourcePosition advances by
  // needed alone, so the next read begins with that frame again. For mono with 4096 bytes needed,
  // 4098 are read and the position moves by 4096.
  const size_t want = static_cast<size_t>(needed) + m_sourceFrameSize;
  if (want > m_conversion.size()) {
    // The buffer grows in whole steps with room to spare: 200,000 bytes wanted gives (1 + 1) *
    // 131,072 = 262,144.
    const size_t grown = (want / kConversionStep + 1) * kConversionStep;
    try {
      m_conversion.assign(grown, 0);
    } catch (const std::bad_alloc&) {
      std::memset(out, 0, bytes);
      return -1;
    }
  }
  const int read = ReadBytes(m_sourcePosition, static_cast<DWORD>(want), m_conversion.data());
  // A result of 1, past the end, is no error: the zeroed input still runs through the converter.
  if (read >= 0) {
    m_sourcePosition += static_cast<uint64_t>(needed);
    m_converter->Convert(m_conversion.data(), needed, out, static_cast<int>(count));
  } else {
    std::memset(out, 0, bytes);
  }
  m_converterNextFrame += count;
  // Convert is asked for the full count, so whatever it produced beyond the end is overwritten
  // with silence.
  if (delivered < count) std::memset(out + static_cast<size_t>(delivered) * kOutputFrameBytes, 0, bytes - static_cast<size_t>(delivered) * kOutputFrameBytes);
  return read < 0 ? -1 : static_cast<int>(delivered);
}

// The range is split at multiples of m_decodedUnit. With a unit of 8192 and no decompressor,
// 10,000 bytes from position 8000 are 192 bytes out of the cached block at 0, the whole block at
// 8192 read directly, and 1616 bytes out of the block at 16,384, again through the cache.
int CACMFileReader::ReadBytes(uint64_t position, DWORD count, BYTE* destination) {
  if (!destination) return -1;
  if (!m_reader || position >= m_decodedLength) {
    std::memset(destination, 0, count);
    return m_reader ? 1 : -1;
  }
  const uint64_t end = std::min(position + count, m_decodedLength);
  const DWORD unit = m_decodedUnit;
  uint64_t at = position;
  BYTE* out = destination;
  while (at < end) {
    const uint64_t blockStart = at - at % unit;
    const DWORD offset = static_cast<DWORD>(at - blockStart);
    const DWORD take = static_cast<DWORD>(std::min<uint64_t>(unit - offset, end - at));
    // With a decompressor even a whole block takes the cache, since the undecoded bytes may need
    // more room than the caller's buffer has.
    if (offset == 0 && take == unit && !m_decompressor) {
      // Whole blocks go straight to the caller.
      const DWORD got = ReadSourceBlock(blockStart, unit, out);
      // The position lies before the decoded length, so reading nothing counts as an error, while
      // a short block is padded with zeros.
      if (got == 0) {
        std::memset(destination, 0, count);
        return -1;
      }
      if (got < unit) std::memset(out + got, 0, unit - got);
    } else {
      if (!FillCache(blockStart)) {
        std::memset(destination, 0, count);
        return -1;
      }
      std::memcpy(out, m_cache.data() + offset, take);
    }
    out += take;
    at += take;
  }
  std::memset(out, 0, count - static_cast<size_t>(out - destination));
  return 0;
}

bool CACMFileReader::FillCache(uint64_t blockPosition) {
  if (m_cachePosition == static_cast<int64_t>(blockPosition)) return true;
  // The mark is dropped before reading because the read overwrites the buffer; it is set again
  // only once the block is complete.
  m_cachePosition = -1;
  const DWORD got = ReadSourceBlock(blockPosition, m_decodedUnit, m_cache.data());
  if (got == 0) return false;
  if (got < m_decodedUnit) std::memset(m_cache.data() + got, 0, m_decodedUnit - got);
  m_cachePosition = static_cast<int64_t>(blockPosition);
  return true;
}

DWORD CACMFileReader::ReadSourceBlock(uint64_t decodedPosition, DWORD decodedBytes, BYTE* destination) {
  if (!m_decompressor) return m_reader->Read(static_cast<DWORD>(decodedPosition), decodedBytes, destination);
  const DWORD block = m_reader->GetBlockSize();
  uint64_t source = m_decompressor->GetInputSize(decodedBytes);
  source = (source + block - 1) / block * block;
  // The cache holds the larger of a read unit and its decoded bytes.
  source = std::min<uint64_t>(source, m_cache.size());
  // Callers that need decoding pass a multiple of decodedBytes, so this maps block n to n *
  // source. With 5460 decoded bytes from 8190 source bytes, position 16,380 is block 3 and maps to
  // 24,570.
  const uint64_t sourcePosition = decodedPosition * source / decodedBytes;
  const DWORD got = m_reader->Read(static_cast<DWORD>(sourcePosition), static_cast<DWORD>(source), destination);
  if (got == 0) return 0;
  return m_decompressor->Convert(destination, got, destination, decodedBytes);
}

// Installs the maker that CACMFile::Create calls. The measure object is static so that the pointer
// handed over stays valid after this returns.
void RegisterACMFileReader() {
  CACMFile::SetMaker([] { return std::make_unique<CACMFileReader>(); });
  // The file model measures songs and reads their tags with the readers
  // that play them.
  static CAudioFileMeasure measure;
  SetAudioFileMeasure(&measure);
  OutputDebugString("audio: the normalising reader opens audio sources\n");
}
