#pragma once
// The attributes of one element, in document order: the list the reader
// hands to an element being started, and the list an element fills while it
// writes itself.

#include <utility>
#include <vector>

#include "platform/base/CString.h"

class CXmlAttributes {
 public:
  CXmlAttributes() = default;
  // From the parser's list of alternating names and values, ended by null.
  explicit CXmlAttributes(const char* const* nameValuePairs);

  void Add(const CString& name, const CString& value);
  // The value of the attribute of exactly that name, or null.
  const CString* Find(const CString& name) const;

  int GetLength() const { return static_cast<int>(m_items.size()); }
  const CString& GetName(int index) const { return m_items[index].first; }
  const CString& GetValue(int index) const { return m_items[index].second; }

 private:
  std::vector<std::pair<CString, CString>> m_items;
};
