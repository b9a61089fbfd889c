#include "skin/render/CRVDecorationWindowBlendEffect.h"

#include <cstdio>

#include "gfx/layered/CRV_DecorationWindow.h"
#include "skin/render/Animation.h"
#include "skin/render/AnimationHelper.h"
#include "skin/render/AnimationManager.h"
#include "skin/render/WindowsTimer.h"

using rvlibs::animation::AnimationBaseEventSender;
using rvlibs::animation::AnimationEvent;
using rvlibs::animation::AnimationHelper;

CRVDecorationWindowBlendEffect::CRVDecorationWindowBlendEffect(SmartPointer<CRV_DecorationWindow> window,
                                                               bool blendOutOnDestroy)
    : TargetAlpha(&m_self, &CRVDecorationWindowBlendEffect::GetTargetAlpha,
                  &CRVDecorationWindowBlendEffect::SetTargetAlpha),
      BlendInDuration(&m_self, &CRVDecorationWindowBlendEffect::GetBlendInDuration,
                      &CRVDecorationWindowBlendEffect::SetBlendInDuration),
      BlendInDelay(&m_self, &CRVDecorationWindowBlendEffect::GetBlendInDelay,
                   &CRVDecorationWindowBlendEffect::SetBlendInDelay),
      BlendOutDuration(&m_self, &CRVDecorationWindowBlendEffect::GetBlendOutDuration,
                       &CRVDecorationWindowBlendEffect::SetBlendOutDuration),
      BlendOutDelay(&m_self, &CRVDecorationWindowBlendEffect::GetBlendOutDelay,
                    &CRVDecorationWindowBlendEffect::SetBlendOutDelay),
      Animated(&m_self, &CRVDecorationWindowBlendEffect::GetAnimated, &CRVDecorationWindowBlendEffect::SetAnimated),
      ExpectedSteps(&m_self, &CRVDecorationWindowBlendEffect::GetExpectedSteps),
      CountedSteps(&m_self, &CRVDecorationWindowBlendEffect::GetCountedSteps),
      m_window(std::move(window)),
      m_blendOutOnDestroy(blendOutOnDestroy) {
  if (m_window) m_savedAlpha = static_cast<unsigned char>(m_window->Alpha.Get() & 0xFF);
  char name[64];
  std::snprintf(name, sizeof name, "opacityanimation@%p", static_cast<void*>(this));
  m_fadeName = name;
  m_self = this;
}

CRVDecorationWindowBlendEffect::~CRVDecorationWindowBlendEffect() {
  if (m_shown && m_blendOutOnDestroy) {
    // The fade-out outlives the effect; only nobody hides the window after it.
    BlendOut();
    LetGoOfFade(false);
  } else {
    LetGoOfFade(true);
  }
  m_self = nullptr;
  m_window.Release();
}

void CRVDecorationWindowBlendEffect::ShowDecoration(int command) {
  // A decoration window is never a skinned combo box, so its own ShowWindow
  // is what showing a control window comes down to.
  if (m_window && m_window->GetSafeHwnd() && IsWindow(m_window->GetSafeHwnd())) m_window->ShowWindow(command);
}

void CRVDecorationWindowBlendEffect::LetGoOfFade(bool remove) {
  if (!m_fade) return;
  m_fade->RemoveListener(this);
  if (remove) {
    if (SmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance())
      if (auto manager = helper->GetAnimationManager()) manager->Remove(m_fadeName);
  }
  m_fade.Release();
}

void CRVDecorationWindowBlendEffect::StartFade(unsigned int duration, unsigned char to, unsigned int delay) {
  // The replacing start below removes the effect's own earlier fade from the
  // manager; it must not report to the effect any more either.
  LetGoOfFade(false);
  rvlibs::animation::Animation<short, CRV_LayeredWindow> fade(&m_window->Alpha);
  fade.Name.Set(m_fadeName);
  fade.Duration.Set(duration);
  fade.To.Set(to);
  fade.Delay.Set(delay);
  if (SmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance()) fade.StartWith(helper.Get(), true);
  fade.GetBase()->AddListener(this);
  m_fade = fade.GetBase();
}

void CRVDecorationWindowBlendEffect::BlendIn() {
  if (!m_window) return;
  ShowDecoration(SW_SHOW);
  if (m_animated) {
    m_countedSteps = 0;
    m_expectedSteps = 0;
    StartFade(m_blendInDuration, m_targetAlpha, m_blendInDelay);
  } else {
    m_window->Alpha.Set(m_targetAlpha);
  }
  m_shown = true;
}

void CRVDecorationWindowBlendEffect::BlendOut() {
  if (!m_window) return;
  if (m_animated)
    StartFade(m_blendOutDuration, m_savedAlpha, m_blendOutDelay);
  else
    m_window->Alpha.Set(m_savedAlpha);
  m_shown = false;
}

void CRVDecorationWindowBlendEffect::OnAnimationStep(AnimationBaseEventSender*, const AnimationEvent*) {
  ++m_countedSteps;
}

void CRVDecorationWindowBlendEffect::OnAnimationFinished(AnimationBaseEventSender*, const AnimationEvent* event) {
  if (m_shown) {
    SmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance();
    if (helper && event) {
      if (auto timer = helper->GetTimer(); timer && timer->GetInterval() != 0)
        m_expectedSteps = event->duration / timer->GetInterval();
    }
  }
  if (m_window && !m_shown) ShowDecoration(SW_HIDE);
}

void CRVDecorationWindowBlendEffect::SetTargetAlpha(unsigned char alpha) { m_targetAlpha = alpha; }
unsigned char CRVDecorationWindowBlendEffect::GetTargetAlpha() const { return m_targetAlpha; }
void CRVDecorationWindowBlendEffect::SetBlendInDuration(unsigned int ms) { m_blendInDuration = ms; }
unsigned int CRVDecorationWindowBlendEffect::GetBlendInDuration() const { return m_blendInDuration; }
void CRVDecorationWindowBlendEffect::SetBlendInDelay(unsigned int ms) { m_blendInDelay = ms; }
unsigned int CRVDecorationWindowBlendEffect::GetBlendInDelay() const { return m_blendInDelay; }
void CRVDecorationWindowBlendEffect::SetBlendOutDuration(unsigned int ms) { m_blendOutDuration = ms; }
unsigned int CRVDecorationWindowBlendEffect::GetBlendOutDuration() const { return m_blendOutDuration; }
void CRVDecorationWindowBlendEffect::SetBlendOutDelay(unsigned int ms) { m_blendOutDelay = ms; }
unsigned int CRVDecorationWindowBlendEffect::GetBlendOutDelay() const { return m_blendOutDelay; }
void CRVDecorationWindowBlendEffect::SetAnimated(bool animated) { m_animated = animated; }
bool CRVDecorationWindowBlendEffect::GetAnimated() const { return m_animated; }
double CRVDecorationWindowBlendEffect::GetExpectedSteps() const { return m_expectedSteps; }
double CRVDecorationWindowBlendEffect::GetCountedSteps() const { return m_countedSteps; }
