#pragma once
// A streaming voice: two halves of a song's stretch, the front played, the
// back read ahead on the reader's fill thread and flipped in when the front
// is used up. Seeks inside what is buffered are served at once; a seek
// elsewhere refills the back while the play position keeps running, and the
// time that passed is carried into the flip. Positions and sizes are frames
// of 16-bit stereo; the play engine's pump (under the player lock) makes
// every call.

#include "audio/files/CFlipBuffer.h"
#include "platform/base/WinTypes.h"

class CAudioFileInfo;

class CAudioVoiceInfo {
 public:
  enum : DWORD { kFlipPending = 0x1, kSeeking = 0x2, kBackwardStep = 0x4 };
  enum : int { kReadingAhead = 0, kBackRequested = 1, kRefilling = 2 };

  CAudioVoiceInfo() = default;
  virtual ~CAudioVoiceInfo();
  CAudioVoiceInfo(const CAudioVoiceInfo&) = delete;
  CAudioVoiceInfo& operator=(const CAudioVoiceInfo&) = delete;

  BOOL Create(DWORD frames);
  void Destroy();
  // TRUE when the back half has nothing outstanding; -1 waits without a
  // limit, 0 answers at once.
  BOOL WaitIdle(int milliseconds);
  BOOL Open(CAudioFileInfo* file);
  void ClearSource();
  void SetBackPosition(LONGLONG frame);
  BOOL IsReady();
  BOOL IsBackReady();
  BOOL WaitBackReady(int milliseconds);
  void Step(int frames);
  void Advance(LONGLONG target);
  void Flip();
  void Seek(LONGLONG frame);
  void FillBack();

  CFlipBuffer* GetFront() const { return m_front; }
  CFlipBuffer* GetBack() const { return m_back; }
  DWORD GetPlayed() const { return m_played; }
  DWORD GetLength() const { return m_length; }
  DWORD GetBlock() const { return m_block; }
  int GetState() const { return m_state; }
  DWORD GetFlags() const { return m_flags; }

 private:
  // Waits until `half` has no request outstanding, so that its ring can be
  // rebuilt or freed under the fill thread's feet.
  static void WaitHalfIdle(CFlipBuffer& half);
  void ReadAhead(LONGLONG target);
  void LoadFromHead(LONGLONG frame);

  CAudioFileInfo* m_file = nullptr;
  CFlipBuffer* m_front = nullptr;
  CFlipBuffer* m_back = nullptr;
  DWORD m_block = 0;
  DWORD m_lookAhead = 0;
  DWORD m_length = 0;
  int m_state = kReadingAhead;
  DWORD m_skip = 0;
  DWORD m_advance = 0;
  DWORD m_played = 0;
  DWORD m_flags = 0;
  CFlipBuffer m_halves[2];
};
