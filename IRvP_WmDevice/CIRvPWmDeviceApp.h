#pragma once
// The plug-in's side of the start handshake and of unloading: its identity
// object, the program's identity object it keeps, and the device source
// its device managers read.

#include "IRvP_WmDevice/CRvPInterface.h"
#include "IRvP_WmDevice/IRvPDeviceManager.h"
#include "IRvP_WmDevice/IWmDeviceSource.h"

class CRvWMDllInfo : public IRvPAppInfo, public CRvPInterface {
 public:
  LONG AddRef() override { return CRvPInterface::AddRef(); }
  LONG Release() override { return CRvPInterface::Release(); }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override {
    return CRvPInterface::QueryInterface(id, out);
  }
  int32_t GetVersion(uint32_t* version, const char** name) override;
  // No key material lives in the plug-in: it answers none.
  int32_t GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                int32_t* keyLength) override;
};

class CIRvPWmDeviceApp {
 public:
  explicit CIRvPWmDeviceApp(IWmDeviceSource& source) : m_source(source) {}
  CIRvPWmDeviceApp(const CIRvPWmDeviceApp&) = delete;
  CIRvPWmDeviceApp& operator=(const CIRvPWmDeviceApp&) = delete;
  ~CIRvPWmDeviceApp();

  int32_t Initialize(IRvPAppInfo** plugin, IRvPAppInfo* host);
  int32_t GetDeviceManager(IRvPDeviceManager** manager);
  int32_t CanUnloadNow() const;
  void Exit();

 private:
  IWmDeviceSource& m_source;
  IRvPAppInfo* m_host = nullptr;
};
