/*
 * Writes the sectors first, then the CUE sheet that describes them.
 */
#include "tests/support/DiscImage.h"

#include <fstream>

namespace lumira::test {

std::string WriteDiscImage(const TempDir& dir) {
  {
    // The inner block closes the stream, so all 900 sectors are written out before the path is
    // returned.
    std::ofstream bin(dir.file("disc.bin"), std::ios::binary);
    const std::string sector(2352, '\0');
    for (int i = 0; i < 900; ++i) bin << sector;
  }
  // A CUE index is minutes:seconds:frames at 75 frames a second, so 00:04:00 is sector 300 and
  // 00:08:00 sector 600.
  return dir.write("disc.cue",
                   "FILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
                   "  TRACK 03 MODE1/2352\n    INDEX 01 00:08:00\n");
}

}  // namespace lumira::test
