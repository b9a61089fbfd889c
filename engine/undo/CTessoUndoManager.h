#pragma once
// The program's undo history: one action list per picture file, reached
// through one process-wide pointer (null before start-up and after the end).
// Undo and redo by document look the file's list up, call it and let go.

#include "engine/undo/CRvFileActionManager.h"

class IRvAction;
class IRvDocument;

class CTessoUndoManager : public CRvFileActionManager {
 public:
  ~CTessoUndoManager() override;

  int Add(const IRvDocument* document, IRvAction*& action);
  // Counts the kept edits, then releases every list.
  void ClearAllLists();
  void ClearFile(const IRvDocument* document);
  int CanUndo(const IRvDocument* document);
  int CanRedo(const IRvDocument* document);
  int GetTexts(const IRvDocument* document, const char** name, const char** description, const char** value,
               int index);
  int GetCounts(const IRvDocument* document, int* undoCount, int* redoCount);
  int Undo(IRvDocument* document, int steps);
  int Redo(IRvDocument* document, int steps);
  // Adds each kept photo edit to its usage counter once; every list is
  // left at its first action (the run is ending).
  void CountUsageAll();

 protected:
  CRvActionManager* CreateActionManager(const IRvDocument* document) override;
};

void SetTessoUndoManager(CTessoUndoManager* manager);
CTessoUndoManager* GetTessoUndoManager();
