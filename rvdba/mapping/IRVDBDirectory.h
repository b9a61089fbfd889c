#pragma once
// A folder row of T_Directory and the volume it lies on.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/mapping/IRVDBVolume.h"

namespace rvdba {

class IRVDBDirectory : public IRVDBVolume {
 public:
  virtual uint32_t GetDirectory(CString* text) = 0;
  virtual uint32_t GetPath(RvOSAL::RvPath* path) = 0;
  virtual uint32_t GetPathText(CString* path) = 0;
  virtual uint32_t GetDirectoryType(int* type) = 0;
  virtual uint32_t GetDirectoryFlags(int* flags) = 0;
  virtual uint32_t GetDirectoryID(int* id) = 0;
  virtual uint32_t IsInDatabase(int* inDatabase) = 0;
  // RVDB_E_FAIL when the time is null.
  virtual uint32_t GetFolderCreationTime(int64_t* time) = 0;
  virtual uint32_t SetFolderCreationTime(const int64_t* time) = 0;
  virtual uint32_t SetOwner(BOOL toCurrentUser, BOOL recursive) = 0;
  // RVDB_E_FAIL when the folder has no owner.
  virtual uint32_t IsOwnedByCurrentUser(int* mine) = 0;
  virtual uint32_t GetOwnerName(CString* name) = 0;
  virtual uint32_t CheckOwnership(int* allMine, CString* otherOwners) = 0;
  virtual uint32_t SetFlags(int bits) = 0;
  virtual uint32_t ClearFlags(int bits) = 0;
  // Writes the folder (and its missing parents) in a transaction of its own.
  virtual uint32_t Commit() = 0;
  // Removes the folder with its files and everything below it.
  virtual uint32_t Remove() = 0;

  // The folder row of a path on the volume of that kind and serial: 0,
  // RVDB_E_INVALIDARG (kind), RVDB_E_NO_DIRECTORY (no row) or the scope's code.
  static uint32_t ConstructDir(IRVDBDirectory** out, const char* path, int location, int serial);
  // 0, RVDB_E_FAIL (no row) or the scope's code.
  static uint32_t ConstructDirFromID(IRVDBDirectory** out, int directoryId);

 protected:
  ~IRVDBDirectory() = default;
};

// A directory object for a folder path; on a negative status no object.
uint32_t RVDBCreateDirectory(IRVDBDirectory** out, const char* path);

}  // namespace rvdba
