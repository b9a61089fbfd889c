#include "files/arrays/CHashString.h"

#include <cctype>
#include <cstring>

#include "platform/base/Utf8.h"

BOOL CHashString::IsEqualText(const CHashString& other) const {
  if (!m_text || !other.m_text) return m_text == other.m_text;
  return std::strcmp(m_text, other.m_text) == 0;
}

CCIHashString::CCIHashString(const char* text) : CHashString(text) {
  UINT hash = 0;
  for (size_t i = 0; text && text[i]; ++i)
    hash += static_cast<UINT>(std::toupper(static_cast<unsigned char>(text[i]))) << (8 * (i % 4));
  m_hash = hash;
}

BOOL CCIHashString::IsEqualText(const CHashString& other) const {
  if (!m_text || !other.GetText()) return m_text == other.GetText();
  return utf8::CompareNoCase(m_text, other.GetText()) == 0;
}
