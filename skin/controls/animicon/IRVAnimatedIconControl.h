#pragma once
// The host side of an animated icon: what only a window can give it (the
// icon rectangle, invalidation, timers), and the forwarding operations by
// which the host's owner drives the icon.

#include "skin/controls/animicon/IRVAnimatedIcon.h"

class IRVAnimatedIconControl {
 public:
  virtual ~IRVAnimatedIconControl() = default;
  virtual bool SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) = 0;
  virtual CRV_DIB* GetBitmap() = 0;
  virtual unsigned GetFrameCount() = 0;
  virtual RECT SetMargins(RECT margins) = 0;
  virtual RECT GetMargins() = 0;
  virtual unsigned SetFrame(unsigned frame) = 0;
  virtual unsigned GetFrame() = 0;
  virtual bool GetIconRect(RECT* out) = 0;
  virtual bool InvalidateIcon() = 0;
  virtual unsigned SetIconTimer(unsigned id, unsigned period) = 0;
  virtual void KillIconTimer(unsigned id) = 0;
  virtual bool SetAnimation(const RVIconAnimation* animation) = 0;
  virtual unsigned StartAnimation() = 0;
  virtual void StopAnimation(bool reset) = 0;
  virtual IRVAnimatedIcon* CreateIcon() = 0;
};
