#pragma once
// A song opened for streaming: the normalising reader of its file, read by
// frame position (16-bit stereo at 44100 Hz) on the calling thread or, one
// request at a time, on the fill thread of the file's drive. These are the
// file-system manager's audio stream calls; they live beside the readers,
// which lie above the manager.

#include <memory>
#include <mutex>

#include "browser/audio/CFillThread.h"
#include "browser/audio/FillMessage.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CACMFile;
class CAudioBuffer;
class CFileInfo;
struct FlipReadRequest;

class CAudioStreamReader : public IFillAudioSource {
 public:
  CAudioStreamReader();
  ~CAudioStreamReader() override;
  CAudioStreamReader(const CAudioStreamReader&) = delete;
  CAudioStreamReader& operator=(const CAudioStreamReader&) = delete;

  // Opens the record's file; 0, or the reader's error code (2 when no
  // reader is registered or the file has no path).
  static int OpenAudio(const CFileInfo& record, int openMode, CAudioStreamReader** reader, int option);
  // Reads `frames` frames from `frame` into the buffer at `offset`; 0 on
  // success, 1 when nothing could be read (the frames are then silent).
  static int ReadAudio(CAudioStreamReader* reader, LONGLONG frame, CAudioBuffer* buffer, int offset, int frames);
  static void CloseAudio(CAudioStreamReader* reader);
  // Hands one request slot to the fill thread of the reader's drive: 0 when
  // queued, 1 when the reader, the slot, its length or the buffer is missing.
  static int QueueFill(CAudioStreamReader* reader, FlipReadRequest* slot, IFillAudioBuffer* buffer);

  DWORD GetFrameCount() const { return m_frames; }
  const CString& GetPath() const { return m_path; }

  // The fill thread's reads.
  int ReadFrames(DWORD position, int count, void* target) override;
  int ReadWholeFile(IFillAudioBuffer* buffer) override;

 private:
  int Open(const CString& path);

  std::unique_ptr<CACMFile> m_file;
  CString m_path;
  DWORD m_frames = 0;
  // The engine's own reads and the fill thread's take turns on the reader.
  std::mutex m_readLock;
  CFillThread m_fill;
};
