/*
 * Drives a tip window on a headless display, with a recording window as its owner and a test clock
 * installed in place of the real one. A test sets text with UpdateTipText, shows it with Show at a
 * point, then reads the window rectangle, the flags or the messages the owner received. The clock
 * is advanced only in Tick, which also pumps messages, so delays pass without waiting. Links have
 * to be painted before they are clicked, because their rectangles are read after a forced redraw.
 * Markup in the text names sections of an INI file that SetUp writes anew for each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/TempDir.h"

namespace {

using skin_controls_test::RecordingWindow;

class ToolTipWindowTest : public ::testing::Test {
 protected:
  // The clock is installed before SetUp creates any window, so a timer the tip starts later is
  // measured on it.
  ToolTipWindowTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  // This runs after TearDown, when the windows are gone, and clock_ is destroyed only after this
  // body, so the installed pointer never dangles.
  ~ToolTipWindowTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make(300, 200));
    tip_ = std::make_unique<CRV_ToolTip>();
    ASSERT_TRUE(tip_->Create(&owner_, 0, nullptr));
    // LNK_ACTIONFLAG comes back as wParam of the posted link message and LNK_ACTION as its lParam,
    // either as a number or as a pointer to text. The TT_ sections are chosen by a style tag in
    // the tip text.
    CRV_ToolTip::SetSettingsFile(platform::ToDrivePath(dir_.write("surface.ini",
        "[GO]\nLNK_ACTIONFLAG=1\nLNK_ACTION=open the album\n"
        "[HELP]\nLNK_ACTIONFLAG=5\nLNK_ACTION=4711\n[COMMAND]\nLNK_ACTIONFLAG=11\nLNK_ACTION=34085\n"
        "[WEB]\nLNK_ACTIONFLAG=4\nLNK_ACTION=12345\n[KEY]\nLNK_ACTIONFLAG=7\nLNK_ACTION=65,1,0\n"
        "[ROUND]\nTT_DWSTYLE=1\nTT_ROUNDED=10,8\n[BALLOON]\nTT_DWSTYLE=2\n[BOTH]\nTT_DWSTYLE=3\nTT_ROUNDED=10,8\n"
        "[W0]\nTT_FORCEDWIDTH=0\n[W80]\nTT_FORCEDWIDTH=80\n[W2000]\nTT_FORCEDWIDTH=2000\n")).c_str());
    screenWidth_ = GetSystemMetrics(SM_CXSCREEN);
  }
  void TearDown() override {
    // The tip goes before its owner, and both go before the display stops, so no window outlives
    // what it depends on.
    tip_.reset();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // One call stands for one step of the tip's timer: the tracking test sees the tip survive seven
  // calls and vanish on the eighth.
  void Tick() {
    clock_.AdvanceMilliseconds(600);
    RecordingWindow::Pump();
  }
  RECT TipRect() {
    RECT r;
    tip_->GetWindowRect(&r);
    return r;
  }
  // Centre of the tip's first link, in tip client coordinates, after painting.
  POINT FirstLinkCentre() {
    // RDW_UPDATENOW paints before the call returns, so the link rectangle read next belongs to the
    // text now shown.
    tip_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const RECT& r = tip_->FindTool(0)->links.at(0).rect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // SendMessage returns after the tip has handled each button message. What the tip posts to its
  // owner in response still waits in the queue until Pump runs.
  void Click(POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    tip_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    tip_->SendMessage(WM_LBUTTONUP, 0, at);
  }

  // Members are destroyed in reverse order, so the tip still goes before its owner, and the clock
  // last, if a test ends early.
  platform::TestClock clock_;
  lumira::test::TempDir dir_;
  RecordingWindow owner_;
  std::unique_ptr<CRV_ToolTip> tip_;
  int screenWidth_ = 0;
};

// The tip starts 2 pixels right of and 18 below the point. Where it would cross the right edge,
// its right side lies 2 pixels left of the point instead: on a screen 1000 wide, a tip of 120
// shown at 990 starts at 868.
TEST_F(ToolTipWindowTest, TipNearTheRightEdgeSitsLeftOfThePoint) {
  ASSERT_TRUE(tip_->UpdateTipText("A tip of some width", 0, nullptr));
  POINT middle{100, 100};
  ASSERT_TRUE(tip_->Show(0, &middle, 0));
  RECT r = TipRect();
  EXPECT_EQ(r.left, 102);
  EXPECT_EQ(r.top, 118);
  EXPECT_TRUE(tip_->IsWindowVisible());
  const int width = r.right - r.left;
  // At the edge point the tip would start 8 pixels before the screen's end, so a width above 20
  // guarantees that it has to change sides.
  EXPECT_GT(width, 20);
  POINT edge{screenWidth_ - 10, 100};
  ASSERT_TRUE(tip_->Show(0, &edge, 0));
  r = TipRect();
  EXPECT_EQ(r.left, edge.x - 2 - width);
  EXPECT_FALSE(tip_->GetFlags() & TT_MULTILINE);
}

TEST_F(ToolTipWindowTest, TrackedTipHidesOnTheEighthTickUnlessTheMouseRestsOnIt) {
  ::SetCursorPos(50, 50);  // over the owner, away from the tip
  // By the usual offsets the tip's corner lies at (52, 68), so the pointer at (50, 50) is outside
  // it.
  POINT at{50, 50};
  ASSERT_TRUE(tip_->UpdateTipText("tracked", 0, nullptr));
  ASSERT_TRUE(tip_->Show(0, &at, TT_TRACKING));
  for (int tick = 1; tick <= 7; ++tick) {
    Tick();
    ASSERT_TRUE(tip_->GetFlags() & TT_VISIBLE) << "tick " << tick;
  }
  Tick();
  // The flag and the real window state are checked separately, since the tip keeps its own record
  // of being visible.
  EXPECT_FALSE(tip_->GetFlags() & TT_VISIBLE);
  EXPECT_FALSE(tip_->IsWindowVisible());

  // A tip with a link stays while the mouse rests on it.
  ASSERT_TRUE(tip_->UpdateTipText("see <TL INI=\"GO\">more</TL>", 0, nullptr));
  ASSERT_TRUE(tip_->Show(0, &at, TT_TRACKING));
  RECT r = TipRect();
  ::SetCursorPos(r.left + 2, r.top + 2);
  // Pumping first lets the tip learn of the pointer before any tick counts against it.
  RecordingWindow::Pump();
  // Twelve ticks go four beyond the eight that hid the tip before.
  for (int tick = 1; tick <= 12; ++tick) Tick();
  EXPECT_TRUE(tip_->GetFlags() & TT_VISIBLE);
}

// A forced width of 80 is narrower than the text and wraps it. Zero forces nothing, and 2000
// leaves the text on one line because it already fits.
TEST_F(ToolTipWindowTest, ForcedWidthWrapsOnlyBelowTheNaturalWidth) {
  const char* text = "alpha beta gamma delta epsilon";
  struct Case {
    const char* section;
    bool wraps;
  } cases[] = {{"W80", true}, {"W0", false}, {"W2000", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    std::string markup = std::string("</TT_STYLE INI=\"") + c.section + "\">" + text;
    ASSERT_TRUE(tip_->UpdateTipText(markup.c_str(), 0, nullptr));
    POINT at{10, 10};
    ASSERT_TRUE(tip_->Show(0, &at, 0));
    CString shown;
    // Wrapping rewrites the stored text with line breaks, so the window text shows whether it
    // happened.
    tip_->GetWindowText(shown);
    const std::string stored = static_cast<const char*>(shown);
    EXPECT_EQ(stored.find('\n') != std::string::npos, c.wraps) << stored;
    EXPECT_EQ((tip_->GetFlags() & TT_MULTILINE) != 0, c.wraps);
    if (c.wraps) {
      // This fails only when a wrapped line begins with a space.
      EXPECT_EQ(stored.find(' ') == std::string::npos || stored.find("\n ") == std::string::npos, true);
      EXPECT_LE(TipRect().right - TipRect().left, 80 + 40);  // wrapped to about the forced width
    }
  }
}

TEST_F(ToolTipWindowTest, ReleaseOverALinkPostsItsActionAndTheTextOutlivesANewTip) {
  ASSERT_TRUE(tip_->UpdateTipText("see <TL INI=\"GO\">album</TL> now", 0, nullptr));
  POINT at{20, 20};
  ASSERT_TRUE(tip_->Show(0, &at, 0));
  Click(FirstLinkCentre());
  EXPECT_TRUE(tip_->IsWindowVisible());  // a click on an action link keeps the tip
  // The tip's text is replaced while the link message is still queued. The pointer in its lParam
  // must stay readable until the owner has handled it, so the action text cannot live in the
  // replaced tool.
  ASSERT_TRUE(tip_->UpdateTipText("another text entirely", 0, nullptr));
  RecordingWindow::Pump();
  auto posted = owner_.Of(TT_LINK_MESSAGE);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].lParam), "open the album");

  // A help topic and a command carry the number itself; a web address and
  // a key's numbers stay texts, which the owner reads as such, even when
  // they look like a number.
  const struct {
    const char* section;
    WPARAM kind;
    LPARAM number;      // 0: a text
    const char* text;   // for a text
  } links[] = {
      {"HELP", 5, 4711, nullptr},
      {"COMMAND", 11, 34085, nullptr},
      {"WEB", 4, 0, "12345"},
      {"KEY", 7, 0, "65,1,0"},
  };
  // The owner's record keeps growing, so each link must add exactly one message: the count goes
  // from 1 to 5.
  size_t count = posted.size();
  for (const auto& link : links) {
    SCOPED_TRACE(link.section);
    ASSERT_TRUE(tip_->UpdateTipText((std::string("<TL INI=\"") + link.section + "\">n</TL>").c_str(), 0, nullptr));
    ASSERT_TRUE(tip_->Show(0, &at, 0));
    Click(FirstLinkCentre());
    RecordingWindow::Pump();
    posted = owner_.Of(TT_LINK_MESSAGE);
    ASSERT_EQ(posted.size(), ++count);
    EXPECT_EQ(posted.back().wParam, link.kind);
    // A null text marks a row whose lParam is the number itself; reading that as a pointer would
    // crash.
    if (link.text)
      EXPECT_STREQ(reinterpret_cast<const char*>(posted.back().lParam), link.text);
    else
      EXPECT_EQ(posted.back().lParam, link.number);
  }
}

TEST_F(ToolTipWindowTest, ClickOutsideTheLinksHidesTheTip) {
  ASSERT_TRUE(tip_->UpdateTipText("plain <TL INI=\"GO\">link</TL>", 0, nullptr));
  POINT at{20, 20};
  ASSERT_TRUE(tip_->Show(0, &at, 0));
  // Called for its painting alone: the link must have a real rectangle for the click at (1, 1) to
  // miss.
  FirstLinkCentre();
  Click(POINT{1, 1});
  EXPECT_FALSE(tip_->IsWindowVisible());
  RecordingWindow::Pump();
  // Checked after pumping, as a posted message would not have arrived before.
  EXPECT_TRUE(owner_.Of(TT_LINK_MESSAGE).empty());
}

TEST_F(ToolTipWindowTest, RelayedToolShowsAfterTheDelayAndHidesWhenTheMouseLeaves) {
  RECT tool{10, 10, 60, 40};
  // AddTool answers one more than the index that GetCurrentTool reports. Index 0 is the tip's own
  // text, so an added tool has index 1 or above.
  const int id = tip_->AddTool("relayed tip", &tool) - 1;
  ASSERT_GT(id, 0);
  // The relay takes client coordinates and SetCursorPos screen coordinates, so the point is
  // converted to keep both on the same spot.
  POINT inside{20, 20};
  owner_.ClientToScreen(&inside);
  ::SetCursorPos(inside.x, inside.y);
  tip_->RelayMouseMove(20, 20, 0);
  EXPECT_FALSE(tip_->IsWindowVisible());
  Tick();
  EXPECT_TRUE(tip_->IsWindowVisible());
  EXPECT_EQ(tip_->GetCurrentTool(), id);
  POINT outside{150, 150};
  owner_.ClientToScreen(&outside);
  ::SetCursorPos(outside.x, outside.y);
  tip_->RelayMouseMove(150, 150, 0);
  // Leaving the tool hides the tip at once, with no tick in between.
  EXPECT_FALSE(tip_->IsWindowVisible());
}

// The same word is measured without an outline first, so differences in size come from the style
// alone. Rounding of 10,8 grows the window by that much and shifts the content by half, 5 and 4. A
// balloon adds 14 pixels in height above the content. With both, the vertical shift is 14 + 4 =
// 18, while the size grows only by the balloon's 14.
TEST_F(ToolTipWindowTest, OutlinesGrowTheWindowAndShiftTheContent) {
  ASSERT_TRUE(tip_->UpdateTipText("plain", 0, nullptr));
  POINT at{100, 100};
  ASSERT_TRUE(tip_->Show(0, &at, 0));
  const RECT plain = TipRect();
  const int w = plain.right - plain.left, h = plain.bottom - plain.top;
  struct Case {
    const char* section;
    int grow[2];
    POINT offset;
    bool hasRegion;
  } cases[] = {
      {"ROUND", {10, 8}, {5, 4}, true},
      {"BALLOON", {0, 14}, {0, 14}, true},
      {"BOTH", {0, 14}, {0, 18}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const std::string text = std::string("</TT_STYLE INI=\"") + c.section + "\">plain";
    ASSERT_TRUE(tip_->UpdateTipText(text.c_str(), 0, nullptr));
    ASSERT_TRUE(tip_->Show(0, &at, 0));
    tip_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const RECT r = TipRect();
    EXPECT_EQ(r.right - r.left, w + c.grow[0]);
    EXPECT_EQ(r.bottom - r.top, h + c.grow[1]);
    EXPECT_EQ(tip_->GetContentOffset().x, c.offset.x);
    EXPECT_EQ(tip_->GetContentOffset().y, c.offset.y);
    // GetWindowRgn copies into a region that must already exist, and answers ERROR when the window
    // has none.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(tip_->GetSafeHwnd(), region) != ERROR, c.hasRegion);
    ::DeleteObject(region);
  }
}

// A tip whose owner decides: points left of x 50 have a tip of their own.
class OwnerDecidedTip : public CRV_ToolTip {
 public:
  // Text is set only when the caller asks for it, so a plain hit test leaves the tip's text alone.
  void HitTestOwner(int* result, int x, int, bool wantText, int cookie, int) override {
    *result = x < 50 ? 1 : 0;
    lastCookie = cookie;
    if (*result && wantText) SetWindowText("said by the owner");
  }
  int lastCookie = 0;
};

TEST_F(ToolTipWindowTest, OwnerHookShowsItsOwnTextAndHidesOutsideItsArea) {
  tip_.reset();
  auto tip = std::make_unique<OwnerDecidedTip>();
  ASSERT_TRUE(tip->Create(&owner_, 0, nullptr));
  POINT inside{20, 20};
  owner_.ClientToScreen(&inside);
  ::SetCursorPos(inside.x, inside.y);
  tip->RelayMouseMove(20, 20, 5);
  EXPECT_EQ(tip->lastCookie, 5);
  // The owner's answer is not an entry in the tool list, so the current tool is reported as -1.
  EXPECT_EQ(tip->GetCurrentTool(), -1);
  Tick();
  ASSERT_TRUE(tip->IsWindowVisible());
  // Text set through SetWindowText lands in entry 0, the tip's own.
  EXPECT_EQ(tip->FindTool(0)->text, "said by the owner");
  POINT outside{200, 150};
  owner_.ClientToScreen(&outside);
  ::SetCursorPos(outside.x, outside.y);
  tip->RelayMouseMove(200, 150, 5);
  EXPECT_FALSE(tip->IsWindowVisible());
  // PopAll reaches every live tip.
  ASSERT_TRUE(tip->ShowText("again", nullptr, 0));
  CRV_ToolTip::PopAll();
  EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(ToolTipWindowTest, UnknownToolShowsNothing) {
  POINT at{10, 10};
  // No tool was added, so index 5 names nothing and Show refuses.
  EXPECT_FALSE(tip_->Show(5, &at, 0));
  EXPECT_FALSE(tip_->IsWindowVisible());
}

}  // namespace
