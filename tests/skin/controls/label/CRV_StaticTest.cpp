/*
 * Checks a skinned text label for scrolling, fonts, colours, placing and mouse reports, on a
 * headless display whose clock the tests move by hand. The fixture installs that clock and a
 * parent window, Make builds a label on it, and Tick moves the time on and then delivers the
 * messages that have become due, so scrolling over seconds is tested without waiting. Looks are
 * compared by painting the label into a bitmap in memory and reading back its pixels. Time stands
 * still between ticks, so the expected scroll offsets can be counted exactly.
 */
#include "skin/controls/label/CRV_Static.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/label/CRV_StaticListener.h"
#include "skin/render/CIniFile.h"
#include "skin/render/CRV_StaticGUIBase.h"
#include "tests/support/TempDir.h"

namespace {

// Has to be wider than the 100-pixel label, or nothing would scroll; the first scrolling test
// asserts this.
constexpr char kLongText[] = "A text far too wide for this small label";

class CRV_StaticTest : public ::testing::Test {
 protected:
  // The test clock goes in before SetUp starts the display and comes out after TearDown has
  // stopped it, so one clock is in force for the display's whole life.
  CRV_StaticTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_StaticTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A created label, 100 x 20, with the given flags and text.
  void Make(CRV_Static& label, unsigned int flags, const char* text, int id = 40) {
    tagsRVStaticInit init;
    init.options = RVS_OPT_CREATE | RVS_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 110, 30};
    init.flags = flags;
    std::strncpy(init.text, text, sizeof init.text - 1);
    init.fontHeight = 16;
    init.textColor = RGB(200, 0, 0);
    // Make is a function of its own, so this ASSERT ends only Make and not the test.
    ASSERT_TRUE(label.Init(&parent_, id, &init));
  }
  // Moves the clock first and then empties the queue, so a timer that has become due fires within
  // the same call. The default of 30 ms equals the scroll timer's period, which makes one tick one
  // scroll step; Tick(0) only delivers waiting messages.
  void Tick(int ms = 30) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // The label's text width in its bold font.
  static int TextWidth(CRV_Static& label, const char* text) {
    LOGFONTA log;
    // Measures with the font the label itself describes, since another face or weight would give
    // another width and upset the scroll offsets computed from it.
    label.GetFontLog(&log, RVS_NORMAL);
    CClientDC dc(&label);
    CFont font;
    font.CreateFontIndirect(&log);
    // The old font is selected again before the function ends, because a font must not be deleted
    // while a device context still uses it.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), static_cast<HFONT>(font));
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), text, static_cast<int>(std::strlen(text)), &size);
    ::SelectObject(dc.GetSafeHdc(), old);
    return size.cx;
  }
  // Paints the label into a white 100 x 20 picture; answers its pixels.
  static std::vector<COLORREF> Render(CRV_Static& label) {
    CClientDC screen(&label);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    // Made compatible with the label's own context and not with the memory one, because a new
    // memory context holds a 1 x 1 monochrome bitmap and would give a bitmap without colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 100, 20);
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
    // Makes the renderer draw again, so that the pixels show the label's present state and not a
    // picture kept from before.
    label.GetRenderer()->Invalidate(&label);
    label.Paint(&memory);
    // Filled row by row: the pixel at (x, y) is at index y * 100 + x, 2000 entries in all.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(::GetPixel(memory.GetSafeHdc(), x, y));
    ::SelectObject(memory.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    return pixels;
  }
  // Looks for an exact match. Smoothed glyph edges give mixed colours, so this finds a text colour
  // only where a pixel is fully covered.
  static bool Has(const std::vector<COLORREF>& pixels, COLORREF colour) {
    for (COLORREF p : pixels)
      if (p == colour) return true;
    return false;
  }
  platform::TestClock clock_;
  CWnd parent_;
};

TEST_F(CRV_StaticTest, ALongTextWaitsTwoSecondsThenScrollsAndReenters) {
  CRV_Static label;
  Make(label, RVS_SCROLL_STRING, kLongText);
  const int width = TextWidth(label, kLongText);
  ASSERT_GT(width, 100);
  // 66 ticks of 30 ms make 1980 ms, the last tick that still falls within the pause. The next one,
  // at 2010 ms, takes the first step.
  for (int t = 30; t <= 1980; t += 30) Tick();
  EXPECT_EQ(label.GetScrollOffset(), 0) << "still in the 2 s pause at 1980 ms";
  Tick();  // 2010 ms
  EXPECT_EQ(label.GetScrollOffset(), 1);
  Tick();
  EXPECT_EQ(label.GetScrollOffset(), 2) << "one pixel every 30 ms";
  while (label.GetScrollOffset() > 0 && label.GetScrollOffset() < width - 1) Tick();
  // The loop above also ends if the offset falls to 0 or below, so a scroll that restarts too
  // early fails here and does not loop for ever.
  ASSERT_EQ(label.GetScrollOffset(), width - 1);
  Tick();
  // The offset is the number of pixels by which the text is shifted left. At -100, minus the
  // label's width, the text begins just beyond the right edge.
  EXPECT_EQ(label.GetScrollOffset(), -100) << "at the text's width it enters again from the right edge";
  Tick();
  EXPECT_EQ(label.GetScrollOffset(), -99) << "without a new pause";

  // With true as second argument the scrolling starts over without the 2-second pause, so a single
  // tick already gives offset 1.
  label.SetText("Another text that is much too wide to fit", true);
  EXPECT_EQ(label.GetScrollOffset(), 0);
  Tick();
  EXPECT_EQ(label.GetScrollOffset(), 1) << "a new text restarts at once";
}

TEST_F(CRV_StaticTest, AFittingTextSetsNoTimer) {
  CRV_Static label;
  Make(label, RVS_SCROLL_STRING, "ok");
  // 100 ticks are 3000 ms, well past the 2-second pause after which a long text would have moved.
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(label.GetScrollOffset(), 0);
}

// Counts the scroll timer's ticks as they reach the label.
class TickCountingLabel : public CRV_Static {
 public:
  int ticks = 0;

 protected:
  // The scroll timer's id is the label's control id, which tells its ticks from those of other
  // timers. The message is counted and then passed on, so the label behaves as usual.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == GetControlId()) ++ticks;
    return CRV_Static::WindowProc(message, wParam, lParam);
  }
};

TEST_F(CRV_StaticTest, AScrollingLabelThatStopsScrollingKeepsNoTimer) {
  // How a scrolling label is made to stop: a new text through SetText with
  // or without a restart, through the window text, or its scroll flag taken.
  enum How { kRestart, kQuiet, kWindowText, kFlagCleared };
  struct Case {
    How how;
    const char* text;
    const char* what;
  } cases[] = {
      {kRestart, "", "the text cleared, scrolling restarted"},
      {kRestart, "ok", "a text that fits, scrolling restarted"},
      {kQuiet, "", "the text cleared without a restart"},
      {kWindowText, "", "the window text cleared"},
      {kFlagCleared, kLongText, "the scroll flag taken away"},
  };
  for (const Case& k : cases) {
    TickCountingLabel label;
    Make(label, RVS_SCROLL_STRING, kLongText);
    // 80 ticks are 2400 ms. The first step comes with tick 67, so the label stands at offset 14
    // and is really scrolling when it is stopped.
    for (int t = 0; t < 80; ++t) Tick();
    ASSERT_GT(label.GetScrollOffset(), 0) << k.what;
    switch (k.how) {
      case kRestart: label.SetText(k.text, true); break;
      case kQuiet: label.SetText(k.text, false); break;
      case kWindowText: label.SetWindowText(k.text); break;
      case kFlagCleared: label.SetOptions(label.GetOptions() & ~RVS_SCROLL_STRING); break;
    }
    // At most the tick that finds the label no longer scrolling.
    Tick();
    // Taken after one more tick, because the label may need that tick to find out that it has
    // nothing left to scroll. A timer still running would add 10 in the loop that follows.
    const int ticks = label.ticks;
    for (int t = 0; t < 10; ++t) Tick();
    EXPECT_EQ(label.ticks, ticks) << k.what << ": the 30 ms timer is gone";
    EXPECT_EQ(label.GetScrollOffset(), 0) << k.what;
  }
}

TEST_F(CRV_StaticTest, IconsAndFontsAnswerAsAStaticControlDoes) {
  CRV_Static label;
  Make(label, 0, "Label");
  const HICON a = ::LoadIcon(nullptr, IDI_APPLICATION);
  const HICON b = ::LoadIcon(nullptr, IDI_WARNING);
  // STM_SETICON answers the icon that was set before: none the first time, then the first icon.
  EXPECT_EQ(label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(a)), 0);
  EXPECT_EQ(label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(b)), reinterpret_cast<LRESULT>(a));

  const LRESULT first = label.SendMessage(WM_GETFONT);
  ASSERT_NE(first, 0);
  // The same handle has to come back each time. A new font for each WM_GETFONT would use up GDI
  // handles, since the sender of that message does not delete what it gets.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(label.SendMessage(WM_GETFONT), first) << "one font, not one per call";
  LOGFONTA log;
  label.GetFontLog(&log, RVS_NORMAL);
  // 16 is the height that Make asks for; the bold weight and the face are the label's own choice.
  EXPECT_EQ(log.lfHeight, 16);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_STREQ(log.lfFaceName, "Arial");
}

TEST_F(CRV_StaticTest, SetTextColorsAnswersThePreviousOfTheLastHandled) {
  CRV_Static label;
  Make(label, 0, "Label");
  // Three colours are set but only one old value can be answered. The normal text colour was
  // RGB(200, 0, 0) from Make, so the white answer shows that the disabled colour is the last one
  // handled.
  EXPECT_EQ(label.SetTextColors(RGB(1, 2, 3), RVS_NORMAL | RVS_ACTIVE | RVS_DISABLED), RGB(255, 255, 255))
      << "the disabled colour, white from construction";
  CRV_StaticGUIBase* r = label.GetRenderer();
  for (RGBAColor<short> c : {r->GetTextColor(), r->GetActiveTextColor(), r->GetDisabledTextColor()}) {
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.green, 2);
    EXPECT_EQ(c.blue, 3);
    // A COLORREF carries no alpha, so the setter has to fill in full opacity itself.
    EXPECT_EQ(c.alpha, 255);
  }
}

TEST_F(CRV_StaticTest, TheThreeLooksDifferAndUseTheirColours) {
  CRV_Static label;
  // The label fills its own background here, so the three pictures differ only through the state
  // of the label. The normal text colour is the red from Make.
  Make(label, RVS_USER_BACKGRND | RVS_TEXTALIGN_LEFT, "Label");
  label.SetBackgroundColorRef(RGB(255, 255, 255));
  label.SetTextColors(RGB(0, 0, 200), RVS_DISABLED);
  label.SetTextColors(RGB(0, 160, 0), RVS_ACTIVE);
  const std::vector<COLORREF> normal = Render(label);
  label.SetDisabled(true);
  const std::vector<COLORREF> disabled = Render(label);
  // Disabled is taken back before active is set, so each picture shows one state alone.
  label.SetDisabled(false);
  label.SetActive(true);
  const std::vector<COLORREF> active = Render(label);
  EXPECT_NE(normal, disabled);
  EXPECT_NE(normal, active);
  EXPECT_NE(disabled, active);
  EXPECT_TRUE(Has(normal, RGB(200, 0, 0)));
  EXPECT_TRUE(Has(disabled, RGB(0, 0, 200)));
  EXPECT_TRUE(Has(active, RGB(0, 160, 0)));
}

TEST_F(CRV_StaticTest, UninitialisedLabelsPaintNothingAndListenersMayDrawTheText) {
  CRV_Static bare;
  // Create makes the window without going through Init, which leaves the label uninitialised.
  ASSERT_TRUE(bare.Create("x", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &parent_, 41));
  // The picture is compared with 2000 copies of its first pixel, so the test does not depend on
  // which colour an unpainted bitmap has.
  EXPECT_TRUE(Render(bare) == std::vector<COLORREF>(2000, Render(bare)[0])) << "one colour: nothing painted";

  struct Drawer : CRV_StaticListener {
    int calls = 0;
    bool OnDrawText(const CRV_Sender&, CDC*, const char*, RECT*, unsigned int, int) override {
      ++calls;
      // Answering true means that the listener has handled the text, and the renderer then leaves
      // it out.
      return true;
    }
  } drawer;
  // Declared after the listener and so destroyed before it; the label never holds a pointer to a
  // listener that is gone.
  CRV_Static label;
  Make(label, RVS_USER_BACKGRND, "Label");
  label.SetBackgroundColorRef(RGB(255, 255, 255));
  label.CRV_StaticListenerAccu::RegisterListener(&drawer);
  const std::vector<COLORREF> pixels = Render(label);
  // How often one painting asks the listener is left open; it must ask at least once.
  EXPECT_GE(drawer.calls, 1);
  EXPECT_FALSE(Has(pixels, RGB(200, 0, 0))) << "the listener drew the text; the renderer did not";
  label.CRV_StaticListenerAccu::UnregisterListener(&drawer);
}

TEST_F(CRV_StaticTest, InitStopsAtAFailingStepKeepingWhatCameBefore) {
  CRV_Static label;
  tagsRVStaticInit init;
  EXPECT_FALSE(label.Init(nullptr, 5, &init));
  EXPECT_FALSE(label.Init(&parent_, 5, nullptr));
  // Subclassing needs an existing child window with the given id. The parent has no child 999, so
  // Init fails at this step and the label stays uninitialised.
  init.options = RVS_OPT_SUBCLASS;
  EXPECT_FALSE(label.Init(&parent_, 999, &init)) << "no such dialog item";
  EXPECT_FALSE(label.GetInitialized());
  init.options = RVS_OPT_CREATE | RVS_OPT_MOVEWINDOW | RVS_OPT_INIT;
  init.style = WS_CHILD | WS_VISIBLE;
  init.rect = RECT{5, 6, 55, 26};
  std::strcpy(init.text, "Hi");
  init.fontHeight = 12;
  // The same object is used again after three refusals, so a failed Init must not stand in the way
  // of a later one.
  ASSERT_TRUE(label.Init(&parent_, 77, &init));
  EXPECT_TRUE(label.GetInitialized());
  EXPECT_EQ(label.GetControlId(), 77u);
  EXPECT_EQ(label.GetState() & RVS_STATE_ENABLED, RVS_STATE_ENABLED);
  EXPECT_EQ(label.GetPosition().x, 5);
  // From the rectangle: 55 - 5 = 50.
  EXPECT_EQ(label.GetSize().cx, 50);
  CString text;
  label.GetWindowText(text);
  EXPECT_STREQ(text.GetString(), "Hi");
}

TEST_F(CRV_StaticTest, SizeToTextKeepsTheCentreAndCaptionsMirrorTheParent) {
  CRV_Static label;
  Make(label, 0, "Wide enough text");
  const SIZE text = label.MeasureText();
  ASSERT_GT(text.cx, 0);
  label.SizeToText(true);
  EXPECT_EQ(label.GetSize().cx, text.cx);
  EXPECT_EQ(label.GetSize().cy, text.cy);
  // Half of the width given up goes to each side. A text 80 wide would move the left edge from 10
  // to 10 + (100 - 80) / 2 = 20, and the height is treated in the same way.
  EXPECT_EQ(label.GetPosition().x, 10 + (100 - text.cx) / 2) << "the centre stays";
  EXPECT_EQ(label.GetPosition().y, 10 + (20 - text.cy) / 2);

  // Set before the caption label is made, since the label is given an empty text and has to take
  // its words from the parent's title.
  parent_.SetWindowText("Dialog title");
  CRV_Static caption;
  Make(caption, RVS_CAPTIONSTATIC, "", 42);
  CString shown;
  caption.GetWindowText(shown);
  EXPECT_STREQ(shown.GetString(), "Dialog title");
  EXPECT_EQ(caption.GetState() & RVS_STATE_ACTIVE, RVS_STATE_ACTIVE);
}

TEST_F(CRV_StaticTest, OldStyleSkinsPlaceAndColourTheLabel) {
  lumira::test::TempDir dir;
  // LblTitle is a full entry, 120 - 20 = 100 wide. The others each lack something: LblNone has a
  // rectangle of one pixel, LblFlat a text height of 0, and LblMissing has no keys at all.
  const std::string path = dir.write("surface.ini",
                                     "[Dlg]\nLblTitle=20,30,120,50\nLblTitleColor=10,20,30\nLblTitleHeight=14\n"
                                     "LblNone=0,0,1,1\nLblFlat=5,5,50,20\nLblFlatHeight=0\n");
  CIniFile ini;
  ini.SetFileName(platform::ToDrivePath(path).c_str(), "");
  CRV_Static title;
  // The 12 passed here is a height too, but the file's LblTitleHeight of 14 wins, as the font
  // check below shows.
  title.InitFromIniFile("Dlg", "LblTitle", 50, 0, 12, nullptr, &ini, nullptr, &parent_);
  ASSERT_TRUE(title.GetSafeHwnd());
  EXPECT_TRUE(title.GetInitialized());
  EXPECT_EQ(title.GetPosition().x, 20);
  EXPECT_EQ(title.GetSize().cx, 100);
  const RGBAColor<short> colour = title.GetRenderer()->GetTextColor();
  EXPECT_EQ(colour.red, 10);
  EXPECT_EQ(colour.blue, 30);
  LOGFONTA log;
  title.GetFontLog(&log, RVS_NORMAL);
  EXPECT_EQ(log.lfHeight, 14);
  struct Case {
    const char* prefix;
    int height;
  } refused[] = {{"LblNone", 12}, {"LblFlat", 12}, {"LblMissing", 12}};
  // Each gets a usable height of 12 as argument. LblFlat is refused all the same, so a 0 in the
  // file is not replaced by the argument.
  for (const Case& c : refused) {
    CRV_Static none;
    none.InitFromIniFile("Dlg", c.prefix, 51, 0, c.height, nullptr, &ini, nullptr, &parent_);
    // InitFromIniFile reports nothing back in these tests; a refusal is known by the window that
    // was not made.
    EXPECT_FALSE(none.GetSafeHwnd()) << c.prefix;
  }
}

TEST_F(CRV_StaticTest, MouseMovesReachTheParentOnlyWithTooltipsAndUnsuspended) {
  struct Parent : CWnd {
    std::vector<LPARAM> reports;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // Notes the hover reports and passes every message on, so the window still works as a normal
      // parent.
      if (message == 0x901A) reports.push_back(lParam);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(parent.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  CRV_Static label;
  ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent, 9));
  label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 7));
  // Delivers any waiting report without moving the clock. Without it an empty list could just mean
  // that the report had not arrived yet.
  Tick(0);
  EXPECT_TRUE(parent.reports.empty()) << "tooltips off";
  SetTooltipsEnabled(true);
  label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 7));
  // The suspended state is added to the bits already set. The move after it has other coordinates,
  // so a report that slipped through could be told from the first one.
  label.SetState(label.GetState() | RVS_STATE_SUSPENDED);
  label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 8));
  Tick(0);
  // The switch is global and is turned off before the ASSERT, which would leave the test early and
  // keep tooltips on for the tests after it.
  SetTooltipsEnabled(false);
  ASSERT_EQ(parent.reports.size(), 1u);
  // The move at x = 3, y = 7 is reported as MAKELPARAM(7, 3), the reverse of the order in which a
  // Windows mouse message carries its position.
  EXPECT_EQ(parent.reports[0], MAKELPARAM(7, 3)) << "y in the low word, x in the high word";
  // Both windows are destroyed here, the child first, because TearDown knows only the fixture's
  // own parent and stops the display after it.
  label.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
