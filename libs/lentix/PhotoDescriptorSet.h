#pragma once
// The configurations of the four photo descriptors the photo database
// combines: "LAYOUT" (feature id 7, with a confidence table), "EDGEHIST"
// (3), "SCALCOL" (8) and "COLSTRUCT" (13), all compared by the mean
// absolute difference.

#include <string>

#include "libs/lentix/SClassifierParams.h"

constexpr int32_t kLayoutFeatureId = 7;
constexpr int32_t kEdgeHistFeatureId = 3;
constexpr int32_t kScalColFeatureId = 8;
constexpr int32_t kColStructFeatureId = 13;

// Refuses any other name with LentixException.
SClassifierParams PhotoDescriptorParams(const std::string& name);
