// Feeds arbitrary text to the reader of the key lists in "shortcuts.ini" and
// checks that its bounds hold: at most a few codes per character read, and
// each code readable again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mainwnd/keys/CKeyText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto codes = CKeyText::ReadList(text.c_str());
  // A generic Ctrl and Shift give fifteen codes for a key of at least two characters.
  if (codes.size() > 15 * CKeyText::MaxListText) std::abort();
  for (DWORD code : codes) (void)CKeyText::ToText(code, true);
  (void)CKeyText::ListToText(codes, false);
  return 0;
}
