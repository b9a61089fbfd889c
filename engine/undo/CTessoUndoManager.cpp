/*
 * Turns calls about a document into calls on that document's action list. Each per-document method
 * takes the list through a `ListOf`, forwards to it and drops the reference on return. When no
 * list comes back, `Add`, `CanUndo` and `CanRedo` answer 0, while the text, count, undo and redo
 * calls answer kRvFailed. The usage count goes over `m_lists` itself, under the writer lock.
 */
#include "engine/undo/CTessoUndoManager.h"

#include <atomic>

#include "engine/undo/CTessoJpxAction.h"
#include "foundation/usage/CCRMInt.h"

namespace {

std::atomic<CTessoUndoManager*> g_manager{nullptr};

// Holds a document's list for one call.
class ListOf {
 public:
  ListOf(CTessoUndoManager& manager, const IRvDocument* document) : m_list(manager.GetActionManager(document)) {}
  ~ListOf() {
    if (m_list) m_list->Release();
  }
  // A copy would release the same list a second time for one reference taken.
  ListOf(const ListOf&) = delete;
  ListOf& operator=(const ListOf&) = delete;
  CRvActionManager* operator->() const { return m_list; }
  explicit operator bool() const { return m_list != nullptr; }

 private:
  CRvActionManager* m_list;
};

}  // namespace

void SetTessoUndoManager(CTessoUndoManager* manager) { g_manager.store(manager); }

CTessoUndoManager* GetTessoUndoManager() { return g_manager.load(); }

CTessoUndoManager::~CTessoUndoManager() { ClearAll(); }

CRvActionManager* CTessoUndoManager::CreateActionManager(const IRvDocument*) {
  auto* list = new CTessoActionManager;
  list->AddRef();
  return list;
}

// The pointer travels by reference so that the list can change the caller's copy; with no list it
// is left as it was and the action stays the caller's.
int CTessoUndoManager::Add(const IRvDocument* document, IRvAction*& action) {
  ListOf list(*this, document);
  return list ? list->Add(action) : 0;
}

void CTessoUndoManager::ClearAllLists() {
  // Counting comes first: clearing drops the actions whose counters are to be raised.
  CountUsageAll();
  ClearAll();
}

void CTessoUndoManager::ClearFile(const IRvDocument* document) {
  if (ListOf list{*this, document}) list->Clear();
}

int CTessoUndoManager::CanUndo(const IRvDocument* document) {
  ListOf list(*this, document);
  return list ? list->CanUndo() : 0;
}

int CTessoUndoManager::CanRedo(const IRvDocument* document) {
  ListOf list(*this, document);
  return list ? list->CanRedo() : 0;
}

int CTessoUndoManager::GetTexts(const IRvDocument* document, const char** name, const char** description,
                                const char** value, int index) {
  ListOf list(*this, document);
  return list ? list->GetTexts(name, description, value, index) : kRvFailed;
}

int CTessoUndoManager::GetCounts(const IRvDocument* document, int* undoCount, int* redoCount) {
  ListOf list(*this, document);
  return list ? list->GetCounts(undoCount, redoCount) : kRvFailed;
}

int CTessoUndoManager::Undo(IRvDocument* document, int steps) {
  ListOf list(*this, document);
  return list ? list->Undo(document, steps) : kRvFailed;
}

int CTessoUndoManager::Redo(IRvDocument* document, int steps) {
  ListOf list(*this, document);
  return list ? list->Redo(document, steps) : kRvFailed;
}

void CTessoUndoManager::CountUsageAll() {
  if (!m_lock.AcquireWriter(kLockTimeout)) return;
  for (auto& entry : m_lists) {
    CRvActionManager* list = entry.second.list;
    if (!list) continue;
    int undo = 0;
    // Undone edits waiting for a redo are not asked for, so they add nothing. The count is read
    // before the loop because `ResetCurrent` moves the list's position.
    list->GetCounts(&undo, nullptr);
    for (int i = 0; i < undo; ++i) {
      list->ResetCurrent();
      auto* edit = dynamic_cast<CTessoJpxAction*>(list->GetAction(i));
      if (CCRMInt* counter = edit ? edit->GetUsageCounter() : nullptr) ++*counter;
    }
  }
  m_lock.ReleaseWriter();
}
