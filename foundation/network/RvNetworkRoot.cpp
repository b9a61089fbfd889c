#include "foundation/network/RvNetworkRoot.h"

#include "foundation/network/RvNetworkNet.h"

namespace RvOSAL::Net {

namespace {

// The network types of the Microsoft networks, in the high word.
bool IsMicrosoftNetwork(LPCSTR provider) {
  NETINFOSTRUCT information{};
  information.cbStructure = sizeof information;
  if (!provider || WNetGetNetworkInformation(provider, &information) != NO_ERROR) return false;
  return information.wNetType == 1 || information.wNetType == 2;
}

}  // namespace

RvNetworkRoot::RvNetworkRoot() = default;
RvNetworkRoot::~RvNetworkRoot() = default;

RvNetItem* RvNetworkRoot::Clone() const {
  auto* clone = new RvNetworkRoot();
  clone->CopyFrom(*this);
  clone->CopyChildrenFrom(*this);
  return clone;
}

bool RvNetworkRoot::IsSameItem(const RvNetItem* other) const {
  return dynamic_cast<const RvNetworkRoot*>(other) != nullptr;
}

bool RvNetworkRoot::Enumerate() {
  return EnumerateBelow(*this, nullptr, RESOURCETYPE_ANY, [](const NETRESOURCE& entry) -> RvNetItem* {
    if (!(entry.dwUsage & RESOURCEUSAGE_CONTAINER) || !IsMicrosoftNetwork(entry.lpProvider)) return nullptr;
    return new RvNetworkNet();
  });
}

}  // namespace RvOSAL::Net
