#pragma once
// How a face library hands text out through a caller's buffer: a null
// buffer, or a length below the text's length with its terminating zero,
// gets the needed length (terminator included) written back and
// GXR_MoreData, with nothing copied; otherwise the text and its terminator
// are copied and the length is left as it was.

#include <cstring>
#include <string_view>

#include "libs/lentix/EGXRReturn.h"

inline EGXRReturn GXRTextOut(std::string_view text, char* buf, int& len) {
  const int needed = static_cast<int>(text.size()) + 1;
  if (!buf || len < needed) {
    len = needed;
    return GXR_MoreData;
  }
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  return GXR_Ok;
}
