#include "skin/render/AnimationHelper.h"

#include <new>

#include "skin/render/AnimationManager.h"
#include "skin/render/WindowsTimer.h"

namespace rvlibs::animation {

SmartPointer<AnimationHelper> AnimationHelper::GetInstance() {
  // The helper is made inside the initialiser, so the window system it
  // creates windows in exists before this pointer and is torn down after it.
  static SmartPointer<AnimationHelper> instance =
      SmartPointer<AnimationHelper>::Owning(new (std::nothrow) AnimationHelper());
  return instance;
}

AnimationHelper::AnimationHelper()
    : m_manager(SmartPointer<AnimationManager>::Owning(new AnimationManager())),
      m_timer(SmartPointer<timing::WindowsTimer>::Owning(new timing::WindowsTimer())) {
  if (m_timer) {
    m_timer->AddListener(this);
    m_timer->SetInterval(kTimerInterval);
    m_timer->Start();
    // Restarting measures the first tick from the wake, not from the rest.
    m_manager->SetAddedListener([timer = m_timer.Get()] {
      if (!timer->IsRunning()) timer->Start();
    });
  }
}

AnimationHelper::~AnimationHelper() {
  if (m_manager) m_manager->SetAddedListener(nullptr);  // it points at the timer
  if (m_timer) {
    m_timer->Stop();
    m_timer->RemoveListener(this);
    if (m_timer->GetSafeHwnd()) m_timer->DestroyWindow();
  }
  m_timer.Release();
  m_manager.Release();
}

void AnimationHelper::OnTimer(const timing::TimerTick* tick) {
  if (!m_manager) return;
  m_manager->Tick(tick);
  // Resting only once the tick after the last end has dropped it.
  if (m_timer && m_manager->IsEmpty()) m_timer->Stop();
}

}  // namespace rvlibs::animation
