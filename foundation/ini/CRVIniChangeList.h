#pragma once
// The changes a process made to a settings file since its last save, to be
// replayed onto the file as another process may have left it. Only the last
// change of each section and key decides the outcome, so a setting written
// on every event keeps one entry, not one per write.

#include <map>
#include <optional>
#include <string>
#include <vector>

class CRVIniFileReader;

class CRVIniChangeList {
 public:
  // A write as the reader's WriteString takes it: no key deletes the
  // section, no value deletes the key.
  void Record(const char* section, const char* key, const char* value);
  // Redoes the changes on `target`.
  void ReplayOnto(CRVIniFileReader& target) const;
  void Clear();
  size_t Size() const { return m_changes.size(); }

 private:
  struct Change {
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
  };
  void Reindex();

  std::vector<Change> m_changes;
  // Place in m_changes of the last entry of a section and key, spelled
  // exactly as written.
  std::map<std::string, size_t> m_keyIndex;
  // The reader may resolve a name to a section or key spelled in another
  // case, so entries also count by their names in small letters: the last
  // write of a section and key, and the last deletion of a section.
  std::map<std::string, size_t> m_lastFoldedWrite;
  std::map<std::string, size_t> m_lastDeletion;
};
