/*
 * Drives CRV_SimpleControl as a real child window on a headless display. The fixture starts the
 * display and opens a parent; each test then makes its control on the stack and sends it window
 * messages or sets its properties. Results are read back in three ways: from the control's getters
 * and its window, from a listener that notes property changes, and from the parent, which notes
 * what it is sent. A listener is a local declared after the control and so dies first, which is
 * why each test unregisters it before it ends.
 */
#include "skin/controls/simple/CRV_SimpleControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

// Keeps the property numbers in the order in which they arrive, so that a test can check how often
// a property fired and not just that it did.
struct Changes : CRVPropertyChangedListener {
  std::vector<int> seen;
  void OnPropertyChanged(const CRV_Sender&, int property) override { seen.push_back(property); }
  int Count(int property) const {
    int n = 0;
    for (int p : seen) n += p == property;
    return n;
  }
};

// A parent that records what its controls send it.
class Parent : public CWnd {
 public:
  std::vector<UINT> received;
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Noted before the base class handles it. WM_KEYDOWN lies below WM_USER and has to be named
    // separately; other system traffic such as painting is left out, so a test can compare the
    // whole list.
    if (message >= WM_USER || message == WM_KEYDOWN) received.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CRV_SimpleControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The parent stands at 50, 40 and not at the origin, so a mix-up of screen and client
    // coordinates shows up as a wrong number. A plain popup has no border, so its client area
    // starts at that same point.
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 50, 40, 300, 200, nullptr, nullptr));
  }
  // The window goes before the display it lives on.
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Makes a plain system window for a control to take over. The rectangle is in the parent's
  // client coordinates and is turned into a size: 10, 20, 110, 45 becomes 100 by 25. For a child
  // window the menu argument carries the control's number.
  HWND AddStatic(UINT id, const char* text, const RECT& r) {
    return ::CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent_.GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR{id}),
                            nullptr, nullptr);
  }
  Parent parent_;
};

// One control takes over an existing window and the other creates its own. Both have to end with
// the same caption, position, size and parent, so the first must read them from the window it
// finds.
TEST_F(CRV_SimpleControlTest, SubclassingAndCreatingGiveTheSameSettings) {
  ASSERT_TRUE(AddStatic(100, "Hello", RECT{10, 20, 110, 45}));
  CRV_SimpleControl attached;
  ASSERT_TRUE(attached.SubclassDlgItem(100, &parent_));
  CRV_SimpleControl created;
  ASSERT_TRUE(created.Create("Hello", WS_CHILD | WS_VISIBLE, RECT{10, 20, 110, 45}, &parent_, 101));
  for (CRV_SimpleControl* c : {&attached, &created}) {
    EXPECT_EQ(std::string(c->GetCaption().GetString()), "Hello");
    EXPECT_EQ(c->GetPosition().x, 10);
    EXPECT_EQ(c->GetPosition().y, 20);
    EXPECT_EQ(c->GetSize().cx, 100);
    EXPECT_EQ(c->GetSize().cy, 25);
    EXPECT_EQ(c->GetParentWindow()->GetSafeHwnd(), parent_.GetSafeHwnd());
  }
}

TEST_F(CRV_SimpleControlTest, TextMessagesWorkOnTheCaption) {
  CRV_SimpleControl control;
  ASSERT_TRUE(control.Create("abcdef", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent_, 7));
  Changes changes;
  control.RegisterListener(&changes);
  // The size counts the terminator, and the answer is the number of bytes copied without it. Size
  // 3 for "abcdef" leaves room for two characters, so "ab" and 2. In the last row size 4 leaves
  // three bytes: the first character takes two, the second would need two more, so the copy stops
  // at 2.
  struct Case {
    const char* caption;
    WPARAM size;
    const char* expected;
    LRESULT answer;
  } cases[] = {
      {"abcdef", 3, "ab", 2},
      {"a", 3, "a", 1},
      {"abcdef", 1, "", 0},
      {"\xC3\xA4\xC3\xB6x", 4, "\xC3\xA4", 2},  // "äöx": a cut never splits a character
  };
  for (const Case& c : cases) {
    control.Caption.Set(CString(c.caption));
    char buffer[16];
    // The filler makes stray writes visible. For "ab" the terminator is at index 2, so index 3
    // must still hold the filler.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(control.SendMessage(WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)), c.answer) << c.caption;
    EXPECT_STREQ(buffer, c.expected) << c.caption;
    EXPECT_EQ(buffer[c.answer + 1], '#') << "nothing written past the terminator";
  }
  // With size 0 there is no room even for the terminator, so the byte must stay as it is.
  char untouched = '#';
  EXPECT_EQ(control.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&untouched)), 0);
  EXPECT_EQ(untouched, '#');

  // Setting the captions above was reported too. Clearing the list makes the count below cover
  // SetWindowText alone.
  changes.seen.clear();
  control.SetWindowText("abc");
  CString text;
  control.GetWindowText(text);
  EXPECT_EQ(std::string(text.GetString()), "abc");
  EXPECT_EQ(control.SendMessage(WM_GETTEXTLENGTH), 3);
  EXPECT_EQ(changes.Count(CRV_ControlBase::PROPERTY_TEXT), 1);
  // The message is answered with TRUE although nothing is set, so the answer does not tell a
  // caller whether the caption changed; the listener count, still 1, does.
  EXPECT_EQ(control.SendMessage(WM_SETTEXT, 0, 0), TRUE) << "a null text";
  control.GetWindowText(text);
  EXPECT_EQ(std::string(text.GetString()), "abc") << "a null text changes nothing";
  EXPECT_EQ(changes.Count(CRV_ControlBase::PROPERTY_TEXT), 1);
  control.UnregisterListener(&changes);
}

TEST_F(CRV_SimpleControlTest, EnableStateFiresOnlyOnChange) {
  CRV_SimpleControl control;
  ASSERT_TRUE(control.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent_, 7));
  Changes changes;
  control.RegisterListener(&changes);
  // A new control is enabled, so the first message is a change and the second repeats it. Bit 0 of
  // the state is set while the control is enabled.
  control.SendMessage(WM_ENABLE, FALSE);
  control.SendMessage(WM_ENABLE, FALSE);
  EXPECT_EQ(changes.Count(CRV_ControlBase::PROPERTY_STATE), 1);
  EXPECT_EQ(control.GetState() & 0x1u, 0u);
  control.SendMessage(WM_ENABLE, TRUE);
  EXPECT_EQ(control.GetState() & 0x1u, 1u);
  EXPECT_EQ(control.SendMessage(WM_ERASEBKGND), TRUE);
  EXPECT_EQ(control.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
  EXPECT_EQ(control.SendMessage(WM_UPDATEUISTATE), 1);
  control.UnregisterListener(&changes);
}

TEST_F(CRV_SimpleControlTest, PositionSizeAndVisibilityGoThroughTheWindow) {
  CRV_SimpleControl control;
  ASSERT_TRUE(control.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent_, 7));
  Changes changes;
  control.RegisterListener(&changes);
  // Setting a property has to move the real window and not only the stored value. Position 30, 40
  // with size 70 by 15 gives the right edge 100 and the bottom edge 55.
  control.Position.Set(CRVPoint<int>{30, 40});
  control.Size.Set(CRVSize<int>{70, 15});
  CRect rect;
  control.GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates, so the rectangle is brought back to the parent's
  // before it is compared.
  parent_.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(30, 40, 100, 55));
  EXPECT_EQ(control.GetPosition().x, 30);
  EXPECT_EQ(control.GetSize().cx, 70);
  // At least one report is asked for, not exactly one: how many a single move raises is left open
  // here.
  EXPECT_GE(changes.Count(CRV_ControlBase::PROPERTY_POSITION), 1);
  EXPECT_GE(changes.Count(CRV_ControlBase::PROPERTY_SIZE), 1);
  control.Visibility.Set(RV_HIDDEN);
  EXPECT_FALSE(control.IsWindowVisible());
  EXPECT_EQ(control.GetVisibility(), RV_HIDDEN);
  control.UnregisterListener(&changes);
}

TEST_F(CRV_SimpleControlTest, MoveInParentClampsAtTheClientOrigin) {
  CRV_SimpleControl control;
  ASSERT_TRUE(control.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent_, 7));
  // Only the left edge is outside. It goes from -4 to 0 while the right edge stays at 40, so the
  // width shrinks from 44 to 40 instead of the control being shifted.
  const RECT inBorder{-4, 5, 40, 25};
  control.MoveInParent(&inBorder, false);
  CRect rect;
  control.GetWindowRect(&rect);
  parent_.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(0, 5, 40, 25)) << "left clamped at 0, the right edge kept";
  CRV_SimpleControl orphan;
  orphan.MoveInParent(&inBorder, false);  // no parent: nothing
}

TEST_F(CRV_SimpleControlTest, MouseDownAndKeysAreReportedToTheParent) {
  CRV_SimpleControl control;
  ASSERT_TRUE(control.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent_, 7));
  control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_TRUE(parent_.received.empty()) << "no report while the number is 0";
  // The number is a global shared by every control in the process. It is set back to 0 below, or
  // later tests would find reports in their parents as well.
  g_controlMouseDownMessage = 1309;
  control.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
  control.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  g_controlMouseDownMessage = 0;
  // The exact list shows one report for the right button, then the key message under its own
  // number, and nothing else.
  EXPECT_EQ(parent_.received, (std::vector<UINT>{1309u, WM_KEYDOWN}));
}

}  // namespace
