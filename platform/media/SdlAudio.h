#pragma once
// The SDL audio subsystem that the sound output and the sound capture share:
// brought up once, switched to the silent driver only while no device of
// either kind is open; capture never runs on the silent driver. Every call here expects AudioLock() held.

#include <mutex>
#include <string>

#include "platform/media/DirectSound.h"

namespace platform::media::sdl {
std::mutex& AudioLock();
bool StartAudioLocked();
void DeviceOpenedLocked();
void DeviceClosedLocked();
// The silent driver, which plays nothing and records only silence.
bool IsDummyDriverLocked();
// The name of the output (capture false) or capture device that `guid`
// stands for; empty for a null or zero GUID, the default device. False
// when no device has that GUID.
bool DeviceNameLocked(bool capture, const GUID* guid, std::string& name);
// The exception to the rule above, as it takes AudioLock() itself: the
// DirectSound enumeration of the output or capture devices, `primary`
// first without a GUID, then each device under its name's GUID, until the
// callback answers FALSE.
HRESULT EnumerateDevices(bool capture, const char* primary, LPDSENUMCALLBACKA callback, void* context);
}  // namespace platform::media::sdl
