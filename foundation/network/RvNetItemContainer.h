#pragma once
// The children of a container node, listed once it has enumerated them.
// Enumerating may wait for the network: it never runs on the GUI thread.
//
// A child holds a reference on its parent, so parent and children keep each
// other alive. Clearing the children therefore clears theirs too, all the
// way down, and marks the cleared nodes as not enumerated; a node that a
// caller still holds lists its children again when asked.

#include <functional>
#include <list>

#include "platform/net/WNet.h"

namespace RvOSAL::Net {

class RvNetItem;

class RvNetItemContainer : public std::list<RvNetItem*> {
 public:
  RvNetItemContainer();
  RvNetItemContainer(const RvNetItemContainer&) = delete;
  RvNetItemContainer& operator=(const RvNetItemContainer&) = delete;
  virtual ~RvNetItemContainer();

  // Lists the children anew; true when the enumeration could be opened.
  virtual bool Enumerate() = 0;
  // Enumerates unless that already succeeded; the flag.
  virtual bool EnsureEnumerated();
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;

  void ClearChildren();
  bool IsEnumerated() const { return m_enumerated; }

 protected:
  // The frame of every enumeration: lists the entries below `parent` (null:
  // the top) of `type`; `make` turns an entry into a new child or null to
  // skip it; each child gets the entry and `self` as parent.
  bool EnumerateBelow(RvNetItem& self, const NETRESOURCE* parent, DWORD type,
                      const std::function<RvNetItem*(const NETRESOURCE&)>& make);
  // Takes the children of `other` with a reference of its own on each.
  void CopyChildrenFrom(const RvNetItemContainer& other);

 private:
  bool m_enumerated = false;
};

}  // namespace RvOSAL::Net
