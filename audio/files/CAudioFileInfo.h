#pragma once
// A play item streamed from its file rather than decoded whole: the open
// reader, a copy of the file's record, and a head buffer read on the
// calling thread at the start position. The streaming voice it owns copies
// the head into its front half, serves seeks into the head from it, and
// reads the rest of the file through the reader's fill thread. Positions
// are frames of 16-bit stereo at 44100 Hz.

#include <memory>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/files/CAudioStreamReader.h"
#include "audio/files/CAudioVoiceInfo.h"
#include "files/model/CFileInfo.h"

class CAudioFileInfo {
 public:
  CAudioFileInfo() = default;
  virtual ~CAudioFileInfo();
  CAudioFileInfo(const CAudioFileInfo&) = delete;
  CAudioFileInfo& operator=(const CAudioFileInfo&) = delete;

  // 0 when the reader is open, else its error. The caller closes an
  // earlier reader first.
  int Open(const CFileInfo& record, int openMode, int readerOption);
  // A head buffer of `frames` frames and a voice of two halves that size.
  void Prepare(DWORD frames);
  // Reads the head at the start position in 16 blocks and opens the voice
  // on it; FALSE when a read or the opening failed.
  BOOL ReadHead();
  void Close();

  void* owner = nullptr;
  ULONGLONG startPosition = 0;
  ULONGLONG endPosition = 0;

  CAudioBuffer& GetHead() { return m_head; }
  ULONGLONG GetStartPosition() const { return startPosition; }
  CAudioStreamReader* GetReader() const { return m_reader; }
  CAudioVoiceInfo* GetVoice() const { return m_voice.get(); }
  const CFileInfo& GetRecord() const { return m_record; }

 private:
  CAudioBuffer m_head;
  CAudioStreamReader* m_reader = nullptr;
  CFileInfo m_record;
  int m_readerOption = 0;
  int m_openMode = 0;
  std::unique_ptr<CAudioVoiceInfo> m_voice;
};
