// Palette files of the colour effects: any bytes may be refused, none may
// crash the loader or make it read past the file.

#include <cstddef>
#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = (fuzz::ScratchFolder("effect_palette") / "palette.bmp").string();
  static const std::string path = platform::ToDrivePath(file);
  fuzz::WriteBytes(file, data, size);
  CVidEffPalette palette;
  if (palette.LoadFile(path.c_str())) (void)palette.Entry(765);
  return 0;
}
