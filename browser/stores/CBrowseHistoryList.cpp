/*
 * Keeps the visited places in one vector, with an index to the current one. Push appends an entry
 * and drops older ones that show the same place, while stepping only moves the index. Entries
 * leave through RemoveAt or RemoveAll, which give back the list's reference. Load replays the
 * stored paths through Push, so the same rules for duplicates and the limit hold for them.
 */
#include "browser/stores/CBrowseHistoryList.h"

#include <cstring>

#include "browser/stores/CBFISimple.h"
#include "browser/stores/NumberedKeys.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"

CBrowseHistoryList::~CBrowseHistoryList() { RemoveAll(); }

BOOL CBrowseHistoryList::Push(CBrowseFileInfo* entry) {
  if (!entry) return FALSE;
  if (Valid(m_current) && m_entries[static_cast<size_t>(m_current)]->IsSame(entry)) return FALSE;
  // Taken before the loop, because the entry may already be in the list and could otherwise be
  // deleted with its last reference.
  entry->AddRef();
  for (int i = GetCount() - 1; i >= 0; --i)
    if (m_entries[static_cast<size_t>(i)]->IsSame(entry)) RemoveAt(i);
  m_entries.push_back(entry);
  // One removal is enough because one entry was added; the newest stays even with a limit of 0.
  if (GetCount() > m_limit && GetCount() > 1) RemoveAt(0);
  m_current = GetCount() - 1;
  return TRUE;
}

CBrowseFileInfo* CBrowseHistoryList::AddPath(const char* path, int listId, CFileInfo* record) {
  // The album list's own label waits for the application's album folder
  // name; until then its places are shown by their paths like the others.
  auto* entry = new CBFISimple(listId, path, record);
  entry->AddRef();
  const BOOL added = Push(entry);
  // After a successful push the list's reference keeps the entry alive; otherwise this call
  // deletes it, hence the null below.
  entry->Release();
  return added ? entry : nullptr;
}

// The index must be valid. With three entries and the current one at 2, removing index 0 moves the
// current index to 1, which is still the same entry. Removing index 2 itself also gives 1, now the
// last one left.
void CBrowseHistoryList::RemoveAt(int index) {
  CBrowseFileInfo* entry = m_entries[static_cast<size_t>(index)];
  m_entries.erase(m_entries.begin() + index);
  // The current entry stays current while it is in the list.
  if (index < m_current || m_current >= GetCount()) --m_current;
  entry->Release();
}

CBrowseFileInfo* CBrowseHistoryList::GetAt(int index) const {
  return Valid(index) ? m_entries[static_cast<size_t>(index)] : nullptr;
}

CBrowseFileInfo* CBrowseHistoryList::Select(int index) {
  // An invalid index leaves the current position alone, so stepping past either end changes
  // nothing.
  if (!Valid(index)) return nullptr;
  m_current = index;
  return m_entries[static_cast<size_t>(index)];
}

CBrowseFileInfo* CBrowseHistoryList::Step(BOOL back) { return Select(Neighbour(back)); }

BOOL CBrowseHistoryList::CanStep(BOOL back) const { return Valid(Neighbour(back)); }

const char* CBrowseHistoryList::PeekText(BOOL back) const {
  const int index = Neighbour(back);
  return Valid(index) ? m_entries[static_cast<size_t>(index)]->GetDisplayText() : nullptr;
}

BOOL CBrowseHistoryList::GetText(int index, char* buffer, int length) const {
  if (!buffer || length <= 0) return FALSE;
  memset(buffer, 0, static_cast<size_t>(length));
  if (!Valid(index)) return FALSE;
  lstrcpyn(buffer, m_entries[static_cast<size_t>(index)]->GetDisplayText(), length);
  return TRUE;
}

CBrowseFileInfo* CBrowseHistoryList::FindLastNotOfList(int listId) {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (m_entries[static_cast<size_t>(i)]->GetListId() != listId) return Select(i);
  return nullptr;
}

void CBrowseHistoryList::SetLimit(int limit) {
  m_limit = limit;
  while (GetCount() > 0 && GetCount() > m_limit) RemoveAt(0);
}

void CBrowseHistoryList::RemoveAll() {
  // The list is emptied before the first Release, so code run by a destructor cannot meet entries
  // already given back.
  std::vector<CBrowseFileInfo*> entries;
  entries.swap(m_entries);
  m_current = -1;
  for (CBrowseFileInfo* entry : entries) entry->Release();
}

void CBrowseHistoryList::Load(const char* section) {
  CRVIniFile settings;
  if (OpenUserSettings(settings)) {
    Load(settings, section);
  } else {
    RemoveAll();
  }
}

void CBrowseHistoryList::Save(const char* section) {
  CRVIniFile settings;
  if (!OpenUserSettings(settings)) return;
  Save(settings, section);
  settings.Flush();
}

void CBrowseHistoryList::Load(CRVIniFile& settings, const char* section) {
  RemoveAll();
  for (int i = 0;; ++i) {
    const CString pathKey = NumberedKey("Path", i);
    if (!settings.HasKey(section, pathKey)) break;
    char path[CBFISimple::kMaxPath] = {};
    settings.GetStringToBuffer(section, pathKey, "", path, sizeof path);
    const int listId = static_cast<int>(settings.GetUInt(section, NumberedKey("ID", i), kExplorerListId));
    auto* entry = new CBFISimple(listId, path);
    entry->AddRef();
    Push(entry);
    entry->Release();
  }
}

void CBrowseHistoryList::Save(CRVIniFile& settings, const char* section) {
  DeleteNumberedKeys(settings, section, {"Path", "ID"});
  if (m_entries.empty() || !settings.IsOpen()) return;
  // Entries without a path, or of another kind such as network places, are skipped. Load stops at
  // the first missing number, so the stored entries are counted separately: if the second of three
  // is skipped, the third is stored as number 1.
  int stored = 0;
  for (int i = 0; i < GetCount(); ++i) {
    auto* simple = dynamic_cast<CBFISimple*>(Select(i));
    if (!simple || !simple->GetPath()[0]) continue;
    settings.WriteString(section, NumberedKey("Path", stored), simple->GetPath());
    settings.WriteUInt(section, NumberedKey("ID", stored), static_cast<UINT>(simple->GetListId()));
    ++stored;
  }
}
