/*
 * Moves the mouse over a child label of a tip-enabled window and checks that the window is asked
 * for the tip text and that this text appears. The delay before a tip runs on an installed test
 * clock, so the test pumps messages, advances the clock and pumps again instead of sleeping. The
 * window records who asked, which lets the test compare the request with the label's handle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"

namespace {

class CTipWnd : public CWnd {
 public:
  std::vector<UINT_PTR> asked;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Other notifications keep their default handling; only the request for text is recorded and
    // answered.
    if (header->code != TTN_NEEDTEXT) return CWnd::OnNotify(wParam, lParam, result);
    asked.push_back(header->idFrom);
    std::strcpy(reinterpret_cast<NMTTDISPINFO*>(lParam)->szText, "tip text");
    return TRUE;
  }
};

// Pumps as the class library's message loop does, tips included.
void PumpToolTipMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message consumed on this walk must not be dispatched as well, or it would be handled
    // twice.
    if (CWnd::WalkPreTranslateTree(nullptr, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

TEST(ToolTips, ChildUnderThePointerIsAskedForItsTip) {
  platform::TestClock clock{1000};
  platform::Clock::Install(&clock);
  {
    // The inner block destroys the label and window before the test clock is taken away below.
    CTipWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "tips", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CStatic label;
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 80, 30), &window, 12));
    TOOLINFO info{};
    EXPECT_EQ(window.OnToolHitTest(CPoint(20, 20), &info), 12);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(label.m_hWnd));
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    EXPECT_EQ(window.OnToolHitTest(CPoint(150, 80), &info), -1);

    ASSERT_TRUE(window.EnableToolTips(TRUE));
    lumira::user::InjectMouseMove(POINT{20, 20});
    PumpToolTipMessages();
    clock.AdvanceMilliseconds(GetDoubleClickTime());
    PumpToolTipMessages();
    // One entry means one request, and it carries the window handle, not the control id 12, as
    // TTF_IDISHWND announced.
    EXPECT_EQ(window.asked, std::vector<UINT_PTR>{reinterpret_cast<UINT_PTR>(label.m_hWnd)});
    HWND tip = FindWindow(TOOLTIPS_CLASS, "tip text");
    EXPECT_NE(tip, nullptr) << "the answered text is shown";
    EXPECT_TRUE(tip && IsWindowVisible(tip));
    window.DestroyWindow();
    EXPECT_FALSE(IsWindow(tip)) << "the tooltip goes with its window";
  }
  platform::Clock::Install(nullptr);
}

}  // namespace
