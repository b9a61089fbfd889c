// The level meter: levels, held peaks, timed recoil and what it repaints.
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CIniFile.h"
#include "tests/support/TempDir.h"

namespace {

class Changes : public CRVPropertyChangedListener {
 public:
  void OnPropertyChanged(const CRV_Sender&, int property) override { heard.push_back(property); }
  std::vector<int> heard;
};

class CRV_PeakMeterCtrlTest : public ::testing::Test {
 protected:
  CRV_PeakMeterCtrlTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_PeakMeterCtrlTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A vertical meter of 20 x 200 with the given flags, full scale 1.0.
  void Make(CRV_PeakMeterCtrl& meter, unsigned int flags) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_CREATE | RVPM_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 30, 210};
    init.flags = flags;
    init.fullScale = 1.0f;
    ASSERT_TRUE(meter.Init(&parent_, 7, &init));
    Settle(meter);
  }
  // Paints and validates whatever is pending.
  void Settle(CWnd& window) {
    window.UpdateWindow();
    ::ValidateRect(window.GetSafeHwnd(), nullptr);
  }
  static bool Pending(CWnd& window, RECT* rect = nullptr) {
    RECT r{0, 0, 0, 0};
    const BOOL any = ::GetUpdateRect(window.GetSafeHwnd(), &r, FALSE);
    if (rect) *rect = r;
    return any != FALSE;
  }
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  platform::TestClock clock_;
  CWnd parent_;
};

TEST_F(CRV_PeakMeterCtrlTest, TheHeldPeakIsAnsweredUntilItIsReset) {
  CRV_PeakMeterCtrl meter;
  Make(meter, 0);
  EXPECT_FLOAT_EQ(meter.SetLevel(0.7f, false, 0, true), 0.7f);
  EXPECT_FLOAT_EQ(meter.SetLevel(0.3f, false, 0, true), 0.7f) << "a lower level keeps the peak";
  EXPECT_FLOAT_EQ(meter.SetLevel(0.3f, true, 0, true), 0.3f) << "a reset takes the new level";
  EXPECT_FLOAT_EQ(meter.GetBars()[0].level, 0.3f);
}

TEST_F(CRV_PeakMeterCtrlTest, ChannelsOutsideTheCountAnswerZeroAndChangeNothing) {
  CRV_PeakMeterCtrl meter;
  Make(meter, 0);
  meter.SetLevel(0.5f, false, 0, true);
  Settle(meter);
  for (int channel : {1, 13, 14, -1, CRV_PeakMeterCtrl::kNoChannel}) {
    EXPECT_EQ(meter.SetLevel(0.9f, false, channel, true), 0.0f) << channel;
    EXPECT_EQ(meter.GetPeak(channel), 0.0f) << channel;
  }
  EXPECT_EQ(meter.GetPeak(CRV_PeakMeterCtrl::kNoChannel | 0), 0.0f) << "the no-channel bit wins over channel 0";
  EXPECT_FLOAT_EQ(meter.GetPeak(0), 0.5f);
  EXPECT_EQ(meter.GetBars()[1].level, 0.0f);
  EXPECT_FALSE(Pending(meter));
}

TEST_F(CRV_PeakMeterCtrlTest, ALevelRepaintsOnlyTheChangedBandAndOnlyOnce) {
  CRV_PeakMeterCtrl meter;
  Make(meter, 0);
  meter.SetLevel(0.5f, false, 0, true);
  RECT band;
  ASSERT_TRUE(Pending(meter, &band));
  EXPECT_EQ(band.top, 100) << "a vertical bar fills from the bottom";
  EXPECT_EQ(band.bottom, 200);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 100);
  Settle(meter);
  meter.SetLevel(0.5f, false, 0, true);
  EXPECT_FALSE(Pending(meter)) << "an unchanged level does not repaint";
  meter.SetLevel(0.75f, false, 0, false);
  EXPECT_FALSE(Pending(meter)) << "without invalidate nothing is repainted";
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 150);
}

TEST_F(CRV_PeakMeterCtrlTest, TimedRecoilLowersTheBarOnlyOnTheTicks) {
  CRV_PeakMeterCtrl meter;
  Make(meter, RVP_TIMED_RECOIL);
  meter.SetLevel(1.0f, false, 0, true);
  ASSERT_EQ(meter.GetRenderer()->GetLitLength(0), 200);
  meter.SetLevel(0.3f, false, 0, true);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 200) << "a lower level waits for the timer";
  Tick(79);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 200);
  Tick(1);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 190) << "one tick of 80 ms drops 5 % of the length";
  for (int i = 0; i < 20; ++i) Tick(80);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 60) << "the bar stops at the level it shows";
  meter.SetLevel(0.0f, false, 0, true);
  for (int i = 0; i < 10; ++i) Tick(80);
  EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 0);
}

TEST_F(CRV_PeakMeterCtrlTest, LevelFlagsShiftTheStoredLevel) {
  const struct {
    unsigned int flags;
    float level, stored, answered;
    const char* what;
  } cases[] = {
      {RVP_NEGATIVE, -0.25f, 0.75f, -0.25f, "negative levels are stored plus the full scale"},
      {RVP_REDUCTION, 0.25f, 0.75f, 0.75f, "reduction adds half the full scale"},
      {RVP_VOLTMETER, 0.5f, 0.5f, 0.5f, "a voltmeter keeps the level but lights nothing"},
  };
  for (const auto& c : cases) {
    CRV_PeakMeterCtrl meter;
    Make(meter, c.flags);
    EXPECT_FLOAT_EQ(meter.SetLevel(c.level, false, 0, true), c.answered) << c.what;
    EXPECT_FLOAT_EQ(meter.GetBars()[0].level, c.stored) << c.what;
    if (c.flags == RVP_VOLTMETER) {
      EXPECT_EQ(meter.GetRenderer()->GetLitLength(0), 0) << c.what;
    }
  }
}

TEST_F(CRV_PeakMeterCtrlTest, SetBarsTakesOneToFourteenChannelsAndZeroesThem) {
  CRV_PeakMeterCtrl meter;
  Make(meter, 0);
  meter.SetLevel(0.5f, false, 0, true);
  Settle(meter);
  meter.SetBars(15, 8, 2, 0, RGB(1, 2, 3));
  EXPECT_EQ(meter.GetChannelCount(), 1);
  EXPECT_FLOAT_EQ(meter.GetBars()[0].level, 0.5f);
  EXPECT_FALSE(Pending(meter));
  meter.SetBars(0, 8, 2, 0, RGB(1, 2, 3));
  EXPECT_EQ(meter.GetChannelCount(), 1);

  meter.SetBars(2, 8, 2, 0, RGB(1, 2, 3));
  EXPECT_EQ(meter.GetChannelCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(meter.GetBars()[i].level, 0.0f);
    EXPECT_EQ(meter.GetBars()[i].peak, 0.0f);
  }
  EXPECT_EQ(meter.SetSeparationColor(static_cast<COLORREF>(-1)), RGB(1, 2, 3));
  EXPECT_TRUE(Pending(meter));
  EXPECT_FLOAT_EQ(meter.SetLevel(0.4f, false, 1, true), 0.4f) << "the second channel now counts";
}

TEST_F(CRV_PeakMeterCtrlTest, TheMaximumIsStoredPositiveAndRepaintsOnlyWhenItChanges) {
  CRV_PeakMeterCtrl meter;
  Make(meter, 0);
  Changes changes;
  meter.RegisterListener(&changes);
  meter.SetMaximum(-2.0f);
  EXPECT_EQ(meter.GetFullScale(), 2.0f);
  EXPECT_TRUE(Pending(meter));
  Settle(meter);
  meter.SetMaximum(2.0f);
  EXPECT_FALSE(Pending(meter));
  meter.SetChannelCount(20);
  EXPECT_EQ(meter.GetChannelCount(), 14);
  EXPECT_EQ(changes.heard, (std::vector<int>{CRV_PeakMeterCtrl::PROPERTY_FULLSCALE,
                                             CRV_PeakMeterCtrl::PROPERTY_CHANNELCOUNT}));
  meter.UnregisterListener(&changes);
}

TEST_F(CRV_PeakMeterCtrlTest, TheRendererReadsTheMetersScale) {
  CRV_PeakMeterCtrl meter;
  meter.SetSize(CRVSize<int>{200, 10});
  meter.SetOptions(RVP_HORIZONTAL);
  meter.FullScale.Set(10.0f);
  meter.GetRenderer()->Invalidate(&meter);
  EXPECT_EQ(meter.GetRenderer()->LevelToPixels(2.5f, &meter), 50);
}

TEST_F(CRV_PeakMeterCtrlTest, TheMeterCanTakeTheSizeOfItsBackground) {
  CRV_DIB skin;
  ASSERT_TRUE(skin.Create(64, 160, 24, 0));
  const struct {
    unsigned int flags;
    RECT placement;
    int width, height;
    const char* what;
  } cases[] = {
      {RVP_BITMAP_SIZE, {0, 0, 30, 120}, 30, 120, "the placement's part of the image"},
      {0, {0, 0, 30, 120}, 20, 200, "without the flag the rectangle stays"},
      {RVP_BITMAP_SIZE, {0, 0, 70, 120}, 20, 200, "a part outside the image is refused"},
  };
  for (const auto& c : cases) {
    CRV_PeakMeterCtrl meter;
    tagsRVPMInit init;
    init.options = RVPM_OPT_CREATE | RVPM_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 30, 210};
    init.flags = c.flags;
    init.background = &skin;
    init.led = &skin;
    init.placement = c.placement;
    ASSERT_TRUE(meter.Init(&parent_, 7, &init)) << c.what;
    EXPECT_EQ(meter.GetSize().cx, c.width) << c.what;
    EXPECT_EQ(meter.GetSize().cy, c.height) << c.what;
  }
}

TEST_F(CRV_PeakMeterCtrlTest, ASurfaceFileEntryPlacesAndOrientsTheMeter) {
  lumira::test::TempDir dir;
  const std::string path = dir.write("surface.ini",
                                     "[Player]\n"
                                     "Level=10,20,110,30\n"
                                     "Level_PMTYPE=3\n"
                                     "Upright=10,40,20,140\n");
  CIniFile ini;
  ini.SetFileName(platform::ToDrivePath(path).c_str(), "");
  const struct {
    const char* prefix;
    bool made;
    unsigned int horizontal;
    int length;
  } cases[] = {
      {"Level", true, RVP_HORIZONTAL, 100},
      {"Upright", true, 0, 100},
      {"Missing", false, 0, 0},
  };
  for (const auto& c : cases) {
    CRV_PeakMeterCtrl meter;
    meter.InitFromIniFile("Player", c.prefix, 8, 0, 1.0f, &ini, nullptr, nullptr, &parent_);
    ASSERT_EQ(meter.GetSafeHwnd() != nullptr, c.made) << c.prefix;
    if (!c.made) continue;
    EXPECT_EQ(meter.GetOptions() & RVP_HORIZONTAL, c.horizontal) << c.prefix;
    EXPECT_EQ(meter.GetRenderer()->GetMeterLength(), c.length) << c.prefix;
    EXPECT_TRUE(meter.GetStyle() & WS_CHILD) << "a meter of a surface file lives in its dialog";
    EXPECT_EQ(meter.GetPosition().x, 10) << c.prefix;
  }
}

}  // namespace
