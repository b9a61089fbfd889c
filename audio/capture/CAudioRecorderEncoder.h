#pragma once
// The encoder of one recording, shared by reference between the recorder
// and every pool buffer that holds audio of it, so that it outlives the
// stop until the recording thread has written its last buffer. A cut
// switches it to the next file between two buffers; when it goes, the file
// it wrote last is completed and announced.
//
// Unlike the encoder it wraps, it reports what went wrong: a write or
// close that failed, or a next file that could not be opened at a cut.
// After such a failure it writes nothing more; a file that kept part of
// the recording is completed and announced like any other.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "audio/encoders/CAudioEncoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"
#include "platform/base/WinTypes.h"

class CAudioRecorderBuffer;

class CAudioRecorderEncoder {
 public:
  using Factory = CAudioEncoder* (*)(DWORD type);
  enum Result : int { kOk = 0, kWriteFailed = 1, kNextFileFailed = 2 };

  explicit CAudioRecorderEncoder(Factory factory);
  virtual ~CAudioRecorderEncoder();
  CAudioRecorderEncoder(const CAudioRecorderEncoder&) = delete;
  CAudioRecorderEncoder& operator=(const CAudioRecorderEncoder&) = delete;

  virtual LONG AddRef();
  virtual LONG Release();

  BOOL Open(const CFileInfo& record, const TEncoderSettings& settings);
  void SetNext(const CFileInfo& next, const TEncoderSettings& settings, const CFileInfo& finished, BOOL share);
  void SetFinishedInfo(const CFileInfo& record);
  // On the recording thread: the buffer's frames into the file, and the cut
  // when the buffer ends the file.
  Result Process(CAudioRecorderBuffer& buffer);
  // The path of the file being written (empty when none is open).
  CString GetCurrentPath();
  // The file a failed Process concerns.
  CString GetFailedPath();
  // The frames of whole buffers that the failed file keeps (0 when it was
  // removed); a wave file may keep part of the failed buffer besides.
  DWORD GetFailedFrames();

  // Types whose files are RIFF WAVE, which cannot pass 4 GiB.
  static bool WritesWaveFiles(DWORD type);
  // The fixed input of every encoder: 44,100 Hz 16-bit stereo.
  static WAVEFORMATEX InputFormat();

 private:
  std::unique_ptr<CAudioEncoder> OpenEncoder(const CFileInfo& record, const TEncoderSettings& settings);
  // Closes the open encoder; FALSE when its file could not be finished.
  BOOL CloseEncoder();
  void CompleteFinishedFile();

  Factory m_factory;
  std::unique_ptr<CAudioEncoder> m_encoder;
  CFileInfo m_current;
  TEncoderSettings m_currentSettings;
  // Parts of a recording cut at the file limit are numbered after it.
  std::string m_firstPath;
  CFileInfo m_next;
  CFileInfo m_finished;
  TEncoderSettings m_nextSettings;
  BOOL m_share = FALSE;
  CString m_failedPath;
  DWORD m_fileFrames = 0;
  DWORD m_failedFrames = 0;
  std::atomic<LONG> m_references{0};
  // The dialog names the next and finished files while the recording
  // thread may be cutting.
  std::mutex m_lock;
};
