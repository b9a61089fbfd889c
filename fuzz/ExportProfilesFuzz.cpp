// Feeds arbitrary bytes to the reader of the picture-export profile file:
// a file from outside must never crash, hang or grow memory without bound,
// and a list that was read must be written and read back with the same
// profiles.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "export/profiles/CExportPictureList.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-export-profiles");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteBytes(Folder() / "in.xml", data, size);
  static const CString in(platform::ToDrivePath((Folder() / "in.xml").string()).c_str());
  static const CString out(platform::ToDrivePath((Folder() / "out.xml").string()).c_str());
  CExportPictureList list;
  if (!list.ReadFrom(in)) {
    if (list.GetCount() != 0) __builtin_trap();  // a refused file leaves no profiles
    return 0;
  }
  if (!list.WriteTo(out)) return 0;
  CExportPictureList again;
  if (!again.ReadFrom(out) || again.GetCount() != list.GetCount()) __builtin_trap();
  for (int i = 0; i < list.GetCount(); ++i)
    if (!(again.GetAt(i)->GetOptions() == list.GetAt(i)->GetOptions())) __builtin_trap();
  return 0;
}
