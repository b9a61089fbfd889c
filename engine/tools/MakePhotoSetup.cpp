// Writes the slideshow source's photo setup.
// Usage: make-photo-setup <file>
#include <cstdio>

#include "engine/setup/PhotoSetup.h"
#include "platform/files/PathConversion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-photo-setup <file>\n");
    return 2;
  }
  if (!photosetup::WritePhotoSetup(platform::ToDrivePath(argv[1]).c_str())) {
    std::fprintf(stderr, "make-photo-setup: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
