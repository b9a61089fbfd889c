#pragma once
// The program's identity object, handed to a plug-in at load: version
// 0x50001 and no secure-channel credentials of its own.

#include "IRvP_WmDevice/CRvPInterface.h"
#include "IRvP_WmDevice/IRvPDeviceManager.h"

class CRvPAppInfo : public IRvPAppInfo, public CRvPInterface {
 public:
  explicit CRvPAppInfo(uint32_t version = kRvPVersion) : m_version(version) {}

  LONG AddRef() override { return CRvPInterface::AddRef(); }
  LONG Release() override { return CRvPInterface::Release(); }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override {
    return CRvPInterface::QueryInterface(id, out);
  }
  int32_t GetVersion(uint32_t* version, const char** name) override;
  int32_t GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                int32_t* keyLength) override;

 private:
  uint32_t m_version;
};
