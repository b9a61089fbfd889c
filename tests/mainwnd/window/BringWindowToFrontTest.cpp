// A window brought to the front is restored, active and in front of the
// other windows; one the user keeps always on top stays so, the others
// leave the topmost band again.

#include <gtest/gtest.h>

#include "mainwnd/window/BringWindowToFront.h"
#include "platform/user/User.h"

namespace {

HWND MakeTopLevel(int x) {
  return ::CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, 0, 80, 60, nullptr, nullptr, nullptr, nullptr);
}

bool InFrontOf(HWND window, HWND other) {
  for (HWND top = ::GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
    if (top == window) return true;
    if (top == other) return false;
  }
  return false;
}

TEST(BringWindowToFront, RestoresActivatesAndKeepsTheUsersTopmostChoice) {
  const struct {
    const char* what;
    bool minimised;
    bool topmost;
  } rows[] = {
      {"a window behind another", false, false},
      {"a minimised window", true, false},
      {"a window always on top", false, true},
      {"a minimised window always on top", true, true},
  };
  for (const auto& row : rows) {
    const HWND window = MakeTopLevel(0);
    const HWND other = MakeTopLevel(100);
    ASSERT_TRUE(window && other) << row.what;
    if (row.topmost) ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (row.minimised) ::ShowWindow(window, SW_MINIMIZE);
    ::SetActiveWindow(other);

    BringWindowToFront(window);
    EXPECT_FALSE(::IsIconic(window)) << row.what;
    EXPECT_EQ(::GetActiveWindow(), window) << row.what;
    EXPECT_EQ(::GetForegroundWindow(), window) << row.what;
    EXPECT_TRUE(InFrontOf(window, other)) << row.what;
    EXPECT_EQ((::GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, row.topmost) << row.what;
    ::DestroyWindow(other);
    ::DestroyWindow(window);
  }
  BringWindowToFront(nullptr);
}

}  // namespace
