#pragma once
// The SDL audio subsystem that the sound output and the sound capture share:
// brought up once, switched to the silent driver only while no device of
// either kind is open. Every call here expects AudioLock() held.

#include <mutex>

namespace platform::media::sdl {
std::mutex& AudioLock();
bool StartAudioLocked();
// Falls back to the dummy driver; false when it is in use already.
bool SwitchToDummyLocked();
void DeviceOpenedLocked();
void DeviceClosedLocked();
int OpenDevicesLocked();
}  // namespace platform::media::sdl
