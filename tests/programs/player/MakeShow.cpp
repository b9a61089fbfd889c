// Writes the three-page click fixture (or, with "text", the page of text
// elements; with "edit", the page with a text field; with "script", the
// pages with scripts; with "hostile FILE", a page whose click runs the
// script in FILE) into the folder given,
// for the scripts that drive the player program on a virtual X server.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/programs/player/PlayerTestFiles.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[2], "hostile") == 0) {
    std::ifstream in(argv[3], std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("%s\n", player_test::WriteHostileShow(argv[1], script).c_str());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[2], "text") == 0) {
    const std::string path = player_test::WriteTextShow(argv[1]);
    if (path.empty()) return 1;
    std::printf("%s\n", path.c_str());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[2], "edit") == 0) {
    const std::string path = player_test::WriteEditShow(argv[1]);
    if (path.empty()) return 1;
    std::printf("%s\n", path.c_str());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[2], "script") == 0) {
    std::printf("%s\n", player_test::WriteScriptShow(argv[1]).c_str());
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-show FOLDER [text|edit|script|hostile SCRIPT]\n");
    return 2;
  }
  std::printf("%s\n", player_test::WriteClickShow(argv[1]).c_str());
  return 0;
}
