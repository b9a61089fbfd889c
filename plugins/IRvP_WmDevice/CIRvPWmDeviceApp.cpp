/*
 * Takes part in the start handshake: it checks the program's version, holds one counted reference
 * to the program's identity object until Exit, and hands out device managers that share one
 * source.
 */
#include "plugins/IRvP_WmDevice/CIRvPWmDeviceApp.h"

#include "plugins/IRvP_WmDevice/CWMDeviceManager.h"

CIRvPWmDeviceApp::~CIRvPWmDeviceApp() { Exit(); }

int32_t CIRvPWmDeviceApp::Initialize(IRvPAppInfo** plugin, IRvPAppInfo* host) {
  if (!host || !plugin) return RVP_VERSION_REFUSED;
  uint32_t version = 0;
  const char* name = nullptr;
  host->GetVersion(&version, &name);
  if (!IsAcceptedHostVersion(version)) return RVP_VERSION_REFUSED;
  // A repeated call keeps the first host, so Exit has exactly one reference to release.
  if (!m_host) {
    host->AddRef();
    m_host = host;
  }
  *plugin = new CRvWMDllInfo();
  return RVP_OK;
}

int32_t CIRvPWmDeviceApp::GetDeviceManager(IRvPDeviceManager** manager) {
  if (!manager) return RVP_FAILED;
  *manager = new CWMDeviceManager(m_source);
  return RVP_OK;
}

int32_t CIRvPWmDeviceApp::CanUnloadNow() const { return CRvPInterface::LiveObjects() == 0 ? 1 : 0; }

void CIRvPWmDeviceApp::Exit() {
  if (m_host) {
    m_host->Release();
    m_host = nullptr;
  }
}
