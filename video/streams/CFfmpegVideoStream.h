#pragma once
// The decoder component of the video files FFmpeg reads (every video the
// program knows besides ".rvv"): a stream that delivers a bottom-up 24-bit
// DIB for a time in milliseconds.

#include <memory>
#include <string>
#include <vector>

#include "video/streams/VideoStream.h"

namespace platform {
class VideoFrameReader;
}

// The program's own identity for this component.
// {8B1E3A52-7C44-4F0B-9E61-2D5A0C9F7B13}
constexpr CLSID CLSID_FfmpegVideoStream = {0x8B1E3A52, 0x7C44, 0x4F0B, {0x9E, 0x61, 0x2D, 0x5A, 0x0C, 0x9F, 0x7B, 0x13}};

class CFfmpegVideoStream : public VideoStream {
 public:
  static constexpr DWORD kKind = 2048;

  CFfmpegVideoStream();

  // Whether FFmpeg finds a video stream in the file that it decodes.
  static bool CanDecode(LPCSTR path);

  HRESULT Open(LPCSTR path, LONG* reserved1, LONG* reserved2) override;
  HRESULT OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) override;
  HRESULT Close() override;
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  HRESULT Start(DWORD value, void* reserved1, void* reserved2) override;
  HRESULT Stop() override;
  HRESULT GetFrame(int units, LONGLONG* position, void* reserved, BITMAPINFOHEADER** frame) override;
  HRESULT GetLength(int which, int units, LONGLONG* value) override;
  HRESULT GetInfo(RVVideoModuleInfo* info) override;

 private:
  ~CFfmpegVideoStream() override;
  HRESULT EnsureOpen();

  std::string m_path;
  std::unique_ptr<platform::VideoFrameReader> m_reader;
  // Header and pixels of the last frame.
  std::vector<BYTE> m_picture;
  LONG m_starts = 0;
};
