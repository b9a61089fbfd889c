#pragma once
// A node of the network neighbourhood tree (the root, a network, a domain or
// workgroup, a server, a share), reference counted. A new node starts at 0
// and its first holder raises it to 1. Every node holds a reference on its
// parent.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/net/WNet.h"

namespace RvOSAL::Net {

class RvNetItem {
 public:
  RvNetItem();
  RvNetItem(const RvNetItem&) = delete;
  RvNetItem& operator=(const RvNetItem&) = delete;

  // A new node of the same class with the same data.
  virtual RvNetItem* Clone() const = 0;
  // Provider, local and remote name alike without regard to case.
  virtual bool IsSameItem(const RvNetItem* other) const;
  virtual LONG AddRef();
  // Deletes the node when the count reaches 0.
  virtual LONG Release();
  virtual ~RvNetItem();

  // The record, the names and the parent (with a reference of its own).
  void CopyFrom(const RvNetItem& other);
  // Copies scope, type, display type, usage and the three names; null
  // changes nothing.
  void SetResource(const NETRESOURCE* resource);
  void SetParent(RvNetItem* parent);
  RvNetItem* GetParent() const { return m_parent; }
  CString GetRemoteName() const { return m_remoteName; }
  // The parent's full name, "\" and the remote name: the node's identity.
  CString GetFullName() const;
  const NETRESOURCE& GetResource() const { return m_resource; }
  // The record with its name fields on this node's own texts.
  NETRESOURCE& PointResourceAtNames();

 protected:
  NETRESOURCE m_resource{};
  CString m_provider;
  CString m_localName;
  CString m_remoteName;

 private:
  RvNetItem* m_parent = nullptr;
  std::atomic<LONG> m_references{0};
};

}  // namespace RvOSAL::Net
