#pragma once
// Keeps the root of the network neighbourhood alive for the browser.

namespace RvOSAL::Net {

class RvNetworkRoot;

class RvNetworkRootHolder {
 public:
  RvNetworkRootHolder();
  ~RvNetworkRootHolder();
  RvNetworkRootHolder(const RvNetworkRootHolder&) = delete;
  RvNetworkRootHolder& operator=(const RvNetworkRootHolder&) = delete;

  // The root with a reference for the caller, made on first use; true.
  bool GetRoot(RvNetworkRoot** root);
  // Lets go of the holder's reference; the tree below the root goes too.
  void ReleaseRoot();

 private:
  RvNetworkRoot* m_root = nullptr;
};

RvNetworkRootHolder* GetNetworkRootHolder();
// Releases the root and deletes the holder; the program's shutdown.
void DestroyNetworkRootHolder();

}  // namespace RvOSAL::Net
