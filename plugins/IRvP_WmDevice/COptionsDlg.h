#pragma once
// "Device Properties": what a device tells about itself, laid out as the
// dialog shows it (three lists of set bits, the space and battery groups).
// The plug-in has no windows of its own: the host's progress object runs
// the dialog from its description, or, when it shows no dialogs, its text.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/HostedDialog.h"

class COptionsDlg {
 public:
  COptionsDlg(uint32_t deviceKind, uint32_t storageCapabilities, uint32_t status)
      : m_deviceKind(deviceKind), m_storageCapabilities(storageCapabilities), m_status(status) {}

  void SetPower(uint32_t powerFlags, uint32_t batteryPercent) {
    m_powerFlags = powerFlags;
    m_batteryPercent = batteryPercent;
  }
  void SetSpace(int64_t total, int64_t free) {
    m_total = total;
    m_free = free;
  }
  // Fills the lists, texts and bars from the facts.
  void Initialise();
  std::string Text() const;
  // Dialog 2000 with the controls filled as Initialise left them.
  THostedDialog Describe() const;

  static constexpr UINT kTemplateId = 2000;
  static constexpr int kOkButton = 1;

  std::vector<std::string> deviceList, storageList, statusList;
  std::string totalText, freeText;
  bool batteryAvailable = false, externalPowerAvailable = false, usingExternalPower = false;
  int batteryBar = 0, spaceBar = 0;  // 0..100 and 0..1000
  bool batteryBarEnabled = true, spaceBarEnabled = true;

 private:
  uint32_t m_deviceKind;
  uint32_t m_storageCapabilities;
  uint32_t m_status;
  uint32_t m_powerFlags = 0;
  uint32_t m_batteryPercent = 0;
  int64_t m_total = 0;
  int64_t m_free = 0;
};
