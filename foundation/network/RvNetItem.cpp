/*
 * Keeps one network resource with its own copies of the names, in a tree linked by counted parent
 * pointers. A child holds a reference to its parent, so the parent outlives it, and Release
 * deletes the item when the count reaches zero.
 */
#include "foundation/network/RvNetItem.h"

namespace RvOSAL::Net {

RvNetItem::RvNetItem() = default;

RvNetItem::~RvNetItem() { SetParent(nullptr); }

bool RvNetItem::IsSameItem(const RvNetItem* other) const {
  return other && m_provider.CompareNoCase(other->m_provider) == 0 &&
         m_localName.CompareNoCase(other->m_localName) == 0 && m_remoteName.CompareNoCase(other->m_remoteName) == 0;
}

LONG RvNetItem::AddRef() { return ++m_references; }

LONG RvNetItem::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

void RvNetItem::CopyFrom(const RvNetItem& other) {
  m_resource = other.m_resource;
  m_provider = other.m_provider;
  m_localName = other.m_localName;
  m_remoteName = other.m_remoteName;
  SetParent(other.m_parent);
  // The struct copy above brought over pointers into the other item's strings; they must be turned
  // to this item's own.
  PointResourceAtNames();
}

void RvNetItem::SetResource(const NETRESOURCE* resource) {
  if (!resource) return;
  m_resource.dwScope = resource->dwScope;
  m_resource.dwType = resource->dwType;
  m_resource.dwDisplayType = resource->dwDisplayType;
  m_resource.dwUsage = resource->dwUsage;
  m_provider = resource->lpProvider ? resource->lpProvider : "";
  m_localName = resource->lpLocalName ? resource->lpLocalName : "";
  m_remoteName = resource->lpRemoteName ? resource->lpRemoteName : "";
  PointResourceAtNames();
}

void RvNetItem::SetParent(RvNetItem* parent) {
  // Taken before the old parent is released, so that setting the same parent again cannot delete
  // it.
  if (parent) parent->AddRef();
  RvNetItem* old = m_parent;
  m_parent = parent;
  if (old) old->Release();
}

CString RvNetItem::GetFullName() const {
  // Recurses to the root: parent "A" and child "B" give "\A\B".
  CString name = m_parent ? m_parent->GetFullName() : CString();
  name += "\\";
  name += m_remoteName;
  return name;
}

// Must run after each change to the names, since assigning a string can move its buffer.
NETRESOURCE& RvNetItem::PointResourceAtNames() {
  m_resource.lpProvider = const_cast<LPSTR>(m_provider.GetString());
  m_resource.lpLocalName = const_cast<LPSTR>(m_localName.GetString());
  m_resource.lpRemoteName = const_cast<LPSTR>(m_remoteName.GetString());
  m_resource.lpComment = nullptr;
  return m_resource;
}

}  // namespace RvOSAL::Net
