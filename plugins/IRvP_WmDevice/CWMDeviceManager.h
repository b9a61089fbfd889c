#pragma once
// The plug-in's device manager: enumerates the connected players and finds
// one again by its canonical name, ignoring case.

#include <vector>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDeviceManager.h"
#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

class CRvWMDeviceEnum : public IRvPDeviceEnum, public CRvPInterface {
 public:
  // `source` outlives the enumeration.
  CRvWMDeviceEnum(IWmDeviceSource& source, std::vector<WmDeviceId> devices)
      : m_source(source), m_devices(std::move(devices)) {}

  int32_t First(IRvPDevice** out) override;
  int32_t Next(IRvPDevice** out) override;
  int32_t Reset() override;

 private:
  IWmDeviceSource& m_source;
  std::vector<WmDeviceId> m_devices;
  size_t m_next = 0;
};

class CWMDeviceManager : public IRvPDeviceManager, public CRvPInterface {
 public:
  // `source` outlives the manager.
  explicit CWMDeviceManager(IWmDeviceSource& source) : m_source(source) {}

  IRvPDeviceEnum* EnumDevices(int32_t flags) override;
  int32_t GetDevice(IRvPDevice** out, const char* canonicalName) override;
  int32_t Reinitialize() override { return RVP_OK; }

 private:
  IWmDeviceSource& m_source;
};
