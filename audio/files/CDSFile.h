#pragma once
// The reader of last resort: the first audio stream of any media file
// FFmpeg reads (the sound of a video, AAC, FLAC, Windows Media ...),
// delivered as 16-bit stereo at 44100 Hz, with the container's tags.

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
  DWORD GetBlockSize() override { return m_format ? 4 : 0; }
  double GetBitRate() override;
  int IsVariableBitRate() override { return 0; }
  DWORD Read(DWORD position, DWORD count, void* destination) override;
  // Title, artist, album, year, comment, genre and track of the container.
  bool ReadTags(CFileInfo* info) override;

 private:
  std::unique_ptr<platform::AudioStreamDecoder> m_decoder;
};

// Windows Media audio (".wma", ".asf"): the same reader, with the container
// attributes of Windows Media ("Author", "WM/AlbumTitle", ...).
class CWMA9File : public CDSFile {
 public:
  explicit CWMA9File(LPCSTR path) : CDSFile(path) {}
  int GetKind() override { return kWMA; }
};
