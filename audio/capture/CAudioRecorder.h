#pragma once
// Turns the blocks the play engine outputs into audio files. The play
// engine's audio pump copies each block into a fixed pool of buffers and
// never waits; the thread "RecordingThread" feeds the filled buffers to the
// encoder of the current file. A recording can be cut into consecutive
// files exactly to the frame.
//
// What the recorder cannot do is said, never swallowed: blocks that found
// no free buffer are counted (GetDroppedBlocks), and a write error or a
// next file that cannot be opened ends the recording with an error
// (GetError) that the dialog shows. Deleting the recorder writes every
// buffer that still holds audio before the thread ends.
//
// A wave file cannot pass 4 GiB: a recording into one goes on into the
// next part ("name ( 1).wav", ...) before the file is full.

#include <atomic>
#include <mutex>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CAudioRecorderEncoder.h"
#include "platform/base/WinTypes.h"

class CRVTessoThread;

class CAudioRecorderBuffer : public CAudioBuffer {
 public:
  DWORD GetFill() const { return m_fill; }
  BOOL IsClosing() const { return m_close; }
  // `automatic`: the file ends because it is full, not at a cut asked for.
  void MarkClosing(bool automatic) {
    m_close = TRUE;
    m_automatic = automatic;
  }
  bool IsAutomaticCut() const { return m_automatic; }
  BOOL HasRoom() const { return m_fill < GetFrameCount(); }
  // Holds one reference on `encoder` (letting go of the one it held).
  void SetEncoder(CAudioRecorderEncoder* encoder);
  CAudioRecorderEncoder* GetEncoder() const { return m_encoder; }
  void Append(CAudioBuffer* source, int first, int frames);
  // Empty again: no frames, no cut, no encoder.
  void Recycle();

 private:
  DWORD m_fill = 0;
  BOOL m_close = FALSE;
  bool m_automatic = false;
  CAudioRecorderEncoder* m_encoder = nullptr;
};

class CAudioRecorder {
 public:
  static constexpr int kBuffers = 30;
  static constexpr int kBufferFrames = 8192;
  enum Error : int { kNoError = 0, kWriteFailed = 1, kNextFileFailed = 2 };

  explicit CAudioRecorder(CAudioRecorderEncoder::Factory factory = nullptr);
  virtual ~CAudioRecorder();
  CAudioRecorder(const CAudioRecorder&) = delete;
  CAudioRecorder& operator=(const CAudioRecorder&) = delete;

  // Always 0: the outcome is whether IsRecording answers TRUE afterwards.
  int StartRecording(const CFileInfo& record, const TEncoderSettings& settings);
  void StopRecording(const CFileInfo& record);
  void SetNextFile(const CFileInfo& next, const TEncoderSettings& settings, const CFileInfo& finished, BOOL share);
  BOOL SplitAfter(DWORD frames);
  // The most frames one file of a recording into wave files holds; taken
  // at StartRecording (tests shorten it).
  void SetWaveFileFrames(DWORD frames) { m_waveFileFrames = frames; }
  DWORD GetRecordedSeconds() const { return m_recordedFrames.load() / 44100; }
  BOOL IsRecording();
  // On the audio pump thread: FALSE when (part of) the block was dropped.
  BOOL Write(CAudioBuffer* block, int first, int frames);

  // Blocks of the current (or last) recording that found no free buffer.
  DWORD GetDroppedBlocks() const { return m_droppedBlocks.load(); }
  // Why the last recording ended on its own; kNoError otherwise. Cleared by
  // StartRecording.
  int GetError() const { return m_error.load(); }
  // The path the failure concerns.
  CString GetErrorPath();
  // The file being written (empty when not recording).
  CString GetCurrentPath();
  // The frames that file kept (at least), 0 when it was removed.
  DWORD GetErrorFrames();
  // Buffers waiting for the thread (tests and the dialog's display).
  int GetFilledCount();
  // True once the thread has written every buffer handed to it.
  bool IsIdle();

 private:
  static UINT RecordingThreadProc(LPVOID parameter);
  UINT RunThread();
  CAudioRecorderBuffer* GetWriteBuffer();
  // Removes the first filled buffer, empties it onto the free list; the
  // next filled one or null.
  CAudioRecorderBuffer* RecycleAndPeek();
  CAudioRecorderBuffer* PeekFilled();
  void WriteFilledBuffers();
  void MoveHeadToFilled();
  void Fail(CAudioRecorderEncoder* encoder, int error);

  // Fixed rings of buffer pointers: the audio path allocates nothing.
  struct Queue {
    CAudioRecorderBuffer* items[kBuffers] = {};
    int head = 0;
    int count = 0;
    CAudioRecorderBuffer* Front() const { return count ? items[head] : nullptr; }
    void PushBack(CAudioRecorderBuffer* buffer) { items[(head + count++) % kBuffers] = buffer; }
    CAudioRecorderBuffer* PopFront() {
      CAudioRecorderBuffer* front = items[head];
      head = (head + 1) % kBuffers;
      --count;
      return front;
    }
  };

  CAudioRecorderEncoder::Factory m_factory;
  CAudioRecorderBuffer m_buffers[kBuffers];
  Queue m_filled;
  Queue m_free;
  std::mutex m_listsLock;
  // Guards the encoder pointer, the split countdown and the error path; the
  // thread never holds it while it encodes, so the pump never waits on disk.
  std::mutex m_stateLock;
  CAudioRecorderEncoder* m_encoder = nullptr;
  CRVTessoThread* m_thread = nullptr;
  HANDLE m_wake = nullptr;
  std::atomic<bool> m_running{true};
  std::atomic<bool> m_busy{false};
  DWORD m_splitCountdown = 0;
  DWORD m_waveFileFrames;
  DWORD m_fileLimit = 0;
  std::atomic<DWORD> m_recordedFrames{0};
  std::atomic<DWORD> m_droppedBlocks{0};
  std::atomic<int> m_error{kNoError};
  CString m_errorPath;
  DWORD m_errorFrames = 0;
};
