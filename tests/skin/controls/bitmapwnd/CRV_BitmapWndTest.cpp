/*
 * Exercises a skinned bitmap window: image loading with fallbacks, painting, mouse forwarding to
 * children, keys passed to an owner, dragging and help requests. The fixture writes a skin folder
 * and a default folder with ImageMagick and crudini, and skips its tests when either tool is
 * absent. Make creates the bare window and Load gives it its images; the checks then read image
 * sizes, rectangles, screenshots or the messages kept by small recording windows. The help test
 * does without the fixture and registers a recording help service instead.
 */
#include "skin/controls/bitmapwnd/CRV_BitmapWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/bitmapwnd/IRVHelpService.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using skin_controls_test::RecordingWindow;

// Counts the first-show callback, so a test can tell that it ran once and not again with a later
// paint.
class TestBitmapWnd : public CRV_BitmapWnd {
 public:
  void OnFirstShow() override { ++firstShows; }
  int firstShows = 0;
};

// A visible child that records what reaches it.
class Recorder : public CWnd {
 public:
  bool Make(CWnd* parent, const RECT& r, bool visible) {
    const char* cls = AfxRegisterWndClass(0);
    // The rectangle holds edges in the parent's client area while CreateEx wants a width and a
    // height, hence the subtractions.
    return CreateEx(0, cls, "", WS_CHILD | (visible ? WS_VISIBLE : 0), r.left, r.top, r.right - r.left,
                    r.bottom - r.top, parent->GetSafeHwnd(), nullptr) != FALSE;
  }
  std::vector<std::pair<UINT, LPARAM>> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The lower bound keeps out the system's creation, show and paint messages, so a test can
    // demand an exact number of entries.
    if (message >= 0x9000) got.emplace_back(message, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A top-level window that keeps the keys it is sent.
class KeyOwner : public CWnd {
 public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) != FALSE;
  }
  std::vector<skin_controls_test::Received> keys;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The range runs from 0x100 to 0x105 and so takes in WM_CHAR too. A key that was also turned
    // into a character would show up as an extra entry and break the count of two below.
    if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) keys.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class BitmapWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves before the display is started and before the owner window exists.
    if (!gfx_test::HaveImageMagick() || !lumira::test::HaveProgram("crudini")) GTEST_SKIP();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    savedShaped_ = g_bShapedControls != 0;
    savedTips_ = g_bTooltips != 0;
    SetTooltipsEnabled(true);
    ASSERT_TRUE(owner_.Make(100, 100));
    // The skin: its own folder and a default one with the fallbacks.
    std::filesystem::create_directories(dir_.path() / "skin");
    std::filesystem::create_directories(dir_.path() / "default");
    // Each picture has a width of its own, so the width tells which file was read: 120 for
    // back.jpg, 50 for back.bmp, 30 for second.jpg and 10 for second.bmp. There is no second.jpg
    // in the skin folder, so a JPEG load must take it from the default folder.
    ASSERT_TRUE(gfx_test::Convert({"-size", "120x80", "xc:#336699", "-quality", "100", dir_.file("skin/back.jpg")}));
    ASSERT_TRUE(gfx_test::Convert({"-size", "30x20", "xc:#aa0000", dir_.file("default/second.jpg")}));
    // The BMP3 prefix selects the version 3 header, and TrueColor keeps a picture of one colour
    // from being written with a palette.
    ASSERT_TRUE(gfx_test::Convert({"-size", "50x40", "xc:#00ff00", "-type", "TrueColor", "BMP3:" +
                                   dir_.file("skin/back.bmp")}));
    ASSERT_TRUE(gfx_test::Convert({"-size", "10x10", "xc:#0000ff", "-type", "TrueColor", "BMP3:" +
                                   dir_.file("skin/second.bmp")}));
    int code = -1;
    // The entry holds edges, not a size: the tests expect the right edge at 25, not at 5 + 25 =
    // 30.
    lumira::test::RunProgram({"crudini", "--set", dir_.file("skin/surface.ini"), "Main", "BtnPlay", "5,6,25,16"},
                             &code);
    ASSERT_EQ(code, 0);
    // No skin.txt is written. The path only has to name the folder in which the images and
    // surface.ini lie.
    skinPath_ = platform::ToDrivePath(dir_.file("skin/skin.txt"));
    defaultPath_ = platform::ToDrivePath(dir_.file("default/skin.txt"));
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp; the owner's handle tells whether there is a window
    // to destroy and a display to stop.
    if (owner_.GetSafeHwnd()) {
      owner_.DestroyWindow();
      lumira::display::StopDisplay();
    }
    SetShapedControls(savedShaped_);
    SetTooltipsEnabled(savedTips_);
  }
  // Creates the window without any image, so a test can look at it both before and after Load.
  bool Make(TestBitmapWnd& window, DWORD flags = 0) {
    tagsRVBitmapWndCreate record;
    record.flags = flags;
    record.title = "bitmap";
    record.rect = RECT{10, 10, 210, 110};
    record.parent = &owner_;
    return window.Create(record);
  }
  // The second image is named "second" in each call. An empty name4 asks for no further image,
  // while a name that cannot be found makes the load fail. The handle passed first is the window
  // that gets the keys typed into this one.
  bool Load(TestBitmapWnd& window, const char* background, const char* extension, const char* name4 = "") {
    return window.LoadSkin(owner_.GetSafeHwnd(), skinPath_.c_str(), defaultPath_.c_str(), background, "second",
                           "", 0, name4, "", "", "", extension);
  }

  lumira::test::TempDir dir_;
  RecordingWindow owner_;
  std::string skinPath_, defaultPath_;
  bool savedShaped_ = false, savedTips_ = false;
};

TEST_F(BitmapWndTest, LoadSkinReadsJpegByDefaultBmpInAnyCaseAndFallsBack) {
  struct Case {
    const char* extension;
    int backgroundWidth;
    int secondWidth;
  } cases[] = {{"", 120, 30}, {"BMP", 50, 10}, {"bMp", 50, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    TestBitmapWnd window;
    ASSERT_TRUE(Make(window));
    ASSERT_TRUE(Load(window, "back", c.extension));
    ASSERT_NE(window.GetImage(1), nullptr);
    EXPECT_EQ(window.GetImage(1)->GetWidth(), c.backgroundWidth);
    EXPECT_EQ(window.GetImage(2)->GetWidth(), c.secondWidth);
    EXPECT_NE(window.GetToolTip(), nullptr);
    RECT rect;
    // The ini file holds only BtnPlay, so finding a rectangle for "Play" shows that "Btn" is put
    // in front of the name.
    EXPECT_TRUE(window.GetButtonIniRect("Main", "", "Play", nullptr, rect));
    EXPECT_EQ(rect.right, 25);
    // A button from the same entry sits at its rectangle of the background
    // image, which the client area shows shifted by the border.
    CRV_UniButton button;
    window.CreateButtonFromSkin("Main", "BtnPlay", button, 77, 0, "Play", nullptr);
    ASSERT_NE(button.GetSafeHwnd(), nullptr);
    RECT placed;
    button.GetWindowRect(&placed);
    window.ScreenToClient(&placed);
    const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
    // With a border of 1 pixel, the image point (5, 6) appears at (4, 5) in the client area and
    // the right edge moves from 25 to 24.
    EXPECT_EQ(placed.left, 5 - bx);
    EXPECT_EQ(placed.top, 6 - by);
    EXPECT_EQ(placed.right, 25 - bx);
    button.DestroyWindow();
    window.DestroyWindow();
  }
  // A missing further image fails but keeps what was loaded.
  TestBitmapWnd window;
  ASSERT_TRUE(Make(window));
  EXPECT_FALSE(Load(window, "back", "", "absent"));
  EXPECT_NE(window.GetImage(1), nullptr);
  // A background found in neither folder fails the load, and so does a call with neither a window
  // handle nor a skin path, even though the default path is given.
  EXPECT_FALSE(Load(window, "absent", ""));
  EXPECT_FALSE(window.LoadSkin(nullptr, nullptr, defaultPath_.c_str(), "back", "second", "", 0, "", "", "", "", ""));
  window.DestroyWindow();
}

TEST_F(BitmapWndTest, WithoutBackgroundTheWindowSaysSoInBlackOnWhite) {
  TestBitmapWnd window;
  ASSERT_TRUE(Make(window));
  window.ShowWindow(SW_SHOW);
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RecordingWindow::Pump();
  EXPECT_EQ(window.firstShows, 1);
  const std::string shot = dir_.file("shot.png");
  ASSERT_TRUE(lumira::display::SaveScreenshot(shot));
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = gfx_test::ReadRgba(shot, width, height);
  RECT client;
  window.GetClientRect(&client);
  POINT origin{0, 0};
  window.ClientToScreen(&origin);
  int black = 0, white = 0, other = 0;
  // The screenshot covers the screen at four bytes a pixel, so the client area is walked in screen
  // coordinates. Two pixels are left out at each side to keep the edges out of the count.
  for (int y = origin.y + 2; y < origin.y + client.bottom - 2; ++y)
    for (int x = origin.x + 2; x < origin.x + client.right - 2; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Smoothed text has grey pixels at its strokes. Those go to `other`, so neither count
      // depends on how the font is drawn.
      if (p[0] == 255 && p[1] == 255 && p[2] == 255)
        ++white;
      else if (p[0] < 60 && p[1] < 60 && p[2] < 60)
        ++black;
      else
        ++other;
    }
  EXPECT_GT(white, black);
  EXPECT_GT(black, 50);  // the text's strokes
  // With a background the same area shows the image, shifted by the border.
  ASSERT_TRUE(Load(window, "back", "BMP"));
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RecordingWindow::Pump();
  ASSERT_TRUE(lumira::display::SaveScreenshot(shot));
  const std::vector<uint8_t> skinned = gfx_test::ReadRgba(shot, width, height);
  window.GetClientRect(&client);
  window.ClientToScreen(&origin);
  const uint8_t* p = &skinned[(static_cast<size_t>(origin.y + 5) * width + origin.x + 5) * 4];
  // back.bmp is pure green, so a red value of 0 tells it from the white of the bare window. A BMP
  // gives its colour back exactly, which a JPEG need not do.
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[0], 0);
  window.DestroyWindow();
}

TEST_F(BitmapWndTest, ForwardedMouseReachesEveryVisibleChildUnderThePoint) {
  TestBitmapWnd window;
  ASSERT_TRUE(Make(window));
  Recorder under, covering, hidden, away;
  // The point is x 30, y 20. It lies in both `under` (10 to 60 by 10 to 40) and `covering` (20 to
  // 80 by 15 to 50), so being overlapped must not keep a child from its message. `hidden` has the
  // same rectangle as `under` and differs only in not being visible.
  ASSERT_TRUE(under.Make(&window, RECT{10, 10, 60, 40}, true));
  ASSERT_TRUE(covering.Make(&window, RECT{20, 15, 80, 50}, true));
  ASSERT_TRUE(hidden.Make(&window, RECT{10, 10, 60, 40}, false));
  ASSERT_TRUE(away.Make(&window, RECT{100, 60, 150, 90}, true));
  const LPARAM at = MAKELONG(20, 30);  // y 20 in the low word, x 30 in the high word
  SetShapedControls(true);
  EXPECT_EQ(window.SendMessage(0x900A, 7, at), 0);
  RecordingWindow::Pump();
  ASSERT_EQ(under.got.size(), 1u);
  // The child gets the number raised by 7: 0x900A arrives as 0x9011 and, further down, 0x9010 as
  // 0x9017.
  EXPECT_EQ(under.got[0].first, 0x9011u);
  EXPECT_EQ(under.got[0].second, MAKELONG(10, 20));  // (20, 10) in its own client area
  ASSERT_EQ(covering.got.size(), 1u);
  // 20 - 15 = 5 for y and 30 - 20 = 10 for x, again with y in the low word.
  EXPECT_EQ(covering.got[0].second, MAKELONG(5, 10));
  EXPECT_TRUE(hidden.got.empty());
  EXPECT_TRUE(away.got.empty());
  window.SendMessage(0x9010, 0, at);
  RecordingWindow::Pump();
  EXPECT_EQ(under.got.back().first, 0x9017u);

  // Without shaped controls nothing is forwarded, so the count stays at the two messages received
  // before.
  SetShapedControls(false);
  EXPECT_EQ(window.SendMessage(0x900B, 7, at), 0);
  RecordingWindow::Pump();
  EXPECT_EQ(under.got.size(), 2u);
  window.DestroyWindow();
}

TEST_F(BitmapWndTest, KeysGoToTheOwnerAndATallPopupMovesUp) {
  KeyOwner keyOwner;
  ASSERT_TRUE(keyOwner.Make());
  TestBitmapWnd window;
  ASSERT_TRUE(Make(window));
  ASSERT_TRUE(window.LoadSkin(keyOwner.GetSafeHwnd(), skinPath_.c_str(), defaultPath_.c_str(), "back", "second", "",
                              0, "", "", "", "", ""));
  // The low word is the repeat count and the high word the scan code with its flags. Both must
  // reach the owner unchanged.
  window.SendMessage(WM_KEYDOWN, 'A', MAKELONG(1, 0x1E));
  window.SendMessage(WM_SYSKEYUP, VK_MENU, MAKELONG(2, 0xC038));
  ASSERT_EQ(keyOwner.keys.size(), 2u);
  EXPECT_EQ(keyOwner.keys[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(keyOwner.keys[0].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(keyOwner.keys[0].lParam, MAKELONG(1, 0x1E));
  EXPECT_EQ(keyOwner.keys[1].message, static_cast<UINT>(WM_SYSKEYUP));
  // This answer makes a dialog leave Tab, Enter and the arrow keys to the window instead of using
  // them itself; otherwise they could not be passed on.
  EXPECT_EQ(window.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTALLKEYS));

  const int limit = GetSystemMetrics(SM_CYMAXIMIZED);
  window.ShowWindow(SW_HIDE);
  // Moved while hidden, because the place is corrected on showing. The background is 80 high, so
  // from limit - 30 the window would reach limit + 50; it must be pushed up until its bottom meets
  // the limit.
  window.MoveWindow(10, limit - 30, 200, 100);
  window.ShowWindow(SW_SHOW);
  RECT r;
  window.GetWindowRect(&r);
  EXPECT_EQ(r.bottom, limit);
  EXPECT_EQ(r.right - r.left, 120);  // the background's size
  window.DestroyWindow();
  keyOwner.DestroyWindow();
}

TEST_F(BitmapWndTest, GrabAreaDragsAMovableWindowOnly) {
  // The first case has both the flag and a press inside the 60 by 20 grab area. Each of the others
  // lacks one of the two and must leave the window where it was.
  struct Case {
    DWORD loadFlags;
    POINT press;
    int moved;
  } cases[] = {{RVBW_MOVABLE, {5, 5}, 10}, {0, {5, 5}, 0}, {RVBW_MOVABLE, {150, 80}, 0}};
  for (const Case& c : cases) {
    TestBitmapWnd window;
    ASSERT_TRUE(Make(window));
    ASSERT_TRUE(window.LoadSkin(owner_.GetSafeHwnd(), skinPath_.c_str(), defaultPath_.c_str(), "back", "second", "",
                                c.loadFlags, "", "", "", "", ""));
    window.SetGrabArea(RECT{0, 0, 60, 20});
    RECT before, after;
    window.GetWindowRect(&before);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.press.x, c.press.y));
    // Move and release carry the same client point, 10 pixels from the press. Together they must
    // shift the window by 10, not by 10 each.
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.press.x + 10, c.press.y + 10));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.press.x + 10, c.press.y + 10));
    window.GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, c.moved);
    EXPECT_EQ(after.top - before.top, c.moved);
    // A capture left behind after the release would keep drawing later mouse messages to this
    // window.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    window.DestroyWindow();
  }
}

// Records the help contexts asked for, registered while it lives.
class HelpRecorder final : public IRVHelpService {
 public:
  HelpRecorder() { SetRVHelpService(this); }
  // Clears the registered pointer before the object goes. Two recorders must not overlap, since
  // the end of either one would take the service away from the other.
  ~HelpRecorder() { SetRVHelpService(nullptr); }
  void OpenHelpContext(DWORD context) override { contexts.push_back(context); }
  std::vector<DWORD> contexts;
};

class HelpWnd : public TestBitmapWnd {
 public:
  // Sets the base class's flag in the constructor, so it holds before Create runs.
  explicit HelpWnd(bool enabled) { m_helpEnabled = enabled; }
};

TEST(BitmapWndHelpTest, AHelpRequestOpensTheProgramsHelpWhenEnabled) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  // The window's own topic is its help id plus 0x20000, so id 12 opens 0x2000C. A context in
  // lParam is passed on as it stands: 77 stays 77. The answer is 1 when a topic was opened and 0
  // otherwise.
  const struct {
    bool enabled;
    DWORD helpId;
    LPARAM context;
    LRESULT answer;
    std::vector<DWORD> opened;
    const char* what;
  } cases[] = {
      {true, 12, 0, 1, {12 + 0x20000}, "the window's own topic"},
      {true, 12, 77, 1, {77}, "a context in the request wins"},
      {true, 0, 0, 0, {}, "no topic: nothing"},
      {false, 12, 0, 0, {}, "help disabled: nothing"},
  };
  for (const auto& c : cases) {
    HelpRecorder help;
    HelpWnd window(c.enabled);
    tagsRVBitmapWndCreate record;
    record.rect = RECT{0, 0, 50, 40};
    record.helpId = c.helpId;
    ASSERT_TRUE(window.Create(record)) << c.what;
    EXPECT_EQ(window.SendMessage(CRV_BitmapWnd::kCommandHelp, 0, c.context), c.answer) << c.what;
    EXPECT_EQ(help.contexts, c.opened) << c.what;
    window.DestroyWindow();
  }
  // The framework's help command asks the window for its own topic.
  HelpRecorder help;
  HelpWnd window(true);
  tagsRVBitmapWndCreate record;
  record.rect = RECT{0, 0, 50, 40};
  record.helpId = 5;
  ASSERT_TRUE(window.Create(record));
  // A command carries no context, so the window falls back to its own topic, here 5 + 0x20000.
  window.SendMessage(WM_COMMAND, CRV_BitmapWnd::kHelpCommandId, 0);
  EXPECT_EQ(help.contexts, std::vector<DWORD>{5 + 0x20000});
  window.DestroyWindow();
  lumira::display::StopDisplay();
}

}  // namespace
