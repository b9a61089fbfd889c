#pragma once
// The base of the program's own video streams: both component interfaces on
// one object, an interlocked reference count that starts at 0 and deletes
// the object when it returns to 0.

#include "platform/kernel/Synch.h"
#include "video/streams/IRVVideoStream.h"

class VideoStream : public IRVVideoStream, public IRVVideoImportPlugIn {
 public:
  VideoStream() = default;
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Reserved() override { return E_FAIL; }

 protected:
  ~VideoStream() override = default;
  // The module record of a component with these texts.
  static HRESULT FillModuleInfo(RVVideoModuleInfo* info, const CLSID& classId, const char* extensions,
                                const char* name);
  // The answers of GetLength that need no stream: S_FALSE when the length
  // itself is asked for (which 2 in milliseconds).
  static HRESULT AnswerLengthRequest(int which, int units, LONGLONG* value);

 private:
  LONG volatile m_refCount = 0;
};
