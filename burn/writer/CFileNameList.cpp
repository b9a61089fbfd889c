#include "burn/writer/CFileNameList.h"

#include <algorithm>

int CFileNameList::AddUnique(const char* text) {
  if (!text || !*text) return 0;
  if (std::find(m_entries.begin(), m_entries.end(), text) != m_entries.end()) return 0;
  m_entries.emplace_back(text);
  return 1;
}

const char* CFileNameList::GetFirst() {
  m_cursor = 0;
  return m_entries.empty() ? nullptr : m_entries.front().c_str();
}

const char* CFileNameList::GetNext() {
  if (m_cursor + 1 >= m_entries.size()) {
    m_cursor = m_entries.size();
    return nullptr;
  }
  return m_entries[++m_cursor].c_str();
}

void CFileNameList::Clear() {
  m_entries.clear();
  m_cursor = 0;
}
