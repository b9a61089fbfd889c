#pragma once
// The seven distance types of the photo classifier, in single precision
// and summed from the segment's start, so that a database searches the same
// after it is saved and loaded.
//
// Type 5, the weighted mean absolute difference, takes its weights from the
// configuration's normalisation vector and divides by their sum over the
// segment; the classifier refuses a type-5 configuration without weights or
// whose weights sum to 0, where the distance would divide by zero.

#include "libs/lentix/SClassifierParams.h"

constexpr int32_t kDistanceTypes = 7;

// None for a type outside 0 .. 6.
DistanceFunction DistanceOfType(int32_t type);
