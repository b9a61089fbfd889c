// Feeds arbitrary text to the reader of the key lists in "shortcuts.ini" and
// checks that its bounds hold: at most a few codes per character read, and
// each code readable again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shortcuts/CKeyText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto codes = CKeyText::ReadList(text.c_str());
  // Generic Ctrl, Shift and Alt give at most 26 codes for one key.
  if (codes.size() > 26 * (size + 1)) std::abort();
  for (DWORD code : codes) (void)CKeyText::ToText(code, true);
  (void)CKeyText::ListToText(codes, false);
  return 0;
}
