#pragma once
// The portable device list hears of the device changes the main window
// receives (drives and cards that come and go). The device side registers
// it at start; while none is registered nothing listens.

#include "platform/base/WinTypes.h"

class IPortableDeviceWatch {
 public:
  virtual ~IPortableDeviceWatch() = default;
  // On the GUI thread, with WM_DEVICECHANGE's event and data.
  virtual void OnDeviceChange(WPARAM event, LPARAM data) = 0;
};

// Null until registered; not owned.
IPortableDeviceWatch* GetPortableDeviceWatch();
void SetPortableDeviceWatch(IPortableDeviceWatch* watch);
