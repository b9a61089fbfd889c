// The installation's OEM text is painted over the main window where the
// skin's "About" section places it, in its colour, and only when the skin
// enables it.

#include <gtest/gtest.h>

#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScreenComposer.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace mainwnd_test {
namespace {

// Pure red pixels of the window inside `area` (window co-ordinates).
int RedPixels(HWND window, RECT area) {
  const auto picture = lumira::user::SnapshotWindow(window);
  if (!picture) return -1;
  int red = 0;
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) {
      const uint32_t p = picture->Pixel(x, y);
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60) ++red;
    }
  return red;
}

TEST_F(MainWindow, TheOemTextIsPaintedWhereTheSkinPlacesIt) {
  struct DrawControls {
    bool before = SetDrawControls(true);
    ~DrawControls() { SetDrawControls(before); }
  } drawing;
  calls_.install["OEM/Text"] = "SHOP";
  // Each binding puts the text at (722, 3) of the 780 x 560 window, in the
  // caption row right of the news button, where no control lies.
  const struct {
    const char* what;
    int enabled;
    const char* boundX;
    const char* boundY;
    int x, y;
    bool painted;
  } cases[] = {
      {"left and top", 1, "left", "top", 722, 3, true},
      {"right and bottom", 1, "right", "bottom", 58, 557, true},
      {"not enabled", 0, "left", "top", 722, 3, false},
  };
  const RECT area{720, 0, 760, 26};
  for (const auto& c : cases) {
    {
      CRVIniFile surface;
      ASSERT_TRUE(surface.CRVIniFileOpen(platform::ToDrivePath(dir_.file("Skins/Default/Surface.ini")).c_str()));
      surface.WriteInt("About", "OEMText", c.enabled);
      surface.WriteString("About", "OEMFont.name", "DejaVu Sans");
      surface.WriteInt("About", "OEMFont.height", 16);
      surface.WriteString("About", "OEMBoundx", c.boundX);
      surface.WriteString("About", "OEMBoundy", c.boundY);
      surface.WriteInt("About", "OEMx", c.x);
      surface.WriteInt("About", "OEMy", c.y);
      surface.WriteString("About", "OEMColor", "255,0,0");
      ASSERT_TRUE(surface.Flush());
    }
    Open();
    window_->MoveWindow(0, 0, 780, 560);
    window_->ShowWindow(SW_SHOW);
    window_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    const int red = RedPixels(window_->GetSafeHwnd(), area);
    if (c.painted)
      EXPECT_GE(red, 20) << c.what;
    else
      EXPECT_EQ(red, 0) << c.what;
    window_->DestroyWindow();
    window_.reset();
  }
}

}  // namespace
}  // namespace mainwnd_test
