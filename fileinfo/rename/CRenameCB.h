#pragma once
// One file the rename engine builds a new name for. The multi-rename
// dialog's list rows and the batch converter's plain records both stand
// behind it, so the engine renames exactly what its owner shows.

class CFileInfo;

class CRenameCB {
 public:
  // The record the name is built from; no reference is added.
  virtual CFileInfo* GetFileInfo() = 0;
  // Replaces the record by the one pointed to: adds a reference to the new
  // one and releases the old one.
  virtual void SetFileInfoRef(CFileInfo** record) = 0;
  virtual void SetFileInfo(CFileInfo* record) = 0;
  // The owner writes the index, the counter token reads it.
  virtual int* GetIndex() = 0;
  // Called once by the engine when it ends.
  virtual void Release() = 0;

 protected:
  ~CRenameCB() = default;
};
