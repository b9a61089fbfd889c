#pragma once
// The face-recognition data kept beside the database. Saving or emptying
// the catalogue first has it write its files, so that a backup holds them
// current. The face subsystem registers itself; until then there is
// nothing to save.

class IFaceDataStore {
 public:
  virtual ~IFaceDataStore() = default;
  virtual void SaveMirvoDatabase() = 0;
  // The faces of these persons (category ids) leave the face data; false
  // when nothing was removed.
  virtual bool RemovePersons(const int* ids, int count) = 0;
};

// Registers (or, with null, withdraws) the store; not owned.
void SetFaceDataStore(IFaceDataStore* store);
// Saves the registered store's data; nothing without one.
void SaveFaceData();
// Removes the persons from the registered store's data; false without one.
bool RemoveFaceDataPersons(const int* ids, int count);
