// Feeds arbitrary bytes to the reader of the special-portables file: a file
// from outside must never crash, hang or grow memory without bound, and
// every definition read must answer for every drive.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "export/devices/CSpecialPortableList.h"
#include "export/devices/IDriveFacts.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-special-portables");
  return folder;
}

// Every drive is the scratch folder, labelled "CARD".
class ScratchDrives : public IDriveFacts {
 public:
  unsigned int GetDriveMask() override { return 0x3FFFFFFu; }
  std::string GetRoot(int) override { return platform::ToDrivePath(Folder().string()) + "\\"; }
  std::string GetLabel(int) override { return "CARD"; }
  bool IsRemovableMedium(int) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteBytes(Folder() / "SpecialPortables", data, size);
  static const std::string path = platform::ToDrivePath((Folder() / "SpecialPortables").string());
  ScratchDrives drives;
  CSpecialPortableList list(drives, path);
  for (int drive = 0; drive < 26; ++drive) {
    if (list.IsPortable(drive)) {
      std::string folder, name;
      list.GetInitialState(folder, name, drive);
    }
  }
  return 0;
}
