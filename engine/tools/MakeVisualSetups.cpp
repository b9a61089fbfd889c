// Writes the visual setups the program ships.
// Usage: make-visual-setups <Visuals folder>   (it and its Fixed folder exist)
#include <cstdio>
#include <string>

#include "engine/setup/VisualSetups.h"
#include "platform/files/PathConversion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-visual-setups <folder>\n");
    return 2;
  }
  std::string folder = platform::ToDrivePath(argv[1]);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  if (!visualsetups::WriteVisualSetups(folder)) {
    std::fprintf(stderr, "make-visual-setups: the setups could not all be written in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
