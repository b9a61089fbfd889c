/*
 * Joins the string resources first and fills the placeholders in a second pass, so a placeholder
 * whose '%' ends one resource and whose digit starts the next is still found.
 */
#include "burn/msgbar/EngineMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/CString.h"

int LoadEngineMessage(LPSTR buffer, int size, UINT stringId, int count, const LPCSTR* arguments,
                      int argumentCount) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  std::string text;
  for (int i = 0; i < count; ++i) {
    CString part;
    if (part.LoadString(stringId + static_cast<UINT>(i))) text += part.GetString();
  }
  std::string filled;
  for (size_t i = 0; i < text.size(); ++i) {
    // "%3" takes arguments[2]. A '%' before anything but 1 to 9 is copied as it stands, and
    // inserted arguments are not searched again.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const int index = text[i + 1] - '1';
      if (arguments && index < argumentCount && arguments[index]) filled += arguments[index];
      ++i;
    } else {
      filled += text[i];
    }
  }
  const size_t length = std::min(filled.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, filled.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}
