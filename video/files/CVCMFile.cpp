/*
 * Opens a video through CMMVideoFile and serves its frames into caller buffers, directly or as
 * jobs on a fill thread. GetFillThread hands out a worker whose Queue turns a request into a
 * message carrying a plain pointer to the CVCMFile. Close therefore destroys the worker first, and
 * its destructor waits for the queued jobs before the reader goes.
 */
#include "video/files/CVCMFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "browser/audio/CFillThread.h"
#include "platform/kernel/Synch.h"
#include "video/files/CMMVideoFile.h"

// The file-system manager's requests, carried out on the fill thread that
// serves the file's drive.
class CVideoFillWorker : public IDriveReadWorker {
 public:
  CVideoFillWorker(CVCMFile& file, int priority) : m_file(file), m_priority(priority) {}
  // Jobs queued for the file run before it goes: a job the thread does not
  // know is answered in queue order, behind them.
  ~CVideoFillWorker() override {
    // Without an entry no thread was acquired, so there is nothing to wait for.
    if (!m_thread.GetEntry()) return;
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!done) return;
    FillMessage marker;
    marker.kind = kQueueMarker;
    marker.doneEvent = done;
    // Waits only if the marker was accepted; otherwise nothing would set the event.
    if (m_thread.Post(marker)) WaitForSingleObject(done, INFINITE);
    CloseHandle(done);
  }

  BOOL Queue(const DriveReadRequest& request) override {
    FillMessage message;
    message.kind = FillMessage::kReadVideoFrames;
    message.video = &m_file;
    message.doneEvent = request.done;
    message.firstFrame = request.position;
    message.frameCount = request.count;
    message.target = request.target;
    message.targetSize = request.value;
    if (request.kind != DriveReadRequest::kVideoFrame) {
      // Other request kinds are answered as failed here and never reach the thread.
      FailFillJob(message);
      return FALSE;
    }
    m_thread.Acquire(GetFillDriveKey(m_file.GetPath()), m_priority);
    return m_thread.Post(message);
  }

 private:
  static constexpr int32_t kQueueMarker = 99;
  CVCMFile& m_file;
  int m_priority;
  CFillThread m_thread;
};

// Defined here, where both types held by unique_ptr are complete.
CVCMFile::CVCMFile() = default;

CVCMFile::~CVCMFile() { Close(); }

int CVCMFile::Open(const char* path, VideoFormatInfo* format) {
  Close();
  if (!path || !*path) return kNoPath;
  m_path = path;
  auto reader = std::make_unique<CMMVideoFile>(path);
  const int opened = reader->Open();
  // Translated because the reader's kNoDecoder is 3, the same number as kNoPath here; its codes 1
  // and 2 pass through unchanged.
  if (opened == CMMVideoFile::kNoDecoder) return kNoReader;
  if (opened != 0) return opened;
  const BITMAPINFOHEADER& header = reader->GetFrameFormat();
  m_format = VideoFormatInfo();
  m_format.width = header.biWidth;
  m_format.height = std::abs(header.biHeight);
  m_format.framesPerSecond = static_cast<float>(reader->GetFrameRate());
  m_format.frameCount = reader->GetFrameCount();
  // The reader is kept only once it has opened, so after a failure m_reader is null and ReadFrames
  // returns 0.
  m_reader = std::move(reader);
  m_failedFrames = 0;
  if (format) *format = m_format;
  return kOpened;
}

BOOL CVCMFile::Open(int, const char* path, int, void* streamInfo) {
  return Open(path, static_cast<VideoFormatInfo*>(streamInfo)) == kOpened;
}

void CVCMFile::Close() {
  // Queued reads finish before the reader goes.
  m_fillThread.reset();
  if (m_reader) m_reader->Close();
  m_reader.reset();
}

const BITMAPINFOHEADER* CVCMFile::GetFormatHeader() const { return m_reader ? &m_reader->GetFrameFormat() : nullptr; }

IDriveReadWorker* CVCMFile::GetFillThread(int priority) {
  if (!m_reader) return nullptr;
  // The priority counts only in the call that makes the worker; later calls get the same worker
  // until Close.
  if (!m_fillThread) m_fillThread = std::make_unique<CVideoFillWorker>(*this, priority);
  return m_fillThread.get();
}

int CVCMFile::ReadFrames(int first, int last, void* buffer, int bufferSize) {
  if (!m_reader || !buffer || bufferSize <= 0 || first < 0 || last < first) return 0;
  const BITMAPINFOHEADER& header = m_reader->GetFrameFormat();
  const size_t frameBytes = header.biSizeImage;
  auto* out = static_cast<BYTE*>(buffer);
  size_t room = static_cast<size_t>(bufferSize);
  int decoded = 0;
  for (int frame = first; frame <= last; ++frame) {
    // Only whole frames are written: at 320 x 240 each takes 40 + 230400 bytes, so a 500000-byte
    // buffer gets two. Frames left out are not counted as failed.
    if (room < sizeof header + frameBytes) break;
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    room -= sizeof header;
    // The reader repeats its last frame for numbers past the end, so such requests still give
    // pictures.
    const DWORD read = m_reader->ReadFrame(static_cast<DWORD>(frame), out, static_cast<DWORD>(room));
    if (read == 0) {
      ++m_failedFrames;
      // The header stays in place and the output still advances, so later frames keep their
      // offsets.
      std::memset(out, 0, frameBytes);
    } else {
      // The reader's count includes a header's 40 bytes although it writes pixels only; they are
      // taken off here.
      decoded += static_cast<int>(read - sizeof header);
    }
    out += frameBytes;
    room -= frameBytes;
  }
  return decoded;
}
