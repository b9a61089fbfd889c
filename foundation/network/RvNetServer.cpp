#include "foundation/network/RvNetServer.h"

#include "foundation/network/RvNetShare.h"

namespace RvOSAL::Net {

RvNetServer::RvNetServer() = default;
RvNetServer::~RvNetServer() = default;

RvNetItem* RvNetServer::Clone() const {
  auto* clone = new RvNetServer();
  clone->CopyFrom(*this);
  clone->m_path = m_path;
  return clone;
}

bool RvNetServer::IsSameItem(const RvNetItem* other) const {
  const auto* server = dynamic_cast<const RvNetServer*>(other);
  return server && m_path.IsSamePath(server->m_path);
}

bool RvNetServer::Enumerate() {
  return EnumerateBelow(*this, &PointResourceAtNames(), RESOURCETYPE_DISK, [](const NETRESOURCE& entry) -> RvNetItem* {
    if (!(entry.dwUsage & RESOURCEUSAGE_CONNECTABLE) || !entry.lpRemoteName) return nullptr;
    auto* share = new RvNetShare();
    share->SetPath(RvPath((CString(entry.lpRemoteName) + "\\").GetString()));
    return share;
  });
}

}  // namespace RvOSAL::Net
