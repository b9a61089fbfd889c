#pragma once
// An identity object of the start handshake, as both the program and the
// plug-ins hand one over: a version, the name "IRvPWMDll" and no
// secure-channel credentials (no key material lives in either).

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDeviceManager.h"

class CRvPIdentity : public IRvPAppInfo, public CRvPInterface {
 public:
  explicit CRvPIdentity(uint32_t version = kRvPVersion) : m_version(version) {}

  LONG AddRef() override { return CRvPInterface::AddRef(); }
  LONG Release() override { return CRvPInterface::Release(); }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override {
    return CRvPInterface::QueryInterface(id, out);
  }
  int32_t GetVersion(uint32_t* version, const char** name) override;
  // 2 with all four set to 0.
  int32_t GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                int32_t* keyLength) override;

 private:
  uint32_t m_version;
};
