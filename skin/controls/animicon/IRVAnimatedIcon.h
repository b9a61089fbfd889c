#pragma once
// An icon cut into equally wide frames of one strip, drawn at a margin
// inside its host control and stepped by the host's window timer.

#include "platform/base/WinTypes.h"

class CDC;
class CRV_DIB;

// The played range (inclusive), the passes after which the animation stops
// (0: endless), hold (non-zero: the frame is shown again instead of
// advancing) and the timer period in milliseconds.
struct RVIconAnimation {
  unsigned first = 0;
  unsigned last = 0;
  unsigned cycles = 0;
  unsigned hold = 0;
  unsigned period = 30;
};

class IRVAnimatedIcon {
 public:
  virtual ~IRVAnimatedIcon() = default;
  virtual bool SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) = 0;
  virtual CRV_DIB* GetBitmap() = 0;
  virtual unsigned GetFrameCount() = 0;
  virtual RECT SetMargins(RECT margins) = 0;
  virtual RECT GetMargins() = 0;
  virtual unsigned SetFrame(unsigned frame) = 0;
  virtual unsigned GetFrame() = 0;
  virtual void Draw(CDC* dc) = 0;
  virtual unsigned GetTimerId() = 0;
  virtual bool SetAnimation(const RVIconAnimation* animation) = 0;
  virtual unsigned Start() = 0;
  virtual void Stop(bool reset) = 0;
  virtual void Step() = 0;
};
