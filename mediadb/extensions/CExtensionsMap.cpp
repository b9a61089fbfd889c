/*
 * Owns the extension objects in a hash map whose hash and equality both ignore case, so "JPG" and
 * "jpg" meet in one entry.
 */
#include "mediadb/extensions/CExtensionsMap.h"

#include <cctype>

#include "platform/base/CRT.h"
#include "rvdba/mapping/IRVDBExtension.h"

CExtensionsMap::~CExtensionsMap() {
  for (auto& entry : m_map) entry.second->Release();
}

// Must fold case as Equal does, or equal keys could land in different buckets. "jpg" gives 0x4A +
// 0x5000 + 0x470000 = 0x47504A; a fifth byte is added to the lowest position again.
unsigned int CExtensionsMap::HashKey(const std::string& text) {
  unsigned int hash = 0;
  for (size_t i = 0; i < text.size(); ++i)
    hash += static_cast<unsigned int>(std::toupper(static_cast<unsigned char>(text[i]))) << (8 * (i % 4));
  return hash;
}

bool CExtensionsMap::Equal::operator()(const std::string& a, const std::string& b) const {
  return _stricmp(a.c_str(), b.c_str()) == 0;
}

void CExtensionsMap::Add(const char* extension, rvdba::IRVDBExtension* object) {
  if (!object) return;
  // A refused reference is dropped here because the caller has already given it up.
  if (!extension || !m_map.emplace(extension, object).second) object->Release();
}

rvdba::IRVDBExtension* CExtensionsMap::Lookup(const char* extension) const {
  if (!extension) return nullptr;
  const auto found = m_map.find(extension);
  if (found == m_map.end()) return nullptr;
  found->second->AddRef();
  return found->second;
}
