#pragma once
// Walks folder rows of T_Directory, each handed out as a directory object.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class CDBDirectory;

class IRVDBDirIterator : public IRVDBA {
 public:
  // Runs the query (again from the first row when run before).
  virtual uint32_t Execute() = 0;
  // 0 and the next folder with one reference; RVDB_E_FAIL at the end, before
  // Execute, or for a row that cannot be read. Never throws.
  virtual uint32_t Fetch(CDBDirectory** out) = 0;

  // Folders whose flags match `flags`: mode 0 any bit set, 1 all bits set,
  // 2 none set. Another mode makes an iterator whose Execute fails.
  static uint32_t GetDirsWithFlags(IRVDBDirIterator** out, int flags, int mode);
  // The folder of the path and every folder below it on its volume.
  static uint32_t GetSubDirs(IRVDBDirIterator** out, const char* path);
  static uint32_t GetSubDirsOnVolume(IRVDBDirIterator** out, const char* path, int location, int serial);

 protected:
  ~IRVDBDirIterator() = default;
};

}  // namespace rvdba
