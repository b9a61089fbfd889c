#include "foundation/network/RvNetworkNet.h"

#include "foundation/network/RvNetDomain.h"

namespace RvOSAL::Net {

RvNetworkNet::RvNetworkNet() = default;
RvNetworkNet::~RvNetworkNet() = default;

RvNetItem* RvNetworkNet::Clone() const {
  auto* clone = new RvNetworkNet();
  clone->CopyFrom(*this);
  return clone;
}

bool RvNetworkNet::IsSameItem(const RvNetItem* other) const {
  return dynamic_cast<const RvNetworkNet*>(other) && RvNetItem::IsSameItem(other);
}

bool RvNetworkNet::Enumerate() {
  return EnumerateBelow(*this, &PointResourceAtNames(), RESOURCETYPE_ANY, [](const NETRESOURCE& entry) -> RvNetItem* {
    return (entry.dwUsage & RESOURCEUSAGE_CONTAINER) ? new RvNetDomain() : nullptr;
  });
}

}  // namespace RvOSAL::Net
