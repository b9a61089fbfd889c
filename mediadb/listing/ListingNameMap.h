#pragma once
// The names of one folder listing mapped to what the database holds for
// them, in case-insensitive order. Names that differ only in case are
// separate entries (a Linux folder may hold both); a lookup takes the exact
// spelling first and falls back to a match without case only for an entry
// whose own spelling is not on disk: that one is a twin with a record of its
// own, never a stand-in for the name asked.

#include <map>
#include <string>

#include "platform/base/CRT.h"
#include "platform/files/ExactSpelling.h"

template <typename Value>
class ListingNameMap {
 public:
  using Map = std::multimap<std::string, Value, bool (*)(const std::string&, const std::string&)>;

  ListingNameMap() : m_entries(&NameLess) {}

  // False when the exact name is already there: the first row fetched stays.
  bool Insert(const std::string& name, const Value& value) {
    auto [first, last] = m_entries.equal_range(name);
    for (auto it = first; it != last; ++it)
      if (it->first == name) return false;
    m_entries.emplace(name, value);
    return true;
  }

  // The entry of `name` listed in `folder`.
  const Value* Find(const char* name, const char* folder) const {
    auto [first, last] = m_entries.equal_range(name ? name : "");
    for (auto it = first; it != last; ++it)
      if (it->first == name) return &it->second;
    std::string prefix = folder ? folder : "";
    if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
    for (auto it = first; it != last; ++it)
      if (!platform::ExistsAsSpelled(prefix + it->first)) return &it->second;
    return nullptr;
  }

  size_t size() const { return m_entries.size(); }
  typename Map::const_iterator begin() const { return m_entries.begin(); }
  typename Map::const_iterator end() const { return m_entries.end(); }

 private:
  static bool NameLess(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                    reinterpret_cast<const unsigned char*>(b.c_str())) < 0;
  }

  Map m_entries;
};
