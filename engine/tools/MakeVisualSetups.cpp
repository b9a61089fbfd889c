// Writes the visual setups the program ships.
// Usage: make-visual-setups <Visuals folder> [<VazazOR folder>]
//   (the Visuals folder and its Fixed folder exist; so do Movies and
//   QZMovies below the VazazOR folder when it is given)
#include <cstdio>
#include <string>

#include "engine/setup/VisualSetups.h"
#include "platform/files/PathConversion.h"

namespace {

std::string AsFolder(const char* argument) {
  std::string folder = platform::ToDrivePath(argument);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make-visual-setups <folder> [<VazazOR folder>]\n");
    return 2;
  }
  if (!visualsetups::WriteVisualSetups(AsFolder(argv[1]))) {
    std::fprintf(stderr, "make-visual-setups: the setups could not all be written in %s\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    if (!visualsetups::WriteVideoFileSetups(AsFolder(argv[2]))) {
      std::fprintf(stderr, "make-visual-setups: the video file setups could not be written in %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
