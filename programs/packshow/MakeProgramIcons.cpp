// Writes the icons of the desktop entries: the player's and the packager's
// pictures as the programs draw them, 48 pixels, "glimview.png" and
// "packshow.png" in the given folder.
// Usage: make-program-icons <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "programs/packshow/PackshowIcon.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "programs/player/PlayerSystem.h"

namespace {

constexpr int kSize = 48;

bool Write(const std::string& folder, const char* name, const std::vector<uint32_t>& picture) {
  if (picture.empty()) return false;
  const std::string path = folder + "/" + name;
  const std::string part = path + ".part";
  return lumira::imaging::EncodePngFile(part.c_str(), reinterpret_cast<const uint8_t*>(picture.data()), kSize, kSize,
                                        false, true) &&
         MoveFileEx(platform::ToDrivePath(part).c_str(), platform::ToDrivePath(path).c_str(),
                    MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-program-icons <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!platform::CreateFolderTree(platform::ToDrivePath(folder)) ||
      !Write(folder, "glimview.png", OwnIconPicture(kOwnProgramIcon, kSize)) ||
      !Write(folder, "packshow.png", PackshowIconPicture(kSize))) {
    std::fprintf(stderr, "make-program-icons: the icons could not be written into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
