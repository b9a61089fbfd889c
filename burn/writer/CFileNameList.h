#pragma once
// The paths handed to the outside CD writer: in insertion order, none
// empty, none twice (compared exactly).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CFileNameList {
 public:
  // 1 when added; 0 for a null or empty text or one already listed.
  int AddUnique(const char* text);
  // Null after the last entry, or for an empty list.
  const char* GetFirst();
  const char* GetNext();
  void Clear();
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<std::string> m_entries;
  size_t m_cursor = 0;
};
