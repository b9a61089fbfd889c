// make-test-dng PATH [WIDTH HEIGHT [ORIENTATION [PREVIEW.jpg PW PH]]]:
// writes the tests' small DNG, for the scripts that run the program on one;
// with a JPEG of PW × PH pixels as its embedded preview.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/acquire/raw/DngFixture.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-test-dng PATH [WIDTH HEIGHT [ORIENTATION [PREVIEW.jpg PW PH]]]\n");
    return 2;
  }
  lumira::test::DngPicture picture;
  if (argc >= 4) picture.width = std::atoi(argv[2]) & ~1, picture.height = std::atoi(argv[3]) & ~1;
  if (argc >= 5) picture.orientation = std::atoi(argv[4]);
  if (argc >= 8) {
    std::ifstream jpeg(argv[5], std::ios::binary);
    picture.previewJpeg.assign(std::istreambuf_iterator<char>(jpeg), std::istreambuf_iterator<char>());
    picture.previewWidth = std::atoi(argv[6]), picture.previewHeight = std::atoi(argv[7]);
    if (picture.previewJpeg.empty() || picture.previewWidth < 1 || picture.previewHeight < 1) return 2;
  }
  if (picture.width < 2 || picture.height < 2 || picture.width > 8192 || picture.height > 8192) return 2;
  return lumira::test::WriteDng(argv[1], picture) ? 0 : 1;
}
