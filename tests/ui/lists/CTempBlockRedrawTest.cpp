// A list filled while its painting is held is painted once afterwards,
// not while rows are added.
#include "ui/lists/CTempBlockRedraw.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/kernel/Messages.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

class TempBlockRedraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
};

// Whether the list asks to be painted now; the request is left as it is.
bool TempBlockRedrawPaintPending(HWND list) {
  MSG message{};
  return PeekMessage(&message, list, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE;
}

}  // namespace

TEST_F(TempBlockRedraw, RowsAddedMeanwhileArePaintedOnceTheScopeEnds) {
  HWND list = CreateWindowEx(0, "ListBox", "", WS_POPUP | WS_VISIBLE | LBS_NOTIFY, 0, 0, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  UpdateWindow(list);
  ASSERT_FALSE(TempBlockRedrawPaintPending(list));
  {
    CTempBlockRedraw hold(list);
    for (const char* row : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"})
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_FALSE(TempBlockRedrawPaintPending(list));
  }
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_TRUE(TempBlockRedrawPaintPending(list));
  DestroyWindow(list);
  // A window gone before the scope ends is left alone.
  { CTempBlockRedraw gone(list); }
}
