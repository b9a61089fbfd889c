#pragma once
// Tells the top-level windows when drives and discs come and go, as Windows
// broadcasts WM_DEVICECHANGE. Two sources feed it: changes of the mount
// table (a stick mounted or unmounted) and udev's block events (a disc
// inserted or ejected, which leaves the mount table alone). Each change of
// the drive map against the last one seen becomes one broadcast per drive:
// DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE with a DEV_BROADCAST_VOLUME
// whose unit mask names the letter (DBTF_MEDIA when only the disc changed).
//
// Tests drive it without the thread: they change the drive map's injected
// mount table or optical drives and call Check, or OnDeviceEvent for a
// synthetic udev event; the broadcast then runs on the test's thread.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"
#include "platform/devices/StopSignal.h"

namespace platform {

class UdevMonitor;

class DeviceWatcher {
 public:
  static DeviceWatcher& Instance();

  DeviceWatcher() = default;
  ~DeviceWatcher();
  DeviceWatcher(const DeviceWatcher&) = delete;
  DeviceWatcher& operator=(const DeviceWatcher&) = delete;

  // Takes the current drives as the state to compare with, broadcasting
  // nothing.
  void TakeBaseline();
  // Compares the drive map with the last state and broadcasts each change.
  // Returns the number of broadcasts.
  int Check();
  // A block event of udev: the drive map is read again, then Check.
  int OnDeviceEvent();

  // Watches the real sources on a thread of its own until Stop. False when
  // neither source can be opened.
  bool Start();
  void Stop();

 private:
  struct DriveState {
    bool medium = false;
    DWORD serial = 0;
  };
  std::map<char, DriveState> Snapshot() const;
  void Run(int mountsFd, UdevMonitor* monitor);

  std::mutex mutex_;
  std::map<char, DriveState> last_;
  bool haveBaseline_ = false;
  std::thread thread_;
  std::unique_ptr<StopSignal> stop_;
};

// Sends WM_DEVICECHANGE (event, volume record of `letter`) to every
// top-level window.
void BroadcastVolumeChange(WPARAM event, char letter, WORD flags);

}  // namespace platform
