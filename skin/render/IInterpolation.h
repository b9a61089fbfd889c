#pragma once
// The easing curve of an animation. Step answers the change of the value
// since the previous step, not the value itself: the animation adds it to
// whatever the target holds, so others may move the target meanwhile.

namespace rvlibs::animation {

template <typename T>
class IInterpolation {
 public:
  virtual T Step(unsigned int lastTime, unsigned int elapsed) = 0;
  virtual void Init(T from, T to, unsigned int duration) = 0;
  virtual ~IInterpolation() = default;
};

}  // namespace rvlibs::animation
