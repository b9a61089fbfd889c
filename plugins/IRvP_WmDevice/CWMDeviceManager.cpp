#include "plugins/IRvP_WmDevice/CWMDeviceManager.h"

#include "platform/base/CRT.h"

#include "plugins/IRvP_WmDevice/CRvWMDevice.h"

int32_t CRvWMDeviceEnum::First(IRvPDevice** out) {
  const int32_t reset = Reset();
  return reset == RVP_OK ? Next(out) : reset;
}

int32_t CRvWMDeviceEnum::Next(IRvPDevice** out) {
  if (!out || m_next >= m_devices.size()) return RVP_FAILED;
  *out = new CRvWMDevice(m_devices[m_next++], m_source);
  return RVP_OK;
}

int32_t CRvWMDeviceEnum::Reset() {
  m_next = 0;
  return m_devices.empty() ? RVP_FAILED : RVP_OK;
}

IRvPDeviceEnum* CWMDeviceManager::EnumDevices(int32_t) { return new CRvWMDeviceEnum(m_source, m_source.ListDevices()); }

int32_t CWMDeviceManager::GetDevice(IRvPDevice** out, const char* canonicalName) {
  if (!out || !canonicalName) return RVP_NOT_SUPPORTED;
  for (const WmDeviceId& id : m_source.ListDevices()) {
    if (_stricmp(CRvWMDevice::CanonicalNameOf(id).c_str(), canonicalName) == 0) {
      *out = new CRvWMDevice(id, m_source);
      return RVP_OK;
    }
  }
  return RVP_NOT_SUPPORTED;
}
