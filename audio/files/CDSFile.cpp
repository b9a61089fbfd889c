#include "audio/files/CDSFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/media/CTessoDrmLicenceReader.h"
#include "files/model/CFileInfo.h"
#include "platform/base/NoCase.h"
#include "platform/media/Acm.h"
#include "platform/media/AudioStreamDecoder.h"

namespace {

constexpr DWORD kDSFileFrameBytes = 4;
// Longer streams than a 32-bit byte count can hold are cut there.
constexpr int64_t kMostFrames = 0xFFFFFFFFLL / kDSFileFrameBytes;
// Frames decoded at a time while a stream without a length is measured.
constexpr int kMeasureFrames = 65536;

// What the record's tag state holds for tags read from the file.
constexpr DWORD kDSFileTagsFromFile = 2;

bool KeyIs(const std::string& key, const char* name) { return utf8::EqualNoCase(key, name); }

}  // namespace

CDSFile::CDSFile(LPCSTR path) : CQZFile(path) {}

CDSFile::~CDSFile() { Close(); }

int CDSFile::Open(HWND, int, int) {
  Close();
  auto decoder = std::make_unique<platform::AudioStreamDecoder>();
  switch (decoder->Open(m_path ? m_path : "")) {
    case platform::AudioStreamDecoder::kOk:
      break;
    case platform::AudioStreamDecoder::kNoAudioStream:
      return kErrorNoAudioStream;
    case platform::AudioStreamDecoder::kNoDecoder:
      return kErrorDecoderCreate;
    default:
      return kErrorOpen;
  }
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX)));
  if (!format) return kErrorMemory;
  *format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * kDSFileFrameBytes, kDSFileFrameBytes, 16, 0};
  SetFormat(format);
  m_decoder = std::move(decoder);
  return 0;
}

int CWMA9File::Open(HWND owner, int preload, int reserved) {
  Close();
  CTessoDrmLicenceReader licence;
  const bool isProtected = licence.BeginFile(m_path) && licence.IsProtected();
  licence.EndFile();
  if (isProtected) return kErrorProtected;
  return CDSFile::Open(owner, preload, reserved);
}

void CDSFile::Close() {
  m_decoder.reset();
  m_measuredFrames = -1;
  SetFormat(nullptr);
}

int64_t CDSFile::FrameCount() {
  if (!m_decoder) return 0;
  if (const int64_t stated = m_decoder->GetFrameCount(); stated > 0) return stated;
  if (m_measuredFrames < 0) {
    // A decoder of its own, so that the reads of the caller keep their
    // place.
    m_measuredFrames = 0;
    platform::AudioStreamDecoder counter;
    if (counter.Open(m_path ? m_path : "") == platform::AudioStreamDecoder::kOk) {
      std::vector<int16_t> block(2 * kMeasureFrames);
      for (int got = 0; (got = counter.Read(m_measuredFrames, kMeasureFrames, block.data())) > 0;)
        m_measuredFrames += got;
    }
  }
  return m_measuredFrames;
}

DWORD CDSFile::GetLength() {
  if (!m_decoder) return 0;
  return static_cast<DWORD>(std::min(FrameCount(), kMostFrames) * kDSFileFrameBytes);
}

uint64_t CDSFile::GetLength64() {
  if (!m_decoder) return 0;
  return static_cast<uint64_t>(FrameCount()) * kDSFileFrameBytes;
}

double CDSFile::GetBitRate() { return m_decoder ? m_decoder->GetBitRate() : 0.0; }

DWORD CDSFile::Read(DWORD position, DWORD count, void* destination) {
  if (!m_decoder || !destination) return 0;
  const int frames = static_cast<int>(std::min<DWORD>(count / kDSFileFrameBytes, 1u << 24));
  const int got = m_decoder->Read(position / kDSFileFrameBytes, frames, static_cast<int16_t*>(destination));
  if (got < 0) return 0;
  // The length comes from the container's duration; where the decoder
  // gives fewer frames, the rest of that length is silence.
  const DWORD length = GetLength();
  if (position >= length) return static_cast<DWORD>(got) * kDSFileFrameBytes;
  const DWORD wanted = std::min<DWORD>(static_cast<DWORD>(frames) * kDSFileFrameBytes, length - position);
  const DWORD delivered = static_cast<DWORD>(got) * kDSFileFrameBytes;
  if (delivered < wanted) std::memset(static_cast<char*>(destination) + delivered, 0, wanted - delivered);
  return std::max(delivered, wanted);
}

bool CDSFile::ReadTags(CFileInfo* info) {
  if (!info || !m_decoder) return false;
  bool named = false;
  for (const auto& [key, value] : m_decoder->GetTags()) {
    if (KeyIs(key, "title")) {
      info->SetTitle(value.c_str());
      named = true;
    } else if (KeyIs(key, "artist") || KeyIs(key, "author")) {
      info->SetArtist(value.c_str());
      named = true;
    } else if (KeyIs(key, "album") || KeyIs(key, "WM/AlbumTitle")) {
      info->SetAlbum(value.c_str());
      named = true;
    } else if (KeyIs(key, "date") || KeyIs(key, "year") || KeyIs(key, "WM/Year")) {
      info->SetYear(value.c_str());
    } else if (KeyIs(key, "comment") || KeyIs(key, "description")) {
      info->SetComment(value.c_str());
    } else if (KeyIs(key, "genre") || KeyIs(key, "WM/Genre")) {
      info->SetGenre(value.c_str());
    } else if (KeyIs(key, "track") || KeyIs(key, "WM/TrackNumber")) {
      info->SetTrackNumber(static_cast<WORD>(std::strtoul(value.c_str(), nullptr, 10)));
    }
  }
  if (named) info->m_metadataSource = kDSFileTagsFromFile;
  return true;
}
