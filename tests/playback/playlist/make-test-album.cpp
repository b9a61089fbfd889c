// make-test-album LIST SONG...: writes the play list or album LIST (".plr",
// ".alb") of the SONGs, each read and measured by the program's own file
// manager as the album panel adds a dropped file; for the scripts that run
// the program on one. Paths in the drive form ("C:\...").
#include <cstdio>

#include "playback/playlist/CSetupPlaylist.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make-test-album LIST SONG...\n");
    return 2;
  }
  CSetupPlaylist list(100);
  for (int i = 2; i < argc; ++i) {
    if (list.AppendPath(argv[i], 0, nullptr) != CSetupPlaylist::kInserted) {
      std::fprintf(stderr, "make-test-album: %s was not added\n", argv[i]);
      return 1;
    }
  }
  if (!list.WritePlaylistFile(argv[1])) {
    std::fprintf(stderr, "make-test-album: %s was not written\n", argv[1]);
    return 1;
  }
  return 0;
}
