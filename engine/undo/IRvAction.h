#pragma once
// An undoable edit: applies its new or old state to a document, merges with
// the edit that follows while the user keeps changing one value, and shows
// texts on the undo and redo buttons.

class IRvDocument;

// Results shared by actions and action lists.
enum RvActionResult : int {
  kRvDone = 0,        // done; for Merge: absorbed, or the current action was finalised
  kRvFailed = 1,      // no document, no list, a lock not taken
  kRvForwarded = 4,   // handed to the rendering engine: the position must not move now
  kRvNotMerged = 5,   // the next action stays a separate entry
  kRvNothingToDo = 6, // nothing to undo or redo
};

class IRvAction {
 public:
  virtual ~IRvAction() = default;
  virtual int Redo(IRvDocument* document) = 0;
  virtual int Undo(IRvDocument* document) = 0;
  // Offered the action that follows: kRvDone when absorbed (the list then
  // deletes it), kRvNotMerged when it is to be stored on its own.
  virtual int Merge(IRvAction* next) = 0;
  // A deep copy, owned by the caller.
  virtual IRvAction* Clone() const = 0;
  // Non-zero: the action only closes merging and is never stored.
  virtual int IsFinalizer() const = 0;
  virtual void GetTexts(const char** name, const char** description, const char** value) const = 0;
};
