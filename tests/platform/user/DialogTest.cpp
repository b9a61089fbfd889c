/*
 * Checks dialog templates, modal and modeless dialogs, where dialogs open, and the colour chooser.
 * Most tests take the description from Sample, alter it, build it into template bytes and hand
 * those to the dialog functions. A modal call does not return until its dialog ends, so checks on
 * a running dialog sit in dialog procedures, or in recorder handlers set off by timers and posted
 * messages, and results come back through EndDialog. The recorder and the resource table are
 * shared between tests, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UserTestSupport.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::DialogDescription;
using lumira::user::DialogItemDescription;

// Gives two tab stops, 1001 above 1002. Without a class name they are recording windows, whose
// messages reach the recorder's handler. The style has no WS_VISIBLE, so a modeless dialog made
// from it stays hidden until shown.
DialogDescription Sample(const char* controlClass = nullptr) {
  DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  d.x = 10, d.y = 10, d.cx = 200, d.cy = 100;
  // Letters outside ASCII make the title checks fail if text is damaged on its way through the
  // template.
  d.title = "Größe wählen";
  d.pointSize = 8;
  d.face = "MS Shell Dlg";
  DialogItemDescription item;
  item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  item.x = 5, item.y = 5, item.cx = 50, item.cy = 14;
  item.id = 1001;
  item.className = controlClass ? controlClass : lumira::test::RecordingClass();
  item.title = "Child";
  d.items.push_back(item);
  // push_back copied the first item, so the same object can be changed and added again.
  item.id = 1002;
  item.y = 25;
  d.items.push_back(item);
  return d;
}

TEST(DialogTemplate, RoundTripsAndRefusesCutTemplates) {
  const DialogDescription d = Sample("Button");
  const std::vector<BYTE> bytes = d.Build();
  auto parsed = DialogDescription::Parse(bytes.data(), bytes.size());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->title, "Größe wählen");
  EXPECT_EQ(parsed->face, "MS Shell Dlg");
  EXPECT_EQ(parsed->pointSize, 8);
  ASSERT_EQ(parsed->items.size(), 2u);
  EXPECT_EQ(parsed->items[1].id, 1002u);
  EXPECT_EQ(parsed->items[0].className, "Button") << "predefined classes travel as ordinals";
  EXPECT_EQ(parsed->items[0].title, "Child");
  // Tries nothing at all, a cut near the start, half, and all but the last byte. Each must be
  // refused as a whole instead of giving a partly filled description.
  for (size_t cut : {size_t{0}, size_t{10}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(DialogDescription::Parse(bytes.data(), cut)) << cut;
}

// Ends the dialog with the value given as its creation parameter, after checking the state that
// holds while it is modal.
INT_PTR CALLBACK EndsOnApp(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Posted, not sent: the dialog is not yet shown during WM_INITDIALOG, so the checks have to
      // wait until the modal loop fetches this message. It carries the creation parameter along in
      // lParam.
      PostMessage(dialog, WM_APP, 0, lParam);
      return TRUE;
    case WM_APP:
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_FALSE(IsWindowEnabled(GetWindow(dialog, GW_OWNER))) << "the owner is disabled while modal";
      EndDialog(dialog, static_cast<INT_PTR>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

TEST(Dialog, ModalLoopEndsWithEndDialogsResult) {
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
  const std::vector<BYTE> bytes = Sample().Build();
  // The 42 travels from the creation parameter through WM_INITDIALOG and WM_APP to EndDialog and
  // comes back as the return value.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, bytes.data(), owner, &EndsOnApp, 42), 42);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Ending the dialog has to enable the owner again and also give it back the activation.
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
}

// First half of a chain shared with the recorder handler in the test below: the timer injects Tab,
// the control that gets Tab's release injects Escape, and Escape arrives here as IDCANCEL.
INT_PTR CALLBACK CancelsOnEscape(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // The tick is delivered by the modal loop, so by then the initial focus has been set.
    SetTimer(dialog, 1, 10, nullptr);
    return TRUE;
  }
  if (message == WM_TIMER) {
    // A second tick would inject another Tab and move the focus on from 1002.
    KillTimer(dialog, 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1001)) << "the first tab stop has the focus";
    lumira::user::InjectKey(VK_TAB, true);
    lumira::user::InjectKey(VK_TAB, false);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1002)) << "Tab moved to the next control";
    EndDialog(dialog, 7);
    return TRUE;
  }
  return FALSE;
}

TEST(Dialog, KeyboardMovesFocusAndEscapeCancels) {
  lumira::test::TheRecorder() = lumira::test::Recorder{};
  lumira::test::TheRecorder().handler = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    // Waits for the release, by which time the press has moved the focus. Injecting Escape
    // together with Tab would not show that the two are handled one after the other.
    if (message == WM_KEYUP && wParam == VK_TAB) {
      lumira::user::InjectKey(VK_ESCAPE, true);
      lumira::user::InjectKey(VK_ESCAPE, false);
    }
    return false;
  };
  const std::vector<BYTE> bytes = Sample().Build();
  // 7 differs from IDCANCEL, so it shows that the procedure itself ended the dialog.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, bytes.data(), nullptr, &CancelsOnEscape, 0), 7);
  // Otherwise the handler would go on injecting Escape at each Tab in later tests.
  lumira::test::TheRecorder() = lumira::test::Recorder{};
}

INT_PTR CALLBACK FocusesSecond(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetFocus(GetDlgItem(dialog, 1002));
    SetTimer(dialog, 1, 10, nullptr);
    // FALSE says that the procedure has set the focus itself; TRUE would let the dialog move it to
    // the first tab stop, 1001.
    return FALSE;
  }
  if (message == WM_TIMER) {
    KillTimer(dialog, 1);
    // Carries the outcome out of the modal loop: 1 if the focus stayed on the second control, 2 if
    // it was moved.
    EndDialog(dialog, GetFocus() == GetDlgItem(dialog, 1002) ? 1 : 2);
    return TRUE;
  }
  return FALSE;
}

TEST(Dialog, FocusGivenWhileInitialisingSurvivesTheShowing) {
  const std::vector<BYTE> bytes = Sample().Build();
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, bytes.data(), nullptr, &FocusesSecond, 0), 1);
}

TEST(Dialog, ResourceDialogsAndFailures) {
  auto& table = lumira::user::ResourceTable::Instance();
  // The table is a single instance that outlives the test, hence the Forget at the end.
  table.Register(lumira::user::ResourceTable::Kind::Dialog, 24149, Sample().Build());
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(24149), nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  char title[64];
  GetWindowText(dialog, title, sizeof title);
  EXPECT_STREQ(title, "Größe wählen");
  HWND item = GetDlgItem(dialog, 1002);
  ASSERT_NE(item, nullptr);
  // The second item's place in dialog units: left 5, top 25, right 5 + 50, bottom 25 + 14.
  // MapDialogRect turns it into pixels in place.
  RECT units{5, 25, 55, 39};
  MapDialogRect(dialog, &units);
  RECT placed;
  GetWindowRect(item, &placed);
  // GetWindowRect answers in screen coordinates while the template counts from the client area, so
  // the client origin is subtracted before comparing.
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  EXPECT_EQ(placed.left - origin.x, units.left);
  EXPECT_EQ(placed.top - origin.y, units.top);
  // The cast keeps the bits of -12, and TRUE has them written as a signed number, so the control's
  // text becomes "-12".
  SetDlgItemInt(dialog, 1001, static_cast<UINT>(-12), TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 1001, &ok, TRUE)), -12);
  EXPECT_TRUE(ok);
  // Reads the same text again, this time as unsigned. Failure shows in ok alone, since the
  // returned number cannot tell it from a real zero.
  GetDlgItemInt(dialog, 1001, &ok, FALSE);
  EXPECT_FALSE(ok) << "a negative number is no unsigned value";
  DestroyWindow(dialog);
  // Nothing is registered under 1 in this test, and a missing template gives a null handle.
  EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(1), nullptr, nullptr, 0), nullptr);
  const std::vector<BYTE> unknown = Sample("NoSuchControl").Build();
  // The procedure would end the dialog with 1, so -1 can only mean that it was never made.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, unknown.data(), nullptr, &EndsOnApp, 1), -1)
      << "a control that cannot be made fails the dialog";
  table.Forget(lumira::user::ResourceTable::Kind::Dialog, 24149);
}

}  // namespace

TEST(Dialog, TemplatesMakeTheStandardControlsByTheirAtoms) {
  DialogDescription d = Sample();
  // Drops the recording children, leaving just the standard controls in the template.
  d.items.clear();
  const char* classes[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  DWORD id = 2000;
  for (const char* name : classes) {
    DialogItemDescription item;
    item.style = WS_CHILD | WS_VISIBLE;
    // Stacks the controls without overlap: the first at y 5, the sixth at 5 + 5 * 12 = 65, ending
    // at 77 of the 100 units.
    item.x = 5, item.y = static_cast<short>(5 + (id - 2000) * 12), item.cx = 60, item.cy = 12;
    item.id = id++;
    item.className = name;
    item.title = "made";
    d.items.push_back(item);
  }
  const std::vector<BYTE> bytes = d.Build();
  HWND dialog = CreateDialogIndirectParam(nullptr, bytes.data(), nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  // Starts the ids over, so that each name in the list meets the control made from it.
  id = 2000;
  for (const char* name : classes) {
    SCOPED_TRACE(name);
    HWND control = GetDlgItem(dialog, static_cast<int>(id++));
    ASSERT_NE(control, nullptr);
    char made[32];
    GetClassName(control, made, sizeof made);
    EXPECT_STREQ(made, name);
  }
  char text[16];
  // 2001 is the second class in the list, the edit.
  GetWindowText(GetDlgItem(dialog, 2001), text, sizeof text);
  EXPECT_STREQ(text, "made") << "the edit starts with the template's text";
  DestroyWindow(dialog);
}

// What the screen shows of a dialog with a caption: its client area, the
// desktop drawing the frame around it.
RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // Treats the rectangle as its two corner points and maps both to the screen, which a null target
  // window stands for.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

// A top-level dialog whose template gives no place opens centred on its
// owner (on the screen when it has none) as the screen shows it, moved as
// little as it takes to stay on the screen; one larger than the screen
// keeps its caption at the top left. A template's own place is taken from
// the owner's client origin.
TEST(Dialog, ADialogOpensCentredOnItsOwnerAndStaysOnTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Pixels per hundred dialog units across, measured on a probe.
  int per100 = 0;
  {
    DialogDescription d = Sample();
    d.cx = 100;
    const std::vector<BYTE> bytes = d.Build();
    HWND probe = CreateDialogIndirectParam(nullptr, bytes.data(), nullptr, nullptr, 0);
    ASSERT_NE(probe, nullptr);
    RECT rect{};
    GetWindowRect(probe, &rect);
    // This is the width of the whole window, so the widths worked out from it below are
    // approximate.
    per100 = rect.right - rect.left;
    DestroyWindow(probe);
  }
  // It is a divisor below.
  ASSERT_GT(per100, 0);
  enum Where { kCentred, kAtRightEdge, kTopLeft, kAtOwnOffset, kScreenCentred };
  // The owner is 300 by 200 pixels, so its place fixes the expected centre: at 124, 50 that is
  // (274, 150).
  struct Row {
    const char* what;
    int ownerX, ownerY;
    int width;  // pixels, about
    short cy;
    short x, y;  // the template's place
    Where where;
  };
  for (const Row& row : {Row{"a small dialog", 124, 50, 200, 60, 0, 0, kCentred},
                         Row{"an owner at the right edge", screenWidth - 150, 50, 400, 60, 0, 0, kAtRightEdge},
                         Row{"larger than the screen", 124, 50, 2 * screenWidth, 2000, 0, 0, kTopLeft},
                         Row{"a place of its own", 124, 50, 200, 60, 10, 10, kAtOwnOffset},
                         Row{"no owner", 0, 0, 200, 60, 0, 0, kScreenCentred}}) {
    SCOPED_TRACE(row.what);
    HWND owner = row.where == kScreenCentred
                     ? nullptr
                     : lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, row.ownerX, row.ownerY, 300, 200);
    // A null owner is accepted in just the row that asks for none.
    ASSERT_TRUE(owner || row.where == kScreenCentred);
    RECT ownerRect{};
    if (owner) GetWindowRect(owner, &ownerRect);
    DialogDescription d = Sample();
    d.x = row.x, d.y = row.y;
    d.cy = row.cy;
    // Turns pixels into dialog units: if 100 units measured 200 pixels, 400 pixels would become
    // 200 units. The cap keeps the result inside a short on very wide screens.
    d.cx = static_cast<short>(std::min(30000, row.width * 100 / per100));
    const std::vector<BYTE> bytes = d.Build();
    HWND dialog = CreateDialogIndirectParam(nullptr, bytes.data(), owner, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    RECT rect{};
    GetWindowRect(dialog, &rect);
    const RECT shown = ClientOnScreen(dialog);
    const int height = rect.bottom - rect.top;
    switch (row.where) {
      case kCentred:
        // Compares the centres of the client area, not of the window, which also has a caption.
        // One pixel of slack allows for halving odd sizes.
        EXPECT_NEAR((shown.left + shown.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
        break;
      case kAtRightEdge:
        // Staying on the screen goes by the whole window, so here the window's edge is compared
        // instead of the client's.
        EXPECT_EQ(rect.right, screenWidth);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
        break;
      case kTopLeft:
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        break;
      case kScreenCentred:
        EXPECT_NEAR((shown.left + shown.right) / 2, screenWidth / 2, 1);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, screenHeight / 2, 1);
        break;
      case kAtOwnOffset: {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        POINT client{0, 0};
        ClientToScreen(dialog, &client);
        // The bounds are loose because the pixels in 10 dialog units depend on the font. They
        // still rule out centring, which would put the dialog further right.
        EXPECT_GT(client.x, origin.x);
        EXPECT_GT(client.y, origin.y);
        EXPECT_LT(client.x, origin.x + 40);
        break;
      }
    }
    // The oversized dialog is left out, as its bottom cannot fit on the screen.
    if (row.where != kTopLeft) EXPECT_LE(rect.top + height, screenHeight);
    DestroyWindow(dialog);
    if (owner) DestroyWindow(owner);
  }
}

// A dialog that takes its own size while it initialises (a skin's layout)
// is centred at that size, also when it put itself at the screen's origin
// to take it; one that moves itself elsewhere keeps its place.
TEST(Dialog, ADialogThatSizesItselfIsCentredAtItsSize) {
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 100, 60, 600, 400);
  ASSERT_NE(owner, nullptr);
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  // The lambdas capture nothing, so they convert to plain DLGPROC pointers.
  const struct {
    const char* what;
    DLGPROC proc;
    bool keeps;  // its own place, else centred
  } rows[] = {
      {"sizes itself",
       [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
         // Changes the size alone; SWP_NOMOVE leaves the position to the dialog code.
         if (message == WM_INITDIALOG) SetWindowPos(dialog, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
         return FALSE;
       },
       false},
      {"sizes itself at the origin",
       [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
         // Sets a position as well, but 0, 0 counts as no choice of place, so the dialog is still
         // centred.
         if (message == WM_INITDIALOG) MoveWindow(dialog, 0, 0, 500, 300, FALSE);
         return FALSE;
       },
       false},
      {"moves itself",
       [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
         // Any place other than the origin is a real choice and must survive the showing.
         if (message == WM_INITDIALOG) SetWindowPos(dialog, nullptr, 5, 7, 500, 300, SWP_NOZORDER);
         return FALSE;
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    DialogDescription d = Sample();
    d.x = 0, d.y = 0;
    const std::vector<BYTE> bytes = d.Build();
    HWND dialog = CreateDialogIndirectParam(nullptr, bytes.data(), owner, row.proc, 0);
    ASSERT_NE(dialog, nullptr);
    // The template leaves the dialog hidden, and its place is judged once it has been shown.
    ShowWindow(dialog, SW_SHOW);
    RECT rect{};
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.right - rect.left, 500);
    if (row.keeps) {
      EXPECT_EQ(rect.left, 5);
      EXPECT_EQ(rect.top, 7);
    } else {
      const RECT shown = ClientOnScreen(dialog);
      EXPECT_NEAR((shown.left + shown.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
      EXPECT_NEAR((shown.top + shown.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    }
    // Moved by the user once shown, it stays where it was put.
    SetWindowPos(dialog, nullptr, 0, 0, 480, 280, SWP_NOZORDER);
    // The dialog now stands at the origin, which counted as no place during initialising. Showing
    // it again must not centre it a second time.
    ShowWindow(dialog, SW_HIDE);
    ShowWindow(dialog, SW_SHOW);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    DestroyWindow(dialog);
  }
  DestroyWindow(owner);
}

// Without a caption the desktop draws no frame: the screen shows the whole
// window, and the whole window is centred.
TEST(Dialog, ADialogWithoutCaptionIsCentredWhole) {
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 100, 60, 600, 400);
  ASSERT_NE(owner, nullptr);
  DialogDescription d = Sample();
  // Replaces the whole style, so the caption and the modal frame both go.
  d.style = WS_POPUP;
  d.x = 0, d.y = 0;
  const std::vector<BYTE> bytes = d.Build();
  HWND dialog = CreateDialogIndirectParam(nullptr, bytes.data(), owner, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  RECT rect{};
  GetWindowRect(dialog, &rect);
  // The owner's centre: 100 + 600 / 2 = 400 across and 60 + 400 / 2 = 260 down. The window
  // rectangle is used because there is no frame to leave out.
  EXPECT_NEAR((rect.left + rect.right) / 2, 400, 1);
  EXPECT_NEAR((rect.top + rect.bottom) / 2, 260, 1);
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

namespace {

constexpr UINT kDrive = WM_APP + 77;

// Runs ChooseColor while `drive` works the dialog from a message posted
// before it was made.
BOOL ChooseWith(CHOOSECOLOR& choose, std::function<void(HWND dialog)> drive) {
  lumira::test::TheRecorder() = lumira::test::Recorder{};
  HWND helper = lumira::test::MakeWindow(WS_POPUP, 0, 0, 1, 1);
  // Capturing by reference works because the handler is replaced before this function returns.
  lumira::test::TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == kDrive) drive(GetActiveWindow());
    return false;
  };
  // Waits in the queue until the chooser's modal loop fetches it. By then the dialog is the active
  // window, which is how the handler finds it.
  PostMessage(helper, kDrive, 0, 0);
  const BOOL answer = ChooseColor(&choose);
  DestroyWindow(helper);
  lumira::test::TheRecorder() = lumira::test::Recorder{};
  return answer;
}

TEST(ColorDialog, OkGivesTheChosenColourAndCancelNothing) {
  COLORREF custom[16] = {};
  custom[3] = RGB(1, 2, 3);
  // CC_RGBINIT makes the chooser start from the colour in rgbResult, which is also where the
  // answer is written.
  CHOOSECOLOR choose{sizeof choose, nullptr, nullptr, RGB(10, 20, 30), custom, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR,
                     0, nullptr, nullptr};
  BOOL answer = ChooseWith(choose, [](HWND dialog) {
    char text[8];
    GetDlgItemText(dialog, kColorGreen, text, sizeof text);
    EXPECT_STREQ(text, "20") << "the initial colour is shown";
    // Only red is typed over; green and blue keep their initial 20 and 30, giving (200, 20, 30).
    SetDlgItemText(dialog, kColorRed, "200");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(choose.rgbResult, RGB(200, 20, 30));

  answer = ChooseWith(choose, [](HWND dialog) {
    // Presses the button of the custom colour at index 3, set to (1, 2, 3) above, so the blue
    // field must show 3.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kColorFirstCustom + 3, BN_CLICKED), 0);
    char text[8];
    GetDlgItemText(dialog, kColorBlue, text, sizeof text);
    EXPECT_STREQ(text, "3") << "a custom colour was picked";
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(choose.rgbResult, RGB(1, 2, 3));

  answer = ChooseWith(choose, [](HWND dialog) {
    // Picks another colour first, so that Cancel has a change to throw away; the result must still
    // be that of the run before.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kColorFirstBasic + 8, BN_CLICKED), 0);  // red
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(answer);
  EXPECT_EQ(choose.rgbResult, RGB(1, 2, 3)) << "Cancel changes nothing";
}

}  // namespace
