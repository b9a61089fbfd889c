// Atoms: numbered texts. Two tables (local and global) of one process; the
// numbers of both start at 0xC000 like the system's string atoms.
#include "platform/user/Atoms.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/CRT.h"

namespace {

class AtomTable {
 public:
  ATOM Add(LPCSTR text) {
    if (!text || !*text) return 0;
    std::string key(text);
    if (key.size() > kMaxText) return 0;
    std::lock_guard lock(m_mutex);
    for (auto& [atom, entry] : m_entries) {
      if (_stricmp(entry.text.c_str(), key.c_str()) == 0) {
        ++entry.count;
        return atom;
      }
    }
    for (unsigned tries = 0; tries < 0x4000; ++tries) {
      const ATOM atom = m_next;
      m_next = static_cast<ATOM>(m_next == 0xFFFF ? 0xC000 : m_next + 1);
      if (m_entries.count(atom)) continue;
      m_entries[atom] = Entry{std::move(key), 1};
      return atom;
    }
    return 0;
  }
  UINT GetName(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(atom);
    if (found == m_entries.end()) {
      buffer[0] = '\0';
      return 0;
    }
    const size_t length = std::min(found->second.text.size(), static_cast<size_t>(size - 1));
    found->second.text.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
  }
  ATOM Delete(ATOM atom) {
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(atom);
    if (found == m_entries.end()) return atom;
    if (--found->second.count == 0) m_entries.erase(found);
    return 0;
  }

 private:
  static constexpr size_t kMaxText = 255;
  struct Entry {
    std::string text;
    int count = 0;
  };
  std::mutex m_mutex;
  std::map<ATOM, Entry> m_entries;
  ATOM m_next = 0xC000;
};

AtomTable& LocalTable() {
  static AtomTable table;
  return table;
}

AtomTable& GlobalTable() {
  static AtomTable table;
  return table;
}

}  // namespace

ATOM AddAtom(LPCSTR text) { return LocalTable().Add(text); }
ATOM GlobalAddAtom(LPCSTR text) { return GlobalTable().Add(text); }
UINT GetAtomName(ATOM atom, LPSTR buffer, int size) { return LocalTable().GetName(atom, buffer, size); }
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) { return GlobalTable().GetName(atom, buffer, size); }
ATOM DeleteAtom(ATOM atom) { return LocalTable().Delete(atom); }
ATOM GlobalDeleteAtom(ATOM atom) { return GlobalTable().Delete(atom); }
