/*
 * Keeps one picture's edits in a list with a position on the last applied one; whatever lies
 * behind it can be redone. Add merges a new edit into the current action or appends it, cutting
 * the redo tail either way, while UndoOne and RedoOne run an action against a document and then
 * move the position. List operations wait for the lock only up to a timeout and then give up, so
 * callers have to look at the result. The position is an iterator, so code that erases its action
 * has to set it anew.
 */
#include "engine/undo/CRvActionManager.h"

#include <iterator>

#include "platform/kernel/Errors.h"

namespace {

void LogDropped(const char* what) {
  OutputDebugString(what);
  OutputDebugString(": an action list stayed locked; the command was dropped.\n");
}

}  // namespace

CRvActionManager::~CRvActionManager() {
  const BOOL locked = m_lock.AcquireWriter(kLockTimeout);
  m_actions.clear();
  if (locked) m_lock.ReleaseWriter();
}

int CRvActionManager::UndoCount() const {
  // With five actions and the third current, the distance is 2 and the count 3, which leaves 5 - 3
  // = 2 for redo. The caller holds the lock.
  return m_current == m_actions.end() ? 0 : static_cast<int>(std::distance(m_actions.begin(), List::const_iterator(m_current))) + 1;
}

void CRvActionManager::DropRedoTail() {
  // With nothing applied the whole list is redo tail, so erasing starts at the first action.
  m_actions.erase(m_current == m_actions.end() ? m_actions.begin() : std::next(m_current), m_actions.end());
}

int CRvActionManager::Add(IRvAction*& action) {
  if (!action) return 0;
  if (action->IsFinalizer()) {
    if (!m_lock.LockRead(kLockTimeout)) return 0;
    const int result = m_current != m_actions.end() ? ((*m_current)->Merge(action), 1) : 0;
    m_lock.UnlockRead();
    return result;
  }
  if (!m_lock.AcquireWriter(kLockTimeout)) {
    LogDropped("Add");
    return 0;
  }
  if (m_current == m_actions.end()) {
    m_actions.clear();
    m_actions.emplace_back(action);
    action = nullptr;
    m_current = m_actions.begin();
  } else if ((*m_current)->Merge(action) == kRvDone) {
    delete action;
    action = nullptr;
    DropRedoTail();
  } else {
    DropRedoTail();
    m_actions.emplace_back(action);
    action = nullptr;
    // The new action is the last one, so trimming from the front can't remove the action the
    // position points to.
    m_current = std::prev(m_actions.end());
  }
  // The history keeps the newest edits; the oldest fall off its start.
  while (static_cast<int>(m_actions.size()) > kMaxActions) m_actions.pop_front();
  m_lock.ReleaseWriter();
  return 1;
}

void CRvActionManager::Clear() {
  if (!m_lock.AcquireWriter(kLockTimeout)) {
    LogDropped("Clear");
    return;
  }
  m_actions.clear();
  m_current = m_actions.end();
  m_lock.ReleaseWriter();
}

int CRvActionManager::GetCounts(int* undoCount, int* redoCount) {
  int undo = 0, redo = 0;
  // On a timeout both counts stay 0, so CanUndo and CanRedo answer no while the list is busy.
  if (m_lock.LockRead(kLockTimeout)) {
    undo = UndoCount();
    redo = static_cast<int>(m_actions.size()) - undo;
    m_lock.UnlockRead();
  }
  if (undoCount) *undoCount = undo;
  if (redoCount) *redoCount = redo;
  return 0;
}

int CRvActionManager::CanUndo() {
  int undo = 0;
  GetCounts(&undo, nullptr);
  return undo > 0;
}

int CRvActionManager::CanRedo() {
  int redo = 0;
  GetCounts(nullptr, &redo);
  return redo > 0;
}

IRvAction* CRvActionManager::GetAction(int index) {
  if (!m_lock.LockRead(kLockTimeout)) return nullptr;
  IRvAction* found = nullptr;
  auto it = m_current;
  if (index <= 0) {
    // With the third action current, -2 steps back to the first; -3 goes on to end(), which stops
    // the loop and gives null.
    for (int i = 0; it != m_actions.end() && i < -index; ++i) it = it == m_actions.begin() ? m_actions.end() : std::prev(it);
  } else {
    it = it == m_actions.end() ? m_actions.begin() : std::next(it);
    for (int i = 1; it != m_actions.end() && i < index; ++i) ++it;
  }
  if (it != m_actions.end()) found = it->get();
  m_lock.UnlockRead();
  return found;
}

int CRvActionManager::GetTexts(const char** name, const char** description, const char** value, int index) {
  IRvAction* action = GetAction(index);
  if (!action) return kRvNothingToDo;
  action->GetTexts(name, description, value);
  return kRvDone;
}

int CRvActionManager::UndoOne(IRvDocument* document) {
  if (!m_lock.AcquireWriter(kLockTimeout)) {
    LogDropped("Undo");
    return kRvFailed;
  }
  int result = kRvNothingToDo;
  if (m_current != m_actions.end()) {
    result = (*m_current)->Undo(document);
    // A forwarded step hasn't changed a record yet, so the position stays and the call that does
    // apply it finds the same action.
    if (result != kRvForwarded) m_current = m_current == m_actions.begin() ? m_actions.end() : std::prev(m_current);
  }
  m_lock.ReleaseWriter();
  return result;
}

int CRvActionManager::RedoOne(IRvDocument* document) {
  if (!m_lock.AcquireWriter(kLockTimeout)) {
    LogDropped("Redo");
    return kRvFailed;
  }
  int result = kRvNothingToDo;
  const auto candidate = m_current == m_actions.end() ? m_actions.begin() : std::next(m_current);
  if (candidate != m_actions.end()) {
    result = (*candidate)->Redo(document);
    if (result != kRvForwarded) m_current = candidate;
  }
  m_lock.ReleaseWriter();
  return result;
}

int CRvActionManager::Undo(IRvDocument* document, int steps) {
  int result = kRvFailed;
  // Running out of actions gives kRvNothingToDo even when earlier steps succeeded; with steps at 0
  // or below the result is kRvFailed.
  for (int i = 0; i < steps; ++i)
    if ((result = UndoOne(document)) == kRvNothingToDo) break;
  return result;
}

int CRvActionManager::Redo(IRvDocument* document, int steps) {
  int result = kRvFailed;
  for (int i = 0; i < steps; ++i)
    if ((result = RedoOne(document)) == kRvNothingToDo) break;
  return result;
}

LONG CRvActionManager::AddRef() { return ++m_refs; }

LONG CRvActionManager::Release() {
  // The count is kept in a local because no member may be touched after the delete.
  const LONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

void CRvActionManager::ResetCurrent() {
  if (!m_lock.AcquireWriter(kLockTimeout)) return;
  m_current = m_actions.begin();
  m_lock.ReleaseWriter();
}
