#pragma once
// A Microsoft network; its children are its domains and workgroups.

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"

namespace RvOSAL::Net {

class RvNetworkNet : public RvNetItem, public RvNetItemContainer {
 public:
  RvNetworkNet();
  ~RvNetworkNet() override;

  RvNetItem* Clone() const override;
  bool IsSameItem(const RvNetItem* other) const override;
  LONG AddRef() override { return RvNetItem::AddRef(); }
  LONG Release() override { return RvNetItem::Release(); }
  // Lists the domains and workgroups.
  bool Enumerate() override;
};

}  // namespace RvOSAL::Net
