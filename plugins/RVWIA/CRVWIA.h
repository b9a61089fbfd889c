#pragma once
// The acquisition module's object: the cameras libgphoto2 sees, the selected
// camera's item walk, transfers and deletions, and the arrival and removal
// events it forwards to the host's window and sink.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plugins/RVWIA/CRVWIAItem.h"
#include "plugins/RVWIA/CameraSession.h"
#include "plugins/RVWIA/IRVWIA.h"
#include "platform/devices/UsbWatcher.h"

namespace rvwia {

// Where the device list comes from: libgphoto2's autodetection in the
// program, a fixed list in tests that have no camera attached.
using DeviceLister = std::vector<platform::GphotoPort> (*)();

class CRVWIA final : public IRVWIA, public IRVWiaEventCallback, public IRVWiaProgress {
 public:
  // With `watchUsb`, a host's event sink makes the object follow udev's USB
  // events: each one checks the cameras again (on the watcher's thread).
  explicit CRVWIA(DeviceLister lister = &platform::GphotoCamera::Autodetect, bool watchUsb = false);

  // IRVWIA
  LONG CountDevicesOfType(LONG type) override;
  LONG GetDeviceCount() override;
  LONG GetDeviceType(LONG index) override;
  BOOL GetDeviceInfoById(const char* id, TRVWIADeviceInfo* info) override;
  BOOL GetDeviceInfo(LONG index, TRVWIADeviceInfo* info) override;
  BOOL SelectDevice(const char* id) override;
  IRVWIAItem* GetFirstItem() override;
  IRVWIAItem* GetNextItem() override;
  void SetCurrentItem(IRVWIAItem* item) override;
  BOOL IsAtRoot() override;
  IRVWIAItem* FindItem(const char* fullName) override;
  BOOL TransferItem(const char* fullName, const char* targetPath) override;
  BOOL DeleteItem(const char* fullName) override;
  HRESULT TestImageDialog(HWND parent) override;
  HWND SetNotifyWindow(HWND window, UINT message) override;
  HRESULT RegisterEventClsid(const GUID* classId, const char* name, const char* description, const char* icon,
                             BOOL unregister) override;
  HRESULT RegisterEventProgram(const char* commandLine, const char* name, const char* description, const char* icon,
                               BOOL unregister) override;
  IRVWIAHandlerList* GetEventHandlerList(const char* id) override;
  IRVWiaEventCallback* SetEventSink(IRVWiaEventSink* sink) override;

  // IRVWiaEventCallback
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT ImageEventCallback(const GUID* eventGuid, const char* eventDescription, const char* deviceId,
                             const char* deviceDescription, LONG deviceType, const char* fullItemName,
                             ULONG* eventType, ULONG reserved) override;

  // IRVWiaProgress
  void SetProgressSink(IRVWiaProgressSink* sink) override;

  // The step of DestroyRVWIA before the last reference goes.
  void Shutdown();
  // Compares the attached cameras with those of the last check and raises
  // one connect or disconnect event for each that came or went. The first
  // check only takes the cameras as they are. Returns the events raised.
  int CheckDevices();

 private:
  ~CRVWIA();
  void Notify(WPARAM what, LPARAM value);
  // The file read in parts into `temporary` (drive form), each part's
  // progress told; downloaded whole into it when the camera reads no
  // parts. Never more than one part is held in memory.
  bool ReadIntoFile(const std::string& folder, const std::string& file, const std::string& temporary);
  std::unique_ptr<CRVWIAItem> MakeItem(const std::string& path);
  std::unique_ptr<CRVWIAItem> NextChild();

  DeviceLister m_lister;
  bool m_watchUsb;
  platform::UsbWatcher m_usb;
  std::mutex m_checkLock;
  std::atomic<long> m_references{1};
  std::shared_ptr<CameraSession> m_session;
  // The current item's path and kind; the root is "/".
  std::string m_currentPath;
  ItemType m_currentType = ItemType::Root;
  // The child walk of the last GetFirstItem: folders first, then files.
  struct Child {
    std::string path;
    ItemType type;
  };
  std::vector<Child> m_children;
  size_t m_nextChild = 0;
  std::vector<platform::GphotoPort> m_attached;
  bool m_checked = false;
  // Set on the window's thread; a transfer on another thread reads it.
  std::mutex m_notifyLock;
  HWND m_notifyWindow = nullptr;
  UINT m_notifyMessage = 0;
  std::atomic<IRVWiaEventSink*> m_sink{nullptr};
  // Guarded by m_notifyLock.
  IRVWiaProgressSink* m_progressSink = nullptr;
};

}  // namespace rvwia
