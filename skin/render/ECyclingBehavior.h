#pragma once

namespace rvlibs::animation {

// What an animation does at the end of a run; any other value acts as Once.
enum ECyclingBehavior : int {
  Once = 1,
  Repeat = 2,   // jump back to the start value and run again (no new delay)
  Reverse = 3,  // swap start and end and run back
};

}  // namespace rvlibs::animation
