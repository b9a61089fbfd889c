#pragma once
// An abstract video file: open, read frames as 24-bit pixels behind the
// file's picture header, frame rate and count. The play engine's video
// reader implements it.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CQZVideoFile {
 public:
  explicit CQZVideoFile(const char* path) : m_path(path ? path : "") {}
  virtual ~CQZVideoFile() = default;
  CQZVideoFile(const CQZVideoFile&) = delete;
  CQZVideoFile& operator=(const CQZVideoFile&) = delete;

  // 0 on success, else the reader's failure code.
  virtual int Open() = 0;
  virtual void Close() = 0;
  // Writes the pixels of frame `frameIndex` (rows as the picture header
  // gives them, no header) into `destination`, which holds `room` bytes.
  // Returns the pixel bytes + 40 (the header the caller puts before them),
  // 0 on failure.
  virtual DWORD ReadFrame(DWORD frameIndex, BYTE* destination, DWORD room) = 0;
  virtual double GetFrameRate() = 0;
  virtual DWORD GetFrameCount() = 0;

  const BITMAPINFOHEADER& GetFrameFormat() const { return m_frameFormat; }
  const CString& GetPath() const { return m_path; }

 protected:
  CString m_path;
  BITMAPINFOHEADER m_frameFormat = {};
};
