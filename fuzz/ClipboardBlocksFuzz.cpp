// Feeds arbitrary bytes to every reader of clipboard content from other
// programs: the private record blocks, the file-list block, the packed DIB
// (checked, then converted to 24 bits as the picture saving does) and the
// desktop's targets turned into the program's formats. Another program
// controls all of these, so none may crash or read past the block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/ClipboardTargets.h"
#include "platform/gdi/PackedDib.h"
#include "platform/user/DropFiles.h"
#include "platform/user/UserTypes.h"
#include "ui/clipboard/ClipboardBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The blocks are copied so that the sanitizer sees their exact end.
  const std::vector<uint8_t> block(data, data + size);
  const auto records = clipboard_blocks::FileRecordsOf(block.data(), block.size());
  if (records.size() > block.size() / clipboard_blocks::kPlayerRecordSize) std::abort();
  clipboard_blocks::PlaylistEntriesOf(block.data(), block.size());

  std::vector<std::string> names;
  lumira::user::ReadDropFileNames(block.data(), block.size(), names);

  lumira::gdi::PackedDib dib;
  if (lumira::gdi::ReadPackedDib(block.data(), block.size(), dib)) {
    std::vector<uint8_t> converted;
    lumira::gdi::ToPackedDib24(dib, converted);
    lumira::gdi::PackedDib again;
    if (!lumira::gdi::ReadPackedDib(converted.data(), converted.size(), again)) std::abort();
  }

  std::vector<uint8_t> out;
  for (const char* target : {"text/uri-list", "x-special/gnome-copied-files"})
    lumira::display::ConvertTarget(CF_HDROP, target, block, out);
  for (const char* target : {"image/png", "image/bmp"}) lumira::display::ConvertTarget(CF_DIB, target, block, out);
  lumira::display::ConvertTarget(CF_UNICODETEXT, "UTF8_STRING", block, out);
  return 0;
}
