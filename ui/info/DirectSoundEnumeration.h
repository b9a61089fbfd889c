#pragma once
// The callbacks the sound system's device enumeration calls for every
// output and capture device: each hands the device to the program's sound
// device manager, which appends it to the list the enumeration was given.

#include "platform/base/WinTypes.h"

class ISoundDeviceManager {
 public:
  virtual ~ISoundDeviceManager() = default;
  // Appends the device (null `guid`: the primary driver, kept as a zero
  // identifier) to `list`; true to go on enumerating.
  virtual bool AddOutputDevice(const GUID* guid, LPCSTR description, void* list) = 0;
  virtual bool AddCaptureDevice(const GUID* guid, LPCSTR description, void* list) = 0;
};

// The manager the callbacks hand devices to; null: none (the callbacks
// then stop the enumeration).
void SetSoundDeviceManager(ISoundDeviceManager* manager);
ISoundDeviceManager* GetSoundDeviceManager();

BOOL DSEnumOutputCallback(GUID* guid, LPCSTR description, LPCSTR module, void* context);
BOOL DSEnumCaptureCallback(GUID* guid, LPCSTR description, LPCSTR module, void* context);
