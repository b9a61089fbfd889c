/*
 * Drives a real assistant panel inside a headless display and checks its layout, events, motion,
 * scrolling and painting. The fixture installs a clock that the tests move by hand: Make builds
 * the panel under a plain top window, AddTopic fills it, and Tick advances the clock before
 * dispatching the messages that fell due. Animations therefore run frame by frame, with the same
 * numbers on each run. The Recorder is registered before the panel's window exists, so it also
 * sees what happens during creation. Positions are compared in the parent's client coordinates,
 * and the expected values follow from margins, extents and the spacing between topics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScreenComposer.h"
#include "platform/display/Display.h"
#include "tests/skin/core/assistant/AssistantTestSupport.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/assistant/CRV_AssistantWndListener.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/support/TempDir.h"

namespace {

// Records every event and answers as told.
class Recorder : public CRV_AssistantWndListener {
 public:
  // With reenter set, the handler fires the same event again from inside itself. The flag is never
  // cleared here, so the recursion ends only because the panel answers the inner call without
  // asking the listener a second time.
  BOOL OnTopicOpening(const CRV_Sender&, CRV_AssistantTopic* topic, BOOL) override {
    events.push_back(4);
    if (panel && reenter) {
      reentered = panel->FireTopicOpening(CRV_Sender(panel), topic, TRUE);
    }
    return allowOpen;
  }
  void OnTopicOpened(const CRV_Sender&, CRV_AssistantTopic*) override { events.push_back(5); }
  BOOL OnTopicClosing(const CRV_Sender&, CRV_AssistantTopic*, BOOL) override {
    events.push_back(6);
    return TRUE;
  }
  void OnTopicClosed(const CRV_Sender&, CRV_AssistantTopic*) override { events.push_back(7); }
  // Refuses just the one id in vetoAddId. Its default of -100 differs from the -1 that AddTopic
  // passes, so nothing is refused unless a test asks for it.
  BOOL OnTopicAdding(const CRV_Sender&, const CRV_AssistantTopicInfo& info) override {
    events.push_back(8);
    return info.id != vetoAddId;
  }
  void OnTopicAdded(const CRV_Sender&, CRV_AssistantTopic*, const CRV_AssistantTopicInfo&) override {
    events.push_back(9);
  }
  BOOL OnTopicRemoving(const CRV_Sender&, CRV_AssistantTopic*) override {
    events.push_back(10);
    return TRUE;
  }
  void OnTopicRemoved(const CRV_Sender&, int id, int index) override {
    events.push_back(11);
    removedId = id;
    removedIndex = index;
  }
  BOOL OnCreateScrollBar(const CRV_Sender&, CRV_AssistantScrollBar*, const RECT&, CWnd*, int orientation,
                         int) override {
    // One bit for each orientation: SB_HORZ (0) sets 1 and SB_VERT (1) sets 2, so 3 means both
    // bars were offered. FALSE says that the host made no bar itself.
    barsAsked |= 1 << orientation;
    return FALSE;
  }
  CRV_AssistantButton* OnCreateTopicButton(const CRV_Sender&, CRV_AssistantTopic*, CRV_AssistantOptions*) override {
    return makeButtons ? new CRV_AssistantButton() : nullptr;
  }
  BOOL OnCreateTopicButtonWindow(const CRV_Sender&, CRV_AssistantButton* button, const RECT& rect, CWnd* parent,
                                 int id) override {
    if (!makeButtons) return FALSE;
    ++buttonWindows;
    // The qualified call picks the plain window Create of CWnd, past any Create that the button
    // class declares itself.
    return button->CWnd::Create("Button", "", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(id));
  }

  // Not owned. Make sets it before the panel's window is created, so a handler that runs during
  // creation can already use it.
  CRV_AssistantWnd* panel = nullptr;
  bool allowOpen = true;
  bool reenter = false;
  BOOL reentered = FALSE;
  bool makeButtons = false;
  int buttonWindows = 0;
  int barsAsked = 0;
  // An id no test gives to a topic, so by default each topic may be added.
  int vetoAddId = -100;
  int removedId = 0;
  int removedIndex = 0;
  std::vector<int> events;
};

class AssistantPanelTest : public ::testing::Test {
 protected:
  // The clock goes in before SetUp and comes out after TearDown, so windows and timers see test
  // time for their whole life.
  AssistantPanelTest() : clock_(10000) { platform::Clock::Install(&clock_); }
  ~AssistantPanelTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    LPCSTR cls = AfxRegisterWndClass(0);
    // At 1200 pixels the top window is taller than the default panel of 1000, and it is visible,
    // which the panel needs to count as visible itself.
    ASSERT_TRUE(top_.CreateEx(0, cls, "top", WS_POPUP | WS_VISIBLE, 0, 0, 600, 1200, nullptr, nullptr));
    // The face is 16 pixels high, and that height reappears as the height of the topic buttons.
    face_.Create(40, 16, 24, 0);
    face_.Fill(RGB(0, 0, 200));
  }
  void TearDown() override {
    // The panel goes before its parent window, and both go before the display that carries them.
    panel_.reset();
    top_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A panel of `height` pixels with the option flags and topics asked; its
  // topic buttons are toggle buttons made from a setup record.
  void Make(int flags, int topics, int height = 1000, bool buttons = true) {
    // A second Make in the same test replaces the panel, which lets the tests loop over several
    // configurations. The same recorder and top window serve each of them.
    panel_ = std::make_unique<CRV_AssistantWnd>();
    // Registration must come before Create: topics asked for through topicCount are made there,
    // and with them the requests for buttons and scroll bars.
    panel_->CRV_ListenerAccu::RegisterListener(&recorder_);
    recorder_.panel = panel_.get();
    tagsRVBTemplate t;
    t.options = RVB_OPT_INIT;
    t.flags = RVB_STATUS;
    t.standardDib = &face_;
    t.pressedDib = &face_;
    t.placement = RECT{0, 0, 40, 16};
    CRV_AssistantCreateInfo info;
    // HostsMakeTheirOwnTopicButtons leaves the button flag out, so that its topics get the buttons
    // the recorder makes instead of those of the setup record.
    info.apply = RVASSIST_APPLY_CREATE | RVASSIST_APPLY_FLAGS_TOPICS | (buttons ? RVASSIST_APPLY_BUTTONS : 0);
    info.rect = RECT{0, 0, 200, height};
    info.parent = &top_;
    info.show = 1;
    info.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    info.optionFlags = flags;
    info.topicCount = topics;
    info.setupRecord = &t;
    // ASSERT_TRUE returns from the function it stands in without a value, so Make has to stay
    // void.
    ASSERT_TRUE(panel_->Create(info));
  }
  // An extent of -1 keeps the default content of 150 pixels. The extent counts content only: the
  // open topic is 30 larger in a column. The result is null when the listener refuses the topic.
  CRV_AssistantTopic* AddTopic(int extent, bool open, bool fill = false, int id = -1) {
    CRV_AssistantTopicInfo info;
    info.extent = extent;
    info.open = open ? 1 : 0;
    info.fill = fill ? 1 : 0;
    info.id = id;
    return panel_->AddTopic(info);
  }
  // Empties the queue, timer and paint messages included. The clock stands still meanwhile, so
  // only what is already due gets handled.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // The clock has to move first, since the pump finds only timers that are due by then. The
  // default of 30 ms is the period of the panel's animation timer.
  void Tick(int ms = 30) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    Pump();
  }
  // Looks at the panel's slot 0 only. The sheet's inertia timer sits in slot 1 of the sheet and
  // has to be read there.
  bool TimerRunning() {
    RVAssistantTimerEntry entry;
    panel_->GetTimerEntry(0, &entry);
    return entry.id != 0;
  }
  // Ticks until the panel's timer has stopped (at most `limit` ticks).
  int Settle(int limit = 200) {
    int ticks = 0;
    while (TimerRunning() && ticks < limit) {
      Tick();
      ++ticks;
    }
    // A result equal to the limit can mean that the timer never stopped, so callers check the
    // count or TimerRunning afterwards.
    return ticks;
  }

  platform::TestClock clock_;
  CWnd top_;
  CRV_DIB face_;
  Recorder recorder_;
  // Declared last, so it would be destroyed before the recorder, face and parent window it points
  // to, even without the reset in TearDown.
  std::unique_ptr<CRV_AssistantWnd> panel_;
};

TEST_F(AssistantPanelTest, CreateStacksThreeOpenDefaultTopics) {
  Make(0, 3);
  ASSERT_EQ(panel_->GetTopicCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CRV_AssistantTopic* topic = panel_->GetTopic(i);
    ASSERT_NE(topic, nullptr);
    EXPECT_TRUE(topic->IsOpen());
    EXPECT_EQ(topic->GetOpenExtent(), 180) << i;
    EXPECT_EQ(topic->GetButtonExtent(), 30) << i;
    const RECT r = InParent(*topic);
    EXPECT_EQ(r.top, i * 200) << i;  // 150 of content, 30 of margins, 20 apart
    EXPECT_EQ(r.bottom - r.top, 180) << i;
    EXPECT_EQ(r.right - r.left, 200) << i;
    const RECT content = InParent(topic->GetContent());
    EXPECT_EQ(content.bottom - content.top, 150) << i;
    // The content starts 25 down and ends at 175, which leaves a margin of 5 below it within the
    // 180 of the topic.
    EXPECT_EQ(content.top, 25) << i;
  }
  // An index past the last topic answers null.
  EXPECT_EQ(panel_->GetTopic(3), nullptr);
  // Three topics of 180 and the two gaps of 20 between them: 540 + 40 = 580. No gap follows the
  // last topic.
  EXPECT_EQ(panel_->GetSheet().GetTotalExtent(), 580);
}

TEST_F(AssistantPanelTest, TopicButtonIsAStripAlongTheTopicsTop) {
  Make(0, 1);
  CRV_AssistantButton* button = panel_->GetTopic(0)->GetButton();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetSafeHwnd(), nullptr);
  const RECT r = InParent(*button);
  // A margin of 5 on the left, top and right: the strip is stretched to 190 pixels although the
  // face is 40 wide, while its height stays the face's 16 (5 to 21).
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right, 195);
  EXPECT_EQ(r.bottom, 21);
  // The check mark follows the state of the topic, and default topics start open.
  EXPECT_EQ(button->GetCheck(), 1);
  EXPECT_EQ(button->GetTopic(), panel_->GetTopic(0));
}

// The sheet is as high as the larger of the topics' total and the view. A view of 200 needs the
// full 270, a view of 400 stretches the sheet to 400.
TEST_F(AssistantPanelTest, TotalExtentAndSheetCoverTheView) {
  struct Case {
    int viewHeight;
    int sheetHeight;
  };
  for (const Case c : {Case{200, 270}, Case{400, 400}}) {
    Make(0, 0, c.viewHeight);
    // Content extents 70, 20 and 50 give open extents 100, 50 and 80.
    AddTopic(70, true);
    AddTopic(20, true);
    AddTopic(50, true);
    EXPECT_EQ(panel_->GetSheet().GetTotalExtent(), 270);
    RECT sheet;
    panel_->GetSheet().GetClientRect(&sheet);
    EXPECT_EQ(sheet.bottom, c.sheetHeight) << c.viewHeight;
    // The first two topics and their gaps come to 100 + 20 + 50 + 20 = 190, and the last 80 make
    // the total of 270.
    EXPECT_EQ(InParent(*panel_->GetTopic(2)).top, 190);
  }
}

TEST_F(AssistantPanelTest, FillTopicTakesWhatTheViewLeavesFree) {
  Make(0, 0, 400);
  AddTopic(-1, false);
  AddTopic(-1, false);
  CRV_AssistantTopic* fill = AddTopic(-1, true, true);
  // Two closed topics take 30 each and a gap of 20 after each, so the fill topic starts at 100 and
  // gets the remaining 300 of the 400.
  EXPECT_EQ(fill->GetOpenExtent(), 300);
  EXPECT_EQ(InParent(*fill).top, 100);
  EXPECT_EQ(InParent(*fill).bottom, 400);
  // A collapsed topic shows its button unchecked and only its closed extent.
  CRV_AssistantTopic* closed = panel_->GetTopic(0);
  EXPECT_EQ(closed->GetButton()->GetCheck(), 0);
  EXPECT_EQ(InParent(*closed).bottom - InParent(*closed).top, 30);
}

TEST_F(AssistantPanelTest, RowStacksTopicsSideBySide) {
  Make(RVASSIST_ROW, 0, 200);
  CRV_AssistantTopicInfo info;
  info.extent = 100;  // 110 wide with the left and right margins
  panel_->AddTopic(info);
  CRV_AssistantTopic* second = panel_->AddTopic(info);
  // The first topic ends at 110 and the gap of 20 follows, so the second runs from 130 to 240,
  // past the panel's width of 200.
  EXPECT_EQ(InParent(*second).left, 130);
  EXPECT_EQ(InParent(*second).right, 240);
  // Wider than the panel: a horizontal bar, and the topics take the view's height.
  EXPECT_TRUE(panel_->GetStyle() & WS_HSCROLL);
  RECT view;
  panel_->GetViewRect(&view);
  // The view is read after the bar appeared, because the bar takes its height away from the
  // topics.
  EXPECT_EQ(InParent(*second).bottom - InParent(*second).top, view.bottom);
  ASSERT_TRUE(panel_->GetTopic(0)->Close(true));
  // In a row a closed topic keeps just its left and right margins of 5 each, so the next one
  // starts at 10 + 20 = 30.
  EXPECT_EQ(InParent(*panel_->GetTopic(0)).right - InParent(*panel_->GetTopic(0)).left, 10);  // closed
  EXPECT_EQ(InParent(*second).left, 30);
}

TEST_F(AssistantPanelTest, WithoutMotionOptionsChangesHappenAtOnceAndNoTimerStarts) {
  Make(0, 3);
  CRV_AssistantTopic* first = panel_->GetTopic(0);
  // False is the form that would animate if the panel had the motion options. Here it must give
  // its final layout before it returns.
  ASSERT_TRUE(first->Close(false));
  EXPECT_FALSE(TimerRunning());
  EXPECT_EQ(InParent(*first).bottom, 30);
  // Closed, the first topic ends at 30, the second starts 20 later at 50, and the third at 50 +
  // 180 + 20 = 250.
  EXPECT_EQ(InParent(*panel_->GetTopic(1)).top, 50);
  EXPECT_EQ(InParent(*panel_->GetTopic(2)).top, 250);
  EXPECT_FALSE(first->Close(false)) << "already closed";
  ASSERT_TRUE(first->Open(false));
  EXPECT_EQ(InParent(*panel_->GetTopic(2)).top, 400);
  EXPECT_FALSE(TimerRunning());
}

TEST_F(AssistantPanelTest, OpeningByAHundredPixelsTakes231Milliseconds) {
  Make(RVASSIST_ANIMATE_RESIZE, 0);
  CRV_AssistantTopic* topic = AddTopic(100, false);
  ASSERT_EQ(InParent(*topic).bottom, 30);
  const DWORD start = timeGetTime();
  ASSERT_TRUE(topic->Open(false));
  EXPECT_TRUE(TimerRunning());
  EXPECT_EQ(InParent(*topic).bottom, 30) << "nothing moves before the first tick";
  DWORD reached = 0;
  int last = 30;
  for (int i = 0; i < 20 && !reached; ++i) {
    Tick();
    const int height = InParent(*topic).bottom;
    EXPECT_GE(height, last);  // grows steadily
    last = height;
    // Doubles as the flag that ends the loop: 0 means that the full 130 pixels have not been
    // reached yet.
    if (height == 130) reached = timeGetTime();
  }
  ASSERT_NE(reached, 0u);
  EXPECT_GE(reached - start, 231u);
  // Ticks fall on multiples of 30 ms, and 240 is the only multiple from 231 up to 261. One tick
  // early or late therefore fails.
  EXPECT_LT(reached - start, 231u + 30u);
  EXPECT_EQ(Settle(), 2) << "the tick after the last step finds nothing moving, the next stops the timer";
}

// A topic opening with the default skin's motion values (ContentSliding
// 0.005, TopicBounceAcceleration 0.0025, TopicBounceFrictionFactor 0.3 a
// tick, topics 2 apart) is paced by the clock: it reaches its extent once
// the skin's time has passed (300 pixels: 346 ms), at the first tick after
// that however late the ticks come, and the topic behind it stands in its
// place a moment later. A busy machine shows fewer frames, not a slower
// slide.
TEST_F(AssistantPanelTest, ASlideTakesTheSkinsTimeHoweverLateTheTicksCome) {
  // From distance = acceleration * time² / 2, with 300 pixels and 0.005 pixels per ms²: the square
  // root of 120000, about 346.4 ms.
  const double skinTime = std::sqrt(2.0 * 300 / 0.005);
  for (const int period : {30, 120, 400, 900}) {
    Make(RVASSIST_ANIMATE_RESIZE | RVASSIST_ANIMATE_MOVE, 0);
    CRV_AssistantOptions& record = panel_->GetOptionRecord();
    record.SetMotionParam(0, 0.005);
    record.SetMotionParam(3, 0.0025);
    // The skin gives friction for a tick of 30 ms, the option wants it for one millisecond. The
    // 30th root of 0.3, applied 30 times, gives 0.3 again.
    record.SetMotionParam(4, std::pow(0.3, 1.0 / 30));
    record.SetIntParam(1, 2);
    CRV_AssistantTopic* topic = AddTopic(300, false);  // 30 closed, 330 open
    CRV_AssistantTopic* follower = AddTopic(50, true);
    // The closed topic's 30 plus the spacing of 2 just set. Once the topic is open at 330, the
    // follower belongs at 332.
    ASSERT_EQ(InParent(*follower).top, 32);
    const DWORD start = timeGetTime();
    ASSERT_TRUE(topic->Open(false));
    DWORD opened = 0, placed = 0;
    for (int i = 0; i < 100 && !placed; ++i) {
      Tick(period);
      if (!opened && InParent(*topic).bottom == 330) opened = timeGetTime() - start;
      // The place alone is not enough, since a bouncing follower can cross 332 on its way. It
      // counts as placed once its move flag is gone as well.
      if (opened && InParent(*follower).top == 332 && !(follower->GetFlags() & RVASSISTPART_MOVE_ANIMATION))
        placed = timeGetTime() - start;
    }
    ASSERT_NE(opened, 0u) << period;
    EXPECT_GE(opened, skinTime) << "ticks every " << period << " ms";
    // The slide must end at the first tick after 346.4 ms. Ticks of 30 or 120 ms give 360, ticks
    // of 400 give 400 and ticks of 900 give 900.
    EXPECT_LT(opened, skinTime + period) << "ticks every " << period << " ms";
    ASSERT_NE(placed, 0u) << period;
    // With quick ticks the follower has 300 ms beyond the slide. With slow ones that is less than
    // a period, so one more tick is granted: opened at 900 allows anything below 1801, which lets
    // the tick at 1800 pass.
    EXPECT_LT(placed, std::max(skinTime + 300, opened + period + 1.0)) << "ticks every " << period << " ms";
  }
}

// Each tick draws its frame whole before it returns: nothing of the panel
// waits for the message loop to be painted, where the screen could show a
// topic moved but not yet drawn, or its title at both places.
TEST_F(AssistantPanelTest, EachTickDrawsItsFrameWhole) {
  Make(RVASSIST_ANIMATE_RESIZE | RVASSIST_ANIMATE_MOVE, 0);
  CRV_AssistantTopic* topic = AddTopic(300, false);
  CRV_AssistantTopic* follower = AddTopic(50, true);
  // Paints what creation left invalid, so that the checks below see only what the opening and its
  // ticks cause.
  Pump();
  ASSERT_TRUE(topic->Open(false));
  // Names the windows that still have an update region. GetUpdateRect answers nonzero only for a
  // region that is not empty, and FALSE keeps it from erasing anything.
  auto waiting = [&] {
    std::vector<std::string> parts;
    const std::pair<const char*, CWnd*> windows[] = {{"panel", panel_.get()},
                                                     {"sheet", &panel_->GetSheet()},
                                                     {"topic", topic},
                                                     {"its content", &topic->GetContent()},
                                                     {"its button", topic->GetButton()},
                                                     {"the follower", follower},
                                                     {"its button", follower->GetButton()}};
    for (const auto& [name, window] : windows) {
      RECT r;
      if (window && window->GetSafeHwnd() && ::GetUpdateRect(window->GetSafeHwnd(), &r, FALSE)) parts.push_back(name);
    }
    return parts;
  };
  for (int frame = 0; frame < 4; ++frame) {
    // Pump would not do here: it also dispatches paint messages, which would clear the very
    // regions the check looks for. Only timer messages are taken from the queue.
    clock_.AdvanceMilliseconds(30);
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessage(&msg);
    if (frame == 0) continue;  // the first tick is swallowed
    EXPECT_EQ(waiting(), std::vector<std::string>{}) << "frame " << frame;
  }
}

TEST_F(AssistantPanelTest, FollowerBouncesIntoPlaceNeverMoreThanTheSpacingAbove) {
  Make(RVASSIST_ANIMATE_MOVE, 0);
  AddTopic(100, true);                          // 0..130
  CRV_AssistantTopic* follower = AddTopic(100, true);  // 150..
  ASSERT_EQ(InParent(*follower).top, 150);
  const DWORD start = timeGetTime();
  follower->MoveTo(POINT{0, 50}, false, true);
  int highest = 150;
  DWORD rested = 0;
  for (int i = 0; i < 60 && !rested; ++i) {
    Tick();
    const int top = InParent(*follower).top;
    highest = std::min(highest, top);
    // The target is 50 and the spacing 20, so a top below 30 would carry the follower over the
    // topic in front by more than the gap.
    EXPECT_GE(top, 30) << "more than the spacing above its target";
    if (!(follower->GetFlags() & RVASSISTPART_MOVE_ANIMATION)) rested = timeGetTime();
  }
  ASSERT_NE(rested, 0u);
  // Tops grow downwards, so the smallest one is the highest point. It is seen only once in 30 ms,
  // hence the tolerance.
  EXPECT_NEAR(highest, 40, 3);  // overshoots by about 10
  // The first tick is swallowed: the spring runs from one period after the start.
  EXPECT_NEAR(static_cast<double>(rested - start - 30), 450, 60);
  EXPECT_EQ(InParent(*follower).top, 50);
}

TEST_F(AssistantPanelTest, ClosingAnimatedRipplesDownTheStack) {
  Make(RVASSIST_ANIMATE_RESIZE | RVASSIST_ANIMATE_MOVE, 3);
  ASSERT_TRUE(panel_->GetTopic(0)->Close(false));
  Settle();
  EXPECT_FALSE(TimerRunning());
  // The animated path must end in the same places as the immediate one: 30, 50 and 250.
  EXPECT_EQ(InParent(*panel_->GetTopic(0)).bottom, 30);
  EXPECT_EQ(InParent(*panel_->GetTopic(1)).top, 50);
  EXPECT_EQ(InParent(*panel_->GetTopic(2)).top, 250);
  // Checked apart from the timer, because a stopped timer does not prove that the topics dropped
  // their motion flags.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel_->GetTopic(i)->GetFlags() & RVASSISTPART_ANIMATING, 0) << i;
}

TEST_F(AssistantPanelTest, FadeOfATopicWithNothingToFadeEndsAtOnce) {
  Make(RVASSIST_ANIMATE_RESIZE | RVASSIST_VEILS, 0);
  CRV_AssistantTopic* topic = AddTopic(0, true);
  // Without content the open and closed sizes are equal, so there is no distance to slide and
  // nothing to veil.
  ASSERT_EQ(topic->GetOpenExtent(), topic->GetButtonExtent());
  ASSERT_TRUE(topic->Close(false));
  EXPECT_TRUE(topic->GetFlags() & RVASSISTPART_FADE);
  Tick();  // swallowed
  Tick();
  EXPECT_EQ(topic->GetFlags() & RVASSISTPART_FADE, 0);
  // The veil is drawn with an alpha of 255 minus the level, so level 0 is fully covered, the
  // resting state of a closed topic.
  EXPECT_EQ(topic->GetContent().GetLevel(), 0);
}

TEST_F(AssistantPanelTest, VetoedOpeningKeepsTheTopicClosedAndItsButtonUnchecked) {
  Make(0, 0);
  CRV_AssistantTopic* topic = AddTopic(-1, false);
  CRV_AssistantButton* button = topic->GetButton();
  ASSERT_NE(button, nullptr);
  recorder_.allowOpen = false;
  // Drops the events of adding the topic, so the list compared below holds only what the click
  // causes.
  recorder_.events.clear();
  // A click on the toggle button checks it; the refused opening unchecks it.
  const LPARAM at = MAKELPARAM(10, 8);
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  button->SendMessage(WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_FALSE(topic->IsOpen());
  EXPECT_EQ(button->GetCheck(), 0);
  // Just the question is recorded. A refused opening must not report a topic as opened.
  EXPECT_EQ(recorder_.events, std::vector<int>{4});
  EXPECT_EQ(InParent(*topic).bottom - InParent(*topic).top, 30);

  recorder_.allowOpen = true;
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  button->SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(topic->IsOpen());
  EXPECT_EQ(button->GetCheck(), 1);
}

TEST_F(AssistantPanelTest, AListenerWithoutTheOpeningBitCannotVeto) {
  Make(0, 0);
  CRV_AssistantTopic* topic = AddTopic(-1, false);
  recorder_.allowOpen = false;
  // The mask now lets only the opened event through. The listener is not asked about the opening,
  // so its refusal never reaches the panel.
  panel_->CRV_ListenerAccu::SetListenerMask(&recorder_, CRV_AssistantWndListenerAccu::EVENT_TOPICOPENED);
  recorder_.events.clear();
  EXPECT_TRUE(topic->Open(true));
  EXPECT_EQ(recorder_.events, std::vector<int>{5});
}

TEST_F(AssistantPanelTest, OpeningEventFiredInsideItsOwnHandlerAnswersAtOnce) {
  Make(0, 0);
  CRV_AssistantTopic* topic = AddTopic(-1, false);
  recorder_.reenter = true;
  recorder_.events.clear();
  EXPECT_TRUE(topic->Open(true));
  // The inner call gave TRUE to the handler, and the topic still opened by way of the outer one.
  EXPECT_TRUE(recorder_.reentered);
  EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), 4), 1) << "the listener was not asked again";
}

TEST_F(AssistantPanelTest, ExclusiveTopicsCloseTheOthers) {
  Make(RVASSIST_EXCLUSIVE, 3);
  CRV_AssistantTopic* second = panel_->GetTopic(1);
  // All three topics start open in spite of the exclusive option: it takes effect when a topic
  // opens. The second has to be closed first so that it can be opened.
  ASSERT_TRUE(second->Close(true));
  recorder_.events.clear();
  ASSERT_TRUE(second->Open(true));
  EXPECT_FALSE(panel_->GetTopic(0)->IsOpen());
  EXPECT_TRUE(second->IsOpen());
  EXPECT_FALSE(panel_->GetTopic(2)->IsOpen());
  // The listener is asked first (4), then each of the two others closes with its own pair (6, 7),
  // and the opened event (5) comes last.
  EXPECT_EQ(recorder_.events, (std::vector<int>{4, 6, 7, 6, 7, 5}));
}

TEST_F(AssistantPanelTest, AddingAndRemovingReportToListeners) {
  Make(0, 0);
  recorder_.vetoAddId = 99;
  // The refused topic does not count: the three added afterwards make up the whole count checked
  // below.
  EXPECT_EQ(AddTopic(-1, true, false, 99), nullptr);
  AddTopic(-1, true, false, 7);
  CRV_AssistantTopic* second = AddTopic(-1, true, false, 8);
  AddTopic(-1, true, false, 8);
  EXPECT_EQ(panel_->FindTopic(8), second) << "the first of equal ids";
  EXPECT_EQ(panel_->GetTopicCount(), 3);
  recorder_.events.clear();
  ASSERT_TRUE(panel_->RemoveTopic(second));
  EXPECT_EQ(recorder_.events, (std::vector<int>{10, 11}));
  EXPECT_EQ(recorder_.removedId, 8);
  // The index the topic had before its removal. The topic behind it then moves from index 2 to 1.
  EXPECT_EQ(recorder_.removedIndex, 1);
  EXPECT_EQ(panel_->GetTopicCount(), 2);
  EXPECT_EQ(panel_->GetTopic(1)->GetIndex(), 1);
  // The gap stays until the host relays the panel out.
  EXPECT_EQ(InParent(*panel_->GetTopic(1)).top, 400);
  panel_->Relayout(true);
  EXPECT_EQ(InParent(*panel_->GetTopic(1)).top, 200);
  EXPECT_FALSE(panel_->RemoveTopic(nullptr));
}

TEST_F(AssistantPanelTest, HostsMakeTheirOwnTopicButtons) {
  // Must be set before Make, since the two topics and their buttons are created inside it.
  recorder_.makeButtons = true;
  Make(0, 2, 1000, false);
  EXPECT_EQ(recorder_.buttonWindows, 2);
  ASSERT_NE(panel_->GetTopic(1)->GetButton(), nullptr);
  EXPECT_NE(panel_->GetTopic(1)->GetButton()->GetSafeHwnd(), nullptr);
}

TEST_F(AssistantPanelTest, ScrollingMovesTheSheetAndStopsAtTheEnd) {
  Make(0, 3, 300);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(panel_->GetScrollInfo(SB_VERT, &info));
  EXPECT_EQ(info.nMax, 580);
  // Many more steps than the 580 pixels need, so the surplus ones test the stop at the end.
  for (int i = 0; i < 100; ++i) panel_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  // The usual Windows limit for a scroll position: the range's maximum less the page plus one.
  // With a page of 300 that is 580 - 300 + 1 = 281.
  const int last = info.nMax - static_cast<int>(info.nPage) + 1;
  EXPECT_EQ(panel_->GetScrollPos(SB_VERT), last);
  // The sheet itself never leaves the view uncovered.
  RECT view;
  panel_->GetViewRect(&view);
  // The sheet stops with its lower edge on the view's, 580 high over a view of 300, so its top
  // stands at -280.
  EXPECT_EQ(InParent(panel_->GetSheet()).bottom, view.bottom);
  EXPECT_LT(InParent(panel_->GetSheet()).top, -270);
}

TEST_F(AssistantPanelTest, SheetRollsToItsTargetWithInertiaAndStaysOverTheView) {
  Make(RVASSIST_INERTIA, 3, 300);
  CRV_AssistantSheet& sheet = panel_->GetSheet();
  ASSERT_TRUE(sheet.ScrollTo(POINT{0, -100}, true));
  EXPECT_EQ(InParent(sheet).top, 0) << "nothing moves before the first tick";
  int ticks = 0;
  // The flag drops when the sheet comes to rest, one tick before its timer stops, which is why the
  // timer is read after a further Tick. The count keeps a roll that never ends from hanging the
  // test.
  while ((sheet.GetFlags() & RVASSISTPART_INERTIA) && ticks < 200) {
    Tick(50);
    ++ticks;
  }
  EXPECT_EQ(InParent(sheet).top, -100);
  // More than two ticks show that the sheet rolled and did not jump to its target.
  EXPECT_GT(ticks, 2);
  Tick(50);
  RVAssistantTimerEntry entry;
  sheet.GetTimerEntry(1, &entry);
  EXPECT_EQ(entry.id, 0u) << "the inertia timer stops at the tick after rest";

  // A target past the end is corrected to the last position that still
  // covers the view, which ends the roll.
  ASSERT_TRUE(sheet.ScrollTo(POINT{0, -2000}, true));
  for (int i = 0; i < 200 && (sheet.GetFlags() & RVASSISTPART_INERTIA); ++i) Tick(50);
  // The sheet is 580 high, so the corrected target is -280 and the lower edge comes to rest at
  // 300.
  EXPECT_EQ(InParent(sheet).bottom, 300);
  // The vertical bar narrowed the view and the sheet with it: no
  // horizontal bar follows.
  EXPECT_EQ(panel_->GetStyle() & WS_HSCROLL, 0u);
  RECT view;
  panel_->GetViewRect(&view);
  EXPECT_EQ(InParent(sheet).right, view.right);
}

TEST_F(AssistantPanelTest, DraggingASheetThatFitsLeavesItInPlace) {
  Make(0, 1, 400);
  CRV_AssistantSheet& sheet = panel_->GetSheet();
  // A press in the gap below the topic, then a drag upwards.
  sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 300));
  sheet.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 200));
  sheet.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 200));
  EXPECT_EQ(InParent(sheet).top, 0);
  EXPECT_EQ(InParent(sheet).bottom, 400);
}

TEST_F(AssistantPanelTest, SkinnedBarsStandBesideTheSheetsViewport) {
  Make(RVASSIST_SKINNED_SCROLLBARS, 3, 300);
  EXPECT_EQ(recorder_.barsAsked, 3) << "the host was offered both bars";
  CRV_AssistantScrollWnd& viewport = panel_->GetScrollWnd();
  ASSERT_NE(viewport.GetSafeHwnd(), nullptr);
  // With skinned bars a viewport window stands between panel and sheet, so positions of the sheet
  // are relative to it.
  EXPECT_EQ(panel_->GetSheet().GetParent(), &viewport);
  // The style bits still tell which bars are in use, although the bars are windows of their own.
  EXPECT_EQ(panel_->GetStyle() & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_VSCROLL));
  CRV_AssistantScrollBar* bar = viewport.GetBar(SB_VERT);
  ASSERT_TRUE(bar->IsWindowVisible());
  RECT view;
  panel_->GetViewRect(&view);
  const RECT barRect = InParent(*bar);
  EXPECT_EQ(view.right, barRect.left) << "the viewport leaves room for the bar";
  EXPECT_EQ(InParent(panel_->GetSheet()).right, view.right);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(panel_->GetScrollInfo(SB_VERT, &info));
  EXPECT_EQ(info.nMax, 580);
  EXPECT_EQ(static_cast<int>(info.nPage), 300);
  // Closing two topics lets everything fit: the bar goes.
  panel_->GetTopic(0)->Close(true);
  panel_->GetTopic(1)->Close(true);
  EXPECT_FALSE(bar->IsWindowVisible());
  EXPECT_EQ(panel_->GetStyle() & WS_VSCROLL, 0u);
}

// Answers tool-tip text requests by counting them.
class TipHandler : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT, int code, void* extra, AFX_CMDHANDLERINFO*) override {
    // MFC routes a notification with WM_NOTIFY in the high word of the code and the notification's
    // own code in the low word. Plain commands have 0 there and are not counted.
    if (HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY && extra) ++asked;
    return TRUE;
  }
  int asked = 0;
};

TEST_F(AssistantPanelTest, ToolTipRequestsOfEveryPartReachTheHostsHandler) {
  Make(0, 1);
  TipHandler handler;
  panel_->EnableToolTips(&handler, TRUE);
  EXPECT_TRUE(panel_->GetFlags() & RVASSISTPART_TOOLTIPS);
  NMHDR request{top_.GetSafeHwnd(), 5, TTN_NEEDTEXTA};  // as from a tool-tip window
  panel_->GetTopic(0)->SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&request));
  panel_->GetSheet().SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&request));
  // One request came in through the topic and one through the sheet, and both arrived at the same
  // handler.
  EXPECT_EQ(handler.asked, 2);
  // A list view code in an otherwise equal request, so the code alone decides.
  NMHDR other{top_.GetSafeHwnd(), 5, LVN_ENDLABELEDIT};
  panel_->GetTopic(0)->SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(handler.asked, 2) << "only tool-tip requests go on";
  // The handler is a local of this test and the panel lives until TearDown, so it has to be
  // detached here.
  panel_->EnableToolTips(nullptr, FALSE);
  EXPECT_FALSE(panel_->GetFlags() & RVASSISTPART_TOOLTIPS);
}

// A plain white window standing in for the host's page.
class WhitePage : public CWnd {
 public:
  bool Make(CWnd* parent) {
    // The class brush paints the background white, so the page needs no paint handler and its
    // colour is known exactly.
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, CreateSolidBrush(RGB(255, 255, 255)));
    return CreateEx(0, cls, "page", WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 100}, parent, 9) != FALSE;
  }
};

// The screen as a binary PPM picture.
std::string ScreenPicture(const lumira::gdi::Surface& screen) {
  // Header with width, height and the largest channel value, then three bytes for each pixel from
  // the top row down. The pixel value holds red in bits 16 to 23, green in 8 to 15 and blue in 0
  // to 7.
  std::string out = "P6\n" + std::to_string(screen.Width()) + " " + std::to_string(screen.Height()) + "\n255\n";
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const uint32_t p = screen.Pixel(x, y);
      out += static_cast<char>((p >> 16) & 0xFF);
      out += static_cast<char>((p >> 8) & 0xFF);
      out += static_cast<char>(p & 0xFF);
    }
  }
  return out;
}

TEST_F(AssistantPanelTest, OpeningContentEmergesFromTheVeil) {
  if (!gfx_test::HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  Make(RVASSIST_ANIMATE_RESIZE | RVASSIST_VEILS, 0, 500);
  WhitePage page;
  ASSERT_TRUE(page.Make(&top_));
  CRV_AssistantTopicInfo info;
  info.extent = 100;
  info.open = 0;
  info.followSize = 1;
  info.window = &page;
  CRV_AssistantTopic* topic = panel_->AddTopic(info);
  ASSERT_NE(topic, nullptr);
  ASSERT_TRUE(topic->Open(false));
  Tick();  // swallowed
  Tick();
  Tick();
  Tick();
  const int level = topic->GetContent().GetLevel();
  ASSERT_GT(level, 5);
  // The level must be well between 0 (covered) and 255 (clear): at either end the picture would
  // not show whether page and veil are mixed.
  ASSERT_LT(level, 250) << "no longer fading";
  // Paints the whole tree before returning, so the picture is not taken with paint messages still
  // waiting.
  top_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

  RECT area;
  topic->GetContent().CWnd::GetWindowRect(&area);
  ASSERT_GT(area.bottom - area.top, 4);
  const int x = area.left + 20;
  // Three pixels above the lower edge of the part opened so far, which is why that part must be
  // more than 4 pixels high.
  const int y = area.bottom - 3;
  auto screen = lumira::gdi::Surface::Create(800, 600, 32);
  lumira::user::ComposeScreen(*screen, RGB(0, 0, 0));
  lumira::test::TempDir dir;
  const std::string shot = dir.write("shot.ppm", ScreenPicture(*screen));
  const std::string probe = gfx_test::Output(
      {"/usr/bin/convert", shot, "-format", "%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]", "info:"});
  int r = -1, g = -1, b = -1;
  // The tool has to print three whole numbers in this form. Any other text stops the test here and
  // is shown in the message.
  ASSERT_EQ(std::sscanf(probe.c_str(), "srgb(%d,%d,%d)", &r, &g, &b), 3) << probe;
  // The white page under the veil colour at alpha 255 - level.
  const COLORREF veil = topic->GetContent().GetVeil().GetColor();
  const int alpha = 255 - level;
  // Integer blend of white with one veil channel. At level 55 alpha is 200, and a channel of 100
  // gives (255 * 55 + 100 * 200) / 255 = 133. The checks allow 1 for rounding.
  auto mix = [&](int channel) { return (255 * (255 - alpha) + channel * alpha) / 255; };
  EXPECT_NEAR(r, mix(GetRValue(veil)), 1) << probe;
  EXPECT_NEAR(g, mix(GetGValue(veil)), 1) << probe;
  EXPECT_NEAR(b, mix(GetBValue(veil)), 1) << probe;
}

}  // namespace
