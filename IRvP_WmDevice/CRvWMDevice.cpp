#include "IRvP_WmDevice/CRvWMDevice.h"

#include "IRvP_WmDevice/RvPDeviceName.h"

CRvWMDevice::CRvWMDevice(const WmDeviceId& id) : m_displayName(DisplayNameOf(id)), m_canonicalName(CanonicalNameOf(id)) {}

std::string CRvWMDevice::DisplayNameOf(const WmDeviceId& id) { return "WMD2: " + id.name; }

std::string CRvWMDevice::CanonicalNameOf(const WmDeviceId& id) {
  return id.serial.empty() ? DisplayNameOf(id) : id.serial;
}

HRESULT CRvWMDevice::QueryInterface(const RvPInterfaceId* id, void** out) {
  if (id && out && SameInterfaceId(*id, IID_IRvPLocalPath)) {
    AddRef();
    *out = static_cast<IRvPLocalPath*>(this);
    return 0;
  }
  return CRvPInterface::QueryInterface(id, out);
}

int32_t CRvWMDevice::GetNames(const char** displayName, const char** canonicalName) {
  if (displayName) *displayName = m_displayName.c_str();
  if (canonicalName) *canonicalName = m_canonicalName.c_str();
  return m_displayName.empty() ? RVP_FAILED : RVP_OK;
}

int32_t CRvWMDevice::SetProgressCallback(CUserInterfaceCallback* progress) {
  m_progress = progress;
  return RVP_FAILED;
}

int32_t CRvWMDevice::GetLocalPath(char* letter) { return RvPDriveLetterOfName(m_displayName.c_str(), letter); }
