#pragma once
// The arithmetic of the assistant panel's motion, one tick at a time: a
// topic resizing with constant acceleration, the fade level of its content,
// a topic following its target on a damped spring (integrated per
// millisecond), and the sheet rolling to its target with inertia.

#include <cstdint>

// The extent reached `elapsed` ms after a resize started at `start`
// towards `target` with the given acceleration (pixels per ms²); `done`
// when the target is reached, which is then returned exactly.
int ResizeExtentAt(int start, int target, bool shrinking, double acceleration, uint32_t elapsed, bool* done);

// The content level (0 transparent under the veil, 255 fully shown) of a
// topic at `extent` between its closed and open extents; `done` when the
// fade has reached its end level for the direction. A topic whose open and
// closed extents are equal has nothing to fade: it ends at once at the end
// level.
int FadeLevel(int extent, int closedExtent, int openExtent, bool closing, bool* done);

struct SpringState {
  double position = 0;      // along the stacking direction
  double velocity = 0;      // pixels per ms
  double acceleration = 0;  // of the last step
  bool atRest = false;
};

struct SpringParams {
  double stiffness = 0.0003;  // per ms²
  double friction = 0.98;     // velocity factor per ms
  double restThreshold = 0.0004;
  int maxLead = 20;           // how far the spring may stay before its target
};

// Runs up to `milliseconds` steps of the spring towards `target`. A
// position more than maxLead before the target is pulled up to it and
// loses its speed. At rest
// the position is the target exactly.
void StepSpring(SpringState* state, double target, uint32_t milliseconds, const SpringParams& params);

struct InertiaState {
  int position = 0;
  double velocity = 0;
  bool atRest = false;
};

// One inertia step of `elapsed` ms towards `target` with spring constant
// `stiffness` and velocity factor `friction`; the sheet always creeps by at
// least one pixel. `crossDistance` is the distance to the target across
// the stacking direction, which rest also requires to be small.
void StepInertia(InertiaState* state, int target, int crossDistance, uint32_t elapsed, double stiffness,
                 double friction);
