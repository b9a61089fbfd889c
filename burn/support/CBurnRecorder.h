#pragma once
// One recorder of a recording engine and the disc in it: closed, open
// (disc information read) or locked for writing.

#include "burn/support/RecorderRecords.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CBurnRecorder {
 public:
  enum State : int { kClosed = 0, kOpen = 1, kLocked = 2 };
  // Write mode bits of LockDisc.
  static constexpr int kWriteSimulate = 0x1;
  static constexpr int kWriteOverburn = 0xA;

  virtual ~CBurnRecorder() = default;
  virtual BOOL OpenDisc(int recorder) = 0;
  virtual void CloseDisc() = 0;
  virtual BOOL LockDisc(int speedIndex, int writeMode) = 0;
  virtual void UnlockDisc() {
    if (State == kLocked) State = kOpen;
  }
  virtual BOOL HasDiscInfo() const = 0;
  virtual int GetSpeedCount() const = 0;
  // The speed in kilobytes per second and its display text.
  virtual BOOL GetSpeed(int index, UINT& speed, CString& text) const = 0;
  // The index of the nearest speed, -1 when closed.
  virtual int FindSpeedIndex(int speed) const = 0;
  virtual BOOL GetDiscInfo(DiscInfoRecord& record) const = 0;
  virtual BOOL FillRecorderInfo(RecorderInfoRecord& record) const = 0;
  virtual void GetMediaText(CString& out) const = 0;
  virtual BOOL IsWritableMedium() const = 0;
  virtual BOOL IsWholeDiscUsable() const = 0;
  virtual BOOL IsErasableMedium() const = 0;
  virtual BOOL IsDvdPlusRw() const = 0;
  virtual ULONGLONG GetFreeBytes() const = 0;
  virtual ULONGLONG GetCapacityBytes() const = 0;
  virtual BOOL EraseDisc(BOOL quick) = 0;
  // The write mode of the last LockDisc.
  int GetWriteMode() const { return m_writeMode; }

  int State = kClosed;

 protected:
  int m_writeMode = 0;
};
