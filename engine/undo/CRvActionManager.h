#pragma once
// The action list of one picture with its current position: undo moves
// back, redo forward, a new edit drops the redo tail. At most kMaxActions
// are kept; the oldest go first.

#include <atomic>
#include <list>
#include <memory>

#include "app/sync/CListLock.h"
#include "engine/undo/IRvAction.h"

class CRvActionManager {
 public:
  static constexpr int kMaxActions = 1000;
  // No caller waits longer on a list: the command is dropped instead.
  static constexpr DWORD kLockTimeout = 1000;

  CRvActionManager() = default;
  virtual ~CRvActionManager();
  CRvActionManager(const CRvActionManager&) = delete;
  CRvActionManager& operator=(const CRvActionManager&) = delete;

  // 1 when the action was stored, merged or finalised (the pointer is then
  // null unless it was a finalizer, which the caller still owns); else 0.
  int Add(IRvAction*& action);
  void Clear();
  int CanUndo();
  int CanRedo();
  // Texts of the action at `index` (GetAction); kRvNothingToDo without one.
  int GetTexts(const char** name, const char** description, const char** value, int index);
  int GetCounts(int* undoCount, int* redoCount);
  int Undo(IRvDocument* document, int steps);
  int Redo(IRvDocument* document, int steps);
  LONG AddRef();
  LONG Release();
  void ResetCurrent();

  // 0 the current action, -n n before it, +n n after it (with nothing
  // applied, 1 is the first action). Null outside the list.
  IRvAction* GetAction(int index);
  int UndoOne(IRvDocument* document);
  int RedoOne(IRvDocument* document);

 private:
  using List = std::list<std::unique_ptr<IRvAction>>;
  // The list's end() stands for "nothing applied".
  void DropRedoTail();
  int UndoCount() const;

  List m_actions;
  List::iterator m_current = m_actions.end();
  CListLock m_lock;
  std::atomic<LONG> m_refs{0};
};

// The program's action list; it changes nothing.
class CTessoActionManager : public CRvActionManager {};
