#pragma once
// What playback access asks of the play engine, which lies above the file
// model: its audio decoder and video frame reader, the read worker that
// serves a drive, and the windows of the locating step (full-screen state,
// the browser's folder, the file-search dialog). The engine registers them
// once it exists; until then no file is decoded (the opens answer that the
// component is missing) and no search dialog is shown.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CAudioBuffer;
class CCDInfo;
class CFileInfo;

// One request handed to a drive's read worker.
struct DriveReadRequest {
  enum Kind { kReadStream = 0, kFillAudioBuffer = 1, kVideoFrame = 2 };
  int kind = kReadStream;
  void* reader = nullptr;
  // kReadStream: words 3 to 5 of the caller's buffer descriptor, the data
  // and a second output.
  DWORD words[3] = {};
  void* data = nullptr;
  void* secondOut = nullptr;
  // kFillAudioBuffer.
  CAudioBuffer* audioBuffer = nullptr;
  // kVideoFrame: the caller's position, count, target and value.
  LONG position = 0;
  LONG count = 0;
  void* target = nullptr;
  LONG value = 0;
  // Signalled when done; null for queued requests nobody waits for.
  HANDLE done = nullptr;
};

class IDriveReadWorker {
 public:
  virtual ~IDriveReadWorker() = default;
  virtual BOOL Queue(const DriveReadRequest& request) = 0;
};

// What the decoder is opened with.
struct AudioDecoderOpen {
  int drive = -1;
  CString path;
  int stream = 0;
  const void* format = nullptr;  // null: the decoder's default format
  const CCDInfo* cdInfo = nullptr;
  int option = 0;
  LONGLONG startOffset = 0;  // samples
  BOOL measuring = FALSE;
  CFileInfo* record = nullptr;
};

class IAudioDecoder {
 public:
  virtual ~IAudioDecoder() = default;
  // 0, or the decoder's own error code.
  virtual int Open(const AudioDecoderOpen& parameters) = 0;
  virtual void Close() = 0;
  virtual LONGLONG GetFrameCount() = 0;
  virtual CString GetPath() = 0;
  // 6 for a source read on a window thread.
  virtual int GetSourceKind() = 0;
  // Null when no worker serves the decoder's drive.
  virtual IDriveReadWorker* GetWorker() = 0;
};

class IVideoReader {
 public:
  virtual ~IVideoReader() = default;
  // Nonzero on success; `streamInfo` receives the reader's stream facts.
  virtual BOOL Open(int drive, const char* path, int option, void* streamInfo) = 0;
  virtual void Close() = 0;
  virtual CString GetPath() = 0;
  virtual IDriveReadWorker* GetWorker() = 0;
};

class IPlaybackComponents {
 public:
  virtual ~IPlaybackComponents() = default;
  // Null when none can be made.
  virtual IAudioDecoder* CreateAudioDecoder() = 0;
  virtual IVideoReader* CreateVideoReader() = 0;
  virtual BOOL IsFullscreen() = 0;
  // The folder the media browser shows.
  virtual CString GetExplorerPath() = 0;
  // The file-search dialog (modal): IDOK with the chosen file in `chosen`,
  // IDCANCEL, or kSkipAll.
  static constexpr int kSkipAll = 5171;
  virtual int ShowFileSearch(const char* path, int folderLength, const char* startFolder, int mediaKind,
                             CString& chosen) = 0;
};

// Registers (or, with null, withdraws) the engine's components; not owned.
void SetPlaybackComponents(IPlaybackComponents* components);
IPlaybackComponents* GetPlaybackComponents();
