#pragma once
// A short-lived handle that makes an animation for a target property, lets
// the caller set its values and starts it through the animation singleton,
// which keeps it alive while it runs.

#include <string>

#include "skin/render/AnimationBase.h"
#include "skin/render/AnimationHelper.h"
#include "skin/render/AnimationManager.h"

namespace rvlibs::animation {

template <typename T, typename Target>
class Animation {
 public:
  using Base = AnimationBase<T, Target>;
  using InterpolationPointer = typename Base::InterpolationPointer;
  template <typename X>
  using Prop = conceptual::Property<Animation, X, conceptual::kReadWrite>;

  explicit Animation(typename Base::TargetProperty* target)
      : From(&m_self, &Animation::GetFrom, &Animation::SetFrom),
        To(&m_self, &Animation::GetTo, &Animation::SetTo),
        Duration(&m_self, &Animation::GetDuration, &Animation::SetDuration),
        Delay(&m_self, &Animation::GetDelay, &Animation::SetDelay),
        CyclingBehavior(&m_self, &Animation::GetCyclingBehavior, &Animation::SetCyclingBehavior),
        Cycles(&m_self, &Animation::GetCycles, &Animation::SetCycles),
        Name(&m_self, &Animation::GetName, &Animation::SetName),
        Interpolation(&m_self, &Animation::GetInterpolation, &Animation::SetInterpolation),
        m_base(SmartPointer<Base>::Owning(new Base(target))) {
    m_self = this;
  }
  virtual ~Animation() { m_self = nullptr; }
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Hands the animation to the helper's manager, which starts it; a
  // replacing start first removes the manager's animation of the same name.
  virtual void StartWith(AnimationHelper* helper, bool replace) {
    if (!helper || !m_base) return;
    if (SmartPointer<AnimationManager> manager = helper->GetAnimationManager())
      manager->Add(SmartPointer<IAnimation>(m_base), replace);
  }
  // Through the singleton; nothing happens without one.
  virtual void Start(bool replace) {
    if (SmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance()) StartWith(helper.Get(), replace);
  }
  virtual void Stop() {
    if (m_base) m_base->Stop();
  }

  virtual T GetFrom() const { return m_base ? m_base->From.Get() : T{}; }
  virtual void SetFrom(T value) {
    if (m_base) m_base->From.Set(value);
  }
  virtual T GetTo() const { return m_base ? m_base->To.Get() : T{}; }
  virtual void SetTo(T value) {
    if (m_base) m_base->To.Set(value);
  }
  virtual unsigned int GetDuration() const { return m_base ? m_base->Duration.Get() : 0; }
  virtual void SetDuration(unsigned int value) {
    if (m_base) m_base->Duration.Set(value);
  }
  virtual unsigned int GetDelay() const { return m_base ? m_base->Delay.Get() : 0; }
  virtual void SetDelay(unsigned int value) {
    if (m_base) m_base->Delay.Set(value);
  }
  virtual unsigned int GetCycles() const { return m_base ? m_base->Cycles.Get() : 1; }
  virtual void SetCycles(unsigned int value) {
    if (m_base) m_base->Cycles.Set(value);
  }
  virtual ECyclingBehavior GetCyclingBehavior() const { return m_base ? m_base->CyclingBehavior.Get() : Once; }
  virtual void SetCyclingBehavior(ECyclingBehavior value) {
    if (m_base) m_base->CyclingBehavior.Set(value);
  }
  virtual std::string GetName() const { return m_base ? m_base->Name.Get() : std::string(); }
  virtual void SetName(std::string value) {
    if (m_base) m_base->Name.Set(std::move(value));
  }
  virtual InterpolationPointer GetInterpolation() const {
    return m_base ? m_base->Interpolation.Get() : InterpolationPointer();
  }
  virtual void SetInterpolation(InterpolationPointer value) {
    if (m_base) m_base->Interpolation.Set(std::move(value));
  }

  // The animation itself, for listeners and for keeping it past the handle.
  const SmartPointer<Base>& GetBase() const { return m_base; }

  Prop<T> From;
  Prop<T> To;
  Prop<unsigned int> Duration;
  Prop<unsigned int> Delay;
  Prop<ECyclingBehavior> CyclingBehavior;
  Prop<unsigned int> Cycles;
  Prop<std::string> Name;
  Prop<InterpolationPointer> Interpolation;

 private:
  SmartPointer<Base> m_base;
  Animation* m_self = nullptr;  // the properties' owner word
};

}  // namespace rvlibs::animation
