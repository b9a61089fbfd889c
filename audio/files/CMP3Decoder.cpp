#include "audio/files/CMP3Decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "files/manager/IId3v2TagFile.h"
#include "files/manager/Mp3TrailerTags.h"
#include "files/manager/ReadID3Tags.h"
#include "files/model/CContentInfo.h"
#include "files/model/CFileInfo.h"
#include "files/model/CRatingTag.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/media/Acm.h"

namespace {

constexpr DWORD kTagBytes = 128;
constexpr DWORD kTailBytes = 2 * kTagBytes;
// Offsets in the trailer block.
constexpr int kTrailerLength = 28;
constexpr int kTrailerDelay = 32;
// Offsets in the 132-byte tag block.
constexpr int kBlockArtist = 31;
constexpr int kBlockAlbum = 62;
constexpr int kBlockYear = 93;
constexpr int kBlockComment = 98;
constexpr int kBlockGenre = 130;
constexpr DWORD kTagsFromFile = 2;
constexpr uint64_t kLargestImage = 0xFFFFFFFFull;
constexpr uint64_t kLongestDamage = 65536;
constexpr int kMostTrailingTags = 4;
constexpr DWORD kApeFooterBytes = 32;
// How far back from the end a version 2 tag without a footer is looked for.
constexpr DWORD kTrailingTagSearch = 64 * 1024;

// An ID3 version 1 field without the blanks that pad it, zero-terminated.
void CopyTagText(BYTE* to, const BYTE* from, size_t size) {
  size_t length = size;
  while (length > 0 && (from[length - 1] == ' ' || from[length - 1] == 0)) --length;
  std::memcpy(to, from, length);
  to[length] = 0;
}

// The size of an ID3 version 2 tag at the start of the file, header and
// footer included; 0 when there is none.
uint64_t LeadingTagSize(const uint8_t* bytes, size_t length, const char* magic = "ID3") {
  if (length < 10 || std::memcmp(bytes, magic, 3) != 0 || bytes[3] < 2 || bytes[3] > 4) return 0;
  uint32_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (bytes[i] & 0x80) return 0;
    size = size << 7 | bytes[i];
  }
  return 10ull + size + ((bytes[5] & 0x10) ? 10 : 0);
}

}  // namespace

CMP3Decoder::CMP3Decoder(LPCSTR path) : CQZFile(path) {}

CMP3Decoder::~CMP3Decoder() { CMP3Decoder::Close(); }

int CMP3Decoder::OpenFile(int preload) {
  CMP3Decoder::Close();
  HANDLE file = CreateFile(m_path ? m_path : "", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kErrorOpen;
  m_file = file;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) {
    CMP3Decoder::Close();
    return kErrorOpen;
  }
  m_fileSize = static_cast<uint64_t>(size.QuadPart);
  m_position = m_dataStart = 0;
  m_dataEnd = m_fileSize;
  if (preload) {
    if (m_fileSize >= kLargestImage) {
      CMP3Decoder::Close();
      return kErrorNoAudio;
    }
    try {
      m_image.resize(static_cast<size_t>(m_fileSize));
    } catch (const std::bad_alloc&) {
      CMP3Decoder::Close();
      return kErrorMemory;
    }
    DWORD got = 0;
    if (!ReadFile(file, m_image.data(), static_cast<DWORD>(m_fileSize), &got, nullptr) || got != m_fileSize) {
      CMP3Decoder::Close();
      return kErrorNoAudio;
    }
    CloseHandle(file);
    m_file = nullptr;
    m_preloaded = true;
  }
  ReadEndTags();
  ScanStream();
  Seek(0);
  return 0;
}

void CMP3Decoder::Close() {
  if (m_file) CloseHandle(m_file);
  m_file = nullptr;
  m_image.clear();
  m_image.shrink_to_fit();
  m_preloaded = false;
  m_fileSize = m_position = m_dataStart = m_dataEnd = 0;
  m_sampleRate = m_samplesPerFrame = m_version = 0;
  m_variable = m_hasXing = false;
  m_xing = {};
  m_frameBitRate = 0;
  m_bytesPerFrame = 0;
  m_averageBitRate = 0;
  m_frameOffsets.clear();
  m_frameOffsets.shrink_to_fit();
  m_frameTableBuilt = false;
  std::memset(m_id3v1, 0, sizeof m_id3v1);
  std::memset(m_trailer, 0, sizeof m_trailer);
  SetFormat(nullptr);
}

bool CMP3Decoder::ReadAt(uint64_t position, void* destination, DWORD count) {
  if (position > m_fileSize || count > m_fileSize - position) return false;
  if (m_preloaded) {
    std::memcpy(destination, m_image.data() + position, count);
    return true;
  }
  if (!m_file) return false;
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(position);
  DWORD got = 0;
  return SetFilePointerEx(m_file, distance, nullptr, FILE_BEGIN) &&
         ReadFile(m_file, destination, count, &got, nullptr) && got == count;
}

uint64_t CMP3Decoder::Seek(uint64_t position) {
  const uint64_t target = m_dataStart + position;
  if (target != m_position && target >= m_dataStart && target < m_dataEnd) m_position = target;
  return m_position - m_dataStart;
}

DWORD CMP3Decoder::ReadData(void* destination, DWORD count) {
  if (!destination || count == 0 || m_position >= m_dataEnd) return 0;
  count = static_cast<DWORD>(std::min<uint64_t>(count, m_dataEnd - m_position));
  if (!ReadAt(m_position, destination, count)) return 0;
  m_position += count;
  return count;
}

void CMP3Decoder::ReadEndTags() {
  m_dataEnd = m_fileSize;
  std::memset(m_id3v1, 0, sizeof m_id3v1);
  std::memset(m_trailer, 0, sizeof m_trailer);
  BYTE tail[kTailBytes];
  if (m_fileSize < kTailBytes || !ReadAt(m_fileSize - kTailBytes, tail, kTailBytes)) return;
  const auto isTrailer = [](const BYTE* block) {
    return std::memcmp(block, kTrailerMagic, 4) == 0 || std::memcmp(block, kWrittenTrailerMagic, 4) == 0;
  };
  const BYTE* last = tail + kTagBytes;
  const bool tagged = std::memcmp(last, "TAG", 3) == 0;
  // The trailer stands before the ID3 tag or ends the file; it is no audio.
  if (tagged && isTrailer(tail)) {
    std::memcpy(m_trailer, tail, kTagBytes);
    m_dataEnd = m_fileSize - 2 * kTagBytes;
  } else if (isTrailer(last)) {
    std::memcpy(m_trailer, last, kTagBytes);
    m_dataEnd = m_fileSize - kTagBytes;
  }
  if (tagged) {
    CopyTagText(m_id3v1, last + 3, 30);
    CopyTagText(m_id3v1 + kBlockArtist, last + 33, 30);
    CopyTagText(m_id3v1 + kBlockAlbum, last + 63, 30);
    CopyTagText(m_id3v1 + kBlockYear, last + 93, 4);
    CopyTagText(m_id3v1 + kBlockComment, last + 97, 30);
    const WORD genre = last[127];
    m_id3v1[kBlockGenre] = static_cast<BYTE>(genre);
    m_id3v1[kBlockGenre + 1] = 0;
    if (m_dataEnd == m_fileSize) m_dataEnd = m_fileSize - kTagBytes;
  } else {
    m_id3v1[kBlockGenre] = m_id3v1[kBlockGenre + 1] = 0xFF;
  }
  SkipTrailingTags();
}

void CMP3Decoder::SkipTrailingTags() {
  // Taggers append an APEv2 tag or an ID3 version 2 tag (with a footer, or
  // without one as some write version 2.3 there) before the version 1 tag;
  // neither is audio. A few of them may follow each other.
  for (int tag = 0; tag < kMostTrailingTags; ++tag) {
    const uint64_t end = m_dataEnd;
    BYTE footer[kApeFooterBytes];
    if (end >= kApeFooterBytes && ReadAt(end - kApeFooterBytes, footer, kApeFooterBytes) &&
        std::memcmp(footer, "APETAGEX", 8) == 0) {
      uint32_t size = 0, flags = 0;
      le::Get(footer, sizeof footer, 12, size);
      le::Get(footer, sizeof footer, 20, flags);
      const uint64_t whole = uint64_t{size} + ((flags & 0x80000000u) ? kApeFooterBytes : 0);
      if (whole < kApeFooterBytes || whole > end) return;
      m_dataEnd = end - whole;
      continue;
    }
    if (end >= 10 && ReadAt(end - 10, footer, 10) && std::memcmp(footer, "3DI", 3) == 0) {
      // Header, body and footer.
      const uint64_t size = LeadingTagSize(footer, 10, "3DI");
      if (size == 0 || size > end) return;
      m_dataEnd = end - size;
      continue;
    }
    // A header without a footer: its size must reach exactly to the end.
    const auto tail = static_cast<DWORD>(std::min<uint64_t>(end, kTrailingTagSearch));
    std::vector<BYTE> block(tail);
    if (tail < 10 || !ReadAt(end - tail, block.data(), tail)) return;
    bool found = false;
    for (DWORD at = tail - 10 + 1; at-- > 0 && !found;) {
      if (block[at] != 'I' || std::memcmp(block.data() + at, "ID3", 3) != 0) continue;
      if (LeadingTagSize(block.data() + at, 10) == tail - at) {
        m_dataEnd = end - (tail - at);
        found = true;
      }
    }
    if (!found) return;
  }
}

uint32_t CMP3Decoder::TrailerWord(int offset) const {
  uint32_t word = 0;
  le::Get(m_trailer, sizeof m_trailer, static_cast<size_t>(offset), word);
  return word;
}

uint32_t CMP3Decoder::GetTrailerLength() const { return TrailerWord(kTrailerLength); }

uint32_t CMP3Decoder::GetTrailerDelay() const { return TrailerWord(kTrailerDelay); }

void CMP3Decoder::ScanStream() {
  std::vector<uint8_t> window(kWindow);
  MP3ScanStatistics statistics;
  uint64_t at = m_dataStart;
  // A leading ID3 version 2 tag (often with a large picture) is passed over
  // whole rather than searched.
  if (m_dataEnd - at >= 10 && ReadAt(at, window.data(), 10)) {
    const uint64_t tag = LeadingTagSize(window.data(), 10);
    if (tag > 0 && tag < m_dataEnd - at) at += tag;
  }
  const uint64_t dataStart = at;
  DWORD length = 0;
  for (;;) {
    if (at >= m_dataEnd) return;
    length = static_cast<DWORD>(std::min<uint64_t>(kWindow, m_dataEnd - at));
    if (length < 4 || !ReadAt(at, window.data(), length)) return;
    // A song of only a few frames is taken when they are all its data.
    const bool wholeData = at == dataStart && length == m_dataEnd - at;
    if (MP3ScanFrames(window.data(), length, statistics, wholeData)) break;
    if (length < kWindow) return;
    // Windows overlap by half, so that a chain across their border is
    // found: five frames take less than half a window.
    at += kWindow / 2;
  }
  const uint8_t* first = statistics.firstFrame;
  const size_t firstOffset = static_cast<size_t>(first - window.data());
  m_dataStart = at + firstOffset;
  m_version = MP3Version(first);
  m_sampleRate = MP3SampleRate(first);
  m_samplesPerFrame = MP3SamplesPerFrame(first);
  m_variable = (statistics.flags & MP3ScanStatistics::kVariable) != 0;
  m_xing = {};
  m_frameBitRate = MP3BitRate(first);
  m_bytesPerFrame = 0;
  m_averageBitRate = 0;

  // The header frame holds no audio. "Xing" marks a variable rate even when
  // the first window happens to hold frames of one rate; LAME writes the
  // same frame as "Info" for a constant rate.
  m_hasXing = ReadXingHeader(m_xing, first, length - firstOffset);
  if (m_hasXing) {
    m_dataStart += static_cast<uint64_t>(MP3FrameLength(first));
    if (!m_xing.info) m_variable = true;
    // A count the data cannot hold is damage; the frames are counted
    // instead.
    if ((m_xing.flags & MP3XingRecord::kFrames) &&
        !MP3FrameCountFits(first, m_xing.frames, m_dataEnd > m_dataStart ? m_dataEnd - m_dataStart : 0)) {
      m_xing.flags &= ~MP3XingRecord::kFrames;
      m_xing.frames = 0;
    }
  }
  const double data = static_cast<double>(m_dataEnd > m_dataStart ? m_dataEnd - m_dataStart : 0);
  if (m_variable) {
    const uint32_t trailer = GetTrailerLength();
    if (m_hasXing && (m_xing.flags & MP3XingRecord::kFrames) && m_xing.frames > 0) {
      m_averageBitRate = data * 8.0 / (static_cast<double>(m_xing.frames) * m_samplesPerFrame / m_sampleRate);
    } else if (!m_hasXing && trailer != 0) {
      m_averageBitRate = data * 8.0 / (static_cast<double>(trailer) / 44100.0);
    } else {
      EstimateAverageRate(at, window.data(), length, statistics);
    }
    return;
  }
  // A frame after an "Info" frame gives the rate of the audio.
  if (m_hasXing && m_xing.info) {
    if (const uint8_t* next = MP3NextFrame(window.data(), length, first)) m_frameBitRate = MP3BitRate(next);
  }
  m_bytesPerFrame = static_cast<double>(m_samplesPerFrame) * m_frameBitRate / (m_sampleRate * 8.0);
  if (statistics.flags & MP3ScanStatistics::kCdRate) {
    if (!(statistics.flags & MP3ScanStatistics::kSomePadded)) {
      m_bytesPerFrame = static_cast<double>(static_cast<uint64_t>(m_bytesPerFrame));
    } else if (statistics.flags & MP3ScanStatistics::kAllPadded) {
      m_bytesPerFrame = static_cast<double>(static_cast<uint64_t>(m_bytesPerFrame) + 1);
    }
  }
}

void CMP3Decoder::EstimateAverageRate(uint64_t firstStart, const uint8_t* first, DWORD firstLength,
                                      const MP3ScanStatistics& statistics) {
  const uint64_t data = m_dataEnd - m_dataStart;
  const uint64_t rest = statistics.chainEnd ? static_cast<uint64_t>(first + firstLength - statistics.chainEnd) : 0;
  const uint64_t from = data > 2ull * kWindow - rest ? m_dataStart + data / 2 : firstStart + firstLength - rest;
  if (from >= m_dataEnd) return;
  std::vector<uint8_t> window(static_cast<size_t>(std::min<uint64_t>(kWindow, m_dataEnd - from)));
  MP3ScanStatistics second;
  if (!ReadAt(from, window.data(), static_cast<DWORD>(window.size())) ||
      !MP3ScanFrames(window.data(), window.size(), second) || second.frameCount == 0)
    return;
  m_averageBitRate = static_cast<double>(second.bitRateSum) / second.frameCount;
}

double CMP3Decoder::GetBitRate() { return m_variable ? m_averageBitRate : static_cast<double>(std::max(m_frameBitRate, 0)); }

DWORD CMP3Decoder::GetBlockSize() {
  if (!m_format || m_fileSize == 0) return 0;
  return static_cast<DWORD>(m_format->nChannels) * static_cast<DWORD>(m_samplesPerFrame) * 2u;
}

DWORD CMP3Decoder::GetLength() {
  const uint64_t bytes = GetLength64();
  const uint64_t frame = m_format ? static_cast<uint64_t>(m_format->nChannels) * 2 : 1;
  return static_cast<DWORD>(std::min<uint64_t>(bytes, 0xFFFFFFFFull - 0xFFFFFFFFull % frame));
}

uint64_t CMP3Decoder::GetLength64() {
  if (!m_format || m_samplesPerFrame <= 0 || m_sampleRate <= 0) return 0;
  const uint64_t channels = m_format->nChannels;
  uint64_t bytes = 0;
  if (const uint32_t trailer = GetTrailerLength(); trailer != 0) {
    bytes = static_cast<uint64_t>(trailer) * channels * 2;
    if (m_sampleRate != 44100) bytes = bytes * static_cast<uint64_t>(m_sampleRate) / 44100;
    return bytes - bytes % (channels * 2);
  }
  if (m_fileSize == 0) return 0;
  const uint64_t data = m_dataEnd > m_dataStart ? m_dataEnd - m_dataStart : 0;
  if (m_variable) {
    if (m_hasXing && (m_xing.flags & MP3XingRecord::kFrames) && m_xing.frames > 0) {
      bytes = channels * m_xing.frames * static_cast<uint64_t>(m_samplesPerFrame) * 2;
    } else {
      // No header counts the frames of this variable stream: they are
      // walked once, as a jump needs them anyway, rather than guessed from
      // an average rate.
      if (!m_frameTableBuilt) BuildFrameTable();
      if (!m_frameOffsets.empty()) {
        bytes = channels * m_frameOffsets.size() * static_cast<uint64_t>(m_samplesPerFrame) * 2;
      } else if (m_averageBitRate > 0) {
        const double perSecond = static_cast<double>(m_sampleRate) * static_cast<double>(channels) * 2.0;
        bytes = static_cast<uint64_t>(std::min(static_cast<double>(data) * perSecond * 8.0 / m_averageBitRate, 1e18));
      }
    }
  } else if (m_bytesPerFrame > 0) {
    const auto frames = static_cast<uint64_t>(static_cast<double>(data) / m_bytesPerFrame + 0.5);
    bytes = channels * frames * static_cast<uint64_t>(m_samplesPerFrame) * 2;
  }
  const uint64_t delay = static_cast<uint64_t>(GetTrailerDelay()) * channels * 2;
  bytes = bytes > delay ? bytes - delay : 0;
  return bytes - bytes % (channels * 2);
}

void CMP3Decoder::BuildFrameTable() {
  m_frameTableBuilt = true;
  m_frameOffsets.clear();
  if (!HasStream()) return;
  std::vector<uint8_t> block(65536);
  uint64_t at = m_dataStart;
  uint64_t blockStart = 0;
  DWORD blockLength = 0;
  uint64_t damage = 0;
  while (at + 4 <= m_dataEnd) {
    if (at < blockStart || at + 4 > blockStart + blockLength) {
      blockStart = at;
      blockLength = static_cast<DWORD>(std::min<uint64_t>(block.size(), m_dataEnd - at));
      if (!ReadAt(blockStart, block.data(), blockLength)) break;
    }
    const uint8_t* header = block.data() + (at - blockStart);
    const int length = MP3IsValidHeader(header) ? MP3FrameLength(header) : 0;
    if (length <= 0) {
      // Damage: the decoder passes over it to the next header, and so
      // does the count. A long stretch without one ends the table; the
      // computed offsets serve beyond it.
      if (++damage > kLongestDamage) break;
      ++at;
      continue;
    }
    damage = 0;
    m_frameOffsets.push_back(at - m_dataStart);
    at += static_cast<uint64_t>(length);
  }
}

uint64_t CMP3Decoder::ByteOffsetOfFrame(uint64_t frame) {
  if (m_fileSize == 0 || !HasStream()) return 0;
  // The walked table is exact, so that a read after a jump meets the frame
  // a straight read would; the computed answers serve past its end.
  if (!m_frameTableBuilt) BuildFrameTable();
  if (frame < m_frameOffsets.size()) return m_frameOffsets[static_cast<size_t>(frame)];
  const uint64_t data = m_dataEnd - m_dataStart;
  if (!m_variable) return static_cast<uint64_t>(m_bytesPerFrame * static_cast<double>(frame));
  if (!m_hasXing || !(m_xing.flags & MP3XingRecord::kTable)) {
    const double frameBytes = (m_version == 0 ? 144.0 : 72.0) * m_averageBitRate / m_sampleRate;
    if (frameBytes <= 0) return 0;
    const auto frames = static_cast<uint64_t>(static_cast<double>(data) / frameBytes + 0.5);
    if (frames == 0) return 0;
    return static_cast<uint64_t>(static_cast<double>(data) * static_cast<double>(frame) / static_cast<double>(frames));
  }
  uint64_t frames = m_xing.frames;
  if (frames == 0 && m_averageBitRate > 0)
    frames = static_cast<uint64_t>(static_cast<double>(data) * 8.0 / m_averageBitRate * m_sampleRate / m_samplesPerFrame);
  const uint64_t percent = frames == 0 ? 99 : std::min<uint64_t>(frame * 100 / frames, 99);
  return data * m_xing.table[percent] / 256;
}

uint64_t CMP3Decoder::ByteOffsetOfSample(uint64_t sample) {
  if (m_samplesPerFrame <= 0) return 0;
  uint64_t frame = sample / static_cast<uint64_t>(m_samplesPerFrame);
  if (m_sampleRate != 44100) frame = static_cast<uint64_t>(m_sampleRate) * frame / 44100;
  return ByteOffsetOfFrame(frame);
}

bool CMP3Decoder::ReadTags(CFileInfo* info) {
  if (!info) return false;
  // The end of the file: ID3 version 1 and the program's trailer, read by
  // the tag reader of the file model.
  ReadMp3TrailerTags(info, m_path);
  const bool found = ReadID3v2Tags(info, m_path);
  if (found || (info->GetTagFlags() & (CContentInfo::HasTitle | CContentInfo::HasArtist | CContentInfo::HasAlbum)))
    info->m_metadataSource = kTagsFromFile;
  info->m_tagsRead = 0;
  if (info->m_stateA & CFileInfo::A14_InContainer) return true;
  std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(m_path);
  if (!tag || !tag->IsPresent()) return true;
  std::string data;
  if (tag->GetFrameData("POPM", data) || tag->GetFrameData("POP", data)) {
    CRatingTag rating;
    if (rating.ParseFrame("POPM", reinterpret_cast<const BYTE*>(data.data()), data.size()))
      static_cast<CRatingInfo&>(info->m_rating) = static_cast<const CRatingInfo&>(rating);
  }
  if (tag->GetFrameData("PCNT", data) && !data.empty()) {
    uint64_t plays = 0;
    for (size_t i = 0; i < data.size() && i < 8; ++i) plays = plays << 8 | static_cast<uint8_t>(data[i]);
    const auto have = static_cast<uint64_t>(std::max<LONG>(info->GetTotalUsage() - info->GetPendingUsage(), 0));
    if (plays > have) info->SetPendingUsage(static_cast<LONG>(std::min<uint64_t>(plays - have, 0x7FFFFFFF)));
  }
  return true;
}
