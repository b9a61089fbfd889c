/*
 * Tests a skinned button as its dialog meets it: the order of reports for input, radio groups,
 * auto-repeat, images, pixel effects and creation from an ini file. The fixture installs a clock
 * moved by hand, starts a headless display, sets the toolkit's global switches and keeps two solid
 * images, from which Make builds a 40 by 20 button. Listeners and the parent can write into one
 * log, so a test compares the whole order as strings. Posted messages show there only after a
 * pump, and timers need the clock moved first; Tick does both in that order.
 */
#include "skin/controls/button/CRV_UniButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"
#include "skin/core/listeners/IRVMemoryRCDrawingHandler.h"
#include "skin/core/listeners/IRVMemoryRCDrawingManagerListener.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/render/CIniFile.h"
#include "skin/render/CRVMemoryRCDrawingManager.h"
#include "skin/render/CRV_UniButtonGUIBase.h"
#include "tests/skin/controls/button/RecordingParent.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Log = std::vector<std::string>;

// Logs the button's events into the parent's log, so that events and
// messages show in one order.
// A dialog that composes its buttons off-screen through a drawing manager.
struct ComposingParent : RecordingParent, IRVMemoryRCDrawingHandler, IRVMemoryRCDrawingManagerListener {
  // The dialog listens to its own manager, so it is also the one asked through IsComposing. The
  // member `manager` is already constructed when this body runs.
  ComposingParent() { manager.RegisterListener(static_cast<IRVMemoryRCDrawingManagerListener*>(this)); }
  bool HasManager() const override { return true; }
  // The button reaches the manager through these two calls: it adds itself when it is created on
  // this parent and takes itself out when it is destroyed. The drawer count in the test follows
  // from that.
  bool AddDrawer(IRVMemoryRCDrawer* drawer) override { return manager.AddDrawer(drawer); }
  bool RemoveDrawer(IRVMemoryRCDrawer* drawer) override { return manager.RemoveDrawer(drawer); }
  bool IsCompositionActive() override { return true; }
  // The drawing hooks do nothing, since the test that uses this parent looks at the routing of
  // input and not at pixels.
  bool DrawDrawers(IRVMemoryRC*, const RECT&, int) override { return false; }
  void InvalidateArea(const RECT&) override {}
  void InvalidateAll() override {}
  void PaintBackground(CDC*, const RECT&) override {}
  void OnAreaChanged(const CRV_Sender&, const RECT&) override {}
  void OnCopyBackground(const CRV_Sender&, CDC*, const RECT&) override {}
  bool IsComposing(const CRV_Sender&) override { return true; }
  CRVMemoryRCDrawingManager manager;
};

// A dialog that listens to its close button.
struct ClosingParent : RecordingParent, CRV_UniButtonListener {
  // The test does not register the dialog anywhere. A button with RVB_XFLG_CLOSEBUTTON must find
  // this interface on its parent by itself.
  void OnButtonClicked(const CRV_Sender&, UINT, const CPoint&) override { log.emplace_back("close clicked"); }
};

// Holds a reference to a log it does not own, so the log has to outlive it. allowPress and
// vetoMoves are the answers given to the two callbacks that can refuse something; by default
// nothing is refused.
struct LoggingListener : CRV_UniButtonListener {
  explicit LoggingListener(Log& l) : log(l) {}
  bool OnButtonMayPress(const CRV_Sender&, UINT, const CPoint&) override {
    log.emplace_back("MayPress");
    return allowPress;
  }
  void OnButtonDown(const CRV_Sender&, UINT, const CPoint&) override { log.emplace_back("Down"); }
  void OnButtonUp(const CRV_Sender&, UINT, const CPoint&) override { log.emplace_back("Up"); }
  void OnButtonClicked(const CRV_Sender&, UINT, const CPoint&) override { log.emplace_back("Clicked"); }
  void OnButtonMouseEnter(const CRV_Sender&, const CPoint&, UINT) override { log.emplace_back("Enter"); }
  void OnButtonMouseLeave(const CRV_Sender&) override { log.emplace_back("Leave"); }
  bool OnButtonMoved(const CRV_Sender&, int, int) override { return vetoMoves; }
  Log& log;
  bool vetoMoves = false;
  bool allowPress = true;
};

std::unique_ptr<CRV_DIB> SolidDib(int w, int h, COLORREF colour) {
  auto dib = std::make_unique<CRV_DIB>();
  dib->Create(w, h, 24, 0);
  dib->Fill(colour);
  return dib;
}

// Each coordinate is cut to 16 bits to fit its half of lParam. x goes into the low word, as in
// ordinary mouse messages, while the toolkit's forwarded messages carry x in the high word.
LPARAM At(int x, int y) { return MAKELPARAM(x & 0xFFFF, y & 0xFFFF); }

class CRV_UniButtonTest : public ::testing::Test {
 protected:
  // The clock is in place before SetUp starts the display and is taken out only after TearDown has
  // stopped it.
  CRV_UniButtonTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_UniButtonTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.Make());
    // These settings are global to the process, so the old values are kept and put back in
    // TearDown; otherwise they would carry over into the tests that run next. Each setter returns
    // the value it replaces.
    savedDownMessage_ = g_controlMouseDownMessage;
    g_controlMouseDownMessage = 1309;
    // As the program sets them at start-up.
    savedAnimated_ = SetAnimatedControls(true);
    savedShaped_ = SetShapedControls(true);
    savedTooltips_ = SetTooltipsEnabled(false);
    savedDraw_ = SetDrawControls(true);
    standard_ = SolidDib(40, 20, RGB(10, 20, 30));
    pressed_ = SolidDib(40, 20, RGB(200, 100, 50));
  }
  void TearDown() override {
    g_controlMouseDownMessage = savedDownMessage_;
    SetAnimatedControls(savedAnimated_);
    SetShapedControls(savedShaped_);
    SetTooltipsEnabled(savedTooltips_);
    SetDrawControls(savedDraw_);
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A created 40 x 20 button at (10, 10) with command id `id`.
  void Make(CRV_UniButton& button, UINT flags, UINT id = 40, DWORD style = WS_CHILD | WS_VISIBLE,
            UINT extended = 0, CWnd* parent = nullptr) {
    tagsRVBTemplate t;
    // One bit asks for the window to be made, the other for the images, text and flags to be
    // applied. A window that exists already needs only the second, as the test with a static
    // window shows.
    t.options = RVB_OPT_CREATE | RVB_OPT_INIT;
    t.style = style;
    // Edges in the parent, which make 40 by 20 pixels. `placement` below is the part of the images
    // to use, here the whole of them, so the faces fit the button exactly.
    t.rect = RECT{10, 10, 50, 30};
    t.flags = flags;
    t.extendedFlags = extended;
    std::strcpy(t.text, "OK");
    t.standardDib = standard_.get();
    t.pressedDib = pressed_.get();
    t.placement = RECT{0, 0, 40, 20};
    ASSERT_TRUE(button.CreateFromTemplate(parent ? parent : &parent_, id, &t));
  }
  // A timer due within `ms` is delivered by the pump that follows. A pump before the advance would
  // find nothing.
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    RecordingParent::Pump();
  }

  platform::TestClock clock_;
  RecordingParent parent_;
  UINT savedDownMessage_ = 0;
  bool savedAnimated_ = false;
  bool savedShaped_ = false;
  bool savedTooltips_ = false;
  bool savedDraw_ = false;
  std::unique_ptr<CRV_DIB> standard_;
  std::unique_ptr<CRV_DIB> pressed_;
};

TEST_F(CRV_UniButtonTest, AClickReportsInTheOrderListenersAndTheDialogRelyOn) {
  // A press is reported in full before SendMessage returns, but of a release only the listener
  // calls are: code 9003 and the plain command are posted. RVB_POSTMESSAGE_CTRL moves the press
  // messages into the queue as well, except for the down-report, which still comes at once. A
  // release outside gives "Up" and nothing more.
  struct Case {
    const char* what;
    UINT flags;
    POINT release;
    Log afterPress;    // before anything posted is delivered
    Log afterRelease;  // likewise
    Log delivered;     // once the queue has run
  } const cases[] = {
      {"release inside",
       0,
       {20, 10},
       {"MayPress", "Down", "msg 9029", "cmd 9002 40", "down-report"},
       {"Up", "Clicked"},
       {"cmd 9003 40", "cmd 40"}},
      {"release outside: no click",
       0,
       {200, 10},
       {"MayPress", "Down", "msg 9029", "cmd 9002 40", "down-report"},
       {"Up"},
       {}},
      {"posting button: the press reports wait for the queue",
       RVB_POSTMESSAGE_CTRL,
       {20, 10},
       {"MayPress", "Down", "down-report"},
       {"Up", "Clicked"},
       {"msg 9029", "cmd 9002 40", "cmd 9003 40", "cmd 40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parent_.log.clear();
    CRV_UniButton button;
    Make(button, c.flags);
    LoggingListener listener(parent_.log);
    button.CRV_UniButtonListenerAccu::RegisterListener(&listener, 0);
    // Delivers and then discards what creation left behind, so that the log holds the click alone.
    RecordingParent::Pump();
    parent_.log.clear();

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
    EXPECT_EQ(parent_.log, c.afterPress);
    EXPECT_TRUE(button.GetState() & RVB_STATE_PRESSED);
    parent_.log.clear();
    button.SendMessage(WM_LBUTTONUP, 0, At(c.release.x, c.release.y));
    EXPECT_EQ(parent_.log, c.afterRelease);
    parent_.log.clear();
    RecordingParent::Pump();
    EXPECT_EQ(parent_.log, c.delivered);
    EXPECT_FALSE(button.GetState() & (RVB_STATE_PRESSED | RVB_STATE_CAPTURED));
    // The listener is declared after the button and so is destroyed first. It has to leave the
    // button's list here, or the button would keep a pointer to a dead object.
    button.CRV_UniButtonListenerAccu::UnregisterListener(&listener);
  }
}

TEST_F(CRV_UniButtonTest, InAComposingDialogTheManagerRoutesTheSameClick) {
  ComposingParent dialog;
  ASSERT_TRUE(dialog.Make());
  {
    // The inner block destroys the button while the dialog still exists, so that the drawer count
    // can be read afterwards.
    CRV_UniButton button;
    Make(button, 0, 40, WS_CHILD | WS_VISIBLE, 0, &dialog);
    ASSERT_EQ(dialog.manager.GetDrawerCount(), 1u);
    EXPECT_TRUE(button.IsComposed());
    LoggingListener listener(dialog.log);
    button.CRV_UniButtonListenerAccu::RegisterListener(&listener, 0);
    RecordingParent::Pump();
    dialog.log.clear();
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
    button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    RecordingParent::Pump();
    // These are the nine entries of the "release inside" case above, with press, release and
    // delivery joined because the queue runs only once at the end. Composing must not change their
    // order.
    EXPECT_EQ(dialog.log, Log({"MayPress", "Down", "msg 9029", "cmd 9002 40", "down-report", "Up", "Clicked",
                               "cmd 9003 40", "cmd 40"}));
    button.CRV_UniButtonListenerAccu::UnregisterListener(&listener);
  }
  EXPECT_EQ(dialog.manager.GetDrawerCount(), 0u) << "a destroyed button leaves the manager";
  dialog.DestroyWindow();
}

TEST_F(CRV_UniButtonTest, OtherInputReportsWhatTheDialogExpects) {
  struct Step {
    UINT message;
    WPARAM wParam;
  };
  // No listener is registered, so only what the parent receives shows here. The last number in a
  // command entry is the button's id. Return gives the reports of a left press and release from a
  // single key-down.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Log expected;
  } const cases[] = {
      {"double-click", {{WM_LBUTTONDBLCLK, MK_LBUTTON}}, {"cmd 5 40"}},
      {"right click", {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}}, {"down-report", "cmd 2 40"}},
      {"return clicks", {{WM_KEYDOWN, VK_RETURN}},
       {"msg 9029", "cmd 9002 40", "down-report", "cmd 9003 40", "cmd 40"}},
      {"space is not in the default keys", {{WM_KEYDOWN, VK_SPACE}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_UniButton button;
    Make(button, 0);
    RecordingParent::Pump();
    parent_.log.clear();
    for (const Step& step : c.steps)
      button.SendMessage(step.message, step.wParam, step.message == WM_KEYDOWN ? 1 : At(20, 10));
    RecordingParent::Pump();
    EXPECT_EQ(parent_.log, c.expected);
    // The double-click case has sent no release. This one ends whatever press is still open, and
    // its point outside the button keeps it from counting as a click; the log has been compared by
    // then.
    button.SendMessage(WM_LBUTTONUP, 0, At(200, 10));
  }
}

TEST_F(CRV_UniButtonTest, HoverNeedsAMouseOverImageAndEndsWhenTheCursorLeaves) {
  for (bool withImage : {false, true}) {
    SCOPED_TRACE(withImage ? "with a mouse-over image" : "without one");
    CRV_UniButton button;
    Make(button, 0);
    if (withImage) button.SetMouseOverDIB(pressed_.get(), RECT{0, 0, 40, 20});
    LoggingListener listener(parent_.log);
    button.CRV_UniButtonListenerAccu::RegisterListener(&listener, 0);
    parent_.log.clear();
    ::SetCursorPos(30, 20);  // over the button: (10, 10) in the parent at (0, 0)
    // The cursor is really placed as well as reported, because the checks after each Tick depend
    // on where it is, not on this message.
    button.SendMessage(WM_MOUSEMOVE, 0, At(20, 10));
    EXPECT_EQ((button.GetState() & RVB_STATE_MOUSEOVER) != 0, withImage);
    Tick(40);
    EXPECT_EQ((button.GetState() & RVB_STATE_MOUSEOVER) != 0, withImage) << "the cursor is still over it";
    ::SetCursorPos(250, 150);
    // The test sends no message about leaving. The button has to find out by itself within the 40
    // ms that the cursor is gone.
    Tick(40);
    EXPECT_FALSE(button.GetState() & RVB_STATE_MOUSEOVER);
    EXPECT_EQ(parent_.log, withImage ? Log({"Enter", "Leave"}) : Log{});
    button.CRV_UniButtonListenerAccu::UnregisterListener(&listener);
  }
}

TEST_F(CRV_UniButtonTest, ACloseButtonReportsToItsDialogAndDropsAreRelayed) {
  ClosingParent dialog;
  ASSERT_TRUE(dialog.Make());
  {
    CRV_UniButton button;
    Make(button, 0, 40, WS_CHILD | WS_VISIBLE, RVB_XFLG_CLOSEBUTTON, &dialog);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
    button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), "close clicked"), dialog.log.end());
    dialog.log.clear();
    // The button relays drops instead of acting on them, so the parent must see both messages in
    // the order sent.
    button.SendMessage(g_nQueryDropMessage, 0, 77);
    button.SendMessage(g_nDoDropMessage, 0, 77);
    EXPECT_EQ(dialog.log, Log({"msg 9000", "msg 9001"}));
    LoggingListener listener(dialog.log);
    // A true answer from OnButtonMoved stops the button from taking over the new place, so
    // GetPosition must still give the old x after SetWindowPos.
    listener.vetoMoves = true;
    button.CRV_UniButtonListenerAccu::RegisterListener(&listener, 0);
    const CRVPoint<int> before = button.GetPosition();
    button.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(button.GetPosition().x, before.x) << "a listener vetoed the move handling";
    button.CRV_UniButtonListenerAccu::UnregisterListener(&listener);
  }
  dialog.DestroyWindow();
}

// The question comes before everything else. A refusal there means no "Down", no message and no
// down-report, and since no press is open, the release that follows is silent too.
TEST_F(CRV_UniButtonTest, AVetoedPressReportsNothing) {
  CRV_UniButton button;
  Make(button, 0);
  LoggingListener listener(parent_.log);
  listener.allowPress = false;
  button.CRV_UniButtonListenerAccu::RegisterListener(&listener, 0);
  RecordingParent::Pump();
  parent_.log.clear();
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
  button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
  RecordingParent::Pump();
  EXPECT_EQ(parent_.log, Log({"MayPress"}));
  button.CRV_UniButtonListenerAccu::UnregisterListener(&listener);
}

TEST_F(CRV_UniButtonTest, CheckingARadioButtonUnchecksItsGroupUpToTheNextGroup) {
  const UINT radio = RVB_RADIO | RVB_STATUS;
  CRV_UniButton first, second, nextGroup;
  // A group runs from a control with WS_GROUP up to the next one with that style, in creation
  // order. So 41 and 42 belong together, while 43 opens a group of its own.
  Make(first, radio, 41, WS_CHILD | WS_VISIBLE | WS_GROUP);
  Make(second, radio, 42);
  Make(nextGroup, radio, 43, WS_CHILD | WS_VISIBLE | WS_GROUP);
  first.SetCheck(TRUE, TRUE);
  nextGroup.SetCheck(TRUE, TRUE);
  ASSERT_EQ(first.GetCheck(), 1);

  // All three buttons lie at the same place. The messages go straight to the handle of `second`,
  // so the overlap does not matter.
  second.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  second.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(second.GetCheck(), 1);
  EXPECT_EQ(first.GetCheck(), 0);
  EXPECT_EQ(nextGroup.GetCheck(), 1) << "behind the next WS_GROUP";

  // Clicked again, a checked radio button stays checked and still clicks.
  parent_.log.clear();
  second.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  second.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
  RecordingParent::Pump();
  EXPECT_EQ(second.GetCheck(), 1);
  EXPECT_EQ(parent_.log.back(), "cmd 42");
}

TEST_F(CRV_UniButtonTest, SetCheckMessageChangesOnlyForZeroAndOneButDropsTheTabStop) {
  struct Case {
    WPARAM value;
    UINT extended;
    int checkAfter;
    bool tabStopAfter;
  } const cases[] = {
      {1, 0, 1, false},
      {0, 0, 0, false},
      {2, 0, 1, false},  // starts checked: 2 changes nothing
      {2, RVB_XFLG_NOTABSTOPREMOVE, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.value << " extended " << c.extended);
    CRV_UniButton button;
    Make(button, RVB_STATUS, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP, c.extended);
    // Starting checked makes a wrong uncheck visible: an ignored value must leave 1, and a cleared
    // state would read 0.
    if (c.value == 2) button.SetCheck(TRUE, FALSE);
    EXPECT_EQ(button.SendMessage(BM_SETCHECK, c.value, 0), 1);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK, 0, 0), c.checkAfter);
    // The tab stop goes even when the value changes no check, as with 2. Only
    // RVB_XFLG_NOTABSTOPREMOVE keeps it.
    EXPECT_EQ((button.GetStyle() & WS_TABSTOP) != 0, c.tabStopAfter);
  }
}

TEST_F(CRV_UniButtonTest, AutoRepeatSpeedsUpAndNeverFiresFasterThanTenMilliseconds) {
  CRV_UniButton button;
  Make(button, RVB_PRESS_BUTTON);
  RecordingParent::Pump();
  // The wait before each repeat in milliseconds, 60 in all. The period shrinks by one per repeat
  // with four jumps between the stretches: 152 to 110, 101 to 70, 66 to 45 and 26 to 20. From 10
  // on it stays put, which the five extra entries check.
  std::vector<int> periods{160};
  for (int p = 159; p >= 152; --p) periods.push_back(p);
  for (int p = 110; p >= 101; --p) periods.push_back(p);
  for (int p = 70; p >= 66; --p) periods.push_back(p);
  for (int p = 45; p >= 26; --p) periods.push_back(p);
  for (int p = 20; p >= 10; --p) periods.push_back(p);
  for (int i = 0; i < 5; ++i) periods.push_back(10);

  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
  // Drops the reports of the press itself, so that the log holds nothing but repeats from here on.
  parent_.log.clear();
  for (size_t i = 0; i < periods.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "repeat " << i << " period " << periods[i]);
    // Stops one millisecond short, where the log must still be empty, and then goes the last step.
    // That pins each period exactly: a first repeat after 159 or 161 ms would fail.
    Tick(periods[i] - 1);
    EXPECT_TRUE(parent_.log.empty());
    Tick(1);
    EXPECT_EQ(parent_.log, Log({"cmd 40"}));
    parent_.log.clear();
  }
  button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
  // The release puts the interval back to its start, so the next press begins slowly again and
  // does not go on at 10 ms.
  EXPECT_EQ(button.GetRepeatInterval(), CRV_UniButton::kRepeatStart);
  parent_.log.clear();
  RecordingParent::Pump();
  // The release gives its own click on top of the repeats already sent.
  EXPECT_EQ(parent_.log, Log({"cmd 9003 40", "cmd 40"}));
  parent_.log.clear();
  Tick(500);
  EXPECT_TRUE(parent_.log.empty()) << "no repeat after the release";
}

TEST_F(CRV_UniButtonTest, TemplateTextFormatIsKeptOrDerivedFromTheFlags) {
  // With RVB_OPT_TEXTFORMAT the template's value is taken as it is: the last case has
  // RVB_MULTILINE and still gets no DT_WORDBREAK. Otherwise RVB_MULTILINE gives word breaks and
  // its absence a single line, centred vertically with an ellipsis. Horizontal alignment is
  // centred unless a flag asks for left or right.
  struct Case {
    UINT options;
    UINT flags;
    UINT templateFormat;
    UINT expected;
  } const cases[] = {
      {0, RVB_MULTILINE, 0, DT_WORDBREAK | DT_CENTER},
      {0, RVB_MULTILINE | RVB_TEXT_RIGHT, 0, DT_WORDBREAK | DT_RIGHT},
      {0, RVB_MULTIPLE_FONTS | RVB_TEXT_LEFT, 0, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT},
      {RVB_OPT_TEXTFORMAT, RVB_MULTILINE, DT_RIGHT | DT_BOTTOM, DT_RIGHT | DT_BOTTOM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << std::hex << c.flags);
    tagsRVBTemplate t;
    t.options = RVB_OPT_CREATE | RVB_OPT_INIT | c.options;
    t.style = WS_CHILD | WS_VISIBLE;
    t.rect = RECT{0, 0, 60, 20};
    t.flags = c.flags;
    t.textFormat = c.templateFormat;
    CRV_UniButton button;
    ASSERT_TRUE(button.CreateFromTemplate(&parent_, 7, &t));
    EXPECT_EQ(button.GetTextFormat(), c.expected);
  }
}

TEST_F(CRV_UniButtonTest, ARecordAppliedToAStaticWindowMadeBeforehandSkinsIt) {
  CRV_UniButton button;
  // A static control without SS_NOTIFY lets mouse messages pass through to what lies beneath, so
  // the style is needed for a button built on one.
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, RECT{5, 5, 45, 25}, &parent_, 9));
  CRV_UniButtonSetupRecord record;
  // The window exists already, so the record asks only for initialisation and not for creation.
  record.options = RVB_OPT_INIT;
  std::strcpy(record.text, "Close");
  record.standardDib = standard_.get();
  record.placement = RECT{0, 0, 40, 20};
  record.extendedFlags = RVB_XFLG_CLOSEBUTTON;
  ASSERT_TRUE(button.ApplySetupRecord(&parent_, 9, &record));
  EXPECT_TRUE(button.GetInitialized());
  EXPECT_EQ(button.GetCommandId(), 9u);
  EXPECT_EQ(std::string(button.GetCaption().GetString()), "Close");
  EXPECT_TRUE(button.GetState() & RVB_STATE_CAPTION);
  EXPECT_NE(button.GetStateDIB(RVB_DIB_STANDARD), nullptr);
}

TEST_F(CRV_UniButtonTest, TemplateCreationFailsWithoutParentRecordOrItem) {
  CRV_UniButton button;
  tagsRVBTemplate t;
  // Parent and record are left out one at a time, with the other one given, so each check is
  // tested by itself.
  EXPECT_FALSE(button.CreateFromTemplate(nullptr, 1, &t));
  EXPECT_FALSE(button.CreateFromTemplate(&parent_, 1, nullptr));
  t.options = RVB_OPT_SUBCLASS;
  EXPECT_FALSE(button.CreateFromTemplate(&parent_, 999, &t)) << "no item 999 to subclass";
  // None of the three failed calls may leave a window attached to the object.
  EXPECT_FALSE(button.GetSafeHwnd());
}

TEST_F(CRV_UniButtonTest, CentredMarkerSitsInTheMiddleOfTheClientArea) {
  CRV_UniButton button;
  tagsRVBTemplate t;
  t.options = RVB_OPT_CREATE | RVB_OPT_INIT;
  t.style = WS_CHILD | WS_VISIBLE;
  t.rect = RECT{0, 0, 50, 20};
  ASSERT_TRUE(button.CreateFromTemplate(&parent_, 7, &t));
  auto marker = SolidDib(10, 6, RGB(255, 0, 0));
  const RECT whole{0, 0, 10, 6};
  ASSERT_TRUE(button.SetStateDIB(RVB_DIB_MARKER, marker.get(), &whole));
  // (50 - 10) / 2 = 20 and (20 - 6) / 2 = 7, so the 10 by 6 marker covers 20 to 30 across and 7 to
  // 13 down. RVB_MST_CENTERED overrides the (0, 0) origin of the rectangle passed in.
  button.SetMarker(RGB(1, 2, 3), RECT{0, 0, 10, 6}, RVB_MST_CENTERED);
  const CRVRect<int> r = button.GetRenderer()->GetMarkerRect();
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{20, 7, 30, 13}));
  // Colour and place are separate: this call changes only the first, although it no longer asks
  // for centring.
  button.SetMarker(RGB(4, 5, 6), RECT{0, 0, 0, 0}, 0);
  const CRVRect<int> same = button.GetRenderer()->GetMarkerRect();
  EXPECT_EQ(same.left, 20) << "an all-zero rectangle keeps the marker's place";
  EXPECT_EQ(button.GetStateColor(RVB_COLOR_MARKER), RGB(4, 5, 6));
}

TEST_F(CRV_UniButtonTest, ImagesSizeTheButtonOnlyWhenAskedAndIndicesMustNameImages) {
  auto big = SolidDib(64, 30, RGB(1, 2, 3));
  const RECT whole{0, 0, 64, 30};
  for (UINT flags : {0u, RVB_BITMAP_SIZE}) {
    SCOPED_TRACE(flags);
    CRV_UniButton button;
    Make(button, flags);
    ASSERT_TRUE(button.SetStateDIB(RVB_DIB_STANDARD, big.get(), &whole));
    RECT r;
    button.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, flags ? 64 : 40);
    EXPECT_EQ(r.bottom - r.top, flags ? 30 : 20);
  }
  CRV_UniButton button;
  Make(button, 0);
  // The right edge of 90 lies beyond the 64 columns of the image, so the call must be refused.
  const RECT outside{50, 0, 90, 20};
  EXPECT_FALSE(button.SetStateDIB(RVB_DIB_SECOND, big.get(), &outside)) << "placement beyond the image";
  // The slot is still empty because the call above failed. Make filled only the standard and
  // pressed slots, so pressed is accepted while second and third are refused. -1 stands for no
  // image and is allowed.
  EXPECT_FALSE(button.SetDisabledDIBs(RVB_DIB_SECOND, -1)) << "no second image";
  EXPECT_TRUE(button.SetDisabledDIBs(RVB_DIB_PRESSED, -1));
  EXPECT_FALSE(button.SetAnimationDIBs(RVB_DIB_THIRD, RVB_DIB_PRESSED));
  EXPECT_TRUE(button.SetAnimationDIBs(-1, RVB_DIB_PRESSED));
}

// A button whose faces are generated for its size (the navigator's titles,
// made before their panel has its width) gets them made again when it
// grows; a plain button keeps the part cut from its picture.
TEST_F(CRV_UniButtonTest, GeneratedFacesFollowTheButtonsSize) {
  for (UINT flags : {0u, RVB_GENERIC_GRAPHICS}) {
    SCOPED_TRACE(flags);
    CRV_UniButton button;
    Make(button, flags);
    ASSERT_EQ(button.GetStateDIB(RVB_DIB_STANDARD)->GetWidth(), 40);
    // MoveWindow takes a width and a height, not edges, so the button grows from 40 by 20 to 260
    // by 24.
    button.MoveWindow(10, 10, 260, 24, TRUE);
    RecordingParent::Pump();
    for (short slot : {RVB_DIB_STANDARD, RVB_DIB_PRESSED}) {
      // Asked for again after the move, since a newly generated face need not be the object that
      // was there before.
      const CRV_DIB* face = button.GetStateDIB(slot);
      ASSERT_NE(face, nullptr) << slot;
      EXPECT_EQ(face->GetWidth(), flags ? 260 : 40) << slot;
    }
    // The renderer has its own reference to the image being shown. It must change along with the
    // slot, or the button would go on painting the old face.
    EXPECT_EQ(button.GetRenderer()->GetCurrentDib().Get(), button.GetStateDIB(RVB_DIB_STANDARD))
        << "the face shown is the new one";
  }
}

// Works the colour box from inside its modal loop: sets the red value (or
// not) and answers OK or Cancel.
class ColourBoxDriver : public CWnd {
 public:
  const char* red = nullptr;
  int answer = IDCANCEL;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    // This message is handled from within the colour box's own loop, when the box is the active
    // window. The command sent below is the one that a click on its OK or Cancel button gives.
    HWND box = ::GetActiveWindow();
    if (red) ::SetDlgItemText(box, kColorRed, red);
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return 0;
  }
};

TEST_F(CRV_UniButtonTest, AColourButtonAsksForItsColourOnAClick) {
  struct Case {
    const char* what;
    const char* red;
    int answer;
    COLORREF expected;
  } const cases[] = {
      {"cancelled: nothing changes", "200", IDCANCEL, RGB(9, 8, 7)},
      {"chosen", "200", IDOK, RGB(200, 8, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_UniButton button;
    Make(button, RVB_COLORBUTTON);
    button.SetStateColor(RGB(9, 8, 7), RVB_COLOR_MARKER, FALSE);
    ColourBoxDriver driver;
    driver.red = c.red;
    driver.answer = c.answer;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Posted, not sent: a sent message would be handled now, before there is any box. It waits in
    // the queue until the modal loop fetches it, so there must be no pump before the click.
    driver.PostMessage(WM_APP);
    parent_.log.clear();
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
    button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    RecordingParent::Pump();
    // Only red was typed in. Green 8 and blue 7 come from the button's colour, which shows that
    // the box opens with it.
    EXPECT_EQ(button.GetStateColor(RVB_COLOR_MARKER), c.expected);
    EXPECT_EQ(parent_.log.back(), "cmd 40") << "the click is reported either way";
    driver.DestroyWindow();
  }
}

TEST_F(CRV_UniButtonTest, EffectDurationBelowTenMeansHalfASecond) {
  // 9 and 10 mark the border: 9 is replaced by 500, while 10 is the smallest duration taken as
  // given.
  struct Case {
    int duration;
    int expected;
  } const cases[] = {{5, 500}, {9, 500}, {10, 10}, {700, 700}};
  for (const Case& c : cases) {
    CRV_UniButton button;
    Make(button, 0);
    button.SetAnimation(1, c.duration, 0, 0, FALSE);
    EXPECT_EQ(button.GetEffectDuration(), c.expected) << c.duration;
    // Make passed no flags, so the bit checked here was set by SetAnimation itself.
    EXPECT_TRUE(button.GetButtonFlags(FALSE) & RVB_ANIMATION_CTRL);
  }
}

TEST_F(CRV_UniButtonTest, EffectChangesPixelsOnItsTimerAndRestoresThemWhenStopped) {
  CRV_UniButton button;
  Make(button, 0);
  button.SetAnimation(7, 100, 0, 0, TRUE);
  ASSERT_NE(button.GetEffect(), nullptr);
  CRV_DIB* face = button.GetStateDIB(RVB_DIB_STANDARD);
  ASSERT_NE(face, nullptr);
  // The effect works on the face's own pixels, so a copy is taken beforehand. Only a byte by byte
  // comparison with it can show that everything was put back.
  const std::vector<BYTE> original(face->GetBits(), face->GetBits() + button.GetEffectBufferSize());

  // The global switch is looked at when the effect starts: the same call that does nothing here
  // succeeds once the switch is on again.
  SetAnimatedControls(false);
  button.StartEffect(TRUE, nullptr, nullptr);
  EXPECT_FALSE(button.IsEffectRunning()) << "switched off";
  SetAnimatedControls(true);

  button.StartEffect(TRUE, nullptr, nullptr);
  ASSERT_TRUE(button.IsEffectRunning());
  EXPECT_EQ(button.GetEffectTimer(), 1u);
  // Three steps of 25 ms reach 75 ms, inside the effect's duration of 100.
  for (int i = 0; i < 3; ++i) Tick(25);
  EXPECT_NE(std::vector<BYTE>(face->GetBits(), face->GetBits() + original.size()), original);
  button.StopEffect(TRUE, TRUE);
  EXPECT_FALSE(button.IsEffectRunning());
  EXPECT_EQ(std::vector<BYTE>(face->GetBits(), face->GetBits() + original.size()), original);
}

TEST_F(CRV_UniButtonTest, AHoverEffectRunsWhileTheCursorRestsAndRestoresThePixelsAfter) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animations on" : "animations off");
    CRV_UniButton button;
    Make(button, 0);
    button.SetAnimation(7, 100, 0, 0, FALSE);
    CRV_DIB* face = button.GetStateDIB(RVB_DIB_STANDARD);
    ASSERT_NE(face, nullptr);
    const std::vector<BYTE> original(face->GetBits(), face->GetBits() + button.GetEffectBufferSize());
    // Reads the buffer anew on each call, so the comparisons below see the present state of the
    // face.
    auto pixels = [&] { return std::vector<BYTE>(face->GetBits(), face->GetBits() + original.size()); };
    SetAnimatedControls(animated);
    ::SetCursorPos(30, 20);
    button.SendMessage(WM_MOUSEMOVE, 0, At(20, 10));
    Tick(40);  // the start delay
    EXPECT_EQ(button.IsEffectRunning(), animated);
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
      Tick(25);
      // One differing sample is enough. Asking for a difference at each tick would tie the test to
      // the course of the effect.
      changed = changed || pixels() != original;
    }
    EXPECT_EQ(changed, animated);
    ::SetCursorPos(250, 150);
    // Leaving fades the effect out instead of cutting it off, so the test has to wait. The limit
    // of 40 ticks, one second in all, turns an effect that never ends into a failed check and not
    // a hang. With animations off the loop body does not run.
    for (int i = 0; i < 40 && button.IsEffectRunning(); ++i) Tick(25);
    EXPECT_FALSE(button.IsEffectRunning()) << "faded out";
    EXPECT_EQ(pixels(), original);
  }
}

TEST_F(CRV_UniButtonTest, EffectOnASmallerImageRestoresOnlyThatImage) {
  CRV_UniButton button;
  // The command id is 1 here, the same number as the timer that the effect used for the button
  // with id 40.
  Make(button, 0, 1);
  button.SetAnimation(7, 100, 0, 0, TRUE);
  auto small = SolidDib(8, 4, RGB(90, 90, 90));
  // Eight pixels of 3 bytes make rows of 24 bytes, so the image has 24 * 4 = 96 bytes. The
  // button's 40 by 20 face has 120 * 20 = 2400, so restoring by the button's size would write far
  // past the end of this image.
  const std::vector<BYTE> original(small->GetBits(), small->GetBits() + small->GetStride() * 4);
  button.StartEffect(TRUE, small.get(), pressed_.get());
  ASSERT_TRUE(button.IsEffectRunning());
  EXPECT_EQ(button.GetEffectTimer(), 2u) << "command id 1 uses the second timer";
  Tick(25);
  button.StopEffect(TRUE, TRUE);
  EXPECT_EQ(std::vector<BYTE>(small->GetBits(), small->GetBits() + original.size()), original);
}

// ---- old-style skin ini -------------------------------------------------------------

class CRV_UniButtonIniTest : public CRV_UniButtonTest {
 protected:
  void SetUp() override {
    CRV_UniButtonTest::SetUp();
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
    file_ = dir_.file("surface.ini");
  }
  void Set(const char* section, const char* key, const char* value) {
    int exitCode = -1;
    // crudini knows the default section by the spelling DEFAULT, so the name is changed for it.
    // The test below still finds DefColorP there.
    const std::string name = std::string(section) == "Default" ? "DEFAULT" : section;
    lumira::test::RunProgram({"crudini", "--set", file_, name, key, value}, &exitCode);
    ASSERT_EQ(exitCode, 0);
  }
  void Load() { ini_.SetFileName(platform::ToDrivePath(file_).c_str(), ""); }

  lumira::test::TempDir dir_;
  std::string file_;
  CIniFile ini_;
};

TEST_F(CRV_UniButtonIniTest, MissingColoursTakeTheDefaultsAndNamesFallBack) {
  Set("Main", "Play", "10,10,50,30");
  Set("Main", "Play_ANIMATION", "3,10,1,2");
  Set("Main", "Stop", "60,10,100,30");
  Set("Main", "Stop_ANIMATION", "3,11,0,0");
  Set("Main", "BtnHeight", "14");        // "Btn" + name in the section
  Set("Default", "DefColorP", "1,2,3");  // the default prefix in [Default]
  Load();
  auto skin = SolidDib(120, 40, RGB(50, 50, 50));

  CRV_UniButton play;
  play.CreateFromIni("Main", "Play", 11, 0, "Play", nullptr, &ini_, skin.get(), skin.get(), nullptr, nullptr, &parent_, 0,
                     nullptr);
  ASSERT_TRUE(play.GetSafeHwnd());
  // The file holds no colour for Play, and the null prefix passed above means that DefColorP is
  // not used either. All three colours are therefore the built-in ones.
  EXPECT_EQ(play.GetStateColor(RVB_COLOR_TEXT), RGB(0, 0, 0));
  EXPECT_EQ(play.GetStateColor(RVB_COLOR_PRESSED), RGB(255, 255, 255));
  EXPECT_EQ(play.GetStateColor(RVB_COLOR_MOUSEOVER), RGB(0xC4, 0xC4, 0xC4));
  EXPECT_EQ(play.GetEffectDuration(), 500) << "an ini duration of 10 means the default";
  LOGFONTA font{};
  play.GetFont(&font, RVB_FONT_PRESSED);
  // BtnHeight 14 becomes -14 because a negative lfHeight asks for the character height, without
  // the leading that a positive one includes.
  EXPECT_EQ(font.lfHeight, -14);

  CRV_UniButton stop;
  stop.CreateFromIni("Main", "Stop", 12, 0, "Stop", "Def", &ini_, skin.get(), skin.get(), nullptr, nullptr, &parent_, 0,
                     nullptr);
  // 11 is kept although 10 was replaced for Play, so the limit is one higher here than in
  // SetAnimation, which keeps 10.
  EXPECT_EQ(stop.GetEffectDuration(), 11);
  // The prefix "Def" was passed this time, so DefColorP applies where Play got white.
  EXPECT_EQ(stop.GetStateColor(RVB_COLOR_PRESSED), RGB(1, 2, 3));
  RECT r;
  stop.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 40);

  // Written after Load and found all the same, so ini_ does not work from a copy made when the
  // file name was set.
  Set("Main", "Huge", "0,0,900000,20");
  CRV_UniButton huge;
  huge.CreateFromIni("Main", "Huge", 15, 0, "", nullptr, &ini_, nullptr, nullptr, nullptr, nullptr, &parent_, 0, nullptr);
  huge.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 4096) << "a broken skin's size is bounded";

  CRV_UniButton missing;
  missing.CreateFromIni("Main", "Nothing", 13, 0, "", nullptr, &ini_, nullptr, nullptr, nullptr, nullptr, &parent_, 0,
                        nullptr);
  ASSERT_TRUE(missing.GetSafeHwnd()) << "made even without its key";
  EXPECT_TRUE(missing.GetInitialized());
}

TEST_F(CRV_UniButtonIniTest, APressOnATransparentPixelOfAShapedButtonGoesToTheParent) {
  Set("Main", "Round", "10,10,50,30");
  Set("Main", "Round_BTNTYPE", "1,12,12");  // masked; the shape's colour sits at (12, 12)
  Load();
  auto skin = SolidDib(120, 40, RGB(50, 50, 50));
  // The region picture: white on the left half of the button, black on the right.
  auto region = SolidDib(120, 40, RGB(0, 0, 0));
  // The button covers picture columns 10 to 50. White in the first 30 columns, at 3 bytes each,
  // makes the button's columns 0 to 19 white and the rest black. The point (12, 12) is white, so
  // white is the shape: a press at x 5 falls on column 15 and hits, one at x 30 falls on column 40
  // and misses.
  for (int y = 0; y < 40; ++y) std::memset(region->GetBits() + y * region->GetStride(), 0xFF, 30 * 3);
  CRV_UniButton button;
  button.CreateFromIni("Main", "Round", 14, 0, "", nullptr, &ini_, skin.get(), skin.get(), nullptr, region.get(),
                       &parent_, 0, nullptr);
  ASSERT_TRUE(button.GetButtonFlags(FALSE) & RVB_MASKED_BUTTON);
  RecordingParent::Pump();
  parent_.log.clear();

  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5));  // black: outside the shape
  RecordingParent::Pump();
  ASSERT_FALSE(parent_.forwardedPoints.empty());
  EXPECT_EQ(parent_.log, Log({"down-report", "msg 900B"})) << "the report is sent, the miss posted";
  // The button's origin (10, 10) is added to the press at (30, 5), which gives (40, 15) in the
  // parent.
  EXPECT_EQ(parent_.forwardedPoints.front().x, 40) << "x in the high word, in parent coordinates";
  EXPECT_EQ(parent_.forwardedPoints.front().y, 15);
  EXPECT_FALSE(button.GetState() & RVB_STATE_PRESSED);

  // Handed back, the same miss is not forwarded again.
  parent_.log.clear();
  // The point is the same miss, packed with x in the high word. If this message were forwarded
  // like a fresh press, parent and button could hand it to each other without end.
  button.SendMessage(0x9012, MK_LBUTTON, static_cast<LPARAM>((30 << 16) | 5));
  RecordingParent::Pump();
  EXPECT_EQ(parent_.log, Log({"down-report"}));

  // A press on the shape presses the button.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_TRUE(button.GetState() & RVB_STATE_PRESSED);
  button.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
}

}  // namespace
