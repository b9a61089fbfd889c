#include "foundation/network/RvNetworkRootHolder.h"

#include <mutex>

#include "foundation/network/RvNetworkRoot.h"

namespace RvOSAL::Net {

namespace {

std::mutex g_holderLock;
RvNetworkRootHolder* g_holder = nullptr;

}  // namespace

RvNetworkRootHolder::RvNetworkRootHolder() = default;

RvNetworkRootHolder::~RvNetworkRootHolder() { ReleaseRoot(); }

bool RvNetworkRootHolder::GetRoot(RvNetworkRoot** root) {
  if (!m_root) {
    m_root = new RvNetworkRoot();
    m_root->AddRef();
  }
  m_root->AddRef();
  if (root) {
    *root = m_root;
  } else {
    m_root->Release();
  }
  return true;
}

void RvNetworkRootHolder::ReleaseRoot() {
  if (!m_root) return;
  // The children hold the root: the tree is taken apart first.
  m_root->ClearChildren();
  m_root->Release();
  m_root = nullptr;
}

RvNetworkRootHolder* GetNetworkRootHolder() {
  std::lock_guard guard(g_holderLock);
  if (!g_holder) g_holder = new RvNetworkRootHolder();
  return g_holder;
}

void DestroyNetworkRootHolder() {
  std::lock_guard guard(g_holderLock);
  delete g_holder;
  g_holder = nullptr;
}

}  // namespace RvOSAL::Net
