#pragma once
// Closes merging of the current action, so that the next edit of the same
// kind starts an entry of its own. Never stored.

#include "engine/undo/IRvAction.h"

class CFinalizeAction : public IRvAction {
 public:
  int Redo(IRvDocument*) override { return kRvFailed; }
  int Undo(IRvDocument*) override { return kRvFailed; }
  int Merge(IRvAction*) override { return kRvNotMerged; }
  IRvAction* Clone() const override { return new CFinalizeAction; }
  int IsFinalizer() const override { return 1; }
  void GetTexts(const char** name, const char** description, const char** value) const override {
    if (name) *name = nullptr;
    if (description) *description = nullptr;
    if (value) *value = nullptr;
  }
};
