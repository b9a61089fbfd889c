#include "foundation/ini/CRVIniChangeList.h"

#include <algorithm>

#include "foundation/ini/CRVIniFileReader.h"

namespace {

std::string IndexName(const std::string& section, const std::string& key) {
  std::string name = section;
  name += '\0';
  name += key;
  return name;
}

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return folded;
}

}  // namespace

// Why merging is safe: a later write of a key decides its value whatever an
// earlier one did, so an entry may take a newer value in place as long as
// nothing after it touches the same key or deletes its section under any
// spelling. Deleting a section makes the earlier writes spelled with the
// same name moot (whichever section the name resolved to, the deletion
// resolves to it as well); an earlier deletion stays, as the two may
// resolve to sections spelled in different cases.
void CRVIniChangeList::Record(const char* section, const char* key, const char* value) {
  if (!section) return;
  if (!key) {
    std::erase_if(m_changes, [&](const Change& c) { return c.key && c.section == section; });
    m_changes.push_back(Change{section, std::nullopt, std::nullopt});
    Reindex();
    return;
  }
  std::optional<std::string> newValue;
  if (value) newValue = value;
  const std::string folded = IndexName(Folded(section), Folded(key));
  if (const auto it = m_keyIndex.find(IndexName(section, key)); it != m_keyIndex.end()) {
    const size_t place = it->second;
    const auto deletion = m_lastDeletion.find(Folded(section));
    if ((deletion == m_lastDeletion.end() || deletion->second < place) && m_lastFoldedWrite[folded] == place) {
      m_changes[place].value = std::move(newValue);
      return;
    }
  }
  const size_t place = m_changes.size();
  m_keyIndex[IndexName(section, key)] = place;
  m_lastFoldedWrite[folded] = place;
  m_changes.push_back(Change{section, std::string(key), std::move(newValue)});
}

void CRVIniChangeList::ReplayOnto(CRVIniFileReader& target) const {
  for (const auto& c : m_changes)
    target.WriteString(c.section.c_str(), c.key ? c.key->c_str() : nullptr, c.value ? c.value->c_str() : nullptr);
}

void CRVIniChangeList::Clear() {
  m_changes.clear();
  Reindex();
}

void CRVIniChangeList::Reindex() {
  m_keyIndex.clear();
  m_lastFoldedWrite.clear();
  m_lastDeletion.clear();
  for (size_t i = 0; i < m_changes.size(); ++i) {
    const Change& c = m_changes[i];
    if (c.key) {
      m_keyIndex[IndexName(c.section, *c.key)] = i;
      m_lastFoldedWrite[IndexName(Folded(c.section), Folded(*c.key))] = i;
    } else {
      m_lastDeletion[Folded(c.section)] = i;
    }
  }
}
