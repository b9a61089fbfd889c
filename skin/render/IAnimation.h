#pragma once
// What the animation manager drives.

#include <string>

#include "skin/render/ECyclingBehavior.h"
#include "skin/render/ITimerListener.h"

namespace rvlibs::animation {

class IAnimation {
 public:
  virtual ~IAnimation() = default;
  virtual void Tick(const timing::TimerTick* tick) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // True once the animation finished or its target went away; never false again.
  virtual bool IsFinished() const = 0;
  virtual std::string GetName() const = 0;
  virtual void SetCyclingBehavior(ECyclingBehavior behavior) = 0;
};

}  // namespace rvlibs::animation
