#pragma once
// The frames and the animation of one icon. It owns a copy of its strip;
// its owner (the host part) gives it the rectangle, invalidation and timer.

#include <memory>

#include "skin/controls/animicon/IRVAnimatedIcon.h"

class CRVAnimatedIconControl;

class CRVAnimatedIcon : public IRVAnimatedIcon {
 public:
  // The one timer id of every icon animation.
  static constexpr unsigned kTimerId = 6238;

  explicit CRVAnimatedIcon(CRVAnimatedIconControl* owner);
  ~CRVAnimatedIcon() override;
  CRVAnimatedIcon(const CRVAnimatedIcon&) = delete;
  CRVAnimatedIcon& operator=(const CRVAnimatedIcon&) = delete;

  bool SetBitmap(const CRV_DIB* source, const RECT* part, unsigned frameCount) override;
  CRV_DIB* GetBitmap() override { return m_strip.get(); }
  unsigned GetFrameCount() override { return m_frameCount; }
  RECT SetMargins(RECT margins) override;
  RECT GetMargins() override { return m_margins; }
  unsigned SetFrame(unsigned frame) override;
  unsigned GetFrame() override { return m_frame; }
  // The current frame at the owner's icon rectangle, magenta transparent;
  // nothing for a frame beyond the count.
  void Draw(CDC* dc) override;
  unsigned GetTimerId() override { return m_timerId; }
  // Refused (false, nothing changed) unless first <= last < frame count.
  bool SetAnimation(const RVIconAnimation* animation) override;
  // Answers the running timer without rewinding when already started.
  unsigned Start() override;
  void Stop(bool reset) override;
  void Step() override;

 private:
  CRVAnimatedIconControl* m_owner;
  std::unique_ptr<CRV_DIB> m_strip;
  RECT m_margins{0, 0, 0, 0};
  unsigned m_frameCount = 0;
  unsigned m_frame = 0;
  unsigned m_cycle = 0;
  RVIconAnimation m_animation;
  unsigned m_timerId = 0;
};
