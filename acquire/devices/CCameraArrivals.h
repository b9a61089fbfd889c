#pragma once
// Cameras plugged in while the program runs: the acquisition module
// follows udev's USB events and tells this sink of each camera that came;
// the camera event router then has the main window open the import on it.

#include "plugins/RVWIA/IRVWIA.h"
#include "acquire/devices/CAcquisitionModuleHolder.h"

class CCameraArrivals final : public IRVWiaEventSink {
 public:
  CCameraArrivals() = default;
  ~CCameraArrivals() { Stop(); }
  CCameraArrivals(const CCameraArrivals&) = delete;
  CCameraArrivals& operator=(const CCameraArrivals&) = delete;

  // False without the module.
  bool Start();
  void Stop();

  HRESULT OnWiaEvent(DWORD reserved, const char* eventDescription, const char* deviceId,
                     const char* deviceDescription, LONG deviceType, const char* fullItemName) override;

 private:
  CAcquisitionModuleHolder m_module;
  bool m_started = false;
};

// The program's watch, from its start (true) to its end (false).
void WatchCameraArrivals(bool watch);
