#pragma once
// Looks up one path: whether it exists, and its attributes, size and times.

#include "foundation/paths/RvFileFind.h"

namespace RvOSAL {

class RvSingleFileFind : public RvFileFind {
 public:
  RvSingleFileFind() = default;
  explicit RvSingleFileFind(const RvPath& path) { Find(path); }
  explicit RvSingleFileFind(LPCSTR path) { Find(RvPath(path)); }
  ~RvSingleFileFind() override;

  bool FindNext() override { return false; }
  bool IsFound() const override;
  // A folder is looked up as itself (a share by its first entry).
  virtual bool Find(const RvPath& path);
};

}  // namespace RvOSAL
