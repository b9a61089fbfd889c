/*
 * Computes the hash once, when a key is built from text, and compares texts only on request. Plain
 * keys merely point at the caller's text, which must outlive them; the self-allocating key
 * repoints itself at its own copy when it is assigned or copied.
 */
#include "files/arrays/CHashString.h"

#include <cstring>
#include <string>

#include "platform/base/Utf8.h"

BOOL CHashString::IsEqualText(const CHashString& other) const {
  if (!m_text || !other.m_text) return m_text == other.m_text;
  return std::strcmp(m_text, other.m_text) == 0;
}

UINT CCIHashString::HashNoCase(const char* text) {
  if (!text) return 0;
  UINT hash = 0;
  size_t position = 0;
  auto add = [&](unsigned char byte) {
    const UINT value = byte < 0x80 ? static_cast<UINT>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte)
                                   : static_cast<UINT>(static_cast<int>(byte) - 256);
    // The fifth byte lands in the first lane again: "abcde" gives 0x44434241 + 0x45 = 0x44434286.
    hash += value << (8 * (position % 4));
    ++position;
  };
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end) {
    size_t length = 0;
    const char32_t decoded = utf8::Decode(p, end, &length);
    // A length of zero would leave p where it is and the loop would not end.
    if (length == 0) length = 1;
    if (length == 1 && static_cast<unsigned char>(*p) >= 0x80) {
      // A malformed byte stands for itself, as the comparison treats it.
      add(static_cast<unsigned char>(*p));
    } else {
      std::string folded;
      utf8::Append(folded, utf8::Fold(decoded));
      for (char byte : folded) add(static_cast<unsigned char>(byte));
    }
    p += length;
  }
  return hash;
}

CCIHashString::CCIHashString(const char* text) : CHashString(text) { m_hash = HashNoCase(text); }

BOOL CCIHashString::IsEqualText(const CHashString& other) const {
  if (!m_text || !other.GetText()) return m_text == other.GetText();
  return utf8::CompareNoCase(m_text, other.GetText()) == 0;
}

CCIHashStringSelfAlloc::CCIHashStringSelfAlloc(const char* text) : CCIHashString(text), m_copy(text ? text : "") {}

CCIHashStringSelfAlloc::CCIHashStringSelfAlloc(const CCIHashStringSelfAlloc& other) : CCIHashString() {
  *this = other;
}

CCIHashStringSelfAlloc& CCIHashStringSelfAlloc::operator=(const CCIHashStringSelfAlloc& other) {
  if (this == &other) return *this;
  m_copy = other.m_copy;
  // Point at the own copy, since the other key's buffer may go away first. A null text stays null
  // and so remains unequal to an empty one.
  m_text = other.m_text ? static_cast<const char*>(m_copy) : nullptr;
  m_hash = other.m_hash;
  return *this;
}
