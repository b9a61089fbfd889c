#pragma once
// The reader of last resort: the first audio stream of any media file
// FFmpeg reads (the sound of a video, AAC, FLAC, Windows Media ...),
// delivered as 16-bit stereo at 44100 Hz, with the container's tags.

#include <cstdint>
#include <memory>

#include "audio/files/CQZFile.h"

namespace platform {
class AudioStreamDecoder;
}

class CDSFile : public CQZFile {
 public:
  explicit CDSFile(LPCSTR path);
  ~CDSFile() override;

  int GetKind() override { return kDirectShow; }
  // kErrorOpen when the file cannot be read, kErrorNoAudioStream when it
  // has no sound, kErrorDecoderCreate when no decoder knows its sound.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  DWORD GetLength() override;
  uint64_t GetLength64() override;
  DWORD GetBlockSize() override { return m_format ? 4 : 0; }
  double GetBitRate() override;
  int IsVariableBitRate() override { return 0; }
  DWORD Read(DWORD position, DWORD count, void* destination) override;
  // Title, artist, album, year, comment, genre and track of the container.
  bool ReadTags(CFileInfo* info) override;

 private:
  // Frames at 44100 Hz: the container's duration, else the stream decoded
  // once to its end (a WavPack or raw AAC file that states no length).
  int64_t FrameCount();

  std::unique_ptr<platform::AudioStreamDecoder> m_decoder;
  int64_t m_measuredFrames = -1;
};

// Windows Media audio (".wma", ".asf"): the same reader, with the container
// attributes of Windows Media ("Author", "WM/AlbumTitle", ...).
// Protected content is refused (kErrorProtected) before anything reads it.
class CWMA9File : public CDSFile {
 public:
  explicit CWMA9File(LPCSTR path) : CDSFile(path) {}
  int GetKind() override { return kWMA; }
  int Open(HWND owner, int preload, int reserved) override;
};

// The sound track of a motion-JPEG video (".rvv") or a QuickTime movie
// (".mov"): the same reader, which answers every failure to open (no sound
// track among them) with kErrorOpen and tells a fixed bit rate of 128.
class CRVVAudioFile : public CDSFile {
 public:
  explicit CRVVAudioFile(LPCSTR path) : CDSFile(path) {}
  int GetKind() override { return kVideoSound; }
  int Open(HWND owner, int preload, int reserved) override {
    return CDSFile::Open(owner, preload, reserved) == 0 ? 0 : kErrorOpen;
  }
  double GetBitRate() override { return 128.0; }
};
