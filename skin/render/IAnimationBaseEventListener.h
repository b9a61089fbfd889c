#pragma once
// The listener of one animation, and the event it is told.

#include <string>

#include "foundation/listeners/CListenerAccu.h"
#include "skin/render/ITimerListener.h"

namespace rvlibs::animation {

// Built on the stack for one delivery.
struct AnimationEvent {
  std::string name;
  std::string text = "<empty>";
  unsigned int position = 0;  // ms, before this tick's time was added
  unsigned int duration = 0;
  unsigned int delay = 0;
  const timing::TimerTick* tick = nullptr;
};

class IAnimationBaseEventListener;
using AnimationBaseEventSender = CListenerAccu<IAnimationBaseEventListener>;

class IAnimationBaseEventListener {
 public:
  virtual ~IAnimationBaseEventListener() = default;
  virtual void OnAnimationStep(AnimationBaseEventSender* sender, const AnimationEvent* event) = 0;
  virtual void OnAnimationFinished(AnimationBaseEventSender* sender, const AnimationEvent* event) = 0;
};

}  // namespace rvlibs::animation
