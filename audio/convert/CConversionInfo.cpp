/*
 * Runs one conversion job from start to end: a picture is copied, while sound is read block by
 * block, encoded into a temporary file beside the target and moved to its final name once it is
 * complete. RunConversionJob drives this through Encode, with an IConversionSound that supplies
 * the frames and a Reporter that tells the caller's window or event how it goes. QueueConversion
 * wraps the same function for the manager's conversion thread. Every exit of RunConversionJob goes
 * through Reporter::End, so the end is reported once. The target path must be set before a job
 * runs, because the temporary file's folder comes from it.
 */
#include "audio/convert/CConversionInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/convert/CEncoderCache.h"
#include "audio/convert/CPictureConversion.h"
#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/files/CACMFile.h"
#include "audio/files/CQZFile.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/MediaTypes.h"
#include "files/paths/PathTexts.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/media/Acm.h"
#include "platform/user/User.h"

// The target is cloned, so the caller can give its own target the next file's sequence number or
// sub folder while this job still waits.
CConversionInfo::CConversionInfo(const CFileInfo& source, const TEncoderSettings& settings,
                                 const CEncFileInfo& target)
    : m_source(source), m_settings(settings), m_target(target.CloneTarget()) {}

bool CConversionInfo::MakeTargetPath() { return m_target->MakeTargetPath(m_targetPath, &m_source, &m_settings); }

// A null path becomes an empty one; a path of MAX_PATH characters or more is cut to fit with its
// terminating zero.
void CConversionInfo::SetTargetPath(const char* path) {
  std::snprintf(m_targetPath, sizeof m_targetPath, "%s", path ? path : "");
}

namespace {

class Reporter {
 public:
  Reporter(int number, const ConvertNotification& notify) : m_number(number), m_notify(notify) {}

  // Posting does not wait for the window, so a busy window does not hold up the encoding. The
  // value has to be a plain number, since nothing here would keep a pointer alive until it is
  // read.
  void Post(UINT message, LPARAM value) const {
    if (m_notify.kind == kNotifyWindow && m_notify.window)
      PostMessage(m_notify.window, message, static_cast<WPARAM>(m_number), value);
  }
  // The new path lives in the job, so the window reads it before the
  // thread goes on.
  void SendRenamed(const char* path) const {
    if (m_notify.kind == kNotifyWindow && m_notify.window)
      SendMessage(m_notify.window, kConvertJobRenamed, static_cast<WPARAM>(m_number), reinterpret_cast<LPARAM>(path));
  }
  // A failure returns 1 + its code so that kConvertNoOutput, which is 0, still differs from
  // success: it gives 1, and kConvertProtected gives 3. The event is set either way and tells only
  // that the job has ended.
  int End(bool success, LPARAM code) const {
    Post(success ? kConvertJobDone : kConvertJobFailed, success ? 0 : code);
    if (m_notify.kind == kNotifyEvent && m_notify.event) SetEvent(m_notify.event);
    return success ? 0 : 1 + static_cast<int>(code);
  }

 private:
  int m_number;
  ConvertNotification m_notify;
};

constexpr LPARAM kPictureLength = 44100;

// The zero timeout makes this a poll. A null event counts as not set, so a job without an abort
// event runs through.
bool IsSet(HANDLE event) { return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

bool IsProtectedCode(int code) {
  return code == CQZFile::kErrorHeaderAttributes || code == 25 || code == CQZFile::kErrorProtected;
}

// A file that cannot be queried counts as 0 bytes, which the caller treats like an empty result.
ULONGLONG SizeOf(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesEx(path, GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The source file read through the audio readers.
class ReaderSound : public IConversionSound {
 public:
  ~ReaderSound() override {
    if (m_open) m_reader->Close();
  }
  int Open(CConversionInfo& job) override {
    const CFileInfo& source = job.GetSource();
    // Two channels of 2 bytes make the 4 bytes of a frame, and 44100 * 4 gives 176400 bytes a
    // second.
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    m_reader = CACMFile::Create();
    if (!m_reader) return kConvertNoOutput;
    const int opened =
        m_reader->Open(static_cast<BYTE>(source.GetType()), source.GetPath(), nullptr, &format, nullptr, 0);
    // m_open stays false after a failed open, so the destructor does not close a reader that was
    // not opened.
    if (opened != 0) return IsProtectedCode(opened) ? kConvertProtected : kConvertNoOutput;
    m_open = true;
    return -1;
  }
  DWORD GetFrameCount() override { return m_reader->GetFrameCount(); }
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override { return m_reader->ReadFrames(frame, count, buffer); }

 private:
  std::unique_ptr<CACMFile> m_reader;
  bool m_open = false;
};

}  // namespace

std::unique_ptr<IConversionSound> MakeFileSound() { return std::make_unique<ReaderSound>(); }

namespace {

// Encodes the whole sound into `temporary`; the failure code, or -1 when
// the job succeeded, or -2 when it was cancelled.
int Encode(CConversionInfo& job, IConversionSound& sound, const char* temporary, HANDLE abortEvent,
           const Reporter& report, CEncoderCache* cache) {
  const CFileInfo& source = job.GetSource();
  // Has to agree with what the sound delivers, because the frames go from the buffer to the
  // encoder unconverted.
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  // The sound is opened before the encoder, so an unreadable source ends the job with its own
  // code. The codes start at 0, which is why -1 means readable.
  if (const int opened = sound.Open(job); opened >= 0) return opened;

  const TEncoderSettings& settings = job.GetSettings();
  if (settings.type < 1 || settings.type > kEncoderTypeCount) return kConvertEncodingError;
  std::unique_ptr<CAudioEncoder> own;
  // A cached encoder stays with the cache for the next job; a newly made one is held by `own` and
  // ends with this call.
  CAudioEncoder* encoder = cache ? cache->Get(settings.type) : (own = MakeAudioEncoder(settings.type)).get();
  if (!encoder) return kConvertEncodingError;
  // The target's tags are written into a copy, so the job's source record stays as it was.
  CFileInfo tags(source);
  job.GetTarget().ApplyTagsTo(&tags);
  TEncoderSettings area = settings;
  if (!encoder->Open(temporary, &tags, area.area, &format)) return kConvertEncodingError;
  encoder->SetFileInfo(&tags);
  CAudioBuffer buffer;
  // From here on every way out closes the encoder; a cached one is used again by the next job.
  if (!buffer.Create(CConversionInfo::kBlockFrames, CAudioBuffer::kShort)) {
    encoder->Close();
    return kConvertEncodingError;
  }
  const DWORD end = sound.GetFrameCount();
  report.Post(kConvertJobStarted, static_cast<LPARAM>(end));
  // A source shorter than the number of steps still reports every block.
  const DWORD step = std::max<DWORD>(1, end / CConversionInfo::kProgressSteps);
  DWORD position = 0;
  DWORD reported = 0;
  bool cancelled = false;
  while (position < end) {
    if (IsSet(abortEvent)) {
      cancelled = true;
      break;
    }
    const DWORD count = std::min<DWORD>(end - position, CConversionInfo::kBlockFrames);
    const int read = sound.ReadFrames(position, count, buffer.GetFramePtr(0));
    if (read <= 0 && sound.HasEnded()) {
      // Frames that were already encoded make a whole file, so the loop ends and the normal close
      // below decides the result.
      if (position > 0) break;
      // A sound that ended before its first frame makes no file.
      encoder->Close();
      return kConvertNoOutput;
    }
    if (read <= 0) {
      encoder->Close();
      return kConvertEncodingError;
    }
    if (!encoder->EncodeBuffer(&buffer, read)) {
      encoder->Close();
      return kConvertEncodingError;
    }
    position += static_cast<DWORD>(read);
    // Progress is posted when a further step is reached, not for each block. With 882000 frames a
    // step is 4410: the first block (4096) posts nothing, the second (8192) reaches step 1 and the
    // third (12288) step 2.
    if (position / step > reported) {
      reported = position / step;
      report.Post(kConvertJobProgress, static_cast<LPARAM>(std::min(position, end)));
    }
  }
  if (cancelled) {
    // What the encoder finishes here goes with the temporary file.
    encoder->Close();
    return -2;
  }
  // The result of Close decides: a file the encoder cannot finish is a failure even if it took
  // every block.
  return encoder->Close() ? -1 : static_cast<int>(kConvertEncodingError);
}

}  // namespace

int RunConversionJob(CConversionInfo& job, int number, HANDLE abortEvent, const ConvertNotification& notify,
                     CEncoderCache* cache, IConversionSound* sound) {
  const Reporter report(number, notify);
  // An abort set while the job was still waiting ends it before anything is created.
  if (IsSet(abortEvent)) return report.End(false, kConvertNoOutput);
  if (job.GetSettings().type == kEncoderPicture) {
    if (job.GetSource().GetType() != FileTypePicture) return report.End(false, kConvertNoOutput);
    // A picture counts as one second of sound in the progress.
    report.Post(kConvertJobStarted, kPictureLength);
    report.Post(kConvertJobProgress, 0);
    if (!CPictureConversion::Copy(job.GetSource().GetPath(), job.GetTargetPath(), job.GetSettings(), false))
      return report.End(false, kConvertNoOutput);
    report.Post(kConvertJobProgress, kPictureLength / 2);
    // The copy stands whether or not its record can be kept.
    CFileInfo made;
    if (CPictureConversion::ReadResult(job.GetTargetPath(), job.GetSource(), job.GetTarget(), made))
      CPictureConversion::StoreResult(made, job.GetSettings(), job.GetTarget());
    PostFileChangeNotification(nullptr, job.GetTargetPath(), 0);
    report.Post(kConvertJobProgress, kPictureLength);
    return report.End(true, 0);
  }
  if (job.GetSource().GetMediaClass() == MediaClassPicture) return report.End(false, kConvertNoOutput);

  // The temporary file lies in the target's own folder, so the move at the end is a rename and not
  // a second copy of the data.
  char folder[MAX_PATH] = {};
  std::snprintf(folder, sizeof folder, "%s", job.GetTargetPath());
  RemoveFileName(folder);
  char temporary[MAX_PATH] = {};
  // With 0 as its number GetTempFileName also creates the file, which is why the failures below
  // delete it.
  if (!folder[0] || GetTempFileName(folder, "CVF", 0, temporary) == 0) return report.End(false, kConvertNoOutput);

  // Stays unopened when the caller brings its own sound; its destructor then does nothing.
  ReaderSound file;
  const int encoded = Encode(job, sound ? *sound : file, temporary, abortEvent, report, cache);
  // An encoder that reports success but leaves 0 bytes also fails, as kConvertNoOutput.
  if (encoded != -1 || SizeOf(temporary) == 0) {
    DeleteFile(temporary);
    if (encoded == -2) return report.End(false, kConvertNoOutput);
    return report.End(false, encoded >= 0 ? encoded : static_cast<int>(kConvertNoOutput));
  }
  if (GetFileAttributes(job.GetTargetPath()) != INVALID_FILE_ATTRIBUTES) {
    char unique[MAX_PATH] = {};
    std::snprintf(unique, sizeof unique, "%s", job.GetTargetPath());
    MakeUniqueFileName(unique);
    job.SetTargetPath(unique);
    report.SendRenamed(job.GetTargetPath());
  }
  // Never over a file that appeared meanwhile: the move refuses, the job fails.
  if (!MoveFile(temporary, job.GetTargetPath())) {
    DeleteFile(temporary);
    return report.End(false, kConvertNoOutput);
  }
  return report.End(true, 0);
}

namespace {

class QueuedConversion : public IConvertJob {
 public:
  QueuedConversion(std::shared_ptr<CConversionInfo> job, SharedEvent abortEvent, const ConvertNotification& notify)
      : m_job(std::move(job)), m_abort(abortEvent ? std::move(abortEvent) : MakeSharedEvent()), m_notify(notify) {}
  void SetJobNumber(int number) override { m_number = number; }
  void Run(DWORD, DWORD, DWORD) override {
    // The conversion thread keeps its encoders from job to job; they end
    // with the thread.
    thread_local CEncoderCache cache;
    // No sound is passed, so a queued job reads the source file as it is. The result can be
    // dropped because the notification has carried it.
    RunConversionJob(*m_job, m_number, m_abort.get(), m_notify, &cache);
  }
  // Encode polls the event before each block, so the job stops at the next block and not at once.
  // Other jobs that share the event stop with it.
  void Abort() override {
    if (m_abort) SetEvent(m_abort.get());
  }

 private:
  std::shared_ptr<CConversionInfo> m_job;
  SharedEvent m_abort;
  ConvertNotification m_notify;
  int m_number = 0;
};

}  // namespace

SharedEvent MakeSharedEvent() {
  // Manual reset, initially unset: once set, the event stays set, so each later poll and each job
  // sharing it sees the abort.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!event) return {};
  return SharedEvent(event, [](void* handle) { CloseHandle(handle); });
}

int QueueConversion(std::shared_ptr<CConversionInfo> job, SharedEvent abortEvent, int* number,
                    const ConvertNotification& notify) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager || !job) return 6;
  const int result = manager->QueueConversionJob(new QueuedConversion(std::move(job), abortEvent, notify), 0, number,
                                                 0, 0);
  return result == 0 ? 0 : 6;
}
