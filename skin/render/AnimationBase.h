#pragma once
// One run of an animation: moves a typed property of a target from a start
// value to an end value over a duration, after a delay, along an easing
// curve, and tells its listeners about each step and its end. Time comes
// only from the ticks it is handed; it never reads a clock.
//
// The target property is watched, not owned: when it goes away the
// animation stops touching it and reports itself finished, so that the
// manager drops it. Shared through SmartPointer; GUI thread only.

#include <mutex>
#include <string>

#include "foundation/properties/IPropertyListener.h"
#include "foundation/properties/Property.h"
#include "gfx/dib/SmartPointer.h"
#include "skin/render/IAnimation.h"
#include "skin/render/IAnimationBaseEventListener.h"
#include "skin/render/SmoothInterpolation.h"

namespace rvlibs::animation {

template <typename T, typename Target>
class AnimationBase : public IAnimation, public AnimationBaseEventSender, public IPropertyListener {
 public:
  using TargetProperty = conceptual::Property<Target, T, conceptual::kReadWrite>;
  using InterpolationPointer = SmartPointer<IInterpolation<T>>;
  template <typename X>
  using Prop = conceptual::Property<AnimationBase, X, conceptual::kReadWrite>;

  explicit AnimationBase(TargetProperty* target)
      : From(&m_self, &AnimationBase::GetFrom, &AnimationBase::SetFrom),
        To(&m_self, &AnimationBase::GetTo, &AnimationBase::SetTo),
        Duration(&m_self, &AnimationBase::GetDuration, &AnimationBase::SetDuration),
        Delay(&m_self, &AnimationBase::GetDelay, &AnimationBase::SetDelay),
        CyclingBehavior(&m_self, &AnimationBase::GetCyclingBehavior, &AnimationBase::SetCyclingBehaviorValue),
        Cycles(&m_self, &AnimationBase::GetCycles, &AnimationBase::SetCycles),
        Name(&m_self, &AnimationBase::GetName, &AnimationBase::SetName),
        Interpolation(&m_self, &AnimationBase::GetInterpolation, &AnimationBase::SetInterpolation),
        m_target(target),
        m_interpolation(InterpolationPointer::Owning(new SmoothInterpolation<T>())) {
    if (m_target) m_target->AddListener(this);
    m_self = this;
  }

  ~AnimationBase() override {
    m_self = nullptr;
    if (!m_targetGone && m_target) m_target->RemoveListener(this);
  }

  AnimationBase(const AnimationBase&) = delete;
  AnimationBase& operator=(const AnimationBase&) = delete;

  // ---- IAnimation -----------------------------------------------------------
  void Start() override {
    m_position = 0;
    if (m_explicitFrom)
      WriteTarget(m_from);
    else
      m_from = ReadTarget();
    InitInterpolation();
    m_running = true;
  }

  void Stop() override { m_running = false; }
  bool IsFinished() const override { return !m_alive; }
  std::string GetName() const override { return m_name; }

  void Tick(const timing::TimerTick* tick) override {
    if (!tick) return;
    unsigned int advance = tick->elapsed;
    if (m_running && m_position >= m_delay) {
      if (m_position < m_delay + m_duration) {
        const T change = m_interpolation ? m_interpolation->Step(tick->lastTime, tick->elapsed) : T{};
        WriteTarget(static_cast<T>(ReadTarget() + change));
        Fire(tick, &IAnimationBaseEventListener::OnAnimationStep);
      } else {
        WriteTarget(m_to);
        if (m_countEnds) --m_remainingEnds;
        switch (m_cyclingBehavior) {
          case Repeat:
            advance = m_delay - m_position;
            WriteTarget(m_from);
            InitInterpolation();
            break;
          case Reverse:
            m_forward = !m_forward;
            advance = m_delay - m_position;
            m_to = m_from;
            m_from = ReadTarget();
            InitInterpolation();
            break;
          default:
            m_remainingEnds = 0;
            break;
        }
        if (m_remainingEnds == 0) {
          m_running = false;
          m_alive = false;
          Fire(tick, &IAnimationBaseEventListener::OnAnimationFinished);
        }
      }
    }
    m_position += advance;
  }

  void SetCyclingBehavior(ECyclingBehavior behavior) override {
    // On an outward leg of a reversing run: turn back from here towards the
    // first leg's start, so that stopping the swing ends where it began.
    if (m_forward && m_cyclingBehavior == Reverse) {
      m_forward = false;
      m_to = m_from;
      m_from = ReadTarget();
      InitInterpolation();
    }
    m_cyclingBehavior = behavior;
  }

  // ---- IPropertyListener ------------------------------------------------------
  void PropertyDestroyed() override {
    m_running = false;
    m_alive = false;
    m_targetGone = true;
  }

  // ---- accessors ------------------------------------------------------------
  T GetFrom() const { return m_from; }
  void SetFrom(T value) {
    m_from = value;
    m_explicitFrom = true;
  }
  T GetTo() const { return m_to; }
  void SetTo(T value) { m_to = value; }
  unsigned int GetDuration() const { return m_duration; }
  void SetDuration(unsigned int value) { m_duration = value; }
  unsigned int GetDelay() const { return m_delay; }
  void SetDelay(unsigned int value) { m_delay = value; }
  ECyclingBehavior GetCyclingBehavior() const { return m_cyclingBehavior; }
  // The number of run ends still allowed: twice the cycles set, less those passed.
  unsigned int GetCycles() const { return m_remainingEnds; }
  void SetCycles(unsigned int cycles) {
    m_countEnds = true;
    m_remainingEnds = cycles * 2;
  }
  void SetName(std::string name) { m_name = std::move(name); }
  InterpolationPointer GetInterpolation() const { return m_interpolation; }
  void SetInterpolation(InterpolationPointer interpolation) { m_interpolation = std::move(interpolation); }

  Prop<T> From;
  Prop<T> To;
  Prop<unsigned int> Duration;
  Prop<unsigned int> Delay;
  Prop<ECyclingBehavior> CyclingBehavior;
  Prop<unsigned int> Cycles;
  Prop<std::string> Name;
  Prop<InterpolationPointer> Interpolation;

 private:
  void SetCyclingBehaviorValue(ECyclingBehavior behavior) { SetCyclingBehavior(behavior); }

  T ReadTarget() const { return m_target && !m_targetGone ? m_target->Get() : T{}; }
  void WriteTarget(T value) {
    if (m_target && !m_targetGone) m_target->Set(value);
  }
  void InitInterpolation() {
    if (m_interpolation) m_interpolation->Init(m_from, m_to, m_duration);
  }

  // Over a copy of the list, so that a listener may remove itself or another
  // one; a listener removed before its turn is not called.
  void Fire(const timing::TimerTick* tick,
            void (IAnimationBaseEventListener::*event)(AnimationBaseEventSender*, const AnimationEvent*)) {
    std::lock_guard guard(Lock());
    if (IsEmpty()) return;
    AnimationEvent record;
    record.name = m_name;
    record.position = m_position;
    record.duration = m_duration;
    record.delay = m_delay;
    record.tick = tick;
    for (IAnimationBaseEventListener* listener : GetListeners())
      if (Contains(listener)) (listener->*event)(this, &record);
  }

  AnimationBase* m_self = nullptr;  // the properties' owner word
  TargetProperty* m_target;
  T m_from{};
  T m_to{};
  unsigned int m_duration = 0;
  unsigned int m_delay = 0;
  unsigned int m_position = 0;
  unsigned int m_remainingEnds = 1;
  ECyclingBehavior m_cyclingBehavior = Once;
  bool m_running = false;
  bool m_alive = true;
  bool m_explicitFrom = false;
  bool m_forward = true;
  bool m_targetGone = false;
  bool m_countEnds = false;
  std::string m_name;
  InterpolationPointer m_interpolation;
};

}  // namespace rvlibs::animation
