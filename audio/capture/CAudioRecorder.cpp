/*
 * Moves audio from the caller of Write to a background thread through buffers that circulate
 * between a free and a filled queue. Write fills the buffer at the front of the free queue; once
 * full, cut or flushed it goes to the filled queue, and the thread encodes and recycles it. Each
 * buffer holds a reference to its encoder, so a stopped recording's file is completed only after
 * its queued audio is written. m_stateLock guards the recording's state and m_listsLock the
 * queues; where both are held, m_stateLock is taken first.
 */
#include "audio/capture/CAudioRecorder.h"

#include <algorithm>
#include <cstdio>

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CWaveEncoder.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

void CAudioRecorderBuffer::SetEncoder(CAudioRecorderEncoder* encoder) {
  if (encoder == m_encoder) return;
  // The buffer's own reference keeps the encoder alive after StopRecording or Fail has dropped the
  // recorder's, until the audio queued for it is dealt with.
  if (encoder) encoder->AddRef();
  if (m_encoder) m_encoder->Release();
  m_encoder = encoder;
}

// m_fill grows by the full `frames`, so the caller must stay within the room left, as Write does.
void CAudioRecorderBuffer::Append(CAudioBuffer* source, int first, int frames) {
  CopyFrom(static_cast<int>(m_fill), source, first, frames);
  m_fill += static_cast<DWORD>(frames);
}

void CAudioRecorderBuffer::Recycle() {
  // If this was the last reference, the encoder is destroyed here, and its destructor closes and
  // completes a file still open.
  SetEncoder(nullptr);
  m_fill = 0;
  m_close = FALSE;
  m_automatic = false;
}

CAudioRecorder::CAudioRecorder(CAudioRecorderEncoder::Factory factory)
    : m_factory(factory ? factory : &CreateAudioEncoder), m_waveFileFrames(kWaveFileSeconds * 44100u) {
  m_wake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  for (CAudioRecorderBuffer& buffer : m_buffers) {
    buffer.Create(kBufferFrames, CAudioBuffer::kShort);
    m_free.PushBack(&buffer);
  }
  // Created suspended so that auto-delete is off before the thread can run; otherwise the object
  // could delete itself on exit and leave the destructor a dangling pointer.
  m_thread = BeginTessoThread(&CAudioRecorder::RecordingThreadProc, this, "RecordingThread",
                              THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  if (m_thread) {
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
  }
}

CAudioRecorder::~CAudioRecorder() {
  // The thread writes whatever audio the pool still holds before it ends:
  // the recording keeps every frame it was given.
  m_running = false;
  SetEvent(m_wake);
  if (m_thread) {
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    delete m_thread;
    m_thread = nullptr;
  }
  {
    std::lock_guard lock(m_stateLock);
    if (m_encoder) m_encoder->Release();
    m_encoder = nullptr;
  }
  // Without a thread nothing was written; the buffers' references go here,
  // which completes the file of the last recording.
  for (CAudioRecorderBuffer& buffer : m_buffers) buffer.Recycle();
  CloseHandle(m_wake);
}

int CAudioRecorder::StartRecording(const CFileInfo& record, const TEncoderSettings& settings) {
  m_recordedFrames = 0;
  if (!m_thread || IsRecording()) return 0;
  auto* encoder = new CAudioRecorderEncoder(m_factory);
  encoder->AddRef();
  if (!encoder->Open(record, settings)) {
    encoder->Release();
    return 0;
  }
  // The file was opened before the lock was taken, so Write is not held up by that; it sees the
  // new encoder only together with the reset counters.
  std::lock_guard lock(m_stateLock);
  m_error = kNoError;
  m_errorPath.Empty();
  m_errorFrames = 0;
  m_droppedBlocks = 0;
  m_splitCountdown = 0;
  m_fileLimit = CAudioRecorderEncoder::WritesWaveFiles(settings.type) ? m_waveFileFrames : 0;
  m_encoder = encoder;
  return 0;
}

void CAudioRecorder::StopRecording(const CFileInfo& record) {
  {
    std::lock_guard lock(m_stateLock);
    if (!m_encoder) return;
    m_encoder->SetFinishedInfo(record);
    m_encoder->Release();
    m_encoder = nullptr;
    // The part-filled buffer goes to the thread now, which then completes
    // the file: the capture may end with the recording (the window closes),
    // so no later block would send it, and the file would stay unfinished.
    MoveHeadToFilled();
  }
  SetEvent(m_wake);
}

void CAudioRecorder::SetNextFile(const CFileInfo& next, const TEncoderSettings& settings, const CFileInfo& finished,
                                 BOOL share) {
  // The thread reads these details when it reaches the buffer closed by a requested cut, so they
  // have to be set before SplitAfter. Without a recording they are ignored.
  std::lock_guard lock(m_stateLock);
  if (m_encoder) m_encoder->SetNext(next, settings, finished, share);
}

BOOL CAudioRecorder::SplitAfter(DWORD frames) {
  std::lock_guard lock(m_stateLock);
  if (!m_encoder) return FALSE;
  // Counted from the next frame Write stores; 0 means no cut, so passing it cancels a pending one.
  m_splitCountdown = frames;
  return TRUE;
}

BOOL CAudioRecorder::IsRecording() {
  std::lock_guard lock(m_stateLock);
  return m_encoder ? TRUE : FALSE;
}

CString CAudioRecorder::GetErrorPath() {
  std::lock_guard lock(m_stateLock);
  return m_errorPath;
}

CString CAudioRecorder::GetCurrentPath() {
  std::lock_guard lock(m_stateLock);
  return m_encoder ? m_encoder->GetCurrentPath() : CString();
}

DWORD CAudioRecorder::GetErrorFrames() {
  std::lock_guard lock(m_stateLock);
  return m_errorFrames;
}

int CAudioRecorder::GetFilledCount() {
  std::lock_guard lock(m_listsLock);
  return m_filled.count;
}

bool CAudioRecorder::IsIdle() {
  std::lock_guard lock(m_listsLock);
  return m_filled.count == 0 && !m_busy.load();
}

BOOL CAudioRecorder::Write(CAudioBuffer* block, int first, int frames) {
  if (!block || frames <= 0) return TRUE;
  std::lock_guard lock(m_stateLock);
  if (!m_encoder) {
    // The first block after a stop sends the part-filled buffer of the
    // finished recording to the thread.
    MoveHeadToFilled();
    return TRUE;
  }
  CAudioRecorderBuffer* buffer = GetWriteBuffer();
  int position = first;
  int left = frames;
  while (left > 0) {
    // Pieces of this block stored in earlier rounds stay in the recording; only the rest is lost.
    if (!buffer) {
      const DWORD dropped = ++m_droppedBlocks;
      char text[96];
      std::snprintf(text, sizeof text, "recording: a block found no free buffer (%lu in all)\n",
                    static_cast<unsigned long>(dropped));
      OutputDebugString(text);
      return FALSE;
    }
    buffer->SetEncoder(m_encoder);
    int n = std::min(left, static_cast<int>(buffer->GetFrameCount() - buffer->GetFill()));
    // The file ends at the cut asked for, or where a wave file is full.
    DWORD due = m_splitCountdown;
    const DWORD toLimit = m_fileLimit ? m_fileLimit - m_recordedFrames : 0;
    // On a tie the requested cut wins, so the file given to SetNextFile is used instead of an
    // automatically named part.
    const bool automatic = toLimit != 0 && (due == 0 || toLimit < due);
    if (automatic) due = toLimit;
    // With a countdown of 1000, no nearer file limit and a 4096-frame block meeting an empty
    // buffer, n drops from 4096 to 1000 and the buffer is marked closing. The next round puts the
    // other 3096 frames into a fresh buffer, which belongs to the next file.
    const bool cut = due != 0 && due <= static_cast<DWORD>(n);
    if (cut) {
      n = static_cast<int>(due);
      buffer->MarkClosing(automatic);
    }
    if (m_splitCountdown != 0) m_splitCountdown -= static_cast<DWORD>(n);
    m_recordedFrames = cut ? 0 : m_recordedFrames + static_cast<DWORD>(n);
    buffer->Append(block, position, n);
    position += n;
    left -= n;
    // Asking again after the last piece too hands a full or closing buffer to the thread at once
    // instead of with the next block. A null result then drops nothing, since `left` is 0.
    buffer = GetWriteBuffer();
  }
  return TRUE;
}

void CAudioRecorder::MoveHeadToFilled() {
  {
    std::lock_guard lock(m_listsLock);
    CAudioRecorderBuffer* head = m_free.Front();
    if (!head || head->GetFill() == 0) return;
    m_filled.PushBack(m_free.PopFront());
  }
  SetEvent(m_wake);
}

CAudioRecorderBuffer* CAudioRecorder::GetWriteBuffer() {
  // The buffer being filled stays at the front of m_free and moves on only when full or closing.
  // Null means that every buffer is waiting for the thread.
  std::lock_guard lock(m_listsLock);
  CAudioRecorderBuffer* head = m_free.Front();
  if (!head) return nullptr;
  if (head->HasRoom() && !head->IsClosing()) return head;
  m_filled.PushBack(m_free.PopFront());
  SetEvent(m_wake);
  return m_free.Front();
}

CAudioRecorderBuffer* CAudioRecorder::PeekFilled() {
  // The buffer stays queued while it is encoded, so it cannot be refilled meanwhile and
  // GetFilledCount still includes it.
  std::lock_guard lock(m_listsLock);
  return m_filled.Front();
}

CAudioRecorderBuffer* CAudioRecorder::RecycleAndPeek() {
  std::lock_guard lock(m_listsLock);
  if (!m_filled.count) return nullptr;
  CAudioRecorderBuffer* done = m_filled.PopFront();
  done->Recycle();
  m_free.PushBack(done);
  return m_filled.Front();
}

void CAudioRecorder::Fail(CAudioRecorderEncoder* encoder, int error) {
  std::lock_guard lock(m_stateLock);
  m_errorPath = encoder->GetFailedPath();
  m_errorFrames = encoder->GetFailedFrames();
  m_error = error;
  // The recording stops here; its later buffers find no open encoder.
  if (m_encoder == encoder) {
    // This is not the last reference: the buffer being processed holds its own until it is
    // recycled.
    m_encoder->Release();
    m_encoder = nullptr;
  }
}

void CAudioRecorder::WriteFilledBuffers() {
  m_busy = true;
  for (CAudioRecorderBuffer* buffer = PeekFilled(); buffer; buffer = RecycleAndPeek()) {
    if (CAudioRecorderEncoder* encoder = buffer->GetEncoder()) {
      const CAudioRecorderEncoder::Result result = encoder->Process(*buffer);
      if (result != CAudioRecorderEncoder::kOk) Fail(encoder, result);
    }
  }
  m_busy = false;
}

UINT CAudioRecorder::RecordingThreadProc(LPVOID parameter) { return static_cast<CAudioRecorder*>(parameter)->RunThread(); }

UINT CAudioRecorder::RunThread() {
  while (m_running.load()) {
    // The event is auto-reset, so several signals may merge into one wake-up; that is why the
    // whole queue is drained each time. The timeout also rechecks the queue and m_running without
    // a signal.
    WaitForSingleObject(m_wake, 100);
    WriteFilledBuffers();
  }
  // The part-filled buffer holds audio too; then everything goes out.
  MoveHeadToFilled();
  WriteFilledBuffers();
  return 0;
}
