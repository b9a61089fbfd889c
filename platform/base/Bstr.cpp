/*
 * Allocates each string as one block: a 4-byte length, the characters, then a terminator. Callers
 * hold a pointer to the characters, and PrefixOf steps back to the block's start for reading the
 * length and for freeing.
 */
#include "platform/base/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);

uint32_t* PrefixOf(BSTR text) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - kPrefix); }

}  // namespace

BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
  // The byte count must fit the 32-bit prefix.
  if (length > (std::numeric_limits<uint32_t>::max() - kPrefix) / sizeof(WCHAR) - 1) return nullptr;
  // The stored count leaves out the terminator: three characters store 6.
  const size_t bytes = static_cast<size_t>(length) * sizeof(WCHAR);
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(WCHAR)));
  if (!block) return nullptr;
  const uint32_t stored = static_cast<uint32_t>(bytes);
  std::memcpy(block, &stored, kPrefix);
  auto* characters = reinterpret_cast<WCHAR*>(block + kPrefix);
  if (text)
    std::memcpy(characters, text, bytes);
  else
    std::memset(characters, 0, bytes);
  characters[length] = 0;
  return characters;
}

// Copies up to the first zero; an empty text gives a real string of length 0, not null.
BSTR SysAllocString(const WCHAR* text) {
  if (!text) return nullptr;
  UINT length = 0;
  while (text[length]) ++length;
  return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
  // malloc returned the prefix's address, so that is what free must get.
  if (text) std::free(PrefixOf(text));
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, PrefixOf(text), kPrefix);
  return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(WCHAR); }
