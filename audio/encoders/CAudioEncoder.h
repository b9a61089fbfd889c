#pragma once
// The abstract audio encoder: every encoder type writes its file through
// these operations. An encoder reports success only once its file is
// finished; a failed open or write leaves no file behind.

#include "files/model/CFileInfo.h"
#include "platform/base/WinTypes.h"
#include "platform/media/Acm.h"

class CAudioBuffer;

class CAudioEncoder {
 public:
  CAudioEncoder() = default;
  virtual ~CAudioEncoder() = default;
  CAudioEncoder(const CAudioEncoder&) = delete;
  CAudioEncoder& operator=(const CAudioEncoder&) = delete;

  // `settings` is the per-type area of the encoder settings record.
  virtual BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) = 0;
  // Finishes the file; FALSE when it could not be finished (the file is
  // then removed).
  virtual BOOL Close() = 0;
  // Float samples never reach these files; they are accepted and dropped.
  virtual BOOL WriteFloat(const void* data, DWORD bytes);
  virtual BOOL Write(const void* data, DWORD bytes) = 0;
  virtual DWORD GetEncoderType() const = 0;

  void SetFileInfo(const CFileInfo* record);
  BOOL EncodeBuffer(CAudioBuffer* buffer, int frames);

 protected:
  CFileInfo m_fileInfo;
};
