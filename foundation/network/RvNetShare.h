#pragma once
// A disk share (\\NAME\share\); it has no children.

#include "foundation/network/RvNetItem.h"
#include "foundation/paths/RvPath.h"

namespace RvOSAL::Net {

class RvNetShare : public RvNetItem {
 public:
  RvNetShare();
  ~RvNetShare() override;

  RvNetItem* Clone() const override;
  bool IsSameItem(const RvNetItem* other) const override;

  RvPath GetPath() const { return m_path; }
  void SetPath(const RvPath& path) { m_path = path; }

 private:
  RvPath m_path;
};

}  // namespace RvOSAL::Net
