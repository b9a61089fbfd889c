#pragma once
// The play engine's general video reader: frames of a video file by number
// as 24-bit pictures, read through a stream component (".rvv" files through
// the built-in motion-JPEG stream, files an installed import module serves
// through it, every other video through FFmpeg's).

#include "files/media/CQZVideoFile.h"
#include "video/streams/IRVVideoStream.h"

class CMMVideoFile : public CQZVideoFile {
 public:
  // Open results.
  static constexpr int kOpened = 0;
  static constexpr int kCannotOpen = 1;
  static constexpr int kNoLength = 2;
  // Not a ".rvv" file and FFmpeg finds no video stream in it that it decodes.
  static constexpr int kNoDecoder = 3;

  explicit CMMVideoFile(const char* path);
  ~CMMVideoFile() override;

  // Whether a reader serves the file: ".rvv" always, else when FFmpeg finds
  // a video stream in it that it decodes.
  static bool CanRead(const char* path);

  int Open() override;
  void Close() override;
  DWORD ReadFrame(DWORD frameIndex, BYTE* destination, DWORD room) override;
  double GetFrameRate() override { return m_frameRate; }
  DWORD GetFrameCount() override;
  LONGLONG GetFrameCount64() const { return m_frameCount; }

  // Readers that exist and readers that are open, process-wide.
  static LONG GetReaderCount();
  static LONG GetOpenCount();

 private:
  DWORD PixelBytes() const;

  IRVVideoStream* m_stream = nullptr;
  RVVideoStreamInfo m_info;
  double m_frameRate = 25.0;
  LONGLONG m_frameCount = 0;
  bool m_counted = false;
  // The stream is an import module's.
  bool m_fromModule = false;
  bool m_started = false;
};
