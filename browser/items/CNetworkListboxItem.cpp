/*
 * Shows a network node as a desktop row, taking both its text and its icon from the node. The row
 * holds one reference on the node from construction to destruction; a null node is allowed and
 * gives a plain text row without an icon.
 */
#include "browser/items/CNetworkListboxItem.h"

#include "app/shell/ShellIconCache.h"
#include "foundation/network/RvNetDomain.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "foundation/network/RvNetworkNet.h"

using RvOSAL::Net::RvNetItem;

namespace {
constexpr int kNetworkListboxItemNetworkIcon = 63, kDomainIcon = 64, kServerIcon = 65, kShareIcon = 26;
}  // namespace

CNetworkListboxItem::CNetworkListboxItem(RvNetItem* node) : CYVDesktopItem(nullptr), m_node(node) {
  if (m_node) m_node->AddRef();
  // Must follow the setting of m_node, because SetText reads it: the literal is used only when the
  // node is null.
  SetText("network");
}

CNetworkListboxItem::~CNetworkListboxItem() {
  if (m_node) m_node->Release();
}

void CNetworkListboxItem::SetText(const char* value) {
  if (m_node) {
    CYVDesktopItem::SetText(m_node->GetRemoteName());
    return;
  }
  CYVDesktopItem::SetText(value);
}

CShellIcon* CNetworkListboxItem::GetShellIcon(BOOL, BOOL) {
  // A null node fails every cast, so the kind stays -1 and no icon is returned.
  int kind = -1;
  if (dynamic_cast<RvOSAL::Net::RvNetworkNet*>(m_node)) kind = kNetworkListboxItemNetworkIcon;
  if (dynamic_cast<RvOSAL::Net::RvNetDomain*>(m_node)) kind = kDomainIcon;
  if (dynamic_cast<RvOSAL::Net::RvNetServer*>(m_node)) kind = kServerIcon;
  if (dynamic_cast<RvOSAL::Net::RvNetShare*>(m_node)) kind = kShareIcon;
  return kind < 0 ? nullptr : GetStockShellIcon(kind, false);
}
