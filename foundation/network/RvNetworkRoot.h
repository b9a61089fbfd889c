#pragma once
// The top of the network neighbourhood; its children are the Microsoft networks.

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"

namespace RvOSAL::Net {

class RvNetworkRoot : public RvNetItem, public RvNetItemContainer {
 public:
  RvNetworkRoot();
  ~RvNetworkRoot() override;

  RvNetItem* Clone() const override;
  bool IsSameItem(const RvNetItem* other) const override;
  LONG AddRef() override { return RvNetItem::AddRef(); }
  LONG Release() override { return RvNetItem::Release(); }
  // Lists the networks whose provider is a Microsoft network type.
  bool Enumerate() override;
};

}  // namespace RvOSAL::Net
