#pragma once
// Small videos for tests, made with ffmpeg: a run of plain colours of equal
// length, so that a decoded frame tells by its colour where it came from.

#include <string>
#include <vector>

namespace lumira::test {

class TempDir;

struct ColourVideo {
  // ffmpeg colour names, one for each segment.
  std::vector<std::string> colours;
  int framesPerSecond = 25;
  std::string size = "64x48";
  // Output arguments (codec, key frame distance), placed before the file.
  std::vector<std::string> output;
  // Seconds of one colour.
  std::string segment = "1";
};

// Makes `name` in `dir`; its Linux path, or empty when ffmpeg failed.
std::string MakeColourVideo(const TempDir& dir, const std::string& name, const ColourVideo& video);

}  // namespace lumira::test
