// make-test-dng PATH [WIDTH HEIGHT [ORIENTATION]]: writes the tests' small
// DNG, for the scripts that run the program on one.

#include <cstdio>
#include <cstdlib>

#include "tests/acquire/raw/DngFixture.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-test-dng PATH [WIDTH HEIGHT [ORIENTATION]]\n");
    return 2;
  }
  lumira::test::DngPicture picture;
  if (argc >= 4) picture.width = std::atoi(argv[2]) & ~1, picture.height = std::atoi(argv[3]) & ~1;
  if (argc >= 5) picture.orientation = std::atoi(argv[4]);
  if (picture.width < 2 || picture.height < 2 || picture.width > 8192 || picture.height > 8192) return 2;
  return lumira::test::WriteDng(argv[1], picture) ? 0 : 1;
}
