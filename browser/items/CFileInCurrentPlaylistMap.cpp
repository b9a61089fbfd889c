/*
 * Keeps two path-ordered multimaps, one from records to playlist entries and one from records to
 * watching rows. A row's registration returns the state at that moment; later entry changes reach
 * it through SetState. Each stored pair owns one reference on its key record, taken at insertion
 * and released at removal. Entries and watchers are held as plain pointers, so they must be taken
 * out before they are destroyed.
 */
#include "browser/items/CFileInCurrentPlaylistMap.h"

#include "browser/items/CFileInCurrentPlaylistInfo.h"
#include "browser/items/ICurrentPlaylistEntry.h"
#include "files/model/CFileInfo.h"
#include "platform/base/Utf8.h"

bool CFileInCurrentPlaylistMap::ByPath::operator()(const CFileInfo* a, const CFileInfo* b) const {
  return utf8::CompareNoCase(a->GetPath(), b->GetPath()) < 0;
}

CFileInCurrentPlaylistMap::~CFileInCurrentPlaylistMap() {
  for (auto& [record, entry] : m_entries) record->Release();
  for (auto& [record, part] : m_watchers) record->Release();
}

CFileInCurrentPlaylistMap& CFileInCurrentPlaylistMap::Instance() {
  static CFileInCurrentPlaylistMap map;
  return map;
}

// Registering the same part again for the same path adds no second pair and no second reference,
// but still answers the current state.
int CFileInCurrentPlaylistMap::Register(CFileInfo* record, CFileInCurrentPlaylistInfo* part) {
  if (!record) return CFileInCurrentPlaylistInfo::kNotInPlaylist;
  auto [first, last] = m_watchers.equal_range(record);
  bool present = false;
  for (auto it = first; it != last && !present; ++it) present = it->second == part;
  if (!present) {
    record->AddRef();
    m_watchers.emplace(record, part);
  }
  return m_entries.count(record) ? CFileInCurrentPlaylistInfo::kInPlaylist : CFileInCurrentPlaylistInfo::kNotInPlaylist;
}

void CFileInCurrentPlaylistMap::Unregister(CFileInfo* record, CFileInCurrentPlaylistInfo* part) {
  if (!record) return;
  auto [first, last] = m_watchers.equal_range(record);
  for (auto it = first; it != last; ++it) {
    if (it->second != part) continue;
    // The stored key may be a different record object with the same path, so the reference to
    // release is the key's, not the argument's. It is read out before the erase, which invalidates
    // the iterator.
    CFileInfo* key = it->first;
    m_watchers.erase(it);
    key->Release();
    return;
  }
}

void CFileInCurrentPlaylistMap::AddEntry(ICurrentPlaylistEntry* entry) {
  CFileInfo* record = entry ? entry->GetFileInfo(TRUE) : nullptr;
  if (!record) return;
  auto [first, last] = m_watchers.equal_range(record);
  // A row may redraw inside SetState; the watchers are not changed by it.
  for (auto it = first; it != last; ++it) it->second->SetState(CFileInCurrentPlaylistInfo::kInPlaylist);
  auto [e, end] = m_entries.equal_range(record);
  // The same entry is stored once only, while two entries of one path each get a pair, so
  // EntryCount counts entries and not distinct files.
  for (; e != end; ++e)
    if (e->second == entry) return;
  record->AddRef();
  m_entries.emplace(record, entry);
}

void CFileInCurrentPlaylistMap::RemoveEntry(ICurrentPlaylistEntry* entry) {
  if (!entry) return;
  CFileInfo* record = entry->GetFileInfo(TRUE);
  if (record) {
    auto [first, last] = m_watchers.equal_range(record);
    for (auto it = first; it != last; ++it) it->second->SetState(CFileInCurrentPlaylistInfo::kNotInPlaylist);
    auto [e, end] = m_entries.equal_range(record);
    for (; e != end; ++e) {
      if (e->second != entry) continue;
      CFileInfo* key = e->first;
      m_entries.erase(e);
      key->Release();
      return;
    }
  }
  // The entry's record may have changed its path since it was added.
  for (auto e = m_entries.begin(); e != m_entries.end(); ++e) {
    if (e->second != entry) continue;
    CFileInfo* key = e->first;
    m_entries.erase(e);
    key->Release();
    return;
  }
}
