// The knob's value reaching its renderer.
#include <gtest/gtest.h>

#include "skin/controls/knob/CRV_Knob.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_KnobGUIBase.h"

namespace {

TEST(CRV_Knob, ANewValueMarksTheRenderersPicture) {
  CRV_Knob knob;
  knob.SetSize(CRVSize<int>{20, 20});
  CRV_KnobGUIBase renderer;
  knob.RegisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{20, 20});
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &knob);
  rc.EndDraw();
  ASSERT_TRUE(renderer.IsValid());
  knob.Maximum.Set(200);
  EXPECT_TRUE(renderer.IsValid()) << "a new maximum alone is not heard";
  knob.Value.Set(50);
  EXPECT_FALSE(renderer.IsValid());
  EXPECT_FLOAT_EQ(CRV_KnobGUIBase::KnobAngle(&knob), 30 + 50 * 300.0f / 200);
  knob.UnregisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
}

}  // namespace
