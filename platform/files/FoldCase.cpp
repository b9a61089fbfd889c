/*
 * Builds a case-folded copy of UTF-8 text character by character, stepping at least one byte each
 * time so that the loop ends.
 */
#include "platform/files/FoldCase.h"

#include "platform/base/Utf8.h"

namespace platform {

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 1;
    const char32_t cp = utf8::Decode(p, end, &length);
    utf8::Append(out, utf8::Fold(cp));
    p += length ? length : 1;
  }
  return out;
}

}  // namespace platform
