/*
 * Builds a temporary folder that stands for the root of a Linux machine, with device nodes,
 * by-uuid and by-label links and a mount table, and points the process-wide DriveMap at it.
 * Construction registers the object as application object and creates a hidden main window, whose
 * MainProc passes device changes to the drive manager and stores the drive and path messages it
 * gets. A test changes the table with Mount or SetOptical, calls Broadcast, then Pump, and reads
 * the recorded lists. The destructor undoes the global registrations.
 */
#include "tests/files/support/FakeMachine.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/config/CApplicationClosingListener.h"
#include "platform/devices/DeviceChange.h"
#include "platform/user/User.h"

namespace fs = std::filesystem;

namespace lumira::test {

namespace {
// MainProc is static and gets no object, so it finds the machine here. One pointer means one
// machine at a time.
FakeMachine* g_machine = nullptr;
}

FakeMachine::FakeMachine() {
  root_ = dir.path().string();
  fs::create_directories(dir.path() / "dev/disk/by-uuid");
  fs::create_directories(dir.path() / "dev/disk/by-label");
  std::ofstream(dir.file("dev/sda1")).put('\n');
  fs::create_symlink("../../sda1", dir.path() / "dev/disk/by-label/SYSTEM");
  g_machine = this;
  Mount({});
  SetApplicationObject(this);
  WNDCLASS c{};
  c.lpfnWndProc = &MainProc;
  c.lpszClassName = "LumiraFakeMainWindow";
  RegisterClass(&c);
  HWND window = CreateWindowEx(0, "LumiraFakeMainWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  main_.Attach(window);
  app_.m_pMainWnd = &main_;
  // Taken last, once the system disk is mounted and the main window exists, so the starting state
  // is what later checks compare with.
  watcher_.TakeBaseline();
}

FakeMachine::~FakeMachine() {
  GetApplicationClosingListener()->NotifyClosing();
  app_.m_pMainWnd = nullptr;
  HWND window = main_.Detach();
  DestroyWindow(window);
  // Empties the queue while the application object and g_machine are still set, since message
  // handlers use both.
  Pump();
  SetApplicationObject(nullptr);
  platform::DriveMap::Instance().SetSource({});
  g_machine = nullptr;
}

std::string FakeMachine::StickFolder(const std::string& name) const { return root_ + "/media/ann/" + name; }

void FakeMachine::Mount(const std::vector<Stick>& sticks, const std::vector<std::string>& shares) {
  std::ofstream out(dir.file("mounts.new"));
  out << root_ << "/dev/sda1 / ext4 rw 0 0\n";
  for (const Stick& s : sticks) {
    fs::create_directories(StickFolder(s.name));
    const std::string device = root_ + "/dev/" + s.name;
    if (!fs::exists(device)) std::ofstream(device).put('\n');
    const fs::path link = dir.path() / "dev/disk/by-uuid" / s.uuid;
    if (!fs::is_symlink(link)) fs::create_symlink("../../" + s.name, link);
    out << device << " " << StickFolder(s.name) << " vfat rw 0 0\n";
  }
  for (const std::string& share : shares) {
    // Takes the part after the last slash: "//server/share" gives "share", mounted at mnt/share.
    // Shares with equal last parts get the same folder.
    const std::string folder = root_ + "/mnt/" + share.substr(share.rfind('/') + 1);
    fs::create_directories(folder);
    out << share << " " << folder << " cifs rw 0 0\n";
  }
  out.close();
  // The table is written under another name and renamed once closed, so a reader finds the old
  // table or the new one, not half of one.
  fs::rename(dir.file("mounts.new"), dir.file("mounts"));
  platform::MountSource source(dir.file("mounts"), root_);
  source.opticalDrives = optical_;
  platform::DriveMap::Instance().SetSource(source);
}

void FakeMachine::SetOptical(std::vector<platform::OpticalDevice> drives) {
  optical_ = std::move(drives);
  platform::MountSource source(dir.file("mounts"), root_);
  source.opticalDrives = optical_;
  platform::DriveMap::Instance().SetSource(source);
}

void FakeMachine::Pump() {
  MSG message;
  // The limit ends the loop even if handlers keep posting new messages.
  for (int i = 0; i < 10000 && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

void FakeMachine::CreateInstance(CDriveManager** instance) { *instance = new CDriveManager_Tesso; }

CDDriveSettingsRecord* FakeMachine::GetCDDriveSettings(int n) { return n >= 0 && n < 4 ? &settings[n] : nullptr; }

LRESULT CALLBACK FakeMachine::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    if (CDriveManager* manager = GetCDDriveManager()) return manager->OnDeviceChange(wParam, lParam);
    return TRUE;
  }
  if (message == FileChangeMessage) {
    // The message hands over ownership of the record, so it is freed here even when no machine is
    // set.
    std::unique_ptr<FileChangeRecord> record(reinterpret_cast<FileChangeRecord*>(lParam));
    if (g_machine) g_machine->changedPaths.emplace_back(record->oldPath, record->newPath);
    return 0;
  }
  if (message == CDriveManager::DriveChangeMessage && g_machine) {
    g_machine->changes.emplace_back(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace lumira::test
