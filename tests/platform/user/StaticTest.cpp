/*
 * Checks static controls through what a user or a parent window would notice: who gets a click,
 * what size an icon gives the control, and where the text is drawn. The fixture makes a visible
 * parent, and Static adds labels to it at a fixed place and size. Clicks are injected and pumped,
 * then looked up in the recorder; text is checked by reading pixels back after a paint.
 */
#include <gtest/gtest.h>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class StaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // The label covers 10..210 across and 10..50 down in the parent, which the points used in the
  // tests rely on. The id is widened through INT_PTR because a child window passes it in the menu
  // argument, which has the size of a pointer.
  HWND Static(DWORD style, const char* text, int id = 1) {
    return CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 40, parent_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  HWND parent_ = nullptr;
};

TEST_F(StaticTest, OnlyNotifyingStaticsTakeClicks) {
  struct Case {
    DWORD style;
    LRESULT hit;
    bool clickToStatic;
  } cases[] = {{SS_NOTIFY, HTCLIENT, true}, {0, HTTRANSPARENT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND label = Static(c.style, "label", 5);
    // The parent's corner is at 0,0, so 20,20 on the screen falls inside the label. HTTRANSPARENT
    // passes the mouse on to the window beneath, here the parent.
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELPARAM(20, 20)), c.hit);
    // Drops what was recorded while the label was made, so the counts below belong to the click.
    TheRecorder().Clear();
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, POINT{20, 20});
    lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, POINT{20, 20});
    lumira::test::Pump();
    const auto commands = TheRecorder().MessagesOf(parent_, {WM_COMMAND});
    const auto clicks = TheRecorder().MessagesOf(parent_, {WM_LBUTTONDOWN});
    EXPECT_EQ(commands.size(), c.clickToStatic ? 1u : 0u) << "STN_CLICKED";
    EXPECT_EQ(clicks.size(), c.clickToStatic ? 0u : 1u) << "the click passes through to the parent";
    // The next label takes the same place, so this one must be gone before the next click.
    DestroyWindow(label);
  }
}

TEST_F(StaticTest, IconStaticsTakeSystemIconsAndTheirSize) {
  // A text of # and digits names a resource by number; 32516 is IDI_ASTERISK.
  HWND icon = Static(SS_ICON, "#32516");
  EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(LoadIcon(nullptr, IDI_ASTERISK)));
  RECT r;
  GetWindowRect(icon, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON)) << "the control takes the icon's size";

  // A 16-pixel icon keeps its own size with SS_REALSIZEIMAGE.
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down; the icon is still 16 pixels high.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  ICONINFO small{TRUE, 0, 0, mask, colour};
  HICON smallIcon = CreateIconIndirect(&small);
  HWND real = Static(SS_ICON | SS_REALSIZEIMAGE, "", 2);
  // The empty text loaded no icon, so there is no old one to answer.
  EXPECT_EQ(SendMessage(real, STM_SETICON, reinterpret_cast<WPARAM>(smallIcon), 0), 0);
  GetWindowRect(real, &r);
  EXPECT_EQ(r.right - r.left, 16);
  // Setting 0 takes the icon out of the control before it is destroyed below.
  EXPECT_EQ(SendMessage(real, STM_SETICON, 0, 0), reinterpret_cast<LRESULT>(smallIcon)) << "the old icon comes back";
  DestroyIcon(smallIcon);
  // CreateIconIndirect makes its own copies of the two bitmaps, so these remain the test's to
  // delete.
  DeleteObject(colour);
  DeleteObject(mask);

  LPCSTR names[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO};
  for (LPCSTR name : names) EXPECT_NE(LoadIcon(nullptr, name), nullptr);
  EXPECT_NE(LoadIcon(nullptr, IDI_HAND), LoadIcon(nullptr, IDI_QUESTION));
  EXPECT_NE(reinterpret_cast<void*>(LoadIcon(nullptr, IDI_APPLICATION)),
            reinterpret_cast<void*>(LoadCursor(nullptr, IDC_ARROW)));
}

// Whether any text-coloured pixel lies in the given columns of the static.
bool Inked(HWND control, int fromX, int toX) {
  // Both loops stop at the first black pixel. The test below sets black text on a white brush, so
  // black stands for text.
  HDC hdc = GetDC(control);
  bool inked = false;
  for (int x = fromX; x < toX && !inked; ++x)
    for (int y = 0; y < 40 && !inked; ++y) inked = GetPixel(hdc, x, y) == RGB(0, 0, 0);
  ReleaseDC(control, hdc);
  return inked;
}

TEST_F(StaticTest, TextKeepsItsAlignmentAndColoursComeFromTheParent) {
  // Answers the parent's WM_CTLCOLORSTATIC: the text colour goes into the device context from
  // wParam, and the background brush is the result.
  TheRecorder().handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
    result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    return true;
  };
  struct Case {
    DWORD style;
    bool left, right;
  } cases[] = {{SS_LEFT, true, false}, {SS_RIGHT, false, true}, {SS_CENTER, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND label = Static(c.style, "MM");
    UpdateWindow(label);
    EXPECT_EQ(Inked(label, 0, 60), c.left);
    EXPECT_EQ(Inked(label, 140, 200), c.right);
    // Centred text must leave both outer parts empty, which a label that drew nothing would do as
    // well. Looking over the full width rules that out.
    EXPECT_TRUE(Inked(label, 0, 200));
    DestroyWindow(label);
  }
}

}  // namespace
