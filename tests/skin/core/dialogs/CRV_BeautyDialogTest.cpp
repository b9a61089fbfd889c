// The skinned dialog's frame: hit testing, maximising, title buttons and flags.
#include "skin/core/dialogs/CRV_BeautyDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/user/DialogTemplate.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

constexpr DWORD kFrameless = RVBDLG_FLG_NO_NONCLIENT | RVBDLG_FLG_NO_DLGFRAME;

class BeautyDialogTest : public ::testing::Test {
 protected:
  // A captioned dialog with a sizing frame, made frameless by its flags.
  bool MakeFrameless(TestDialog& dialog, DWORD flags) {
    // The dialog starts with a real caption and sizing frame, so that Init has styles to take away
    // and a sizing style to remember.
    if (!dialog.Make(400, 300, {}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME)) return false;
    dialog.Init(flags, 0xFFFFFFFF, nullptr, nullptr);
    // Placed after Init because the size is meant for the visible part, which depends on the frame
    // being gone already.
    dialog.SetVisibleWindowPos(50, 60, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    dialog_test::Pump();
    return true;
  }
  // Takes x and y from the visible top-left corner and turns them into the screen coordinates
  // WM_NCHITTEST expects. The window passed must really be a CRV_BeautyDialog, as the cast is
  // unchecked.
  static LRESULT HitAt(CWnd& dialog, int x, int y) {
    RECT r{0, 0, 0, 0};
    static_cast<CRV_BeautyDialog&>(dialog).GetVisibleWindowRect(&r);
    return dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
  }

  DialogSkin skin_;
};

TEST_F(BeautyDialogTest, FramelessDialogHitTestsItsOwnEdgesAndCaption) {
  TestDialog dialog;
  ASSERT_TRUE(MakeFrameless(dialog, kFrameless));
  RECT visible{0, 0, 0, 0};
  dialog.GetVisibleWindowRect(&visible);
  // The points in the table are worked out for exactly 400 x 300, so another size ends the test
  // here.
  ASSERT_EQ(visible.right - visible.left, 400);
  ASSERT_EQ(visible.bottom - visible.top, 300);
  EXPECT_FALSE(dialog.GetStyle() & WS_CAPTION) << "the frame styles are gone";
  EXPECT_TRUE(dialog.IsSizable()) << "from the saved sizing-frame style";

  // Edges are three pixels thick: columns 0 to 2 and 397 to 399, rows 0 to 2 and 297 to 299. A
  // point on two edges is a corner. The caption strip ends at row 18, and its first three rows go
  // to the top edge, which leaves it rows 3 to 18.
  struct Case {
    const char* what;
    int x, y;
    LRESULT hit;
  } cases[] = {
      {"top-left corner", 0, 0, HTTOPLEFT},
      {"top-right corner", 399, 2, HTTOPRIGHT},
      {"bottom-left corner", 2, 299, HTBOTTOMLEFT},
      {"bottom-right corner", 397, 297, HTBOTTOMRIGHT},
      {"left edge, last pixel", 2, 150, HTLEFT},
      {"inside the left edge", 3, 150, HTCLIENT},
      {"top edge", 200, 2, HTTOP},
      {"caption strip below the top edge", 200, 3, HTCAPTION},
      {"last row of the caption strip", 200, 18, HTCAPTION},
      {"below the caption strip", 200, 19, HTCLIENT},
      {"right edge", 397, 150, HTRIGHT},
      {"inside the right edge", 396, 150, HTCLIENT},
      {"bottom edge", 200, 297, HTBOTTOM},
      {"client", 200, 150, HTCLIENT},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(dialog, c.x, c.y), c.hit) << c.what;
}

// With dragging alone, the real frame still answers for the corner and a point in the client area
// counts as caption. With both flags on a frameless dialog, corner and strip alike are plain
// client area.
TEST_F(BeautyDialogTest, NoDragAndDropWinsOverDragAndDrop) {
  struct Case {
    const char* what;
    DWORD flags;
    LRESULT corner;
    LRESULT caption;
  } cases[] = {
      {"drag and drop on a framed dialog", RVBDLG_FLG_DRAGNDROP, HTTOPLEFT, HTCAPTION},
      {"both: no own hit testing", kFrameless | RVBDLG_FLG_DRAGNDROP | RVBDLG_FLG_NO_DRAGNDROP, HTCLIENT, HTCLIENT},
  };
  for (const Case& c : cases) {
    TestDialog dialog;
    // There is no WS_CAPTION, so an HTCAPTION answer can only come from the dialog's own hit
    // testing.
    ASSERT_TRUE(dialog.Make(300, 200, {}, WS_POPUP | WS_VISIBLE | WS_THICKFRAME));
    dialog.Init(c.flags, 0xFFFFFFFF, nullptr, nullptr);
    RECT client{0, 0, 0, 0};
    dialog.GetClientRect(&client);
    dialog.ClientToScreen(&client);
    RECT window{0, 0, 0, 0};
    dialog.GetWindowRect(&window);
    EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left, window.top)), c.corner) << c.what;
    // Ten rows below the client's top is within the default caption strip of 19 rows, and 100
    // columns in is well away from the edges.
    EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.left + 100, client.top + 10)), c.caption)
        << c.what;
  }
}

// Clicks maximise and then restore, checking at each stage the window, which of the two buttons
// shows, and that the shown one sits against the close button.
TEST_F(BeautyDialogTest, MaximisedFramelessDialogReachesBeyondTheScreen) {
  TestDialog dialog;
  ASSERT_TRUE(MakeFrameless(dialog, kFrameless | RVBDLG_FLG_CLOSE_BUTTON | RVBDLG_FLG_MAXIMIZE_BUTTON |
                                        RVBDLG_FLG_RESTORE_BUTTON));
  CWnd *close = nullptr, *maximize = nullptr, *restore = nullptr;
  int maximizeId = 0, restoreId = 0;
  ASSERT_TRUE(dialog.GetTitleButton(RVBDLG_FLG_CLOSE_BUTTON, &close, nullptr));
  ASSERT_TRUE(dialog.GetTitleButton(RVBDLG_FLG_MAXIMIZE_BUTTON, &maximize, &maximizeId));
  ASSERT_TRUE(dialog.GetTitleButton(RVBDLG_FLG_RESTORE_BUTTON, &restore, &restoreId));
  ASSERT_TRUE(close && maximize && restore);
  const int offsets[2] = {3, 4};
  // The first offset is the gap between the close button and the right side of the client area,
  // which the check after maximising relies on.
  dialog.SetTitleButtonOffsets(offsets);

  // Right edge of the button against the close button's left edge, tops aligned.
  const auto besideClose = [&](CWnd* button) {
    RECT b{0, 0, 0, 0}, c{0, 0, 0, 0};
    button->GetWindowRect(&b);
    close->GetWindowRect(&c);
    return b.right == c.left && b.top == c.top;
  };
  EXPECT_TRUE(maximize->IsWindowVisible());
  EXPECT_FALSE(restore->IsWindowVisible());

  // Calls the click handler directly with the button and its id as sender, so no mouse input is
  // needed. The pump then lets messages posted by the change of size run.
  dialog.OnButtonClicked(CRV_Sender(maximize, static_cast<UINT_PTR>(maximizeId)), 0, CPoint(5, 5));
  dialog_test::Pump();
  RECT r{0, 0, 0, 0};
  dialog.GetWindowRect(&r);
  // The window reaches three pixels past each side of the screen, as much as the edges are thick
  // in hit testing, so no sizing edge remains on the screen.
  const RECT beyond{-3, -3, GetSystemMetrics(SM_CXSCREEN) + 3, GetSystemMetrics(SM_CYSCREEN) + 3};
  EXPECT_TRUE(EqualRect(&r, &beyond)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  EXPECT_FALSE(dialog.IsSizable()) << "a maximised dialog is not sized";
  EXPECT_FALSE(maximize->IsWindowVisible());
  EXPECT_TRUE(restore->IsWindowVisible());
  EXPECT_TRUE(besideClose(restore));
  RECT c{0, 0, 0, 0};
  close->GetWindowRect(&c);
  // On a screen 1024 wide the window ends at 1027, and the offset of 3 puts the close button's
  // right side at 1024, exactly on the screen's edge.
  EXPECT_EQ(c.right, beyond.right - 3) << "the close button keeps its offset from the client's right edge";

  dialog.OnButtonClicked(CRV_Sender(restore, static_cast<UINT_PTR>(restoreId)), 0, CPoint(5, 5));
  dialog_test::Pump();
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 400) << "restored to its size";
  EXPECT_TRUE(maximize->IsWindowVisible());
  EXPECT_FALSE(restore->IsWindowVisible());
  EXPECT_TRUE(besideClose(maximize));
}

// The close button is what the others hang on: the maximise flag by itself creates no button at
// all, while the full set creates four.
TEST_F(BeautyDialogTest, TitleButtonsFollowTheirFlags) {
  struct Case {
    const char* what;
    DWORD flags;
    bool close, maximize, restore, minimize;
  } cases[] = {
      {"close only", RVBDLG_FLG_CLOSE_BUTTON, true, false, false, false},
      {"maximise alone makes none", RVBDLG_FLG_MAXIMIZE_BUTTON, false, false, false, false},
      {"all four", RVBDLG_FLG_ALL_MENU_BUTTONS, true, true, true, true},
  };
  for (const Case& c : cases) {
    TestDialog dialog;
    // A new dialog for each case, so that buttons made for one set of flags cannot be found in the
    // next.
    ASSERT_TRUE(dialog.Make(200, 100));
    dialog.Init(c.flags, 0xFFFFFFFF, nullptr, nullptr);
    // A button counts as made only if the lookup succeeds, yields an object and that object has a
    // window.
    const auto made = [&](DWORD which) {
      CWnd* button = nullptr;
      return dialog.GetTitleButton(which, &button, nullptr) && button && button->GetSafeHwnd();
    };
    EXPECT_EQ(made(RVBDLG_FLG_CLOSE_BUTTON), c.close) << c.what;
    EXPECT_EQ(made(RVBDLG_FLG_MAXIMIZE_BUTTON), c.maximize) << c.what;
    EXPECT_EQ(made(RVBDLG_FLG_RESTORE_BUTTON), c.restore) << c.what;
    EXPECT_EQ(made(RVBDLG_FLG_MINIMIZE_BUTTON), c.minimize) << c.what;
  }
}

TEST_F(BeautyDialogTest, FlagsAndSettings) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(200, 100));
  // ModifyFlags returns the flags as they were before the call: 0 the first time, then the flag
  // the first call set. The second call changes nothing and serves to read the value back.
  EXPECT_EQ(dialog.ModifyFlags(RVBDLG_FLG_OFFER_MESSAGES, false), 0u);
  EXPECT_EQ(dialog.ModifyFlags(RVBDLG_FLG_OFFER_MESSAGES, false), RVBDLG_FLG_OFFER_MESSAGES);
  EXPECT_FALSE(dialog.ApplySettings(nullptr));
  // 500 is more than a dialog 100 high can hold, so the default of 19 stays. The 30 below fits and
  // is taken.
  dialog.SetCaptionBarHeight(500);
  EXPECT_EQ(dialog.GetCaptionBarHeight(), 19) << "beyond the client area: ignored";
  dialog.SetCaptionBarHeight(30);
  EXPECT_EQ(dialog.GetCaptionBarHeight(), 30);
  EXPECT_EQ(dialog.SendMessage(WM_COMMANDHELP), 0) << "no help to open yet";

  EXPECT_EQ(dialog.SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR), 0) << "no custom background: no brush";
  // Init may be called again on a living dialog, and the new flags and colour replace the old
  // ones. The same message now gets a brush.
  dialog.Init(RVBDLG_FLG_CUSTOMBKGND, RGB(1, 2, 3), nullptr, nullptr);
  EXPECT_NE(dialog.SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR), 0) << "the background brush";

  dialog.Invalidate(FALSE);
  // Makes sure there is something to validate, as otherwise the check after PaintNothing would
  // pass without proving anything.
  ASSERT_TRUE(GetUpdateRect(dialog.GetSafeHwnd(), nullptr, FALSE));
  PaintNothing(&dialog);
  EXPECT_FALSE(GetUpdateRect(dialog.GetSafeHwnd(), nullptr, FALSE)) << "validated without drawing";
}

}  // namespace

namespace {

// Composed drawing repaints the background into the render context only
// after an invalidation through the drawing handler; a plain erase copies.
TEST_F(BeautyDialogTest, ComposedDrawingRepaintsOnlyWhenDirty) {
  // Tells the colour that is set from the colour already drawn into the render context. Erasing
  // shows the second, and only the dirty mark makes the next paint take up the first.
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(120, 80));
  dialog.Init(RVBDLG_FLG_USE_CONTROL_BLITTING | RVBDLG_FLG_CUSTOMBKGND | RVBDLG_FLG_SOLIDERASEBKGND, RGB(200, 0, 0),
              nullptr, nullptr);
  // One pixel wider than before, since setting an unchanged size sends no WM_SIZE. The resize
  // comes after Init, so it is handled with composed drawing already on.
  dialog.SetWindowPos(nullptr, 0, 0, 121, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // RDW_UPDATENOW erases and paints before the call returns, so the pixel can be read straight
  // away without pumping messages.
  const auto paintedColour = [&] {
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CDC* dc = dialog.GetDC();
    const COLORREF colour = ::GetPixel(dc->GetSafeHdc(), 30, 30);
    dialog.ReleaseDC(dc);
    return colour;
  };
  EXPECT_EQ(paintedColour(), RGB(200, 0, 0));
  EXPECT_FALSE(dialog.IsRenderContextDirty());

  // Changes the colour without marking the context dirty, so the red drawn earlier is still what
  // gets copied.
  dialog.SetBackgroundColorRef(RGB(0, 0, 200));
  EXPECT_EQ(paintedColour(), RGB(200, 0, 0)) << "a plain erase copies the render context";
  EXPECT_FALSE(dialog.IsRenderContextDirty());

  // Only marks the context. It stays dirty until UpdateWindow paints, which draws blue into it and
  // clears the mark.
  dialog.InvalidateArea(RECT{0, 0, 121, 80});
  EXPECT_TRUE(dialog.IsRenderContextDirty());
  dialog.UpdateWindow();
  EXPECT_FALSE(dialog.IsRenderContextDirty());
  CDC* dc = dialog.GetDC();
  EXPECT_EQ(::GetPixel(dc->GetSafeHdc(), 30, 30), RGB(0, 0, 200)) << "repainted once after the invalidation";
  dialog.ReleaseDC(dc);
}

}  // namespace

namespace {

// A dialog that records the space-key question.
class SpaceDialog : public TestDialog {
 public:
  // -1 stands for "not asked", as no control here has that id.
  int asked = -1;
  // Answering true reports the key as handled, which makes PreTranslateMessage consume it.
  bool OnSpaceKey(int id) override {
    asked = id;
    return true;
  }
};

// A window that records the reflected wheel turns it receives.
class WheelTarget : public CWnd {
 public:
  int turns = 0;
  WPARAM delta = 0;
  // Notes the reflected message and still passes it to CWnd, so the window behaves as usual
  // otherwise.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RVBDLG_REFLECTED_WHEEL) {
      ++turns;
      delta = wParam;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Both halves call Init again on one dialog to switch a behaviour on or off, so each check depends
// on the latest flags alone.
TEST_F(BeautyDialogTest, KeysAndWheel) {
  SpaceDialog dialog;
  ASSERT_TRUE(dialog.Make(200, 100, {{77, "Button", WS_TABSTOP, 10, 10, 50, 20}}));
  // The dialog asks with the id of the focused control, so the button must hold the focus before a
  // key is sent.
  dialog.GetDlgItem(77)->SetFocus();
  struct Case {
    const char* what;
    DWORD flags;
    WPARAM key;
    int asked;
  } cases[] = {
      {"space with key handling: the focused control's id", RVBDLG_FLG_HANDLE_KEYS, VK_SPACE, 77},
      {"another key never asks", RVBDLG_FLG_HANDLE_KEYS, 'A', -1},
      {"without key handling nothing is asked", 0, VK_SPACE, -1},
  };
  for (const Case& c : cases) {
    dialog.asked = -1;
    dialog.Init(c.flags, 0xFFFFFFFF, nullptr, nullptr);
    MSG message{dialog.GetDlgItem(77)->GetSafeHwnd(), WM_KEYDOWN, c.key, 0, 0, {0, 0}};
    // The message goes directly into the filter and not through the queue, so the result shows
    // whether the dialog kept the key.
    const BOOL consumed = dialog.PreTranslateMessage(&message);
    EXPECT_EQ(dialog.asked, c.asked) << c.what;
    // Consumption is checked only where the question was asked. Other keys may still be taken by
    // ordinary dialog keyboard handling.
    if (c.asked != -1) {
      EXPECT_TRUE(consumed) << c.what;
    }
  }

  WheelTarget target;
  ASSERT_TRUE(target.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 600, 400, 50, 50, nullptr, nullptr));
  // (620, 420) lies in the target, which covers 600 to 650 and 400 to 450. The wheel messages
  // below carry 0 as their position, so the receiver is found from the real cursor.
  SetCursorPos(620, 420);
  dialog.Init(RVBDLG_FLG_MOUSE_REFLECT, 0xFFFFFFFF, nullptr, nullptr);
  // The turn travels in the high word, where -120 becomes 65416. It must be widened with its sign,
  // or the target would see a large positive turn.
  EXPECT_EQ(dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0), TRUE);
  EXPECT_EQ(target.turns, 1) << "sent to the window under the cursor";
  EXPECT_EQ(static_cast<int32_t>(target.delta), -120) << "the delta, sign-extended";
  dialog.Init(0, 0xFFFFFFFF, nullptr, nullptr);
  dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(target.turns, 1) << "without the flag the dialog keeps the wheel";
  target.DestroyWindow();
}

TEST_F(BeautyDialogTest, HiddenNonClientAreaShowsOnlyTheClient) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(300, 200, {}, WS_POPUP | WS_VISIBLE | WS_CAPTION));
  dialog.Init(RVBDLG_FLG_NO_NONCLIENT, 0xFFFFFFFF, nullptr, nullptr);
  // Position and size describe the client area, not the whole window: 50 + 200 = 250 and 60 + 100
  // = 160 give the expected rectangle. The hidden caption lies outside it.
  dialog.SetVisibleWindowPos(50, 60, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  dialog_test::Pump();
  RECT client{0, 0, 0, 0};
  dialog.GetClientRect(&client);
  dialog.ClientToScreen(&client);
  const RECT expected{50, 60, 250, 160};
  EXPECT_TRUE(EqualRect(&client, &expected)) << "the visible part is placed: " << client.left << "," << client.top
                                             << "," << client.right << "," << client.bottom;
  RECT visible{0, 0, 0, 0};
  dialog.GetVisibleWindowRect(&visible);
  EXPECT_TRUE(EqualRect(&visible, &expected));
  // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
  // belongs to the caller and is deleted once its box has been read. ERROR would mean that the
  // window has no region.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dialog.GetSafeHwnd(), region), ERROR);
  RECT box{0, 0, 0, 0};
  GetRgnBox(region, &box);
  DeleteObject(region);
  RECT window{0, 0, 0, 0};
  dialog.GetWindowRect(&window);
  // A window region is measured from the window's own top-left corner, so the client rectangle is
  // moved from screen coordinates to that origin before comparing.
  OffsetRect(&client, -window.left, -window.top);
  EXPECT_TRUE(EqualRect(&box, &client)) << "the window is cut to its client area";
  EXPECT_EQ(dialog.SendMessage(WM_NCPAINT, 1), 0) << "the frame is never painted";
}

// A dialog shown inside another, as the pages of a sheet are.
class PageDialog : public CRV_BeautyDialog {
 public:
  // Counts and then does the normal redraw. A plain invalidation does not come through here, which
  // lets the test tell the two apart.
  BOOL Redraw() override {
    ++redraws;
    return CRV_BeautyDialog::Redraw();
  }
  int redraws = 0;
};

// Keeps the property numbers in the order they arrive and ignores the sender, as it listens to one
// page only.
struct StateLog : CRVPropertyChangedListener {
  std::vector<int> heard;
  void OnPropertyChanged(const CRV_Sender&, int property) override { heard.push_back(property); }
};

TEST_F(BeautyDialogTest, ADialogInsideAnotherIsOneOfItsControls) {
  TestDialog host;
  ASSERT_TRUE(host.Make(400, 300));
  lumira::user::DialogDescription d;
  // WS_CHILD places the page inside the host, so its position can be read in host coordinates. The
  // size is in dialog units, which is why only the position is checked in pixels later.
  d.style = WS_CHILD | WS_VISIBLE;
  d.cx = 50, d.cy = 30;
  const std::vector<BYTE> bytes = d.Build();
  PageDialog page;
  ASSERT_TRUE(page.CreateIndirect(bytes.data(), &host));
  // Going through a CWnd pointer hides the static type, so the cast below has to find the control
  // base at run time.
  CWnd* window = &page;
  ASSERT_EQ(dynamic_cast<CRV_ControlBase*>(window), static_cast<CRV_ControlBase*>(&page))
      << "found as a control from its window";
  EXPECT_EQ(page.ControlId.Get(), 0xFFFFFFFFu) << "the control base's own defaults";
  EXPECT_EQ(page.State.Get(), 1u);
  StateLog log;
  // The base is named to register with the control's own list of listeners.
  page.CRV_ControlBase::RegisterListener(&log);
  // The state was 1, so 0x81 is a real change. Exactly one message is expected, carrying the state
  // property.
  page.State.Set(0x81);
  ASSERT_EQ(log.heard.size(), 1u) << "a changed state is announced";
  EXPECT_EQ(log.heard[0], CRV_ControlBase::PROPERTY_STATE);

  // The host's layout moves the page and redraws it as a skinned control.
  CRVLayoutManager layout;
  ASSERT_TRUE(layout.SetWindow(&host));
  // The page is tied to the host's right and bottom sides at distances of 100 and 50. In a host of
  // 500 x 350 that puts it at 500 - 100 = 400 and 350 - 50 = 300.
  ASSERT_TRUE(layout.AddRule(0, nullptr, &page, RVGUI_RIGHT, RVGUI_BOTTOM, 0, 0, 0, 100, 50, 0, 0));
  host.SetWindowPos(nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  dialog_test::Pump();
  ASSERT_TRUE(layout.Apply());
  RECT placed{0, 0, 0, 0};
  page.GetWindowRect(&placed);
  host.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, 400);
  EXPECT_EQ(placed.top, 300);
  EXPECT_GE(page.redraws, 1) << "redrawn through the control base, not only invalidated";
  // The page's window is destroyed while its host still exists.
  page.DestroyWindow();
}

}  // namespace
