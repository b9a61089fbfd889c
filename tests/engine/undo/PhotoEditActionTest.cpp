// The photo edit actions: what undo and redo write into a request, their
// value texts, and which of them only close a run.
#include <gtest/gtest.h>

#include <string>

#include "engine/undo/CFinalizeAction.h"
#include "engine/undo/CJpxActions.h"
#include "engine/undo/CLoadedBitmap.h"

namespace {

// A text the action does not supply leaves value null, and std::string must not be built from a
// null pointer.
std::string ValueOf(const IRvAction& action) {
  const char* value = nullptr;
  action.GetTexts(nullptr, nullptr, &value);
  return value ? value : "";
}

std::string NameOf(const IRvAction& action) {
  const char* name = nullptr;
  action.GetTexts(&name, nullptr, nullptr);
  return name ? name : "";
}

TEST(PhotoEditActionTest, ValueTexts) {
  CJpxActionTone merged(CJpxActionTone::kGamma, 0, 8192);
  CJpxActionTone next(CJpxActionTone::kGamma, 8192, 16384);
  EXPECT_EQ(ValueOf(merged), "+25%");
  // Merge() keeps the start of the first action and takes the end of the second: 0 to 8192 and
  // 8192 to 16384 become 0 to 16384, so the text doubles from +25% to +50%.
  EXPECT_EQ(merged.Merge(&next), kRvDone);
  EXPECT_EQ(ValueOf(merged), "+50%");
  CFinalizeAction finalizer;
  EXPECT_EQ(merged.Merge(&finalizer), kRvDone);
  EXPECT_EQ(merged.Merge(&next), kRvNotMerged);  // closed for good

  CJpxActionColorTemperature temperature(0, 16384);
  EXPECT_EQ(ValueOf(temperature), "+50%");
  const int sharp[2] = {1, 2000}, blur[2] = {1, -3000};
  CJpxActionBlurSharp blurring(sharp, blur);
  EXPECT_EQ(NameOf(blurring), "Blur");
  EXPECT_EQ(ValueOf(blurring), "+15 %");
  // The sides span 0.25 to 0.75 in both directions, so the area is 0.5 × 0.5 = 0.25 of the whole;
  // the number is padded to width three.
  const double whole[5] = {0, 1, 0, 1, 0}, quarter[5] = {0.25, 0.75, 0.25, 0.75, 0};
  EXPECT_EQ(ValueOf(CJpxActionRectangle(whole, quarter)), " 25%");
  EXPECT_EQ(ValueOf(CJpxActionRotation(30, 90)), "+90\xC2\xB0");
}

TEST(PhotoEditActionTest, UndoWritesTheWholeGroupWithTodaysOtherValues) {
  CJpxActionTone gamma(CJpxActionTone::kGamma, 0, 8192);
  CBitmapInfo target, current;
  current.parameters.gamma = 8192;
  current.parameters.contrast = 3000;  // changed after the gamma edit
  CLoadedBitmap loaded("C:\\a.jpg", &target, &current);
  EXPECT_EQ(gamma.Undo(&loaded), kRvDone);
  EXPECT_TRUE(target.HasFlag(BIR_BRIGHTNESS_TRAFOS));
  // Slot 0 returns to the gamma before the edit, slot 2 carries the current contrast of 3000; a
  // contrast taken from the time of the edit would undo the later change as well.
  EXPECT_EQ(target.request.brightnessTrafos[0], 0);
  EXPECT_EQ(target.request.brightnessTrafos[2], 3000);
  EXPECT_EQ(gamma.Undo(nullptr), kRvFailed);
  CLoadedBitmap noCurrent("C:\\a.jpg", &target, nullptr);
  EXPECT_EQ(gamma.Redo(&noCurrent), kRvFailed);

  // A turn is undone relative to the rotation the picture has now.
  CJpxActionRotation turn(30, 90);
  CBitmapInfo turned;
  current.parameters.rotation = 120;
  CLoadedBitmap now("C:\\a.jpg", &turned, &current);
  turn.Undo(&now);
  // The turn went from 30 to 120. Undo asks for 30 - 120 = -90; Redo aims at 120, which the
  // picture has already, so its delta is 120 - 120 = 0.
  EXPECT_DOUBLE_EQ(turned.request.rotationDelta, -90);
  turn.Redo(&now);
  EXPECT_DOUBLE_EQ(turned.request.rotationDelta, 0);
}

TEST(PhotoEditActionTest, UnchangedLooksAndLevelsOnlyCloseARun) {
  BitmapTextRenderOptions look;
  BitmapTextRenderOptions shadowColour = look;
  shadowColour.crShadowColor = 0x123456;
  // A change of the shadow colour alone does not count as a new look, while twice the font height
  // does.
  EXPECT_EQ(CJpxActionTextOptions(look, shadowColour).IsFinalizer(), 1);
  BitmapTextRenderOptions bigger = look;
  bigger.nFontHeight_twips *= 2;
  EXPECT_EQ(CJpxActionTextOptions(look, bigger).IsFinalizer(), 0);

  AutoLevelParameters before, request = before;
  request.reserved1 = 1;  // a measuring request alone changes nothing
  EXPECT_EQ(CJpxActionAutoLevel(before, request).IsFinalizer(), 1);
  AutoLevelParameters on = before;
  on.useAutoLevel = 1;
  EXPECT_EQ(CJpxActionAutoLevel(before, on).IsFinalizer(), 0);
}

}  // namespace
