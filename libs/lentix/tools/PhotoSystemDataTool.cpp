// photo-system-data <folder>
// Writes the photo database's neutral system data, "sys.afp", and its
// confidence table, "Lookup_table_50_interpolated.afp", into the folder.
// Exit status 1 when a file cannot be written.

#include <iostream>
#include <string>
#include <vector>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CLentixConfidence.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "platform/files/ReplaceFile.h"

namespace {

bool Write(const std::string& path, std::unique_ptr<CSignDataMulti> signature) {
  std::vector<unsigned char> bytes;
  CAudioSignMulti(std::move(signature)).saveToBuffer(bytes);
  if (!platform::ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::cerr << path << ": cannot write\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: photo-system-data <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = Write(folder + "/sys.afp", MakePhotoSystemData()) &&
                       Write(folder + "/" + CLentixConfidence::kLookupTableFile, MakePhotoLookupTable());
  return written ? 0 : 1;
}
