#pragma once
// A short MPEG audio file for the tag tests: a few silent frame headers
// behind no tag.

#include <string>

inline std::string SilentMp3() {
  std::string frames;
  for (int i = 0; i < 8; ++i) {
    std::string frame(417, '\0');
    frame[0] = '\xFF', frame[1] = '\xFB', frame[2] = '\x90', frame[3] = '\x64';
    frames += frame;
  }
  return frames;
}
