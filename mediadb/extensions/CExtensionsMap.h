#pragma once
// The rows of T_Extension by extension text, compared without case; holds
// one reference to each extension object and releases them when it goes.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace rvdba {
class IRVDBExtension;
}

class CExtensionsMap {
 public:
  CExtensionsMap() = default;
  ~CExtensionsMap();
  CExtensionsMap(const CExtensionsMap&) = delete;
  CExtensionsMap& operator=(const CExtensionsMap&) = delete;

  // Takes over the caller's reference; an extension already present keeps
  // its first object.
  void Add(const char* extension, rvdba::IRVDBExtension* object);
  // The object with a new reference for the caller, or null.
  rvdba::IRVDBExtension* Lookup(const char* extension) const;
  size_t GetCount() const { return m_map.size(); }

  // Σ toupper(c[i]) << (8 × (i mod 4)) over the bytes of the text.
  static unsigned int HashKey(const std::string& text);

 private:
  struct Hash {
    size_t operator()(const std::string& text) const { return HashKey(text); }
  };
  struct Equal {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::unordered_map<std::string, rvdba::IRVDBExtension*, Hash, Equal> m_map;
};
