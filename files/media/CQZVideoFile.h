#pragma once
// An abstract video file: open, read frames as packed DIBs, frame rate and
// count. The motion-JPEG video reader implements it.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CQZVideoFile {
 public:
  explicit CQZVideoFile(const char* path) : m_path(path ? path : "") {}
  virtual ~CQZVideoFile() = default;
  CQZVideoFile(const CQZVideoFile&) = delete;
  CQZVideoFile& operator=(const CQZVideoFile&) = delete;

  // 0 on success, 1 on failure.
  virtual int Open() = 0;
  virtual void Close() = 0;
  // Bytes written to `destination` (a BITMAPINFOHEADER and the pixels), 0 on
  // failure.
  virtual DWORD ReadFrame(DWORD frameIndex, BYTE* destination) = 0;
  virtual double GetFrameRate() = 0;
  virtual DWORD GetFrameCount() = 0;

 protected:
  CString m_path;
  BITMAPINFOHEADER m_frameFormat = {};
};
