/*
 * Fades black veil windows in and out over a white owner and checks the opacity, the visibility
 * and, in places, the pixels of a screenshot. An effect is built around an existing veil, and
 * BlendIn and BlendOut start fades that advance when the test clock ticks. With 200 ms at 30 ms a
 * tick, a fade takes seven steps and ends on the eighth tick, which explains most tick counts
 * here. Several tests destroy the effect or the window in the middle of a fade to check who may
 * still be called.
 */
#include "skin/render/CRVDecorationWindowBlendEffect.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "gfx/layered/CRV_DecorationWindow.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "tests/skin/render/AnimationTicks.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Veil = SmartPointer<CRV_DecorationWindow>;

// Black veils over a white owner on the headless display.
class BlendEffectTest : public ::testing::Test {
 protected:
  // The display has to run before the first window is created, and the test clock is installed
  // before a test can start a fade.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ticks_ = std::make_unique<skin_test::AnimationTicks>();
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
                                "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    // Paints the owner now, so that a screenshot finds white behind the veils.
    owner_.UpdateWindow();
  }
  // Undoes SetUp from the animations outward: running fades are removed before the owner and the
  // display they draw on go away.
  void TearDown() override {
    ticks_.reset();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }

  // A hidden black veil at (x, 50), 60 × 60, transparent, as the darkening makes it.
  Veil MakeVeil(int x) {
    Veil veil = Veil::Owning(new CRV_DecorationWindow(&owner_));
    veil->Color.Set({0, 0, 0, 255});
    veil->Position.Set({x, 50});
    veil->Size.Set({60, 60});
    // Opacity 0 and hidden: a fade-in must both show the window and raise its opacity.
    veil->Alpha.Set(0);
    veil->ShowWindow(SW_HIDE);
    return veil;
  }

  // The red channel of the screen at (x, y), read by ImageMagick.
  int Probe(int x, int y) {
    // Handles waiting messages first, so pending painting is on the screen before it is captured.
    skin_test::AnimationTicks::Pump();
    const std::string shot = dir_.file("shot.png");
    EXPECT_TRUE(lumira::display::SaveScreenshot(shot));
    char format[64];
    // The doubled percent sign prints one, so for (70, 70) the format becomes %[pixel:p{70,70}].
    std::snprintf(format, sizeof format, "%%[pixel:p{%d,%d}]", x, y);
    const std::string answer = lumira::test::RunProgram({"convert", shot, "-format", format, "info:"});
    // "srgb(155,155,155)", "gray(155)" or "white"/"black"
    int value = -1;
    // Skips the colour space's name and takes the first number, which is red, or the grey level.
    // An answer that fits none of the three forms leaves -1, which matches no expected level.
    if (std::sscanf(answer.c_str(), "%*[a-z](%d", &value) == 1) return value;
    if (answer.rfind("white", 0) == 0) return 255;
    if (answer.rfind("black", 0) == 0) return 0;
    return value;
  }

  // Held by pointer so that its life can begin after the display has started and end before it
  // stops, which a plain member could not do.
  std::unique_ptr<skin_test::AnimationTicks> ticks_;
  CWnd owner_;
  lumira::test::TempDir dir_;
};

TEST_F(BlendEffectTest, FadeInReachesTheTargetAndCountsItsSteps) {
  Veil veil = MakeVeil(50);
  CRVDecorationWindowBlendEffect effect(veil, false);
  EXPECT_EQ(effect.TargetAlpha.Get(), 100);
  EXPECT_EQ(effect.BlendInDuration.Get(), 200u);
  effect.BlendIn();
  EXPECT_TRUE(veil->IsWindowVisible());
  ticks_->Tick(3);
  const short midway = veil->Alpha.Get();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  // Together with the three ticks above this makes eight: seven steps and the end tick that sets
  // exactly 100.
  ticks_->Tick(5);
  EXPECT_EQ(veil->Alpha.Get(), 100);
  // Black at 100/255 over white: 255 × (1 − 100/255) = 155.
  EXPECT_NEAR(Probe(70, 70), 155, 1);
  EXPECT_EQ(Probe(200, 200), 255) << "beside the veil";
  // 200 / 30 is 6.67, cut to 6.
  EXPECT_EQ(effect.ExpectedSteps.Get(), 6.0) << "200 ms at 30 ms ticks";
  EXPECT_EQ(effect.CountedSteps.Get(), 7.0) << "the step that overshoots 200 ms counts too";
}

TEST_F(BlendEffectTest, FadeOutHidesTheWindowOnlyWhenItEnds) {
  Veil veil = MakeVeil(50);
  CRVDecorationWindowBlendEffect effect(veil, false);
  effect.BlendIn();
  ticks_->Tick(3);  // about 100 ms into the fade-in
  const short reached = veil->Alpha.Get();
  // Called while the fade-in is still under way: the new fade replaces it instead of waiting for
  // its end.
  effect.BlendOut();
  ticks_->Tick();
  EXPECT_LT(veil->Alpha.Get(), reached) << "the fade-out starts from the opacity reached";
  EXPECT_TRUE(veil->IsWindowVisible());
  // With the tick above, the seven steps of the fade-out are done. The opacity is nearly 0 by now,
  // but hiding is left to the end tick.
  ticks_->Tick(6);
  EXPECT_TRUE(veil->IsWindowVisible()) << "the fade-out has not ended yet";
  ticks_->Tick();
  EXPECT_EQ(veil->Alpha.Get(), 0);
  EXPECT_FALSE(veil->IsWindowVisible());
  EXPECT_EQ(Probe(70, 70), 255);
}

TEST_F(BlendEffectTest, TwoEffectsFadeIndependently) {
  Veil left = MakeVeil(20), right = MakeVeil(200);
  CRVDecorationWindowBlendEffect first(left, false), second(right, false);
  // Different targets, 100 and 200, make it visible if one effect's fade reached the other's
  // window.
  second.TargetAlpha.Set(200);
  first.BlendIn();
  ticks_->Tick(2);
  second.BlendIn();  // must not stop the first fade half way
  // Exactly the eight ticks the second fade needs; the first has had ten by then and is long
  // finished.
  ticks_->Tick(8);
  EXPECT_EQ(left->Alpha.Get(), 100);
  EXPECT_EQ(right->Alpha.Get(), 200);
  first.BlendOut();
  ticks_->Tick();
  second.BlendOut();
  ticks_->Tick(9);
  EXPECT_EQ(left->Alpha.Get(), 0);
  EXPECT_EQ(right->Alpha.Get(), 0);
  EXPECT_FALSE(left->IsWindowVisible());
  EXPECT_FALSE(right->IsWindowVisible());
}

TEST_F(BlendEffectTest, DestroyedEffectGetsNoFurtherCall) {
  Veil veil = MakeVeil(50);
  auto effect = std::make_unique<CRVDecorationWindowBlendEffect>(veil, false);
  effect->BlendIn();
  ticks_->Tick(2);
  // Two ticks leave the fade unfinished, so a fade that went on without its effect would change
  // this value.
  const short reached = veil->Alpha.Get();
  effect.reset();  // AddressSanitizer reports any event that still reaches it
  ticks_->Tick(10);
  EXPECT_EQ(veil->Alpha.Get(), reached) << "its fade went with it";
  EXPECT_TRUE(veil->IsWindowVisible());
}

TEST_F(BlendEffectTest, BlendOutOnDestroyOutlivesTheEffectAndStopsWithTheWindow) {
  Veil veil = MakeVeil(50);
  // The second argument, true here, makes the destructor start a fade-out. With false, as in the
  // test before, the veil stays as it was.
  auto effect = std::make_unique<CRVDecorationWindowBlendEffect>(veil, true);
  effect->BlendIn();
  // Completes the fade-in to 100, so a lower value after the reset can come just from the
  // fade-out.
  ticks_->Tick(8);
  effect.reset();
  ticks_->Tick(2);
  EXPECT_GT(veil->Alpha.Get(), 0);
  EXPECT_LT(veil->Alpha.Get(), 100) << "fading out after the effect went";
  veil.Release();  // the window goes mid-fade: the fade must not touch it again
  ticks_->Tick(10);
}

TEST_F(BlendEffectTest, WithoutAnimationTheOpacityChangesAtOnce) {
  Veil veil = MakeVeil(50);
  // Has to come before the effect is made, because the constructor remembers this opacity as the
  // one BlendOut returns to.
  veil->Alpha.Set(30);
  CRVDecorationWindowBlendEffect effect(veil, false);
  effect.Animated.Set(false);
  effect.TargetAlpha.Set(180);
  effect.BlendIn();
  EXPECT_TRUE(veil->IsWindowVisible());
  EXPECT_EQ(veil->Alpha.Get(), 180);
  effect.BlendOut();
  EXPECT_EQ(veil->Alpha.Get(), 30) << "back to the opacity it had when the effect was made";
  EXPECT_TRUE(veil->IsWindowVisible()) << "without a fade the window stays shown";
  // The opacity jumped without an animation, so no step was there to count.
  EXPECT_EQ(effect.CountedSteps.Get(), 0.0);
}

TEST_F(BlendEffectTest, WithoutWindowNothingHappens) {
  // An empty pointer is accepted: both calls return without starting a fade, and the step estimate
  // stays at 0.
  CRVDecorationWindowBlendEffect effect(Veil(), false);
  effect.BlendIn();
  effect.BlendOut();
  ticks_->Tick(8);
  EXPECT_EQ(effect.ExpectedSteps.Get(), 0.0);
}

}  // namespace
