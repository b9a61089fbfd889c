#pragma once
// A small CD image for tests of CD drives: a CUE sheet with two audio
// tracks and one data track (MODE1/2352) of 300 sectors each, over a BIN
// file of zeros.

#include <string>

#include "tests/support/TempDir.h"

namespace lumira::test {

// Writes "disc.bin" and "disc.cue" into the folder; the CUE sheet's path.
std::string WriteDiscImage(const TempDir& dir);

}  // namespace lumira::test
