// The knob fader: which control a surface-file entry builds.
#include "skin/controls/knobfader/CRV_KnobFader.h"

#include <gtest/gtest.h>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/render/CIniFile.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/TempDir.h"

namespace {

using skin_controls_test::RecordingWindow;

class CRV_KnobFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(300, 300));
    const std::string path = dir_.write("surface.ini",
                                        "[Player]\n"
                                        "Volume=10,20,50,70\n"
                                        "Volume_COL=300,2,3\n"
                                        "Balance=60,20,100,70\n"
                                        "Balance_CTRLTYPE=1\n"
                                        "BalanceThumb=8,12\n"
                                        "Balance_COL=1,2,3\n");
    ini_.SetFileName(platform::ToDrivePath(path).c_str(), "");
    ASSERT_TRUE(background_.Create(200, 200, 24, 0));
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
  ASSERT_TRUE(holder.CreateFromIni("Player", "Volume", 41, 0, 100, 50, 30, &ini_, &background_, &second_, &dialog_));
  EXPECT_EQ(holder.GetType(), CRV_KnobFader::TYPE_KNOB);
  auto* knob = dynamic_cast<CRV_Knob*>(holder.GetControl());
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(holder.GetControlId(), 41);
  EXPECT_EQ(holder.GetPos(), 30);
  EXPECT_EQ(holder.GetMaximum(), 100);
  EXPECT_EQ(holder.GetKnobColor(), RGB(300 & 0xFF, 2, 3)) << "each part cut to 8 bits";
  EXPECT_EQ(holder.GetDefaultColor(), 0u) << "no _COLDEF key";
  RECT r;
  ::GetWindowRect(holder.GetWindow(), &r);
  EXPECT_EQ(r.right - r.left, 40);
  holder.SetRange(0, 200, 80);
  holder.SetPos(500, true);
  EXPECT_EQ(holder.GetPos(), 200);
  EXPECT_EQ(knob->GetDefaultValue(), 80);
}

TEST_F(CRV_KnobFaderTest, AThumbKeyMakesASliderEntryEvenWithAColour) {
  CRV_KnobFader holder;
  holder.ReadFromIni("Player", "Balance", &ini_);
  EXPECT_EQ(holder.GetType(), CRV_KnobFader::TYPE_SLIDER);
  EXPECT_EQ(holder.GetControlType(), 1);
  EXPECT_EQ(holder.GetThumbSize().cx, 8);
  EXPECT_EQ(holder.GetThumbSize().cy, 12);
}

TEST_F(CRV_KnobFaderTest, NothingIsBuiltWithoutRectangleOrImages) {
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
    EXPECT_FALSE(holder.CreateFromIni("Player", c.name, 41, 0, 100, 50, 30, &ini_, c.withImages ? &background_ : nullptr,
                                      &second_, &dialog_))
        << c.what;
    EXPECT_EQ(holder.GetControl(), nullptr) << c.what;
    EXPECT_EQ(holder.GetPos(), 0) << c.what;
    EXPECT_EQ(holder.GetWindow(), nullptr) << c.what;
  }
}

}  // namespace
