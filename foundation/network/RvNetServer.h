#pragma once
// A server (\\NAME); its children are its disk shares.

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"
#include "foundation/paths/RvPath.h"

namespace RvOSAL::Net {

class RvNetServer : public RvNetItem, public RvNetItemContainer {
 public:
  RvNetServer();
  ~RvNetServer() override;

  RvNetItem* Clone() const override;
  bool IsSameItem(const RvNetItem* other) const override;
  LONG AddRef() override { return RvNetItem::AddRef(); }
  LONG Release() override { return RvNetItem::Release(); }
  // Lists the disk shares, each with its path ending in a backslash.
  bool Enumerate() override;

  RvPath GetPath() const { return m_path; }
  void SetPath(const RvPath& path) { m_path = path; }

 private:
  RvPath m_path;
};

}  // namespace RvOSAL::Net
