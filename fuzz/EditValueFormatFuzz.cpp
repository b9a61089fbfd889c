// Number formats of edit fields come from skin files: a format is used only
// when it holds one floating conversion, and writing any value with any
// text never overruns, crashes or hangs; reading any text as a number
// neither.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "skin/controls/edit/EditValueFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  double value = 0.0;
  if (size >= sizeof value) std::memcpy(&value, data, sizeof value);
  const size_t skip = size >= sizeof value ? sizeof value : 0;
  const std::string raw(reinterpret_cast<const char*>(data) + skip, size - skip);
  const std::string text = raw.substr(0, raw.find('\0'));
  const std::string out = FormatEditValue(text.c_str(), value);
  if (out.size() > 511) __builtin_trap();
  double parsed = 0.0;
  ParseEditValue(text.c_str(), &parsed);
  return 0;
}
