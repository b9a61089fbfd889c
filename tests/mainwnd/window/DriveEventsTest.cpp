// Drives and media that come and go, as the drive manager reports them to
// the main window over the test's fake drives (C:, D: a disk, E: a stick,
// F: a disc): the explorer leaves a stick that is pulled for the drive
// list, a medium that is no camera raises nothing, and while the camera list is shown
// only it is told of a medium.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "files/drives/CDriveManager.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/devices/DeviceChange.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;

constexpr UINT kDriveChanged = 0x4FE, kMediumArrived = 0x4FF, kDriveCheck = 0x500;
constexpr WPARAM kStick = 4, kDisk = 3;

// The camera list stands in for itself: it notes the media it is told of.
class CameraList : public RecordingList {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMediumArrived) {
      told.push_back(static_cast<int>(wParam));
      return 1;
    }
    return RecordingList::WindowProc(message, wParam, lParam);
  }

 public:
  std::vector<int> told;
};

class DriveEvents : public ListsWindow {
 protected:
  CExplorerListBox* ExplorerOn(const char* path) {
    auto* explorer = Add<CExplorerListBox>(2950, RECT{300, 10, 650, 400});
    EXPECT_TRUE(explorer->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr));
    return explorer;
  }
};

TEST_F(DriveEvents, APulledStickTakesTheExplorerToTheDriveList) {
  fs::create_directories(env_.drives.Folder("media/usb/trip"));
  CExplorerListBox* explorer = ExplorerOn("E:\\trip\\");
  ASSERT_EQ(std::string(explorer->GetCurrentPathText()), "E:\\trip\\");
  // A drive the explorer does not show changes nothing for it.
  window_->SendMessage(kDriveChanged, kDisk, 0);
  EXPECT_EQ(std::string(explorer->GetCurrentPathText()), "E:\\trip\\");
  std::vector<std::string> withoutStick;
  for (const std::string& line : env_.drives.Standard())
    if (line.find("media/usb") == std::string::npos) withoutStick.push_back(line);
  env_.drives.Mount(withoutStick);
  // As the system reports it: the drive manager forgets the stick and
  // tells the window.
  DEV_BROADCAST_VOLUME volume{sizeof volume, DBT_DEVTYP_VOLUME, 0, 1u << kStick, 0};
  ASSERT_NE(GetDriveManager(), nullptr);
  GetDriveManager()->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&volume));
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_NE(std::string(explorer->GetCurrentPathText()).rfind("DRIVELIST", 0), std::string::npos)
      << explorer->GetCurrentPathText();
}

TEST_F(DriveEvents, AMediumWithoutACameraOrAnUnknownDriveRaisesNothing) {
  const struct {
    UINT message;
    WPARAM drive;
  } cases[] = {{kMediumArrived, kStick}, {kDriveCheck, kStick}, {kMediumArrived, 26}, {kDriveCheck, 99}};
  for (const auto& c : cases) EXPECT_EQ(window_->SendMessage(c.message, c.drive, 0), 0) << c.message << " " << c.drive;
}

TEST_F(DriveEvents, WithTheCameraListShownOnlyItIsToldOfAMedium) {
  fs::create_directories(env_.drives.Folder("media/usb/DCIM"));
  dir_.write("x", "x");
  fs::copy_file(dir_.file("x"), env_.drives.Folder("media/usb/DCIM/p.jpg"));
  fs::create_directories(env_.drives.Folder("mnt/disk/photos"));
  CExplorerListBox* explorer = ExplorerOn("D:\\photos\\");
  auto* camera = Add<CameraList>(2955, RECT{10, 10, 200, 200});
  camera->ShowWindow(SW_SHOW);
  EXPECT_EQ(window_->SendMessage(kMediumArrived, kStick, 0), 1);
  EXPECT_EQ(camera->told, std::vector<int>{static_cast<int>(kStick)});
  EXPECT_EQ(std::string(explorer->GetCurrentPathText()), "D:\\photos\\") << "the explorer stays where it was";
}

}  // namespace
}  // namespace mainwnd_test
