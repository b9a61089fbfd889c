// The engine's edit modes driven through the engine's own mouse entries,
// over a real picture in a real frame: the switch, the hand-over on a
// right click, crop, aspect box, red-eye marker, horizon, white point,
// panorama flick and the bypass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/distort/CMouseDisplace.h"
#include "effects/distort/CMouseIsoSpeed.h"
#include "effects/distort/InteractiveEffects.h"
#include "engine/modes/CVE_MaskMode.h"
#include "engine/modes/CVE_PanoramaView.h"
#include "engine/modes/CVE_RedEyeMode.h"
#include "engine/modes/CVideoEngineState.h"
#include "effects/text/CScrollingTextGenerator.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/CWorkingImageServices.h"
#include "engine/undo/IRvDocument.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/TestClock.h"
#include "tests/engine/ShownPictureFixture.h"

namespace {

using Mode = CVideoEngineState;
constexpr UINT kLeft = Mode::kLeftButton;

class EditModes : public ShownPictureFixture {
 protected:
  void Drag(int x0, int y0, int x1, int y1) {
    engine_->OnLButtonDown(kLeft, x0, y0);
    engine_->OnMouseMove(kLeft, (x0 + x1) / 2, (y0 + y1) / 2);
    engine_->OnMouseMove(kLeft, x1, y1);
    // The frame's overlay sizes what the drag shows, as on screen.
    Render();
    engine_->OnLButtonUp(0, x1, y1);
  }
  // The bytes that differ in the frames' lower halves, below the hints
  // the modes write at the top.
  static size_t LowerHalfDiffers(const std::vector<BYTE>& one, const std::vector<BYTE>& other) {
    const size_t end = 40 + static_cast<size_t>(DibStride(kWidth, 24)) * (kHeight / 2);
    size_t count = 0;
    for (size_t i = 40; i < end; ++i) count += one[i] != other[i];
    return count;
  }
  double PostedAngle() {
    int32_t words[2] = {};
    EXPECT_EQ(engine_->TakeRequestPair(CVideoEngine::kRequestRotation, &words[0], &words[1]), 1);
    double degrees = 0;
    std::memcpy(&degrees, words, sizeof degrees);
    return degrees;
  }
};

TEST_F(EditModes, TheSwitchRefusesTheCurrentAndUnknownModesAndFitsOnlyWhenTheKindLeavesZero) {
  ShowPicture();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal) << "the first mode is current";
  EXPECT_EQ(engine_->SetEditMode(Mode::kNormal), 0);
  EXPECT_EQ(engine_->SetEditMode(42), 0);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  // From kind 0 to kind 1 the view is fitted anew: a view that needed no
  // fitting asks for it.
  engine_->SetSharedInt(CVideoEngine::kSharedFitZoom, 0);
  EXPECT_EQ(engine_->SetEditMode(Mode::kRedEye), 1);
  int32_t fit = -1;
  engine_->GetSharedInt(CVideoEngine::kSharedFitZoom, &fit);
  EXPECT_EQ(fit, 1);
  // Between two modes of kind 1 nothing is fitted.
  engine_->SetSharedInt(CVideoEngine::kSharedFitZoom, 0);
  EXPECT_EQ(engine_->SetEditMode(Mode::kHorizon), 1);
  engine_->GetSharedInt(CVideoEngine::kSharedFitZoom, &fit);
  EXPECT_EQ(fit, 0);
}

TEST_F(EditModes, ARightClickInTheRedEyeModeOnlyLeavesIt) {
  ShowPicture();
  engine_->SetRedEyeMode(true);
  ASSERT_EQ(engine_->GetEditModeId(), Mode::kRedEye);
  engine_->OnRButtonDown(0, 50, 50);
  engine_->OnRButtonUp(0, 50, 50);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  // Handed on, the normal mode would have had nothing to leave: a second
  // click leaves it current.
  engine_->OnRButtonUp(0, 50, 50);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
}

// A right press restarts the three swirls and the ripple, and only a press.
TEST_F(EditModes, ARightPressRestartsTheInteractiveSwirlsAndTheRipple) {
  ShowPicture();
  engine_->OnRButtonDown(0, 10, 10);
  ASSERT_EQ(BuildEffectCatalogue(), 1);
  engine_->CreateInteractiveEffects();
  const InteractiveEffects* interactive = engine_->GetInteractiveEffects();
  ASSERT_NE(interactive, nullptr);
  const auto generations = [&] {
    std::vector<int> seen;
    for (const auto& effect : interactive->effects) {
      if (const auto* swirl = dynamic_cast<const CMouseDisplace*>(effect.get())) seen.push_back(swirl->GetGeneration());
      if (const auto* ripple = dynamic_cast<const CMouseIsoSpeed*>(effect.get())) seen.push_back(ripple->GetGeneration());
    }
    return seen;
  };
  EXPECT_EQ(generations(), (std::vector<int>{0, 0, 0, 0}));
  engine_->OnRButtonDown(0, 50, 50);
  engine_->OnRButtonUp(0, 50, 50);
  engine_->OnLButtonDown(kLeft, 50, 50);
  engine_->OnLButtonUp(0, 50, 50);
  EXPECT_EQ(generations(), (std::vector<int>{1, 1, 1, 1}));
  engine_.reset();
  DestroyEffectCatalogue();
}

TEST_F(EditModes, ARectangleDragBecomesThePicturesCropAndTheCorrectionModeTakesOver) {
  ShowPicture();
  engine_->SetRectangleMode(true);
  ASSERT_TRUE(engine_->IsRectangleMode());
  Drag(80, 60, 240, 180);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kRectangleCorrection);
  Render();
  const PictureEditParameters crop = Shown().parameters;
  EXPECT_NEAR(crop.cropLeft, 0.25, 0.02);
  EXPECT_NEAR(crop.cropRight, 0.75, 0.02);
  EXPECT_NEAR(crop.cropTop, 0.25, 0.02);
  EXPECT_NEAR(crop.cropBottom, 0.75, 0.02);
  // A double click ends the correction.
  engine_->OnButtonDblClk(0, 10, 10);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
}

// A grey 640 x 480 picture with a red square of 80 pixels above and right
// of its middle, whose place after a turn the frame shows.
class SquarePicture : public EditModes {
 protected:
  // `shrink` divides the picture and the square's place: 4 makes a
  // picture of 160 x 120, smaller than the frame.
  void ShowSquare(const std::string& name, int shrink = 1) {
    const int w = 640 / shrink, h = 480 / shrink;
    std::vector<BYTE> bits(static_cast<size_t>(DibStride(w, 24)) * h, 128);
    for (int y = 100 / shrink; y < 180 / shrink; ++y)
      for (int x = 380 / shrink; x < 460 / shrink; ++x) {
        BYTE* p = bits.data() + static_cast<size_t>(h - 1 - y) * DibStride(w, 24) + 3 * x;
        p[0] = 0, p[1] = 0, p[2] = 255;
      }
    ASSERT_TRUE(lumira::imaging::EncodeJpegFile(Drive(name).c_str(), bits.data(), w, h, true, 95));
    engine_->SetEditMode(Mode::kNormal);
    engine_->ShowPictureFile(Drive(name).c_str(), "");
    ASSERT_EQ(Render(), 1);
  }
  const BYTE* At(int x, int y) const {
    return a_.data() + 40 + static_cast<size_t>(kHeight - 1 - y) * DibStride(kWidth, 24) + 3 * x;
  }
  // Red, also where a mode's hint darkens it, and not the orange of the
  // hint and the handles, whose edges over a dark picture are red enough
  // for a plain threshold.
  bool IsRed(int x, int y) const {
    const BYTE* p = At(x, y);
    return p[2] > 80 && 2 * p[1] < p[2] && 2 * p[0] < p[2];
  }
  // How far the square may stand off a crop frame drawn round it: the drag
  // lands within a pixel of the square as it showed, and that pixel is
  // enlarged with the crop when the crop is shown larger than it was drawn.
  static double CropSlack(const RECT& drawnRound, const RECT& frameAfter) {
    const double before = std::max<LONG>(1, drawnRound.right - drawnRound.left);
    return std::max(4.0, 2.0 + (frameAfter.right - frameAfter.left) / before);
  }
  // The red pixels' bounds, over the whole frame or in `within`.
  RECT RedBox(RECT within = RECT{0, 0, kWidth, kHeight}) const {
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = std::max<LONG>(within.top, 0); y < std::min<LONG>(within.bottom, kHeight); ++y)
      for (int x = std::max<LONG>(within.left, 0); x < std::min<LONG>(within.right, kWidth); ++x)
        if (IsRed(x, y))
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
    return box;
  }
};

TEST_F(SquarePicture, OverATurnedPictureTheFrameStandsOnWhatTheCropKeepsAndADrawnCropKeepsIt) {
  struct Case {
    const char* what;
    double degrees;
  };
  const Case cases[] = {
      {"upright", 0}, {"a quarter turn", 90}, {"tilted", 10}, {"tilted the other way", -20}};
  int n = 0;
  for (const Case& c : cases) {
    ShowSquare("square" + std::to_string(n++) + ".jpg");
    if (c.degrees != 0) engine_->RotatePicture(c.degrees);
    Render();
    Render();
    // Before any crop the frame holds the upright part of the turned
    // picture: its corners stand on the picture, not on the black corners
    // the turn leaves.
    RECT frame{};
    ASSERT_TRUE(engine_->GetCropFrameInView(frame)) << c.what;
    for (const POINT p : {POINT{frame.left + 2, frame.top + 2}, POINT{frame.right - 3, frame.top + 2},
                          POINT{frame.left + 2, frame.bottom - 3}, POINT{frame.right - 3, frame.bottom - 3}})
      EXPECT_GT(At(p.x, p.y)[1], 60) << c.what << ": a frame corner on black at " << p.x << ", " << p.y;
    // A crop drawn round the square as it shows keeps the square.
    const RECT red = RedBox();
    ASSERT_LT(red.left, red.right) << c.what;
    engine_->SetRectangleMode(true);
    Drag(red.left, red.top, red.right, red.bottom);
    ASSERT_EQ(engine_->GetEditModeId(), Mode::kRectangleCorrection) << c.what;
    Render();
    Render();
    ASSERT_TRUE(engine_->GetCropFrameInView(frame)) << c.what;
    // The square, turned or not, reaches the frame's four sides and no
    // further.
    const auto near = [&](const RECT& a, const RECT& b, const char* what, double by = 4) {
      EXPECT_NEAR(a.left, b.left, by) << c.what << what;
      EXPECT_NEAR(a.top, b.top, by) << c.what << what;
      EXPECT_NEAR(a.right, b.right, by) << c.what << what;
      EXPECT_NEAR(a.bottom, b.bottom, by) << c.what << what;
    };
    const double slack = CropSlack(red, frame);
    const RECT around{frame.left - 12, frame.top - 12, frame.right + 12, frame.bottom + 12};
    near(RedBox(around), frame, ": the square and the frame after the crop", slack);
    // Taken and let go again unchanged, the frame keeps the crop.
    const int cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
    engine_->OnMouseMove(0, cx, cy);
    engine_->OnLButtonDown(kLeft, cx, cy);
    engine_->OnLButtonUp(0, cx, cy);
    Render();
    Render();
    RECT again{};
    ASSERT_TRUE(engine_->GetCropFrameInView(again)) << c.what;
    near(again, frame, ": the frame taken again");
    near(RedBox(around), frame, ": the square after the frame was taken again", slack);
    engine_->OnButtonDblClk(0, cx, cy);
  }
}

// A picture smaller than the frame fills it only while small pictures are
// stretched; either way the crop frame stands on the picture as drawn, and
// a crop drawn round the square keeps it and shows it as the frame says.
TEST_F(SquarePicture, ASmallPictureIsStretchedOnlyWhenAskedAndTheCropFrameFollowsIt) {
  // The grey picture's bounds in the frame.
  const auto greyBox = [this] {
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (At(x, y)[1] > 60 || IsRed(x, y))
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
    return box;
  };
  const auto near = [](const RECT& a, const RECT& b, int by, const std::string& what) {
    EXPECT_NEAR(a.left, b.left, by) << what;
    EXPECT_NEAR(a.top, b.top, by) << what;
    EXPECT_NEAR(a.right, b.right, by) << what;
    EXPECT_NEAR(a.bottom, b.bottom, by) << what;
  };
  struct Case {
    const char* what;
    bool stretch;
    RECT drawn;       // the 160 x 120 picture in the 320 x 240 frame
    RECT croppedRed;  // the 20 x 20 square once cropped to it
  };
  const Case cases[] = {
      {"stretched", true, RECT{0, 0, 320, 240}, RECT{40, 0, 280, 240}},
      {"at its own size", false, RECT{80, 60, 240, 180}, RECT{150, 110, 170, 130}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_->SetStretchSmallPictures(c.stretch);
    ShowSquare("small" + std::to_string(n++) + ".jpg", 4);
    Render();
    near(greyBox(), c.drawn, 2, "the picture");
    RECT frame{};
    ASSERT_TRUE(engine_->GetCropFrameInView(frame));
    near(frame, c.drawn, 2, "the crop frame before the crop");
    const RECT red = RedBox();
    ASSERT_LT(red.left, red.right);
    engine_->SetRectangleMode(true);
    Drag(red.left, red.top, red.right, red.bottom);
    ASSERT_EQ(engine_->GetEditModeId(), Mode::kRectangleCorrection);
    Render();
    Render();
    const PictureEditParameters crop = Shown().parameters;
    EXPECT_NEAR(crop.cropLeft, 95.0 / 160, 0.02);
    EXPECT_NEAR(crop.cropRight, 115.0 / 160, 0.02);
    EXPECT_NEAR(crop.cropTop, 25.0 / 120, 0.02);
    EXPECT_NEAR(crop.cropBottom, 45.0 / 120, 0.02);
    ASSERT_TRUE(engine_->GetCropFrameInView(frame));
    const int slack = static_cast<int>(CropSlack(red, frame));
    near(frame, c.croppedRed, slack, "the crop frame after the crop");
    const RECT around{frame.left - 12, frame.top - 12, frame.right + 12, frame.bottom + 12};
    near(RedBox(around), frame, slack, "the cropped square in the frame");
    engine_->OnButtonDblClk(0, 10, 10);
  }
  // Turned over while shown, the switch fits the picture anew at once.
  engine_->SetStretchSmallPictures(true);
  ShowSquare("small-switched.jpg", 4);
  near(greyBox(), RECT{0, 0, 320, 240}, 2, "stretched before the switch");
  engine_->SetStretchSmallPictures(false);
  Render();
  near(greyBox(), RECT{80, 60, 240, 180}, 2, "at its own size after the switch");
}

TEST_F(SquarePicture, ACropDrawnOverAZoomedViewKeepsWhatItWasDrawnRound) {
  // The square's place in the upright picture, as shares of its size.
  constexpr double kSquareLeft = 380.0 / 640, kSquareRight = 460.0 / 640, kSquareTop = 100.0 / 480,
                   kSquareBottom = 180.0 / 480;
  struct Case {
    const char* what;
    double degrees;
    double tolerance;
  };
  const Case cases[] = {{"upright", 0, 0.01}, {"a quarter turn", 90, 0.01}, {"tilted", 10, 0.03}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowSquare("zoomcrop" + std::to_string(n++) + ".jpg");
    if (c.degrees != 0) engine_->RotatePicture(c.degrees);
    Render();
    Render();
    engine_->SetZoom(true, 0.75);
    Render();
    Render();
    // The view shows a part of the picture, which the info text counts.
    double wide = 0, high = 0;
    ASSERT_TRUE(engine_->GetVisiblePercent(wide, high));
    EXPECT_GT(wide, 10);
    EXPECT_LT(wide * high, 100 * 100);
    const RECT red = RedBox();
    ASSERT_LT(red.left, red.right);
    engine_->SetRectangleMode(true);
    Drag(red.left, red.top, red.right, red.bottom);
    Render();
    const PictureEditParameters crop = Shown().parameters;
    EXPECT_NEAR(crop.cropLeft, kSquareLeft, c.tolerance);
    EXPECT_NEAR(crop.cropRight, kSquareRight, c.tolerance);
    EXPECT_NEAR(crop.cropTop, kSquareTop, c.tolerance);
    EXPECT_NEAR(crop.cropBottom, kSquareBottom, c.tolerance);
    engine_->OnButtonDblClk(0, 10, 10);
    engine_->SetZoom(false, 0);
  }
}

TEST_F(SquarePicture, TheWheelZoomsAboutThePointerAndAPanAfterwardsStartsThere) {
  ShowSquare("zoomed.jpg");
  engine_->SetEditMode(Mode::kZoom);
  // The first step zooms the fitted view; the steps after it zoom about the
  // pointer.
  engine_->OnMouseWheel(0, 120, kWidth / 2, kHeight / 2);
  Render();
  Render();
  const auto middle = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  RECT red = RedBox();
  ASSERT_LT(red.left, red.right);
  const POINT pointer = middle(red);
  ASSERT_NE(pointer.x, kWidth / 2) << "the square must stand off the view's centre";
  struct Step {
    const char* what;
    int delta;
    double grows;
  };
  const Step steps[] = {{"in", 120, 1.2}, {"in again", 120, 1.2}, {"out", -120, 1 / 1.2}};
  for (const Step& s : steps) {
    const LONG width = red.right - red.left;
    engine_->OnMouseWheel(0, s.delta, pointer.x, pointer.y);
    Render();
    Render();
    const RECT now = RedBox();
    EXPECT_NEAR(middle(now).x, pointer.x, 3) << s.what;
    EXPECT_NEAR(middle(now).y, pointer.y, 3) << s.what;
    EXPECT_NEAR(static_cast<double>(now.right - now.left) / width, s.grows, 0.12) << s.what;
    red = now;
  }
  // A press and a release without moving recompute the section: it stays.
  engine_->OnLButtonDown(kLeft, 100, 100);
  engine_->OnLButtonUp(0, 100, 100);
  Render();
  Render();
  const RECT still = RedBox();
  EXPECT_NEAR(still.left, red.left, 2) << "the view jumped after the zoom";
  EXPECT_NEAR(still.top, red.top, 2) << "the view jumped after the zoom";
}

// At a zoom of its own the view shows the picture at that size, around the
// picture's middle as the fitted view had it, and a pan moves it exactly
// as far as the pointer; a pan past the picture's edge stops there,
// and a pan back moves the picture at once.
TEST_F(SquarePicture, AZoomedViewShowsThePictureAtItsZoomAndAPanMovesItWithThePointer) {
  struct Case {
    const char* what;
    double zoom;
  };
  const Case cases[] = {{"1:1", 1.0}, {"three quarters", 0.75}, {"a quarter larger", 1.25}};
  int n = 0;
  for (const Case& c : cases) {
    ShowSquare("zoom" + std::to_string(n++) + ".jpg");
    engine_->SetEditMode(Mode::kZoom);
    engine_->SetZoom(true, c.zoom);
    Render();
    Render();
    // Fitted, the picture's middle (320, 240) stood in the view's middle;
    // the square's middle (420, 140) stands 100 zoomed pixels right of it
    // and 100 above.
    const LONG side = std::lround(80 * c.zoom);
    const LONG x0 = kWidth / 2 + std::lround(60 * c.zoom);
    RECT red = RedBox();
    EXPECT_NEAR(red.left, x0, 3) << c.what;
    EXPECT_NEAR(red.right - red.left, std::min<LONG>(side, kWidth - x0), 3) << c.what;
    // Down and to the left: the square follows the pointer.
    engine_->OnLButtonDown(kLeft, 200, 100);
    engine_->OnMouseMove(kLeft, 180, 120);
    engine_->OnMouseMove(kLeft, 160, 130);
    engine_->OnLButtonUp(0, 160, 130);
    Render();
    Render();
    RECT moved = RedBox();
    EXPECT_NEAR(moved.left, red.left - 40, 3) << c.what;
    EXPECT_NEAR(moved.bottom, std::min<LONG>(red.bottom + 30, kHeight), 3) << c.what;
    // Far to the left: the picture's right edge stops at the view's right
    // edge, and nothing black shows beside it.
    engine_->OnLButtonDown(kLeft, 310, 120);
    engine_->OnMouseMove(kLeft, -1700, 120);
    engine_->OnLButtonUp(0, -1700, 120);
    Render();
    Render();
    EXPECT_GT(At(kWidth - 1, kHeight / 2)[1], 60) << c.what << ": black at the view's right edge";
    // The square's right side, 180 pixels from the picture's right edge.
    const LONG atEdge = kWidth - std::lround(180 * c.zoom);
    EXPECT_NEAR(RedBox().right, atEdge, 3) << c.what;
    // Back by 40 pixels: the picture moves by 40 at once.
    engine_->OnLButtonDown(kLeft, 100, 120);
    engine_->OnMouseMove(kLeft, 140, 120);
    engine_->OnLButtonUp(0, 140, 120);
    Render();
    Render();
    EXPECT_NEAR(RedBox().right, atEdge + 40, 3) << c.what << ": the pan back waited";
    engine_->OnButtonDblClk(0, 10, 10);
  }
}

// A second zoom keeps what stands in the view's middle: the square's
// distance from it grows with the zoom.
TEST_F(SquarePicture, ASecondZoomKeepsWhatStandsInTheViewsMiddle) {
  ShowSquare("twice.jpg");
  engine_->SetEditMode(Mode::kZoom);
  engine_->SetZoom(true, 0.75);
  Render();
  Render();
  EXPECT_NEAR(RedBox().left, kWidth / 2 + 45, 3);
  engine_->SetZoom(true, 1.0);
  Render();
  Render();
  const RECT red = RedBox();
  EXPECT_NEAR(red.left, kWidth / 2 + 60, 3);
  EXPECT_NEAR(red.right - red.left, 80, 3);
}

// A pan of a zoomed view works on the picture as loaded: the file is not
// read again for each frame (a grey picture written over it meanwhile
// does not show).
TEST_F(SquarePicture, AZoomedViewPansWithoutReadingTheFileAgain) {
  ShowSquare("kept.jpg");
  engine_->SetEditMode(Mode::kZoom);
  engine_->SetZoom(true, 1.0);
  Render();
  Render();
  const RECT before = RedBox();
  ASSERT_LT(before.left, before.right);
  constexpr int w = 640, h = 480;
  const std::vector<BYTE> grey(static_cast<size_t>(DibStride(w, 24)) * h, 128);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(Drive("kept.jpg").c_str(), grey.data(), w, h, true, 95));
  engine_->OnLButtonDown(kLeft, 300, 200);
  engine_->OnMouseMove(kLeft, 240, 200);
  Render();
  Render();
  engine_->OnMouseMove(kLeft, 180, 200);
  engine_->OnLButtonUp(0, 180, 200);
  Render();
  Render();
  const RECT after = RedBox();
  ASSERT_LT(after.left, after.right) << "the file was read again";
  EXPECT_NEAR(after.left, before.left - 120, 3);
}

// From the fitted view in the normal mode the first wheel step already
// zooms about the pointer (the square under it stays where it is and
// grows) and leaves the zoom mode current, where a drag pans.
TEST_F(SquarePicture, TheFirstWheelStepFromTheFittedViewZoomsAboutThePointerAndADragPans) {
  ShowSquare("fitted.jpg");
  ASSERT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  const RECT fitted = RedBox();
  ASSERT_LT(fitted.left, fitted.right);
  const POINT pointer{(fitted.left + fitted.right) / 2, (fitted.top + fitted.bottom) / 2};
  engine_->OnMouseWheel(0, 120, pointer.x, pointer.y);
  Render();
  Render();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kZoom);
  const RECT now = RedBox();
  EXPECT_NEAR((now.left + now.right) / 2, pointer.x, 3);
  EXPECT_NEAR((now.top + now.bottom) / 2, pointer.y, 3);
  EXPECT_NEAR(static_cast<double>(now.right - now.left) / (fitted.right - fitted.left), 1.2, 0.12);
  engine_->OnLButtonDown(kLeft, 100, 100);
  engine_->OnMouseMove(kLeft, 80, 110);
  engine_->OnLButtonUp(0, 80, 110);
  Render();
  Render();
  const RECT panned = RedBox();
  EXPECT_NEAR(panned.left, now.left - 20, 3);
  EXPECT_NEAR(panned.top, now.top + 10, 3);
}

TEST_F(EditModes, TheAspectBoxHoldsTheDragToThreeByTwo) {
  ShowPicture();
  engine_->SetAspectMode(5);  // the view's width by two thirds of it
  struct Case {
    const char* what;
    int viewWidth;
    POINT end;
  };
  const Case cases[] = {
      {"inside the view the end follows the box", kWidth, {295, 200}},
      {"past a narrow view's edge the end is held to it", 200, {200, 136}},
  };
  for (const Case& c : cases) {
    engine_->RenderFrame(nullptr, c.viewWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
    engine_->SetEditMode(Mode::kNormal);
    engine_->SetEditMode(Mode::kRectangle);
    auto* mode = static_cast<CVE_MaskMode*>(engine_->GetEditMode(Mode::kRectangle));
    engine_->OnLButtonDown(kLeft, 10, 10);
    engine_->OnMouseMove(kLeft, 110, 200);
    EXPECT_EQ(mode->ConstrainSelection(), 1) << c.what;
    EXPECT_EQ(mode->GetDrag().right, c.end.x) << c.what;
    EXPECT_EQ(mode->GetDrag().bottom, c.end.y) << c.what;
    engine_->OnLButtonUp(0, 110, 200);
  }
}

TEST_F(EditModes, EachCropAspectCommandHoldsTheDragToItsPresetAndOthersChangeNothing) {
  // 500 x 400: the picture's own proportions match none of the presets.
  ShowPicture("aspect.jpg", 500, 400);
  struct Case {
    UINT command;
    double heightPerWidth;  // 0: the drag stays as drawn
  };
  const Case cases[] = {
      {35141, 3.0 / 4},  {35142, 4.0 / 3},  {35143, 2.0 / 3}, {35144, 3.0 / 2},
      {35145, 400.0 / 500}, {35147, 0.7071}, {35148, 1.4142}, {35149, 240.0 / 320},
      {35150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(engine_->SelectAspectByCommand(c.command));
    EXPECT_TRUE(engine_->IsRedrawSet()) << "the picture is drawn anew";
    engine_->SetEditMode(Mode::kNormal);
    engine_->SetEditMode(Mode::kRectangle);
    auto* mode = static_cast<CVE_MaskMode*>(engine_->GetEditMode(Mode::kRectangle));
    engine_->OnLButtonDown(kLeft, 10, 10);
    engine_->OnMouseMove(kLeft, 110, 200);
    EXPECT_EQ(mode->ConstrainSelection(), 1);
    const RECT drag = mode->GetDrag();
    if (c.heightPerWidth == 0) {
      EXPECT_EQ(drag.right, 110);
      EXPECT_EQ(drag.bottom, 200);
    } else {
      EXPECT_NEAR(static_cast<double>(drag.bottom - drag.top) / (drag.right - drag.left), c.heightPerWidth, 0.02);
    }
    engine_->OnLButtonUp(0, 110, 200);
  }
  // The turned original keeps a fixed aspect too; a command of no preset
  // leaves the last choice alone.
  ASSERT_TRUE(engine_->SelectAspectByCommand(35146));
  EXPECT_TRUE(engine_->IsAspectConstrained());
  EXPECT_EQ(engine_->GetAspectMode(), 1);
  for (UINT other : {35140u, 35151u, 0u}) EXPECT_FALSE(engine_->SelectAspectByCommand(other)) << other;
  EXPECT_EQ(engine_->GetAspectMode(), 1);
}

TEST_F(EditModes, ARedEyeDragSizesTheMarkerAndOnlyTheNextClickCorrects) {
  ShowPicture();
  // The working image records each correction in the program's history.
  CTessoUndoManager undo;
  SetTessoUndoManager(&undo);
  RegisterEngineWorkingImageServices(true);
  struct Unregister {
    ~Unregister() {
      RegisterEngineWorkingImageServices(false);
      SetTessoUndoManager(nullptr);
    }
  } unregister;
  const auto corrections = [&] {
    CSimpleTessoDocument document(engine_->GetShownPicture().c_str());
    int undoCount = 0, redoCount = 0;
    undo.GetCounts(&document, &undoCount, &redoCount);
    return undoCount;
  };
  engine_->SetRedEyeMode(true);
  auto* mode = static_cast<CVE_RedEyeMode*>(engine_->GetEditMode(Mode::kRedEye));
  Drag(100, 100, 120, 110);
  const RECT marker = mode->GetMarker();
  EXPECT_EQ(marker.left, 80);
  EXPECT_EQ(marker.top, 90);
  EXPECT_EQ(marker.right, 120);
  EXPECT_EQ(marker.bottom, 110);
  EXPECT_FALSE(mode->IsJustApplied()) << "the sizing drag corrected";
  Render();
  EXPECT_EQ(corrections(), 0) << "the sizing drag reached the picture";
  // The marker follows the pointer; a click corrects under it and the
  // picture records the rectangle.
  engine_->OnMouseMove(0, 160, 120);
  engine_->OnLButtonDown(kLeft, 160, 120);
  engine_->OnLButtonUp(0, 160, 120);
  EXPECT_TRUE(mode->IsJustApplied());
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kRedEye) << "the mode stays for the next eye";
  Render();
  EXPECT_EQ(corrections(), 1) << "the click's rectangle did not reach the picture";
}

TEST_F(EditModes, AHorizonLinePostsItsAngleEitherWayRoundAndLeaves) {
  ShowPicture();
  struct Case {
    const char* what;
    POINT from, to;
    double degrees;
  };
  const Case cases[] = {
      {"drawn to the right, rising", {10, 100}, {110, 90}, 5.7106},
      {"drawn to the left", {110, 90}, {10, 100}, 5.7106},
      {"a click", {50, 50}, {50, 50}, 0},
  };
  for (const Case& c : cases) {
    engine_->SetHorizonMode();
    ASSERT_TRUE(engine_->IsHorizonMode()) << c.what;
    engine_->OnLButtonDown(kLeft, c.from.x, c.from.y);
    engine_->OnMouseMove(kLeft, c.to.x, c.to.y);
    engine_->OnLButtonUp(0, c.to.x, c.to.y);
    EXPECT_NEAR(PostedAngle(), c.degrees, 0.001) << c.what;
    EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal) << c.what;
  }
}

TEST_F(EditModes, AWhiteBalanceReleasePostsThePointAndTheEngineSamplesItsRowBottomUp) {
  ShowPicture();
  engine_->SetEditMode(Mode::kWhiteBalance);
  engine_->OnLButtonDown(kLeft, 5, 7);
  engine_->OnLButtonUp(0, 5, 7);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  int32_t point[2] = {};
  ASSERT_EQ(engine_->TakeRequestBlob(CVideoEngine::kRequestPickPixel, point, sizeof point, false), 1);
  EXPECT_EQ(point[0], 5);
  EXPECT_EQ(point[1], 7);
  // The pixel of the last frame at (5, 7) top-down: row height - 8.
  const BYTE* pixel = a_.data() + 40 + DibStride(kWidth, 24) * (kHeight - 8) + 3 * 5;
  const int32_t colour = pixel[2] | pixel[1] << 8 | pixel[0] << 16;
  Render();
  int32_t white[2] = {};
  ASSERT_EQ(engine_->GetStateBlob(CVideoEngine::kWhitePoint, white, sizeof white), 1);
  EXPECT_EQ(white[0], 1);
  EXPECT_EQ(white[1], colour);
}

DWORD g_now = 0;
DWORD TestClock() { return g_now; }

TEST_F(EditModes, APanoramaFlickKeepsScrollingOnlyWhenFast) {
  auto* mode = static_cast<CVE_PanoramaView*>(engine_->GetEditMode(Mode::kPanorama));
  mode->SetClock(&TestClock);
  struct Case {
    const char* what;
    int distance;  // pixels moved to the right
    DWORD milliseconds;
    int speed;
  };
  const Case cases[] = {
      {"600 pixels a second to the left", -60, 100, -10},
      {"600 pixels a second to the right", 60, 100, 10},
      {"59 pixels a second stands", -59, 1000, 0},
  };
  for (const Case& c : cases) {
    engine_->StartPanoramaScroll(false, 0, 0);
    g_now = 1000;
    mode->OnLButtonDown(kLeft, 300, 10);
    g_now = 1020;
    mode->OnMouseMove(kLeft, 300 + c.distance / 5, 10);
    EXPECT_EQ(mode->GetVelocity().x, 0) << c.what << ": 20 ms apart changed the velocity";
    g_now = 1000 + c.milliseconds;
    mode->OnLButtonUp(0, 300 + c.distance, 10);
    EXPECT_EQ(engine_->GetPanoramaScrollSpeed(), c.speed) << c.what;
  }
}

TEST_F(EditModes, AnEditRequestEndsTheBypass) {
  ShowPicture();
  engine_->SetBypass(true);
  ASSERT_TRUE(engine_->IsBypassed());
  Render();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kBypass) << "a frame alone left the bypass";
  const int32_t hsv[4] = {0, 4096, 0, 0};
  engine_->PostRequestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  Render();
  EXPECT_FALSE(engine_->IsBypassed());
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  EXPECT_EQ(Shown().parameters.saturation, 4096);
}

TEST_F(EditModes, TheBypassShowsThePictureWithoutItsEditsAndLeavingItShowsThemAgain) {
  ShowPicture();
  const std::vector<BYTE> plain = a_;
  const int32_t style[2] = {1, 1};
  engine_->PostRequestBlob(CVideoEngine::kColourStyle, style, sizeof style);
  Render();
  const std::vector<BYTE> edited = a_;
  ASSERT_GT(LowerHalfDiffers(edited, plain), 1000u) << "black and white left the frame as it was";
  engine_->SetBypass(true);
  Render();
  EXPECT_EQ(LowerHalfDiffers(a_, plain), 0u) << "the bypass still shows the edits";
  engine_->SetBypass(false);
  Render();
  EXPECT_EQ(LowerHalfDiffers(a_, edited), 0u) << "the edits did not come back after the bypass";
}

// A mode alone whose hint is far wider than the frame it is drawn over.
class LongHintMode : public CVideoEngineState {
 public:
  LongHintMode() : CVideoEngineState(nullptr) {}
  const char* GetHint() override { return "A hint far too long to fit into the narrow frame it is drawn over"; }
  const CScrollingTextGenerator& Text() const { return *m_hintGenerator; }
};

TEST(EditModeHint, AHintWiderThanTheFrameScrollsFromFrameToFrame) {
  platform::TestClock clock(50000);
  platform::Clock::Install(&clock);
  struct Uninstall {
    ~Uninstall() { platform::Clock::Install(nullptr); }
  } uninstall;
  LongHintMode mode;
  constexpr int kFrameWidth = 160, kFrameHeight = 80;
  std::vector<BYTE> frame(static_cast<size_t>(DibStride(kFrameWidth, 24)) * kFrameHeight, 0x60);
  mode.DrawHint(frame.data(), kFrameWidth, kFrameHeight);
  ASSERT_TRUE(mode.Text().IsScrolling());
  // The hint stands still at first, then moves on with the clock; a hint
  // laid out anew at every frame would stand still for ever.
  clock.AdvanceMilliseconds(500);
  mode.DrawHint(frame.data(), kFrameWidth, kFrameHeight);
  clock.AdvanceMilliseconds(1000);
  mode.DrawHint(frame.data(), kFrameWidth, kFrameHeight);
  EXPECT_GT(mode.Text().GetScrollOffset(), 0);
}

}  // namespace

