// The import's "Preview" window: its picture fills the client area at
// every size, closing it hides it, and once the window is gone its preview
// is no longer the one picture commands use.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Display.h"
#include "platform/kernel/Messages.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "video/monitor/CSimpleVideomonitor.h"

namespace {

void PumpSimpleMonitorMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class SimpleMonitorOwner : public CWnd {
 public:
  SimpleMonitorOwner() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr); }
  ~SimpleMonitorOwner() override { DestroyWindow(); }
};

}  // namespace

TEST(SimpleVideomonitor, ThePictureFillsTheWindowUntilItGoes) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    SimpleMonitorOwner owner;
    auto monitor = std::make_unique<CSimpleVideomonitor>(&owner);
    EXPECT_EQ(GetSimplePreviewWindow(), nullptr);
    ASSERT_TRUE(monitor->Create(CSimpleVideomonitor::kTemplateId, &owner));
    monitor->ShowWindow(SW_SHOW);
    PumpSimpleMonitorMessages();
    EXPECT_EQ(GetSimplePreviewWindow(), &monitor->GetPreview());
    CString caption;
    monitor->GetWindowText(caption);
    EXPECT_EQ(caption, "Preview");
    for (const SIZE size : {SIZE{300, 200}, SIZE{641, 97}, SIZE{120, 400}}) {
      monitor->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
      PumpSimpleMonitorMessages();
      RECT client{}, picture{};
      monitor->GetClientRect(&client);
      monitor->GetPreview().GetWindowRect(&picture);
      monitor->ScreenToClient(&picture);
      EXPECT_EQ(picture.left, 0);
      EXPECT_EQ(picture.top, 0);
      EXPECT_EQ(picture.right, client.right) << size.cx << " x " << size.cy;
      EXPECT_EQ(picture.bottom, client.bottom) << size.cx << " x " << size.cy;
    }
    // Closed by the user, the window is only hidden for the next photo;
    // Escape typed in the picture closes it too.
    monitor->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(monitor->GetSafeHwnd());
    EXPECT_FALSE(monitor->GetStyle() & WS_VISIBLE);
    monitor->ShowWindow(SW_SHOW);
    monitor->GetPreview().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(monitor->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(GetSimplePreviewWindow(), &monitor->GetPreview());
    monitor->DestroyWindow();
    EXPECT_EQ(GetSimplePreviewWindow(), nullptr);
    // The window is made again on the next use.
    ASSERT_TRUE(monitor->Create(CSimpleVideomonitor::kTemplateId, &owner));
    EXPECT_EQ(GetSimplePreviewWindow(), &monitor->GetPreview());
    monitor.reset();
    EXPECT_EQ(GetSimplePreviewWindow(), nullptr);
    PumpSimpleMonitorMessages();
  }
  lumira::display::StopDisplay();
}
