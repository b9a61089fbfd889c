// The colour frame: what its renderers read of its window, and what it paints.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "skin/controls/colorframe/CRV_ColorFrame.h"
#include "skin/render/CRVControlRC.h"
#include "skin/controls/colorframe/CRV_ColorFrameListener.h"
#include "skin/render/CRV_ColorFrameExtended.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

class CRV_ColorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
};

TEST_F(CRV_ColorFrameTest, CaptionAndStylesComeFromTheWindow) {
  CRV_ColorFrame frame;
  EXPECT_EQ(frame.GetCaptionText(), "") << "no window yet";
  ASSERT_TRUE(frame.CreateEx(WS_EX_STATICEDGE, nullptr, "Levels", WS_POPUP | 0x100, 0, 0, 120, 40, nullptr, nullptr));
  EXPECT_EQ(frame.GetCaptionText(), "Levels");
  EXPECT_TRUE(frame.GetWindowStyle() & 0x100);
  EXPECT_TRUE(frame.GetExtendedWindowStyle() & WS_EX_STATICEDGE);

  // The renderer draws the window's caption.
  frame.SetSize(CRVSize<int>{120, 40});
  frame.SetOptions(RVCOLF_FLG_SOLID);
  CRV_ColorFrameExtended renderer;
  // Black behind white text means that a fully white pixel can only come from the caption.
  renderer.SetColor(CRV_ColorFrameGUIBase::COLOR_BACKGROUND, RGBAColor<short>{0, 0, 0, 255});
  auto font = SmartPointer<LOGFONTA>::Owning(new LOGFONTA{});
  // The structure starts zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name
  // terminated.
  std::strncpy(font->lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
  // A negative height asks for a character height of 16, without the internal leading that a
  // positive cell height includes.
  font->lfHeight = -16;
  font->lfWeight = 700;
  renderer.SetFont(font);
  renderer.SetTextColor(RGBAColor<short>{255, 255, 255, 255});
  renderer.SetCaptionHeight(20);
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{120, 40});
  rc.BeginDraw(nullptr);
  ASSERT_NE(rc.GetDrawDC(), nullptr);
  renderer.DrawNormal(&rc, &frame);
  rc.EndDraw();
  // One 32-bit value per pixel, 4800 in all, filled after EndDraw has finished the picture.
  std::vector<uint32_t> bits(120 * 40);
  ::GetBitmapBits(rc.GetBitmapHandle(), static_cast<LONG>(bits.size() * 4), bits.data());
  int white = 0, whiteLeftHalf = 0;
  // The mask drops the top byte, so alpha plays no part, and blended glyph edges are not counted.
  // The column is i % 120: pixel 539 is column 59 and counts as left, pixel 540 is column 60 and
  // does not.
  for (int i = 0; i < 120 * 40; ++i)
    if ((bits[i] & 0xFFFFFF) == 0xFFFFFF) {
      ++white;
      whiteLeftHalf += i % 120 < 60;
    }
  // Needed beside the next check, which would also hold for a picture without any text, as 0
  // equals 0.
  EXPECT_GT(white, 0);
  EXPECT_EQ(whiteLeftHalf, white) << "style 0x100 alone aligns the caption left";
}



using skin_controls_test::RecordingWindow;

// Shows a frame inside a real dialog and judges it by screenshots. The display must run before the
// dialog is made and until it is destroyed. Painting the dialog in SetUp gives the pictures a
// finished background.
class CRV_ColorFrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(300, 200));
    dialog_.UpdateWindow();
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A 200 x 100 frame at (50, 40) with the given flags and margins.
  void Make(CRV_ColorFrame& frame, unsigned int flags, RECT margins = RECT{8, 20, 8, 8}) {
    tagsRVCOLFInit init;
    init.options = RVCOLF_OPT_CREATE | RVCOLF_OPT_SETUP | RVCOLF_OPT_MARGINS | RVCOLF_OPT_PARTVALUE11;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{50, 40, 250, 140};
    init.flags = flags;
    init.margins = margins;
    init.partValue11 = RGB(200, 0, 0);
    // A failed ASSERT here leaves only this helper; the calling test goes on with a frame that has
    // no window.
    ASSERT_TRUE(frame.Init(&dialog_, 30, &init));
  }
  std::string Shot(const char* name) {
    // Paint messages still waiting are delivered first, otherwise the picture would show the state
    // before the last invalidation.
    RecordingWindow::Pump();
    const std::string path = dir_.file(name);
    EXPECT_TRUE(lumira::display::SaveScreenshot(path));
    return path;
  }
  // The part of a picture at (x, y) of w x h, as its own file.
  std::string Crop(const std::string& picture, int x, int y, int w, int h, const char* name) {
    const std::string out = dir_.file(name);
    // Builds ImageMagick's size and offset form, such as 184x72+58+60. The +repage below drops the
    // remembered offset, so that only pixels are compared.
    const std::string geometry = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
                                 std::to_string(y);
    lumira::test::RunProgram({"convert", picture, "-crop", geometry, "+repage", out});
    return out;
  }
  // ImageMagick's compare: 0 when the pictures are the same, 1 when not.
  static int Compare(const std::string& a, const std::string& b) {
    // The result is the exit status of compare, not the pixel count that AE prints. An error gives
    // 2, so a check for 1 cannot pass just because the tool failed.
    int code = -1;
    lumira::test::RunProgram({"compare", "-metric", "AE", a, b, "null:"}, &code);
    return code;
  }
  // Returns the colour as ImageMagick writes it, for example srgb(255,255,255), so callers compare
  // text.
  std::string Pixel(const std::string& picture, int x, int y) {
    return lumira::test::RunProgram({"convert", picture, "-format", "%[pixel:p{" + std::to_string(x) + "," +
                                                                        std::to_string(y) + "}]",
                                     "info:"});
  }

  RecordingWindow dialog_;
  lumira::test::TempDir dir_;
};

// Frame coordinates are shifted by (50, 40) to find them in the picture. The inside starts at 50 +
// 8 = 58 and 40 + 20 = 60 and measures 200 - 16 = 184 by 100 - 28 = 72. The bottom band starts at
// 40 + 100 - 8 = 132. The first picture has to be taken before the frame exists.
TEST_F(CRV_ColorFrameWindowTest, OnlyTheBorderBandIsPainted) {
  if (!lumira::test::HaveProgram("compare")) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string before = Shot("before.png");
  CRV_ColorFrame frame;
  Make(frame, RVCOLF_FLG_SIMPLE);
  frame.SetMargins(RECT{8, 20, 8, 8});
  frame.InvalidateRect(nullptr, TRUE);
  const std::string after = Shot("after.png");
  // The inside, (8, 20)-(192, 92) of the frame, still shows the dialog.
  EXPECT_EQ(Compare(Crop(before, 58, 60, 184, 72, "in0.png"), Crop(after, 58, 60, 184, 72, "in1.png")), 0);
  EXPECT_EQ(Compare(Crop(before, 50, 40, 200, 20, "top0.png"), Crop(after, 50, 40, 200, 20, "top1.png")), 1)
      << "the caption band is the frame's";
  EXPECT_EQ(Compare(Crop(before, 50, 132, 200, 8, "bottom0.png"), Crop(after, 50, 132, 200, 8, "bottom1.png")), 1);
}

TEST_F(CRV_ColorFrameWindowTest, ExclusionsKeepTheirAreasOutOfThePaint) {
  if (!lumira::test::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  // Declared before the frame, so it is destroyed after the frame that was given its address. It
  // has no WS_VISIBLE, and in frame coordinates it covers (100, 10) to (140, 50).
  CWnd hidden;
  ASSERT_TRUE(hidden.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 150, 50, 40, 40, dialog_.GetSafeHwnd(),
                              nullptr));
  CRV_ColorFrame frame;
  Make(frame, RVCOLF_FLG_SOLID);
  frame.AddExclusion(nullptr, RECT{10, 10, 50, 50}, RECT{0, 0, 0, 0});
  frame.AddExclusion(&hidden, RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0});
  // The second rectangle is added edge by edge, giving (60, 10) to (90, 40). The probe at (85, 35)
  // lies outside the plain rectangle and inside the widened one.
  frame.AddExclusion(nullptr, RECT{60, 10, 70, 20}, RECT{0, 0, 20, 20});
  frame.InvalidateRect(nullptr, TRUE);
  const std::string shot = Shot("shot.png");
  // The fill colour is measured at a point outside the three entries and serves as the reference
  // for the hidden window's area.
  const std::string red = Pixel(shot, 50 + 5, 40 + 5);
  const std::string white = "srgb(255,255,255)";
  EXPECT_NE(red, white) << "the frame fills its inside with flag 0x20";
  EXPECT_EQ(Pixel(shot, 50 + 20, 40 + 20), white) << "a rectangle entry";
  EXPECT_EQ(Pixel(shot, 50 + 110, 40 + 30), red) << "a hidden window removes nothing";
  EXPECT_EQ(Pixel(shot, 50 + 85, 40 + 35), white) << "offsets widen an entry";
}

TEST_F(CRV_ColorFrameWindowTest, EnclosedSiblingsAreLeftAlone) {
  if (!lumira::test::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  const struct {
    unsigned int flags;
    bool siblingShows;
  } cases[] = {{RVCOLF_FLG_SOLID | RVCOLF_FLG_EXCLUDESIBLINGS, true}, {RVCOLF_FLG_SOLID, false}};
  // The class keeps its brush for the rest of the process.
  const char* green = AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(RGB(0, 255, 0)));
  for (const auto& c : cases) {
    CRV_ColorFrame frame;
    Make(frame, c.flags);
    CWnd sibling;
    // Covers (100, 80) to (140, 110), wholly inside the frame, with the probe at (120, 95) in its
    // middle.
    ASSERT_TRUE(sibling.CreateEx(0, green, "", WS_CHILD | WS_VISIBLE, 100, 80, 40, 30, dialog_.GetSafeHwnd(), nullptr));
    // The sibling paints first and the frame second, so without the exclusion flag the frame's
    // fill ends up on top of the green.
    sibling.UpdateWindow();
    frame.InvalidateRect(nullptr, TRUE);
    frame.UpdateWindow();
    const std::string shot = Shot("siblings.png");
    EXPECT_EQ(Pixel(shot, 120, 95) == "srgb(0,255,0)", c.siblingShows) << Pixel(shot, 120, 95);
    sibling.DestroyWindow();
  }
}

// Counts the reports; each case makes a new object and so starts at 0.
class Clicks : public CRV_ColorFrameListener {
 public:
  void OnColorFrameCaptionClicked(const CRV_Sender&) override { ++count; }
  int count = 0;
};

// With a caption height of 18, y 5 lies in the strip and y 30 below it. The third case repeats the
// hit without the click flag and expects silence.
TEST_F(CRV_ColorFrameWindowTest, ClicksIntoTheCaptionStripAreReportedWithTheirFlag) {
  const struct {
    unsigned int flags;
    int y;
    int reported;
  } cases[] = {
      {RVCOLF_FLG_EXTENDEDDESIGN | RVCOLF_FLG_CAPTIONCLICK, 5, 1},
      {RVCOLF_FLG_EXTENDEDDESIGN | RVCOLF_FLG_CAPTIONCLICK, 30, 0},
      {RVCOLF_FLG_EXTENDEDDESIGN, 5, 0},
  };
  for (const auto& c : cases) {
    CRV_ColorFrame frame;
    Make(frame, c.flags);
    frame.SetCaptionHeight(18);
    Clicks clicks;
    frame.CRV_ColorFrameListenerAccu::RegisterListener(&clicks);
    // SendMessage returns after the click has been handled, so the count can be read without
    // pumping.
    frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, c.y));
    EXPECT_EQ(clicks.count, c.reported) << "flags " << c.flags << " at y " << c.y;
    // The listener is declared after the frame and dies first, so it must be taken out of the
    // frame's list before the scope ends.
    frame.CRV_ColorFrameListenerAccu::UnregisterListener(&clicks);
  }
}

TEST_F(CRV_ColorFrameWindowTest, SettingsReachTheRendererAndBadIndexesAreIgnored) {
  CRV_ColorFrame frame;
  Make(frame, RVCOLF_FLG_SIMPLE);
  // The 20 is the top margin and the 200 below the red part of partValue11, both passed in by
  // Make.
  EXPECT_EQ(frame.GetRenderer()->GetFrameMargins().top, 20);
  EXPECT_EQ(frame.GetRenderer()->GetColor(11).red, 200);
  // Copied before the two bad calls, so the loop below can show that neither 14 nor -1 changed a
  // blue part.
  RGBAColor<short> palette[CRV_ColorFrameGUIBase::kColours];
  for (int i = 0; i < CRV_ColorFrameGUIBase::kColours; ++i) palette[i] = frame.GetRenderer()->GetColor(i);
  frame.SetPartValue(14, RGB(1, 2, 3), true);
  frame.SetPartValue(-1, RGB(1, 2, 3), true);
  for (int i = 0; i < CRV_ColorFrameGUIBase::kColours; ++i)
    EXPECT_EQ(frame.GetRenderer()->GetColor(i).blue, palette[i].blue) << i;
  // Three different parts show that the channels are not swapped: blue must arrive as 7, not 9.
  frame.SetFrameColor(RGB(9, 8, 7));
  EXPECT_EQ(frame.GetRenderer()->GetColor(CRV_ColorFrameGUIBase::COLOR_FRAME).blue, 7);

  CRV_ColorFrame extended;
  Make(extended, RVCOLF_FLG_EXTENDEDDESIGN);
  // 0x25 is already DT_CENTER, DT_VCENTER and DT_SINGLELINE together, so the returned value has
  // gained DT_END_ELLIPSIS.
  EXPECT_EQ(extended.SetRendererValue(0x25),
            static_cast<int>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
  // Negative edges are legal here and come back as given, not clamped to 0.
  const RECT caption = extended.SetCaptionRect(RECT{-60, 2, 50, -16});
  EXPECT_EQ(caption.left, -60);
  EXPECT_EQ(caption.bottom, -16);
}

// WS_BORDER would normally take a line from each side of the client area. The client rectangle
// must still be the full 120 x 60.
TEST_F(CRV_ColorFrameWindowTest, TheFrameHasNoNonClientArea) {
  CRV_ColorFrame frame;
  tagsRVCOLFInit init;
  init.options = RVCOLF_OPT_CREATE | RVCOLF_OPT_SETUP;
  init.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  init.rect = RECT{0, 0, 120, 60};
  ASSERT_TRUE(frame.Init(&dialog_, 31, &init));
  RECT client;
  frame.GetClientRect(&client);
  EXPECT_EQ(client.right, 120);
  EXPECT_EQ(client.bottom, 60);
}

}  // namespace
