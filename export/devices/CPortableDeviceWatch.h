#pragma once
// Keeps the program's portable device list current: device arrivals and
// removals schedule one rescan a moment later, so that the burst of events
// one card or player causes reads the devices once. Every rescan writes
// the list to the log.

#include <memory>

#include "mainwnd/window/IPortableDeviceWatch.h"

class CPortableDevices;

class CPortableDeviceWatch : public IPortableDeviceWatch {
 public:
  static constexpr UINT kSettleMilliseconds = 1500;

  // `devices`: the list to keep; null makes the program's own.
  explicit CPortableDeviceWatch(std::unique_ptr<CPortableDevices> devices = nullptr);
  ~CPortableDeviceWatch() override;
  CPortableDeviceWatch(const CPortableDeviceWatch&) = delete;
  CPortableDeviceWatch& operator=(const CPortableDeviceWatch&) = delete;

  void OnDeviceChange(WPARAM event, LPARAM data) override;
  // Starts the settle timer (also the first reading after start).
  void ScheduleRescan();
  void Rescan();

  int GetRescanCount() const { return m_rescans; }
  CPortableDevices& GetDevices();

 private:
  void StopTimer();
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

  std::unique_ptr<CPortableDevices> m_devices;
  UINT_PTR m_timer = 0;
  int m_rescans = 0;
};

// Registers the program's device list with the main window and shows the
// version-conflict message for a plug-in that is refused.
void RegisterPortableDevices();
// At the end of the program: the list goes, parked plug-ins that now allow
// it are unloaded, the others stay mapped and the log names them.
void UnregisterPortableDevices();
