#pragma once
// The process-wide owner of the one animation manager and the one animation
// timer (30 ms): it listens to the timer and hands every tick to the
// manager. Made at the first GetInstance, on the GUI thread, and kept until
// the program ends.
//
// The timer rests while nothing animates and wakes with the next animation
// added: after the first fade the program would otherwise wake 33 times a
// second for as long as it runs, which keeps an idle machine busy.

#include "gfx/dib/SmartPointer.h"
#include "skin/render/ITimerListener.h"

namespace rvlibs::timing {
class WindowsTimer;
}

namespace rvlibs::animation {

class AnimationManager;

class AnimationHelper : public timing::ITimerListener {
 public:
  static constexpr unsigned int kTimerInterval = 30;

  // Empty only when the helper could not be made.
  static SmartPointer<AnimationHelper> GetInstance();

  ~AnimationHelper() override;
  AnimationHelper(const AnimationHelper&) = delete;
  AnimationHelper& operator=(const AnimationHelper&) = delete;

  SmartPointer<AnimationManager> GetAnimationManager() const { return m_manager; }
  SmartPointer<timing::WindowsTimer> GetTimer() const { return m_timer; }

  void OnTimer(const timing::TimerTick* tick) override;

 private:
  AnimationHelper();

  SmartPointer<AnimationManager> m_manager;
  SmartPointer<timing::WindowsTimer> m_timer;
};

}  // namespace rvlibs::animation
