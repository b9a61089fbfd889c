/*
 * Follows one window from an ordinary popup to a layered one with constant alpha, reading the
 * result back from the system instead of trusting the object.
 */
#include "ui/dialogs/CTransparentWnd.h"

#include <gtest/gtest.h>

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

TEST(CTransparentWnd, SetsTheConstantAlphaOfItsWindow) {
  EXPECT_TRUE(CTransparentWnd::IsLayeredSupported());
  EXPECT_TRUE(CTransparentWnd::IsLayeredSupported()) << "the remembered answer stays";
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "faded", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr));

  CTransparentWnd transparency;
  EXPECT_EQ(transparency.GetAlpha(), 255);
  EXPECT_FALSE(transparency.SetAlpha(100)) << "no window yet: the system refuses";
  EXPECT_FALSE(window.GetExStyle() & WS_EX_LAYERED);

  transparency.SetWindow(window.m_hWnd);
  // SetWindow adds the layered style, which the system requires before it accepts an alpha value.
  EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
  EXPECT_TRUE(transparency.SetAlpha(77));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window.m_hWnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 77);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA)) << "the colour key is passed but not used";
  window.DestroyWindow();
}
