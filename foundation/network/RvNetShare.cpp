#include "foundation/network/RvNetShare.h"

namespace RvOSAL::Net {

RvNetShare::RvNetShare() = default;
RvNetShare::~RvNetShare() = default;

RvNetItem* RvNetShare::Clone() const {
  auto* clone = new RvNetShare();
  clone->CopyFrom(*this);
  clone->m_path = m_path;
  return clone;
}

bool RvNetShare::IsSameItem(const RvNetItem* other) const {
  const auto* share = dynamic_cast<const RvNetShare*>(other);
  return share && m_path.IsSamePath(share->m_path);
}

}  // namespace RvOSAL::Net
