// Writes the three-page click fixture into the folder given, for the
// scripts that drive the player program on a virtual X server.
#include <cstdio>

#include "tests/player/PlayerTestFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-show FOLDER\n");
    return 2;
  }
  std::printf("%s\n", player_test::WriteClickShow(argv[1]).c_str());
  return 0;
}
