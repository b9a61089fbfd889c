// The fader's value reaching its renderer.
#include <gtest/gtest.h>

#include "skin/controls/fader/CRV_Fader.h"
#include "skin/render/CRV_FaderGUIBase.h"

namespace {

TEST(CRV_Fader, ANewValueMovesTheThumbAndMarksThePicture) {
  CRV_Fader fader;
  fader.SetSize(CRVSize<int>{200, 20});
  fader.SetOptions(RVF_HORIZONTAL);
  CRV_FaderGUIBase renderer;
  renderer.SetThumbSize(CRVSize<int>{10, 10});
  renderer.ComputeTrack(&fader);
  fader.RegisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
  fader.Value.Set(33);
  EXPECT_EQ(renderer.GetThumbPosition(), 67);
  EXPECT_FALSE(renderer.IsValid());
  fader.Maximum.Set(50);
  fader.Value.Set(25);
  EXPECT_EQ(renderer.GetThumbPosition(), 100);
  fader.UnregisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
}

}  // namespace
