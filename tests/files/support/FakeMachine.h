#pragma once
// A machine the test controls: a mount table and optical drives of its own
// (sticks mounted in a temporary folder), the application object with the
// CD-capable drive manager, and a main window that forwards device events
// to the drive manager and keeps the drive-change messages it receives.

#include <string>
#include <utility>
#include <vector>

#include "files/drives/ICDDriveSettings.h"
#include "foundation/config/CSingletonFactory.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/devices/DeviceWatcher.h"
#include "platform/files/DriveMap.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "tests/support/TempDir.h"

class CDriveManager;

namespace lumira::test {

class FakeMachine : public IApplicationObject, public CSingletonFactory<CDriveManager>, public ICDDriveSettings {
 public:
  struct Stick {
    std::string name;  // folder under media/ann and the label
    std::string uuid;  // its serial, as FAT writes it ("1234-ABCD")
  };

  FakeMachine();
  ~FakeMachine() override;

  // Mounts exactly these sticks, in this order, then these network shares
  // ("//server/share", under mnt/).
  void Mount(const std::vector<Stick>& sticks, const std::vector<std::string>& shares = {});
  void SetOptical(std::vector<platform::OpticalDevice> drives);
  // The Linux folder of a stick.
  std::string StickFolder(const std::string& name) const;
  // The device watcher's check: broadcasts what changed to the main window.
  void Broadcast() { watcher_.Check(); }
  // Dispatches the messages waiting on this thread.
  void Pump();

  void CreateInstance(CDriveManager** instance) override;
  CDDriveSettingsRecord* GetCDDriveSettings(int n) override;

  // Drive-change messages (index, kind) the main window received.
  std::vector<std::pair<int, int>> changes;
  // Changed-path messages (old path, new path) it received.
  std::vector<std::pair<std::string, std::string>> changedPaths;
  CDDriveSettingsRecord settings[4];
  TempDir dir;

 private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::string root_;
  std::vector<platform::OpticalDevice> optical_;
  platform::DeviceWatcher watcher_;
  CWinApp app_;
  CWnd main_;
};

}  // namespace lumira::test
