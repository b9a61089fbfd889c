#pragma once
// The one factory the face detector shows to the program.

#include "libs/detect/IGXRDetector.h"

#define DETECT_EXPORT __attribute__((visibility("default")))

// version must be 1; out is null and the result 0 otherwise.
DETECT_EXPORT EGXRReturn GetFaceDetector(IGXRDetector*& out, int version);
