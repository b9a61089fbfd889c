#pragma once
// Drives the animation singleton's timer on the test clock: each Tick runs
// the clock on by the timer's interval and pumps the GUI thread's messages,
// so the animations advance exactly as the program's message loop makes them.

#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "skin/render/AnimationHelper.h"
#include "skin/render/AnimationManager.h"
#include "skin/render/WindowsTimer.h"

namespace skin_test {

class AnimationTicks {
 public:
  AnimationTicks() : m_clock(1000) {
    platform::Clock::Install(&m_clock);
    m_helper = rvlibs::animation::AnimationHelper::GetInstance();
    m_helper->GetTimer()->Start();  // measure from the test clock
  }
  ~AnimationTicks() {
    m_helper->GetAnimationManager()->RemoveAll();
    platform::Clock::Install(nullptr);
  }
  AnimationTicks(const AnimationTicks&) = delete;
  AnimationTicks& operator=(const AnimationTicks&) = delete;

  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      m_clock.AdvanceMilliseconds(rvlibs::animation::AnimationHelper::kTimerInterval);
      Pump();
    }
  }
  rvlibs::animation::AnimationManager& Manager() { return *m_helper->GetAnimationManager(); }
  rvlibs::animation::AnimationHelper* Helper() { return m_helper.Get(); }

 private:
  platform::TestClock m_clock;
  SmartPointer<rvlibs::animation::AnimationHelper> m_helper;
};

}  // namespace skin_test
