#pragma once
// The plug-in's side of the start handshake and of unloading: its identity
// object, the program's identity object it keeps, and the device source
// its device managers read.

#include "plugins/IRvP_WmDevice/CRvPIdentity.h"
#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

class CRvWMDllInfo : public CRvPIdentity {};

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
