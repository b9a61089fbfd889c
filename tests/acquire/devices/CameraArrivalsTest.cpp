#include <string>

#include <gtest/gtest.h>

#include "acquire/devices/CCameraArrivals.h"
#include "mainwnd/window/CMainCameraEventTarget.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "platform/user/User.h"

namespace {

// A camera the module reports as arrived becomes the source of the next
// import window, and the main window is asked to open it.
TEST(CameraArrivals, AnArrivedCameraOpensTheImportOnIt) {
  HWND window = CreateWindowEx(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  CMainCameraEventTarget target;
  CCameraArrivals arrivals;
  TakePendingImportSource();

  // Before the main window stands, an arrival is dropped.
  arrivals.OnWiaEvent(0, "Device connected", "gphoto2:Early@usb:001,003", "Early", 1, nullptr);
  EXPECT_EQ(TakePendingImportSource(), "");

  target.Attach(window);
  arrivals.OnWiaEvent(0, "Device connected", "gphoto2:Cam@usb:001,004", "Cam", 1, nullptr);
  target.Attach(nullptr);
  EXPECT_EQ(TakePendingImportSource(), "gphoto2:Cam@usb:001,004");
  MSG message{};
  int commands = 0;
  while (PeekMessage(&message, window, 0, 0, PM_REMOVE))
    if (message.message == WM_COMMAND && LOWORD(message.wParam) == ICameraEventTarget::kCameraImportCommand)
      ++commands;
  EXPECT_EQ(commands, 1);

  // After the window went, nothing more is asked of it.
  arrivals.OnWiaEvent(0, "Device connected", "gphoto2:Late@usb:001,005", "Late", 1, nullptr);
  EXPECT_EQ(TakePendingImportSource(), "");
  DestroyWindow(window);
}

// While the import window is open, its device page is told of the camera
// at once, with the camera's id.
class OpenImport : public ICameraImportDialog {
 public:
  std::string Run(CWnd*, const std::string&) override { return {}; }
  HWND GetOpenDevicePage() override { return page; }
  bool DescribeMedium(int, std::string&, std::string&) override { return false; }
  HWND page = nullptr;
};

std::string g_heardId;
WPARAM g_heardEvent = 0;
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ICameraEventTarget::kCameraListMessage) {
    g_heardEvent = wParam;
    g_heardId = reinterpret_cast<const char*>(lParam);
    return 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(CameraArrivals, AnOpenImportWindowIsToldOfTheCamera) {
  WNDCLASS page{};
  page.lpfnWndProc = PageProc;
  page.lpszClassName = "CameraArrivalsPage";
  RegisterClass(&page);
  HWND window = CreateWindowEx(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  OpenImport import;
  import.page = CreateWindowEx(0, "CameraArrivalsPage", "page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(import.page, nullptr);
  SetCameraImportDialog(&import);
  CMainCameraEventTarget target;
  target.Attach(window);
  TakePendingImportSource();
  CCameraArrivals arrivals;
  arrivals.OnWiaEvent(0, "Device connected", "gphoto2:Cam@usb:001,007", "Cam", 1, nullptr);
  target.Attach(nullptr);
  SetCameraImportDialog(nullptr);
  EXPECT_EQ(g_heardEvent, 1u);
  EXPECT_EQ(g_heardId, "gphoto2:Cam@usb:001,007");
  EXPECT_EQ(TakePendingImportSource(), "") << "no second import window is asked for";
  DestroyWindow(import.page);
  DestroyWindow(window);
}

}  // namespace
