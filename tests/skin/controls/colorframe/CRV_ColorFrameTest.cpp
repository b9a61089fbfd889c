// The colour frame's window as its renderers read it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "skin/controls/colorframe/CRV_ColorFrame.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_ColorFrameExtended.h"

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
  renderer.SetColor(CRV_ColorFrameGUIBase::COLOR_BACKGROUND, RGBAColor<short>{0, 0, 0, 255});
  auto font = SmartPointer<LOGFONTA>::Owning(new LOGFONTA{});
  std::strncpy(font->lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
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
  std::vector<uint32_t> bits(120 * 40);
  ::GetBitmapBits(rc.GetBitmapHandle(), static_cast<LONG>(bits.size() * 4), bits.data());
  int white = 0, whiteLeftHalf = 0;
  for (int i = 0; i < 120 * 40; ++i)
    if ((bits[i] & 0xFFFFFF) == 0xFFFFFF) {
      ++white;
      whiteLeftHalf += i % 120 < 60;
    }
  EXPECT_GT(white, 0);
  EXPECT_EQ(whiteLeftHalf, white) << "style 0x100 alone aligns the caption left";
}

}  // namespace
