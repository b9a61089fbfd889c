/*
 * Copies the parser's names and values into owned strings and looks them up one by one, the first
 * match winning; Add does not check for duplicates.
 */
#include "foundation/xml/CXmlAttributes.h"

CXmlAttributes::CXmlAttributes(const char* const* nameValuePairs) {
  if (!nameValuePairs) return;
  for (const char* const* p = nameValuePairs; p[0] && p[1]; p += 2) m_items.emplace_back(p[0], p[1]);
}

void CXmlAttributes::Add(const CString& name, const CString& value) { m_items.emplace_back(name, value); }

// The pointer leads into m_items, so a later Add can invalidate it.
const CString* CXmlAttributes::Find(const CString& name) const {
  for (const auto& item : m_items)
    if (item.first == name) return &item.second;
  return nullptr;
}
