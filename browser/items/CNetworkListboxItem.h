#pragma once
// The row of a node of the network neighbourhood (a network, a domain, a
// server or a share). The platform enumerates no neighbourhood, so these
// rows appear only where a caller has nodes to show.

#include "browser/items/CYVDesktopItem.h"

namespace RvOSAL::Net {
class RvNetItem;
}

class CNetworkListboxItem : public CYVDesktopItem {
 public:
  // `node` is an element of a container's child list, or null; the row holds
  // one reference on it and takes its name as row text.
  explicit CNetworkListboxItem(RvOSAL::Net::RvNetItem* node);

  // With a node, its name; `value` only for a row without one.
  void SetText(const char* value) override;
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  RvOSAL::Net::RvNetItem* GetNetItem() const { return m_node; }

 protected:
  ~CNetworkListboxItem() override;

 private:
  RvOSAL::Net::RvNetItem* m_node;
};
