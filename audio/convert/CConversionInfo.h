#pragma once
// One conversion job: a copy of the source record, the output path, the
// encoder settings and the target; and how a job queued on the file-system
// manager's "ConvertThread" runs and reports itself.

#include <memory>

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"
#include "platform/base/WinTypes.h"

// Messages to the window that queued a job; wParam is the job number.
enum : UINT {
  kConvertJobDone = 1335,
  kConvertJobFailed = 1336,
  kConvertJobStarted = 1337,
  kConvertJobProgress = 1338,
  kConvertJobRenamed = 1339,
};

// Failure codes of 1336.
enum : LPARAM { kConvertNoOutput = 0, kConvertEncodingError = 1, kConvertProtected = 2 };

// How a job reports: nothing, an event set at the end, or a window.
enum : int { kNotifyNone = 0, kNotifyEvent = 1, kNotifyWindow = 2 };

class CConversionInfo {
 public:
  // Progress is reported this many times over a job.
  static constexpr int kProgressSteps = 200;
  static constexpr DWORD kBlockFrames = 4096;

  CConversionInfo(const CFileInfo& source, const TEncoderSettings& settings, const CEncFileInfo& target);

  // Computes the output path from the job's own target; false when no name
  // can be made.
  bool MakeTargetPath();

  CFileInfo& GetSource() { return m_source; }
  const CFileInfo& GetSource() const { return m_source; }
  const char* GetTargetPath() const { return m_targetPath; }
  void SetTargetPath(const char* path);
  const TEncoderSettings& GetSettings() const { return m_settings; }
  CEncFileInfo& GetTarget() { return *m_target; }
  int m_listId = -1;
  DWORD m_jobFlags = 2;

 private:
  CFileInfo m_source;
  char m_targetPath[MAX_PATH] = {};
  TEncoderSettings m_settings;
  std::unique_ptr<CEncFileInfo> m_target;
};

struct ConvertNotification {
  int kind = kNotifyNone;
  HWND window = nullptr;
  HANDLE event = nullptr;
};

class CEncoderCache;

// The sound a job encodes, 16-bit stereo at 44100 Hz: the source file's
// own, or what the play engine renders of it.
class IConversionSound {
 public:
  virtual ~IConversionSound() = default;
  // -1 when the sound can be read, else the failure code of 1336.
  virtual int Open(CConversionInfo& job) = 0;
  virtual DWORD GetFrameCount() = 0;
  // Frames written to `buffer` (at most `count`) from `frame` on; 0 or
  // less is a read error.
  virtual int ReadFrames(DWORD frame, DWORD count, void* buffer) = 0;
  // A sound whose length is known only at its end: true once it has given
  // its last frame, so that a read of 0 ends the file rather than fails it.
  virtual bool HasEnded() { return false; }
};

// The source file of a job read as it is, through the audio readers.
std::unique_ptr<IConversionSound> MakeFileSound();

// Runs one job on the calling thread (the conversion thread's body for an
// audio job); 0 on success, else 1 + the failure code that was reported.
// With `cache` the job takes its encoder from there, else it makes its own.
// Without `sound` the source file is read as it is.
int RunConversionJob(CConversionInfo& job, int number, HANDLE abortEvent, const ConvertNotification& notify,
                     CEncoderCache* cache = nullptr, IConversionSound* sound = nullptr);

// An event handle shared by its users; closed when the last one lets go.
using SharedEvent = std::shared_ptr<void>;
SharedEvent MakeSharedEvent();

// Queues the job on the file-system manager's conversion thread; 0 and the
// job number in `number` when queued, else 6. Without an abort event the
// job gets one of its own, which the thread sets when it stops.
int QueueConversion(std::shared_ptr<CConversionInfo> job, SharedEvent abortEvent, int* number,
                    const ConvertNotification& notify);
