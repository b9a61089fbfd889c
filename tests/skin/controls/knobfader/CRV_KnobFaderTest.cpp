// The knob fader: which control a surface-file entry builds.
#include "skin/controls/knobfader/CRV_KnobFader.h"

#include <gtest/gtest.h>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/render/CRV_FaderGUIBase.h"
#include "skin/render/CIniFile.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/TempDir.h"

namespace {

using skin_controls_test::RecordingWindow;

// Writes a small surface file for each test and supplies the images and the parent window that a
// holder needs. Volume has no thumb key, while Balance and Pan have one, which decides between
// knob and slider.
class CRV_KnobFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(300, 300));
    // A rectangle is left, top, right, bottom. The keys beside it share its name as a prefix, so
    // "Balance" also finds "BalanceThumb" and "Balance_COL".
    const std::string path = dir_.write("surface.ini",
                                        "[Player]\n"
                                        "Volume=10,20,50,70\n"
                                        "Volume_COL=300,2,3\n"
                                        "Balance=60,20,100,70\n"
                                        "Balance_CTRLTYPE=1\n"
                                        "BalanceThumb=8,12\n"
                                        "Balance_COL=1,2,3\n"
                                        "Pan=110,20,130,90\n"
                                        "PanThumb=10,6\n");
    ini_.SetFileName(platform::ToDrivePath(path).c_str(), "");
    ASSERT_TRUE(background_.Create(200, 200, 24, 0));
    // Too small to hold thumbs at the sliders' rectangles, so the slider tests bring their own
    // second image.
    ASSERT_TRUE(second_.Create(20, 20, 24, 0));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  RecordingWindow dialog_;
  lumira::test::TempDir dir_;
  CIniFile ini_;
  CRV_DIB background_;
  CRV_DIB second_;
};

TEST_F(CRV_KnobFaderTest, AnEntryWithoutThumbBuildsAKnob) {
  CRV_KnobFader holder;
  // Of the numbers passed, 41 comes back as the control id, 100 as the maximum and 30 as the
  // position.
  ASSERT_TRUE(holder.CreateFromIni("Player", "Volume", 41, 0, 100, 50, 30, &ini_, &background_, &second_, &dialog_));
  EXPECT_EQ(holder.GetType(), CRV_KnobFader::TYPE_KNOB);
  auto* knob = dynamic_cast<CRV_Knob*>(holder.GetControl());
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(holder.GetControlId(), 41);
  EXPECT_EQ(holder.GetPos(), 30);
  EXPECT_EQ(holder.GetMaximum(), 100);
  // The red part in the file is 300, which leaves 300 - 256 = 44 once cut to 8 bits.
  EXPECT_EQ(holder.GetKnobColor(), RGB(300 & 0xFF, 2, 3)) << "each part cut to 8 bits";
  EXPECT_EQ(holder.GetDefaultColor(), 0u) << "no _COLDEF key";
  RECT r;
  ::GetWindowRect(holder.GetWindow(), &r);
  // The width comes from the entry's rectangle, 50 - 10 = 40.
  EXPECT_EQ(r.right - r.left, 40);
  holder.SetRange(0, 200, 80);
  // 500 lies above the new maximum of 200 and is cut to it. The third argument of SetRange shows
  // up below as the knob's default value.
  holder.SetPos(500, true);
  EXPECT_EQ(holder.GetPos(), 200);
  EXPECT_EQ(knob->GetDefaultValue(), 80);
}

TEST_F(CRV_KnobFaderTest, AThumbKeyMakesASliderEntryEvenWithAColour) {
  CRV_KnobFader holder;
  // Only reads the entry and builds no control, so the type, the control type and the thumb size
  // must follow from the keys alone.
  holder.ReadFromIni("Player", "Balance", &ini_);
  EXPECT_EQ(holder.GetType(), CRV_KnobFader::TYPE_SLIDER);
  EXPECT_EQ(holder.GetControlType(), 1);
  EXPECT_EQ(holder.GetThumbSize().cx, 8);
  EXPECT_EQ(holder.GetThumbSize().cy, 12);
}

// Paints a w x h block of `colour` into `dib` at (x, y).
void Paint(CRV_DIB& dib, int x, int y, int w, int h, COLORREF colour) {
  CRV_DIB block;
  // A failing ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(block.Create(w, h, 24, 0));
  block.Fill(colour);
  block.PasteInto(dib, x, y);
}

TEST_F(CRV_KnobFaderTest, AThumbEntryBuildsASliderWithItsThumbsFromTheSecondImage) {
  // Each slider's thumbs lie at its rectangle's corner of the second image:
  // side by side for the horizontal one (control type 1), stacked otherwise.
  CRV_DIB thumbs;
  ASSERT_TRUE(thumbs.Create(200, 200, 24, 0));
  // Balance's rectangle starts at (60, 20) and its thumb is 8 wide, so the second thumb starts at
  // x = 68. Pan's starts at (110, 20) and is 6 high, so its second thumb starts at y = 26.
  Paint(thumbs, 60, 20, 8, 12, RGB(255, 0, 0));
  Paint(thumbs, 68, 20, 8, 12, RGB(0, 255, 0));
  Paint(thumbs, 110, 20, 10, 6, RGB(0, 0, 255));
  Paint(thumbs, 110, 26, 10, 6, RGB(255, 255, 0));
  const struct {
    const char* name;
    bool horizontal;
    SIZE thumb;
    COLORREF thumbColour;
    COLORREF defaultThumbColour;
  } cases[] = {
      {"Balance", true, {8, 12}, RGB(255, 0, 0), RGB(0, 255, 0)},
      {"Pan", false, {10, 6}, RGB(0, 0, 255), RGB(255, 255, 0)},
  };
  for (const auto& c : cases) {
    // A new holder for each case, so the first slider is gone before the second is built with the
    // same id.
    CRV_KnobFader holder;
    ASSERT_TRUE(holder.CreateFromIni("Player", c.name, 42, 0, 100, 50, 30, &ini_, &background_, &thumbs, &dialog_))
        << c.name;
    ASSERT_EQ(holder.GetType(), CRV_KnobFader::TYPE_SLIDER) << c.name;
    auto* slider = dynamic_cast<CRV_Fader*>(holder.GetControl());
    ASSERT_NE(slider, nullptr) << c.name;
    EXPECT_EQ(holder.GetWindow(), slider->GetSafeHwnd()) << c.name;
    EXPECT_EQ(holder.GetControlId(), 42) << c.name;
    EXPECT_EQ((slider->GetOptions() & RVF_HORIZONTAL) != 0, c.horizontal) << c.name;
    char text[8] = {};
    ::GetWindowText(holder.GetWindow(), text, sizeof text);
    EXPECT_STREQ(text, "i") << c.name;
    const auto thumb = slider->GetRenderer()->GetThumbDib();
    const auto defaultThumb = slider->GetRenderer()->GetThumbDefaultDib();
    ASSERT_TRUE(thumb && defaultThumb) << c.name;
    EXPECT_EQ(thumb->GetWidth(), c.thumb.cx) << c.name;
    EXPECT_EQ(thumb->GetHeight(), c.thumb.cy) << c.name;
    // The four blocks have different colours, so a thumb cut from the wrong place, or the two
    // thumbs swapped, shows in a single pixel.
    EXPECT_EQ(thumb->GetPixelColor(POINT{1, 1}), c.thumbColour) << c.name;
    EXPECT_EQ(defaultThumb->GetPixelColor(POINT{1, 1}), c.defaultThumbColour) << c.name;
    EXPECT_EQ(holder.GetPos(), 30) << c.name;
    holder.SetRange(-10, 10, 0);
    // 50 lies above the new range of -10 to 10 and ends at 10.
    holder.SetPos(50, false);
    EXPECT_EQ(holder.GetPos(), 10) << c.name;
    EXPECT_EQ(holder.GetMinimum(), -10) << c.name;
    EXPECT_EQ(holder.GetMaximum(), 10) << c.name;
  }
}

TEST_F(CRV_KnobFaderTest, BuildingAgainReplacesTheSliderBuiltBefore) {
  // Left unpainted, since this test looks at windows and not at colours.
  CRV_DIB thumbs;
  ASSERT_TRUE(thumbs.Create(200, 200, 24, 0));
  CRV_KnobFader holder;
  ASSERT_TRUE(holder.CreateFromIni("Player", "Balance", 42, 0, 100, 50, 30, &ini_, &background_, &thumbs, &dialog_));
  const HWND first = holder.GetWindow();
  // Create gets no section or name and builds from the entry that CreateFromIni has already read.
  // The window of the first slider has to be destroyed on the way, or it would stay behind in the
  // dialog without an owner.
  ASSERT_TRUE(holder.Create(43, 100, 50, 30, &dialog_, &background_, &thumbs, 0));
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(holder.GetControlId(), 43);
}

TEST_F(CRV_KnobFaderTest, NothingIsBuiltWithoutRectangleOrImages) {
  // Each case takes away one thing: the first has both images but no entry in the file, the second
  // has a valid entry but no background.
  const struct {
    const char* name;
    bool withImages;
    const char* what;
  } cases[] = {
      {"Missing", true, "no rectangle"},
      {"Volume", false, "no images"},
  };
  for (const auto& c : cases) {
    CRV_KnobFader holder;
    // Only the background is withheld; the second image is passed in both cases, so one absent
    // image is enough for a refusal.
    EXPECT_FALSE(holder.CreateFromIni("Player", c.name, 41, 0, 100, 50, 30, &ini_, c.withImages ? &background_ : nullptr,
                                      &second_, &dialog_))
        << c.what;
    // After a refusal the getters must still answer, with null and 0, although no control stands
    // behind them.
    EXPECT_EQ(holder.GetControl(), nullptr) << c.what;
    EXPECT_EQ(holder.GetPos(), 0) << c.what;
    EXPECT_EQ(holder.GetWindow(), nullptr) << c.what;
  }
}

}  // namespace
