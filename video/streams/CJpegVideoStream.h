#pragma once
// The built-in stream of ".rvv" motion-JPEG videos: frames picked by time
// in milliseconds, decoded into a bottom-up 24-bit DIB that the stream
// keeps between frames.

#include <string>

#include "video/streams/CRvvFile.h"
#include "video/streams/VideoStream.h"

// {4D50CF6F-1664-46D9-B3AB-DC3267F3A024}
constexpr CLSID CLSID_JpegVideoStream = {0x4D50CF6F, 0x1664, 0x46D9, {0xB3, 0xAB, 0xDC, 0x32, 0x67, 0xF3, 0xA0, 0x24}};

class CJpegVideoStream : public VideoStream {
 public:
  static constexpr DWORD kKind = 1024;

  CJpegVideoStream() = default;

  HRESULT Open(LPCSTR path, LONG* reserved1, LONG* reserved2) override;
  HRESULT OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) override;
  HRESULT Close() override { return S_OK; }
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  HRESULT Start(DWORD value, void* reserved1, void* reserved2) override;
  HRESULT Stop() override;
  HRESULT GetFrame(int units, LONGLONG* position, void* reserved, BITMAPINFOHEADER** frame) override;
  HRESULT GetLength(int which, int units, LONGLONG* value) override;
  HRESULT GetInfo(RVVideoModuleInfo* info) override;

  // For tests: the seeks of frame reads since the last start.
  int GetSeekCount() const { return m_file.GetSeekCount(); }

 private:
  ~CJpegVideoStream() override;
  HRESULT EnsureOpen();
  void ReleaseAll();
  BOOL DecodeFrame(const BYTE* jpeg, size_t size);
  void FreePicture();

  std::string m_path;
  CRvvFile m_file;
  // The last decoded frame: header and pixels in one block.
  BYTE* m_picture = nullptr;
  int m_pictureBytes = 0;
  LONG volatile m_openers = 0;
  LONG volatile m_starts = 0;
};
