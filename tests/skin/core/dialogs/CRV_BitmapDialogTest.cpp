// Bitmap dialogs: relaying button mouse messages, skins from a fallback
// folder and fitting the window to the picture.
#include "skin/core/dialogs/CRV_BitmapDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/DibTypes.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/InputInjection.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

using dialog_test::DialogSkin;

// A child that remembers the relayed messages it receives.
class Listener : public CWnd {
 public:
  struct Seen {
    UINT message;
    WPARAM wParam;
    int x, y;
  };
  std::vector<Seen> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only the relayed range is recorded. These messages carry x in the high word and y in the low
    // one, the reverse of ordinary mouse messages. The cast to short keeps coordinates left of or
    // above the child negative.
    if (message >= 0x9011 && message <= 0x9017)
      seen.push_back({message, wParam, static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam))});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class BitmapDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::user::DialogDescription d;
    d.style = WS_POPUP | WS_VISIBLE;
    template_ = d.Build();
    // The switch is not tied to one dialog, so its former value is kept and TearDown puts it back
    // for the tests that follow.
    wasOn_ = SetShapedControls(true);
  }
  void TearDown() override { SetShapedControls(wasOn_); }
  bool Make(CRV_BitmapDialog& dialog) {
    if (!dialog.CreateIndirect(template_.data())) return false;
    // The template gives no size, so the pixel size is set here. With the window at (0, 0), the
    // parent's client coordinates begin at the screen's corner.
    dialog.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  static bool MakeChild(Listener& child, CWnd& parent, const RECT& rect, UINT id, bool visible) {
    return child.Create("Static", "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, &parent, id);
  }

  DialogSkin skin_;
  std::vector<BYTE> template_;
  bool wasOn_ = false;
};

// Each case sends one message to the dialog and looks at what three children heard: one under the
// point, a hidden one in the same place and one further right.
TEST_F(BitmapDialogTest, ForwardedMouseMessagesReachVisibleChildrenUnderThePoint) {
  CRV_BitmapDialog dialog(0, nullptr, 0);
  ASSERT_TRUE(Make(dialog));
  Listener under, hidden, elsewhere;
  ASSERT_TRUE(MakeChild(under, dialog, RECT{10, 10, 60, 40}, 1, true));
  ASSERT_TRUE(MakeChild(hidden, dialog, RECT{10, 10, 60, 40}, 2, false));
  ASSERT_TRUE(MakeChild(elsewhere, dialog, RECT{100, 10, 150, 40}, 3, true));

  // Each relayed number is the forwarded one plus 7: 0x900A becomes 0x9011 and 0x9010 becomes
  // 0x9017. The points (10, 10) and (59, 39) are the first and last pixels of the child, whose
  // right and bottom sides are exclusive. x = 80 falls in the gap between 60 and 100.
  struct Case {
    const char* what;
    UINT message;
    int x, y;
    size_t underCount;
    UINT relayed;
  } cases[] = {
      {"move over the first child", 0x900A, 20, 15, 1, 0x9011},
      {"left button down", 0x900B, 59, 39, 1, 0x9012},
      {"the last forwarded number", 0x9010, 10, 10, 1, 0x9017},
      {"a point beside every child", 0x900C, 80, 15, 0, 0},
  };
  for (const Case& c : cases) {
    under.seen.clear();
    elsewhere.seen.clear();
    hidden.seen.clear();
    // x goes into the high word here as well, so the arguments look swapped. The 7 is an arbitrary
    // wParam that must arrive unchanged.
    EXPECT_EQ(dialog.SendMessage(c.message, 7, MAKELPARAM(c.y, c.x)), 0) << c.what;
    dialog_test::Pump();
    ASSERT_EQ(under.seen.size(), c.underCount) << c.what;
    EXPECT_TRUE(hidden.seen.empty()) << c.what << ": a hidden child hears nothing";
    EXPECT_TRUE(elsewhere.seen.empty()) << c.what;
    // With nothing received there is no first entry to look at.
    if (!c.underCount) continue;
    EXPECT_EQ(under.seen[0].message, c.relayed) << c.what;
    EXPECT_EQ(under.seen[0].wParam, 7u) << c.what;
    EXPECT_EQ(under.seen[0].x, c.x - 10) << c.what << ": in the child's own coordinates, x high";
    EXPECT_EQ(under.seen[0].y, c.y - 10) << c.what;
  }

  SetShapedControls(false);
  under.seen.clear();
  // The same point as in the first case, x = 20 and y = 15, where the child did hear the message.
  // Only the switch differs.
  dialog.SendMessage(0x900A, 0, MAKELPARAM(15, 20));
  dialog_test::Pump();
  EXPECT_TRUE(under.seen.empty()) << "nothing is relayed with the switch off";
}

TEST_F(BitmapDialogTest, SkinFromTheFallbackFolderAndFitting) {
  skin_.Picture("fallback/Back.jpg", 120, 80, RGB(200, 0, 0));
  // Gives the main folder a file but no picture, so the search has to go on to the fallback
  // folder.
  skin_.Write("main/surface.ini", "[x]\n");
  const std::string main = skin_.Folder() + "main\\skin.ini";
  const std::string fallback = skin_.Folder() + "fallback\\skin.ini";

  CRV_BitmapDialog dialog(0, nullptr, 0);
  ASSERT_TRUE(Make(dialog));
  // A missing second picture does not make the load fail. The fit flag resizes the window during
  // the load, which the 120 x 80 below shows.
  EXPECT_EQ(dialog.LoadSkin(main.c_str(), fallback.c_str(), "Back", "Missing", CRV_BitmapDialog::kFitOnLoad), 1)
      << "found only in the fallback folder, without its second picture";
  ASSERT_NE(dialog.GetBackground(), nullptr);
  RECT r{0, 0, 0, 0};
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 80);

  // A negative height marks rows stored from the top down. The buffer needs 90 * 70 * 4 = 25200
  // bytes, four for each pixel.
  BITMAPINFO topDown = Dib32Info(90, -70);
  std::vector<BYTE> pixels(90 * 70 * 4, 0x80);
  dialog.GetBackground()->Attach(&topDown, pixels.data(), false, false);
  // If the sign were lost here, the fit would succeed without the top-down case having been tried.
  ASSERT_LT(dialog.GetBackground()->GetHeader()->bmiHeader.biHeight, 0) << "stored top-down";
  dialog.FitToBitmap();
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 90);
  EXPECT_EQ(r.bottom - r.top, 70) << "a top-down picture fits like a bottom-up one";
  // The pixel buffer was declared after the dialog and goes first, so the picture lets go of it
  // here while it still exists.
  dialog.GetBackground()->Free();

  CRV_BitmapDialog missing(0, nullptr, 0);
  ASSERT_TRUE(Make(missing));
  EXPECT_EQ(missing.LoadSkin(main.c_str(), fallback.c_str(), "Nothing", "Missing", 0), 0);
  EXPECT_EQ(missing.GetBackground(), nullptr);
}

TEST_F(BitmapDialogTest, DraggingMovesByTheCursorsTravel) {
  using lumira::user::InjectMouseButton;
  using lumira::user::InjectMouseMove;
  using lumira::user::MouseButton;
  struct Case {
    const char* what;
    DWORD flags;
    int dx, dy;
  } cases[] = {
      {"drag enabled", CRV_BitmapDialog::kDragEnabled, 37, 21},
      {"drag not enabled", 0, 0, 0},
  };
  for (const Case& c : cases) {
    CRV_BitmapDialog dialog(0, nullptr, 0);
    ASSERT_TRUE(Make(dialog));
    dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Called for its flags alone: no picture is found, yet dragging must still follow the flag.
    dialog.LoadSkin("C:\\nothing\\skin.ini", "C:\\nothing\\skin.ini", "none", "none", c.flags);
    dialog_test::Pump();
    InjectMouseMove(POINT{150, 150});
    InjectMouseButton(MouseButton::Left, true, POINT{150, 150});
    dialog_test::Pump();
    // The drag is made in two moves, (20, 10) and then (17, 11), 37 and 21 in total. A window that
    // moved by the whole distance since the press at every step would go too far. Pumping after
    // each input lets the dialog handle them one by one.
    InjectMouseMove(POINT{170, 160});
    dialog_test::Pump();
    InjectMouseMove(POINT{187, 171});
    dialog_test::Pump();
    InjectMouseButton(MouseButton::Left, false, POINT{187, 171});
    dialog_test::Pump();
    RECT r{0, 0, 0, 0};
    dialog.GetWindowRect(&r);
    EXPECT_EQ(r.left, 100 + c.dx) << c.what;
    EXPECT_EQ(r.top, 100 + c.dy) << c.what;
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.what << ": the capture ends with the release";
  }
}

}  // namespace
