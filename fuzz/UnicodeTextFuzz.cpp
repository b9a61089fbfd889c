// Feeds arbitrary bytes to the UTF-16/8-bit text reader, as a "desktop.ini"
// or a playlist from a user's drive would reach it: every line must come out
// without a crash, a hang or a read past the file.

#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "app/text/CUnicodeFile.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-unicode-text");
  const auto text = folder / "text.txt";
  fuzz::WriteBytes(text, data, size);
  CUnicodeFile file;
  if (file.Open(platform::ToDrivePath(text.string()).c_str(), CFile::modeRead)) {
    CString line;
    // A line ends at the latest with the file, so there are never more
    // lines than bytes.
    size_t lines = 0;
    while (file.ReadString(line) && ++lines <= size + 1) {
    }
  }
  return 0;
}
