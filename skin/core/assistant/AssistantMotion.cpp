/*
 * Turns elapsed time into positions and levels with plain arithmetic, touching no window and no
 * clock. The resize and fade functions depend on their arguments alone, so a late tick lands where
 * an early series of ticks would have. The spring and inertia functions instead read the caller's
 * state, advance it and write it back, so each call continues from the one before.
 */
#include "skin/core/assistant/AssistantMotion.h"

#include <cmath>

int ResizeExtentAt(int start, int target, bool shrinking, double acceleration, uint32_t elapsed, bool* done) {
  const double t = static_cast<double>(elapsed);
  // Travel counts from the start, not from the last tick, and drops fractions: acceleration 0.25
  // after 10 ms gives 12.5, so 12 pixels.
  const int travelled = static_cast<int>(0.5 * acceleration * t * t);
  int extent = shrinking ? start - travelled : start + travelled;
  const bool reached = shrinking ? extent <= target : extent >= target;
  if (reached) extent = target;
  if (done) *done = reached;
  return extent;
}

int FadeLevel(int extent, int closedExtent, int openExtent, bool closing, bool* done) {
  if (openExtent == closedExtent) {
    if (done) *done = true;
    return closing ? 0 : 255;
  }
  // Between closed 20 and open 120, an extent of 70 gives 0.5 * 255 = 127.5, cut to 127.
  const int level = static_cast<int>(static_cast<double>(extent - closedExtent) /
                                     static_cast<double>(openExtent - closedExtent) * 255.0);
  // Truncation could leave the level just short of its end, so the last two steps snap to it.
  if (closing && level < 2) {
    if (done) *done = true;
    return 0;
  }
  if (!closing && level > 253) {
    if (done) *done = true;
    return 255;
  }
  if (done) *done = false;
  return level < 0 ? 0 : (level > 255 ? 255 : level);
}

void StepSpring(SpringState* state, double target, uint32_t milliseconds, const SpringParams& params) {
  double p = state->position;
  double v = state->velocity;
  double acc = state->acceleration;
  bool rest = false;
  for (uint32_t i = 0; i < milliseconds; ++i) {
    acc = (target - p) * params.stiffness;
    v = (acc + v) * params.friction;
    p += v;
    // Both must be small: a spring crossing its target has no pull but still speed, and one
    // turning round has no speed but still pull.
    if (std::fabs(acc) < params.restThreshold && std::fabs(v) < params.restThreshold) {
      rest = true;
      break;
    }
  }
  // Held at the spacing from its target, a topic keeps no speed: carried
  // over, the speed gathered while held flung it far past its place.
  if (target - p > params.maxLead) {
    p = target - params.maxLead;
    v = 0;
  }
  if (rest) {
    state->position = target;
    state->velocity = 0;
    state->acceleration = 0;
  } else {
    state->position = p;
    state->velocity = v;
    state->acceleration = acc;
  }
  state->atRest = rest;
}

void StepInertia(InertiaState* state, int target, int crossDistance, uint32_t elapsed, double stiffness,
                 double friction) {
  const double t = static_cast<double>(elapsed);
  const double acc = (target - state->position) * stiffness;
  double step = 0.5 * acc * t * t + t * state->velocity;
  state->velocity = (acc * t + state->velocity) * friction;
  const double pull = std::fabs(acc * t * t);
  // The cast to int below would turn a step under one pixel into none and stall the sheet short of
  // its target.
  if (std::fabs(step) < 1 && pull < 1) step = step < 0 ? -1 : 1;
  state->position += static_cast<int>(step);
  const double dx = target - state->position;
  const double distance = std::sqrt(dx * dx + static_cast<double>(crossDistance) * crossDistance);
  state->atRest = distance < 2 && std::fabs(state->velocity) < 1 && pull < 1;
  if (state->atRest) {
    state->position = target;
    state->velocity = 0;
  }
}
