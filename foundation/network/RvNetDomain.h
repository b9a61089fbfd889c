#pragma once
// A domain or workgroup; its children are its servers.

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"

namespace RvOSAL::Net {

class RvNetDomain : public RvNetItem, public RvNetItemContainer {
 public:
  RvNetDomain();
  ~RvNetDomain() override;

  RvNetItem* Clone() const override;
  bool IsSameItem(const RvNetItem* other) const override;
  LONG AddRef() override { return RvNetItem::AddRef(); }
  LONG Release() override { return RvNetItem::Release(); }
  // Lists the servers, each with its path parsed from its name.
  bool Enumerate() override;
};

}  // namespace RvOSAL::Net
