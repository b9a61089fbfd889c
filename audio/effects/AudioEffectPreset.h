#pragma once
// One named set of parameter values of an effect, kept in the effect's
// preset list in the order the effect type added them. Index 0 is the
// effect's reset state, index 1 its default state.

#include <cstdint>
#include <vector>

struct AudioEffectPreset {
  // Up to 64 characters; a longer name keeps 61 and "...".
  char name[65] = {};
  std::vector<float> values;
  std::vector<int32_t> identifiers;
  int32_t count = 0;
};
