/*
 * Represents a domain or workgroup and fills its child list with one server item for each usable
 * entry the network enumeration reports.
 */
#include "foundation/network/RvNetDomain.h"

#include "foundation/network/RvNetServer.h"

namespace RvOSAL::Net {

RvNetDomain::RvNetDomain() = default;
RvNetDomain::~RvNetDomain() = default;

// Copies the names, resource and parent, but not the enumerated children.
RvNetItem* RvNetDomain::Clone() const {
  auto* clone = new RvNetDomain();
  clone->CopyFrom(*this);
  return clone;
}

bool RvNetDomain::IsSameItem(const RvNetItem* other) const {
  return dynamic_cast<const RvNetDomain*>(other) && RvNetItem::IsSameItem(other);
}

bool RvNetDomain::Enumerate() {
  return EnumerateBelow(*this, &PointResourceAtNames(), RESOURCETYPE_ANY, [](const NETRESOURCE& entry) -> RvNetItem* {
    // Entries that cannot be opened as containers, or have no name, yield no child.
    if (!(entry.dwUsage & RESOURCEUSAGE_CONTAINER) || !entry.lpRemoteName) return nullptr;
    auto* server = new RvNetServer();
    server->SetPath(RvPath(entry.lpRemoteName));
    return server;
  });
}

}  // namespace RvOSAL::Net
