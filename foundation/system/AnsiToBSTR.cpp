/*
 * Converts UTF-8 text to a BSTR by way of a UTF-16 string.
 */
#include "foundation/system/AnsiToBSTR.h"

#include <cstring>
#include <string>

#include "platform/base/Utf8.h"

BSTR AnsiToBSTR(LPCSTR text, int length) {
  if (!text || length < -1) return nullptr;
  const size_t bytes = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
  const std::u16string wide = utf8::ToUtf16(text, bytes);
  // A length of 0 still asks for an allocated empty string, not null.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
