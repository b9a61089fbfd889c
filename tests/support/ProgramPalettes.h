#pragma once
// The program's data folder "Palette", made by its generator
// (scripts/resources/make-palettes) inside a test's own folder. The script
// also writes the slideshow's crossfades beside the folder it fills: given
// the test's folder itself, it wrote into the temporary folder that tests
// running at once share, and they replaced each other's files.

#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

// The drive form of `<dir>/Palette`, filled; empty when the script failed.
inline std::string MakeProgramPalettes(const TempDir& dir) {
  int status = -1;
  RunProgram({"bash", std::string(TESTS_SOURCE_ROOT) + "/scripts/resources/make-palettes", dir.file("Palette")}, &status);
  return status == 0 ? platform::ToDrivePath(dir.file("Palette")) : std::string();
}

}  // namespace lumira::test
