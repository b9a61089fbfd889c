// An edit belongs to the photo it was made on: one still waiting for a
// frame when another photo comes on show is not laid on that one.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ShownPictureFixture.h"

namespace {

class EditRequests : public ShownPictureFixture {
 protected:
  // Shows `name` in place of the photo on show, as the strip's next photo.
  void ShowNext(const char* name) {
    ASSERT_TRUE(imaging_test::WriteJpeg(Drive(name), 640, 480));
    engine_->ShowPictureFile(Drive(name).c_str(), "");
    ASSERT_EQ(Render(), 1);
    ASSERT_EQ(engine_->GetShownPicture(), Drive(name));
  }
};

TEST_F(EditRequests, AnEditMadeOnOnePhotoIsNotLaidOnTheNext) {
  ASSERT_NO_FATAL_FAILURE(ShowPicture("e.jpg"));
  const int32_t hue[4] = {9000, 0, 0, 0};
  const int32_t tone[8] = {16000, 0, 0, 0, 0, 0, 0, 0};
  engine_->PostRequestBlob(CVideoEngine::kHueSaturationValue, hue, sizeof hue);
  engine_->SetToneValues(tone);
  ASSERT_NO_FATAL_FAILURE(ShowNext("d.jpg"));
  EXPECT_EQ(Shown().parameters.hue, 0) << "the hue made on e.jpg";
  EXPECT_EQ(Shown().parameters.gamma, 0) << "the tone made on e.jpg";

  // Made on the photo on show, the same edits take.
  engine_->PostRequestBlob(CVideoEngine::kHueSaturationValue, hue, sizeof hue);
  engine_->SetToneValues(tone);
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(Shown().parameters.hue, 9000);
  EXPECT_NE(Shown().parameters.gamma, 0);
}

TEST_F(EditRequests, AnEditMadeRightAfterAskingForAPhotoIsThatPhotos) {
  ASSERT_NO_FATAL_FAILURE(ShowPicture("e.jpg"));
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("d.jpg"), 640, 480));
  engine_->ShowPictureFile(Drive("d.jpg").c_str(), "");
  const int32_t hue[4] = {9000, 0, 0, 0};
  engine_->PostRequestBlob(CVideoEngine::kHueSaturationValue, hue, sizeof hue);
  ASSERT_EQ(Render(), 1);
  ASSERT_EQ(engine_->GetShownPicture(), Drive("d.jpg"));
  EXPECT_EQ(Shown().parameters.hue, 9000);
}

}  // namespace
