/*
 * Drives button controls through injected mouse and key input and through window messages, then
 * checks their state, the notifications their parent gets and the pixels they paint. The recorder
 * stands behind the parent window: it logs the messages that arrive there, and a test can give it
 * a handler that answers some of them. Injected input takes effect when the queue is pumped, so a
 * check on its result has to come after the pump. The recorder outlives a single test, which is
 * why SetUp replaces it before creating the parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  HWND Button(DWORD style, int id, int y = 0, const char* text = "Press") {
    return CreateWindowEx(0, "Button", text, WS_CHILD | WS_VISIBLE | style, 10, y, 100, 20, parent_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // The BN_ codes the parent received from control `id`.
  std::vector<int> Notices(int id) const {
    std::vector<int> out;
    for (const auto& s : TheRecorder().seen)
      if (s.window == parent_ && s.message == WM_COMMAND && LOWORD(s.wParam) == id) out.push_back(HIWORD(s.wParam));
    return out;
  }
  // Takes the centre from the window rectangle because injected points are in screen coordinates.
  // Press and release are both queued before the pump, so the control handles them as one click.
  static void ClickAt(HWND control, int dx = 0) {
    RECT r;
    GetWindowRect(control, &r);
    const POINT p{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
    InjectMouseButton(MouseButton::Left, true, p);
    InjectMouseButton(MouseButton::Left, false, p);
    lumira::test::Pump();
  }
  HWND parent_ = nullptr;
};

// A group runs from a button with WS_GROUP up to the next one that has it, in creation order. Here
// a, b, check and c form one group and d opens the next.
TEST_F(ButtonTest, AutoRadioUnchecksItsGroupUpToTheNextGroup) {
  HWND a = Button(BS_AUTORADIOBUTTON | WS_GROUP, 1, 0);
  HWND b = Button(BS_AUTORADIOBUTTON, 2, 20);
  HWND check = Button(BS_AUTOCHECKBOX, 3, 40);
  HWND c = Button(BS_AUTORADIOBUTTON, 4, 60);
  HWND d = Button(BS_AUTORADIOBUTTON | WS_GROUP, 5, 80);
  // BM_SETCHECK sets up one checked button on each side of the group border, plus a check box
  // inside the group. The click on c then has to clear a, but neither the check box, which is no
  // radio button, nor d.
  SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(d, BM_SETCHECK, BST_CHECKED, 0);
  // Drops what the setup caused, so that the notices below come from the click alone.
  TheRecorder().Clear();

  ClickAt(c);
  struct Case {
    HWND button;
    LRESULT check;
  } cases[] = {{a, BST_UNCHECKED}, {b, BST_UNCHECKED}, {check, BST_CHECKED}, {c, BST_CHECKED}, {d, BST_CHECKED}};
  for (const Case& k : cases) {
    SCOPED_TRACE(GetDlgCtrlID(k.button));
    EXPECT_EQ(SendMessage(k.button, BM_GETCHECK, 0, 0), k.check);
  }
  EXPECT_EQ(Notices(4), std::vector<int>{BN_CLICKED});
  EXPECT_TRUE(GetWindowLongPtr(c, GWL_STYLE) & WS_TABSTOP) << "the checked radio button is the group's tab stop";
  // The tab stop moves with the check mark, so tabbing into the group lands on the chosen button.
  EXPECT_FALSE(GetWindowLongPtr(a, GWL_STYLE) & WS_TABSTOP);
}

// The auto styles change their own state on a click. The plain check box still reports each click
// but stays as it is until its owner sends BM_SETCHECK.
TEST_F(ButtonTest, ClicksStepTheCheckStateOfEachKind) {
  struct Case {
    const char* what;
    DWORD style;
    std::vector<LRESULT> afterClicks;
  } cases[] = {
      {"auto check box", BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED}},
      {"auto three-state", BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {"plain check box leaves it to the owner", BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},
      {"push button has no check", BS_PUSHBUTTON, {BST_UNCHECKED}},
  };
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh id for each kind keeps its notices apart from those of the buttons before it.
    HWND button = Button(c.style, ++id);
    TheRecorder().Clear();
    for (LRESULT expected : c.afterClicks) {
      ClickAt(button);
      EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), expected);
    }
    // One BN_CLICKED is due for each click, whether or not the state changed: two for the auto
    // check box, three for the three-state one.
    EXPECT_EQ(Notices(id), std::vector<int>(c.afterClicks.size(), BN_CLICKED));
    // The buttons share one place in the parent, so this one has to go before the next is clicked
    // there.
    DestroyWindow(button);
  }
  HWND two = Button(BS_CHECKBOX, 30);
  SendMessage(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(two, BM_GETCHECK, 0, 0), BST_CHECKED) << "a two-state box has no third state";
}

TEST_F(ButtonTest, PressReleasedOutsideIsNoClickAndSpaceClicks) {
  HWND button = Button(BS_PUSHBUTTON | WS_TABSTOP, 7);
  RECT r;
  GetWindowRect(button, &r);
  // The button covers x 10 to 110 and y 0 to 20, so this press lands at (15, 5).
  InjectMouseButton(MouseButton::Left, true, POINT{r.left + 5, r.top + 5});
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // The point (160, 5) is outside the button but still over the parent. The button learns of the
  // move because it captured the mouse on the press.
  InjectMouseMove(POINT{r.right + 50, r.top + 5});
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the pointer left the button";
  InjectMouseButton(MouseButton::Left, false, POINT{r.right + 50, r.top + 5});
  lumira::test::Pump();
  EXPECT_TRUE(Notices(7).empty());
  // The release has to give up the capture even when it is no click; otherwise later mouse input
  // would keep going to this button.
  EXPECT_EQ(GetCapture(), nullptr);

  // The press gave the button the focus, though it ended as no click, and the space key depends on
  // that focus.
  EXPECT_EQ(GetFocus(), button);
  InjectKey(VK_SPACE, true);
  InjectKey(VK_SPACE, false);
  lumira::test::Pump();
  EXPECT_EQ(Notices(7), std::vector<int>{BN_CLICKED});
}

// A dialog asks for these codes to tell which child can be its default button and which are radio
// buttons. The group box answers as static, since it takes no input.
TEST_F(ButtonTest, DialogCodesNameTheKind) {
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND button = Button(c.style, 1);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), c.code);
    DestroyWindow(button);
  }
  HWND push = Button(BS_PUSHBUTTON, 2);
  // The code follows the current style, not the one the button was created with.
  SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByTheParentAndOthersAskForColours) {
  std::vector<UINT> drawStates;
  // Returning true hands result back as the answer to the message; returning false leaves the
  // message to its usual handling. It has to be installed before the button exists, or the first
  // paint would go unanswered.
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (window != parent_ || message != WM_DRAWITEM) return false;
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(draw->CtlType, ODT_BUTTON);
    EXPECT_EQ(draw->CtlID, 8u);
    // The other state bits, such as focus, are masked out so that the list compares just pressed
    // against not pressed.
    drawStates.push_back(draw->itemState & ODS_SELECTED);
    result = TRUE;
    return true;
  };
  HWND owner = Button(BS_OWNERDRAW, 8);
  UpdateWindow(owner);
  // BM_SETSTATE shows the button pressed without a click. The UpdateWindow after it paints at
  // once, giving the second entry in drawStates.
  SendMessage(owner, BM_SETSTATE, TRUE, 0);
  UpdateWindow(owner);
  EXPECT_EQ(drawStates, (std::vector<UINT>{0, ODS_SELECTED}));

  TheRecorder().Clear();
  HWND push = Button(BS_PUSHBUTTON, 9);
  HWND box = Button(BS_AUTOCHECKBOX, 10, 40);
  // The painting order fixes the expected list: the push button asks with WM_CTLCOLORBTN, the
  // check box with WM_CTLCOLORSTATIC.
  UpdateWindow(push);
  UpdateWindow(box);
  EXPECT_EQ(TheRecorder().MessagesOf(parent_, {WM_CTLCOLORBTN, WM_CTLCOLORSTATIC}),
            (std::vector<UINT>{WM_CTLCOLORBTN, WM_CTLCOLORSTATIC}));

  HICON icon = LoadIcon(nullptr, IDI_QUESTION);
  HWND image = Button(BS_PUSHBUTTON | BS_ICON, 11, 60);
  // BM_SETIMAGE answers with the image it replaces, so 0 here means there was none. Asking for a
  // bitmap while an icon is set also gives 0.
  EXPECT_EQ(SendMessage(image, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(SendMessage(image, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(SendMessage(image, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}



// A group box frames its siblings: the text of a label inside it stays
// readable however the two are painted.
TEST_F(ButtonTest, GroupBoxLeavesTheControlsInsideItVisible) {
  // Black text on white makes ink easy to tell from background: an exactly black pixel can then
  // come from the letters.
  TheRecorder().handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
    result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    return true;
  };
  HWND label = CreateWindowEx(0, "Static", "MMMM", WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 20, 100, 20, parent_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(20)), nullptr, nullptr);
  HWND group = CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 200, 100, parent_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(21)), nullptr, nullptr);
  // The label paints before the group box, so a group box that filled its interior would wipe out
  // the text.
  UpdateWindow(label);
  UpdateWindow(group);
  HDC hdc = GetDC(label);
  bool inked = false;
  // Stops at the first black pixel; one is enough to show that the text survived.
  for (int x = 0; x < 100 && !inked; ++x)
    for (int y = 0; y < 20 && !inked; ++y) inked = GetPixel(hdc, x, y) == RGB(0, 0, 0);
  ReleaseDC(label, hdc);
  EXPECT_TRUE(inked) << "the label's text was painted over";
}

// A group box listed before the controls it frames lies over them; the
// mouse passes through it to the control beneath, and where no control is,
// to the dialog.
TEST_F(ButtonTest, ClicksPassThroughAGroupBoxToTheControlsBeneath) {
  HWND group = CreateWindowEx(0, "Button", "Frame", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 200, 100, parent_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(30)), nullptr, nullptr);
  HWND radio = Button(BS_AUTORADIOBUTTON, 31, 30, "Choice");
  // The radio button covers x 10 to 110 and y 30 to 50, the group box x 5 to 205 and y 5 to 105.
  // The point (20, 40) is in both, (150, 80) in the group box alone. The parent sits at the
  // screen's origin, so its client points serve as screen points.
  struct Case {
    POINT point;
    bool toRadio;
  } cases[] = {{{20, 40}, true}, {{150, 80}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x);
    TheRecorder().Clear();
    InjectMouseButton(MouseButton::Left, true, c.point);
    InjectMouseButton(MouseButton::Left, false, c.point);
    lumira::test::Pump();
    EXPECT_EQ(Notices(31).size(), c.toRadio ? 1u : 0u) << "the radio button's click";
    // Holds in both rounds: the first click checks the button and the second, which misses it,
    // must not change that.
    EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Notices(30).empty()) << "the group box takes no click";
    // A press that finds no control under the group box arrives at the parent itself, and one that
    // the radio button takes does not.
    EXPECT_EQ(TheRecorder().MessagesOf(parent_, {WM_LBUTTONDOWN}).size(), c.toRadio ? 0u : 1u);
  }
  DestroyWindow(radio);
  DestroyWindow(group);
}

// Under a dark colour scheme, where the box's face is nearly the dialog's
// colour, a check box and a radio button still show where they are (a frame
// that stands out from the dialog) and grow with the font of their label; a
// checked one shows its mark in the text colour.
TEST_F(ButtonTest, MarksStandOutOfADarkSchemeAtTheSizeOfTheirFont) {
  const INT indices[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT, COLOR_BTNFACE,   COLOR_BTNSHADOW,
                         COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_GRAYTEXT};
  const COLORREF dark[] = {RGB(31, 34, 40),  RGB(230, 233, 239), RGB(43, 47, 55),  RGB(24, 26, 31),
                           RGB(14, 15, 18),  RGB(84, 93, 110),   RGB(60, 66, 79),  RGB(122, 129, 143)};
  COLORREF before[std::size(indices)];
  // System colours are shared beyond this test, so the old values are kept and set again at the
  // end.
  for (size_t i = 0; i < std::size(indices); ++i) before[i] = GetSysColor(indices[i]);
  ASSERT_TRUE(SetSysColors(static_cast<int>(std::size(indices)), indices, dark));
  constexpr COLORREF dialog = RGB(43, 47, 55);
  HBRUSH dialogBrush = CreateSolidBrush(dialog);
  // Gives the controls the dialog's colour as background. The text colour is left alone, so the
  // marks have to pick up COLOR_WINDOWTEXT by themselves.
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    result = reinterpret_cast<LRESULT>(dialogBrush);
    return true;
  };
  // How far a colour stands from the dialog's: the largest of the channels.
  auto distance = [](COLORREF c) {
    return std::max({std::abs(GetRValue(c) - GetRValue(dialog)), std::abs(GetGValue(c) - GetGValue(dialog)),
                     std::abs(GetBValue(c) - GetBValue(dialog))});
  };
  struct Case {
    const char* what;
    DWORD style;
    int fontHeight;
    WPARAM check;
  } cases[] = {
      {"a check box, small font", BS_AUTOCHECKBOX, 13, BST_UNCHECKED},
      {"a check box, large font", BS_AUTOCHECKBOX, 22, BST_UNCHECKED},
      {"a checked box", BS_AUTOCHECKBOX, 16, BST_CHECKED},
      {"a radio button, large font", BS_AUTORADIOBUTTON, 22, BST_UNCHECKED},
      {"a chosen radio button", BS_AUTORADIOBUTTON, 16, BST_CHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The caption is empty, so a pixel in the text colour can come from the mark and not from a
    // letter.
    HWND button = CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 120, 30, parent_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(40)), nullptr, nullptr);
    HFONT font = CreateFont(-c.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                            "DejaVu Sans");
    SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessage(button, BM_SETCHECK, c.check, 0);
    // WM_SETFONT was sent with redraw off, so the repaint with the new font has to be asked for
    // here.
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    HDC hdc = GetDC(button);
    // The font is selected just to measure it, and the old one goes back before the DC is released
    // and the font deleted.
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    SelectObject(hdc, old);
    // The box stands at the left; its frame is what stands out there.
    int top = -1, bottom = -1, strongest = 0;
    bool marked = false;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const COLORREF pixel = GetPixel(hdc, x, y);
        strongest = std::max(strongest, distance(pixel));
        // Of the colours in the scheme, just COLOR_WINDOWTEXT (187) and COLOR_GRAYTEXT (88) lie
        // this far from the dialog; the highlight's 55 falls short. A frame drawn in the usual
        // light and shadow colours would therefore not count.
        if (distance(pixel) >= 60) {
          if (top < 0) top = y;
          bottom = y;
        }
        if (pixel == GetSysColor(COLOR_WINDOWTEXT)) marked = true;
      }
    ReleaseDC(button, hdc);
    EXPECT_GE(strongest, 60) << "the mark's frame melts into the dialog";
    // The frame has to span the font's full line height, ascent and descent together, give or take
    // one pixel row.
    EXPECT_GE(bottom - top + 1, static_cast<int>(metrics.tmHeight) - 1) << "the mark is smaller than its text";
    EXPECT_EQ(marked, c.check == BST_CHECKED) << "the check mark in the text colour";
    // The button uses the font, so it is destroyed before the font is.
    DestroyWindow(button);
    DeleteObject(font);
  }
  // The handler refers to the brush, so it is taken out before the brush is deleted.
  TheRecorder().handler = nullptr;
  DeleteObject(dialogBrush);
  SetSysColors(static_cast<int>(std::size(indices)), indices, before);
}

}  // namespace
