/*
 * Hands out the undo history that belongs to a document's name, making it on first use and
 * dropping the one unused for longest when the map is full. The map holds one reference to each
 * list and GetActionManager adds another that the caller must release, so a list dropped from the
 * map lives on while someone still uses it.
 */
#include "engine/undo/CRvFileActionManager.h"

#include "engine/undo/IRvDocument.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Errors.h"

// Two photos whose names differ only in case are two photos, each with its
// own history.
bool CRvFileActionManager::KeyLess::operator()(const std::string& a, const std::string& b) const { return a < b; }

CRvFileActionManager::~CRvFileActionManager() { ClearAll(); }

CRvActionManager* CRvFileActionManager::CreateActionManager(const IRvDocument*) {
  auto* list = new CRvActionManager;
  // A new list starts with no references; this one belongs to the map, and an override has to take
  // it too.
  list->AddRef();
  return list;
}

void CRvFileActionManager::DropLeastRecentlyUsed() {
  auto oldest = m_lists.begin();
  for (auto it = m_lists.begin(); it != m_lists.end(); ++it)
    if (it->second.lastUse < oldest->second.lastUse) oldest = it;
  if (oldest == m_lists.end()) return;
  // This may destroy the list, whose destructor takes the list's own lock, so the order is map
  // lock first, list lock second.
  ReleaseActionManager(oldest->second.list);
  m_lists.erase(oldest);
}

CRvActionManager* CRvFileActionManager::GetActionManager(const IRvDocument* document) {
  if (!document) return nullptr;
  const std::string key = document->GetName();
  // Every lookup counts as a use, so the map is changed under the writer.
  if (!m_lock.AcquireWriter(kLockTimeout)) {
    OutputDebugString("The undo history stayed locked; the command was dropped.\n");
    return nullptr;
  }
  CRvActionManager* list = nullptr;
  auto it = m_lists.find(key);
  if (it == m_lists.end()) {
    // At 500 lists one goes first, leaving 499, so the new one brings the map back to 500.
    if (m_lists.size() >= kMaxLists) DropLeastRecentlyUsed();
    if (CRvActionManager* made = CreateActionManager(document)) it = m_lists.emplace(key, Entry{made, 0}).first;
  }
  if (it != m_lists.end()) {
    it->second.lastUse = ++m_clock;
    list = it->second.list;
    list->AddRef();
  }
  m_lock.ReleaseWriter();
  return list;
}

void CRvFileActionManager::ClearAll() {
  if (!m_lock.AcquireWriter(kLockTimeout)) return;
  for (auto& entry : m_lists) {
    CRvActionManager* list = entry.second.list;
    entry.second.list = nullptr;
    ReleaseActionManager(list);
  }
  m_lists.clear();
  m_lock.ReleaseWriter();
}
