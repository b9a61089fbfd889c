#include "foundation/network/RvNetItemContainer.h"

#include <vector>

#include "foundation/network/RvNetItem.h"

namespace RvOSAL::Net {

namespace {

constexpr DWORD kBufferBytes = 16384;

}  // namespace

RvNetItemContainer::RvNetItemContainer() = default;

RvNetItemContainer::~RvNetItemContainer() { ClearChildren(); }

bool RvNetItemContainer::EnsureEnumerated() {
  if (!m_enumerated) m_enumerated = Enumerate();
  return m_enumerated;
}

void RvNetItemContainer::ClearChildren() {
  std::list<RvNetItem*> children;
  children.swap(*this);
  for (RvNetItem* child : children) {
    if (auto* container = dynamic_cast<RvNetItemContainer*>(child)) {
      container->ClearChildren();
      container->m_enumerated = false;
    }
    child->Release();
  }
}

void RvNetItemContainer::CopyChildrenFrom(const RvNetItemContainer& other) {
  ClearChildren();
  for (RvNetItem* child : other) {
    child->AddRef();
    push_back(child);
  }
  m_enumerated = other.m_enumerated;
}

bool RvNetItemContainer::EnumerateBelow(RvNetItem& self, const NETRESOURCE* parent, DWORD type,
                                        const std::function<RvNetItem*(const NETRESOURCE&)>& make) {
  ClearChildren();
  std::vector<BYTE> buffer(kBufferBytes);
  HANDLE handle = nullptr;
  if (WNetOpenEnum(RESOURCE_GLOBALNET, type, 0, parent, &handle) != NO_ERROR) return false;
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), 0);
    DWORD count = static_cast<DWORD>(-1);
    DWORD size = kBufferBytes;
    if (WNetEnumResource(handle, &count, buffer.data(), &size) != NO_ERROR) break;
    const auto* entries = reinterpret_cast<const NETRESOURCE*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
      RvNetItem* child = make(entries[i]);
      if (!child) continue;
      child->AddRef();
      child->SetResource(&entries[i]);
      child->SetParent(&self);
      push_back(child);
    }
  }
  WNetCloseEnum(handle);
  return true;
}

}  // namespace RvOSAL::Net
