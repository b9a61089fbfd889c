/*
 * Runs real message boxes to their end and checks the answers MessageBox returns. MessageBox does
 * not return until its box is answered, so each test hands Ask a callback that runs inside the
 * box's modal loop, when a posted message reaches a helper window. The callback injects keys or a
 * click, or inspects the box first, and the loop then acts on that input and ends. Ask and the
 * callback meet in the shared recorder, whose handler Ask sets for the length of one box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

namespace {

using lumira::test::TheRecorder;

constexpr UINT kLook = WM_APP + 40;

void Press(int key) {
  lumira::user::InjectKey(key, true);
  lumira::user::InjectKey(key, false);
}

// The point is in screen coordinates, as GetWindowRect gives them, and press and release share it
// so that both land on the control.
void ClickAt(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const POINT center{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, center);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, center);
}

// Runs `look` with the box once its modal loop runs, from a message posted
// to a helper window before the box was made; `look` answers whether to
// look again once what it did has been handled.
int Ask(HWND owner, const char* text, UINT type, std::function<bool(HWND box)> look) {
  TheRecorder() = lumira::test::Recorder{};
  HWND helper = lumira::test::MakeWindow(WS_POPUP, 0, 0, 1, 1);
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message != kLook) return false;
    // The active window is read at each look, because the box does not exist yet when this handler
    // is set.
    if (look(GetActiveWindow())) PostMessage(helper, kLook, 0, 0);
    return true;
  };
  // The post has to come first: MessageBox blocks this thread, and nothing after it runs until the
  // box is answered.
  PostMessage(helper, kLook, 0, 0);
  const int answer = MessageBox(owner, text, "Lumira", type);
  DestroyWindow(helper);
  // The handler refers to look and helper, which end with this call, so it must not stay in the
  // recorder.
  TheRecorder() = lumira::test::Recorder{};
  return answer;
}

// In the Yes/No row Escape leaves the box open and the Return queued behind it presses the default
// Yes, so IDYES shows that Escape was passed over. In the Abort/Retry/Ignore row two Rights take
// the focus from Abort over Retry to Ignore, which Space presses.
TEST(MessageBox, AnswersFollowTheKeysAndTheBoxType) {
  struct Case {
    const char* what;
    UINT type;
    std::vector<int> keys;
    int expected;
  } cases[] = {
      {"Enter takes OK", MB_OK, {VK_RETURN}, IDOK},
      {"Escape on a lone OK is OK", MB_OK | MB_ICONINFORMATION, {VK_ESCAPE}, IDOK},
      {"Escape is Cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"Yes/No cannot be escaped", MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE, VK_RETURN}, IDYES},
      {"the second button is the default", MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"Tab moves the focus and Enter presses it", MB_RETRYCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
      {"arrows move the focus and Space presses it", MB_ABORTRETRYIGNORE | MB_ICONERROR,
       {VK_RIGHT, VK_RIGHT, VK_SPACE}, IDIGNORE},
      {"the third kind of three buttons", MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, {VK_RETURN}, IDCONTINUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All keys at once: each goes to the button that has the focus when it is read.
    EXPECT_EQ(Ask(nullptr, "Proceed?", c.type,
                  [&](HWND) {
                    for (int key : c.keys) Press(key);
                    return false;
                  }),
              c.expected);
  }
}

TEST(MessageBox, ButtonsAreAnswersDrawnBesideTheTextAndClickable) {
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 500, 400);
  const int answer = Ask(owner, "The folder could not be created.\nTry another name.", MB_YESNO, [&](HWND box) -> bool {
    // The ASSERT macros return void and cannot be used in a lambda that returns bool, so the comma
    // records the failure and yields false.
    if (!box) return ADD_FAILURE() << "no box", false;
    char caption[32] = {};
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Lumira");
    EXPECT_FALSE(IsWindowEnabled(owner)) << "modal to its owner";
    HWND yes = GetDlgItem(box, IDYES), no = GetDlgItem(box, IDNO);
    if (!yes || !no) return ADD_FAILURE() << "no Yes and No buttons", false;
    EXPECT_EQ(GetFocus(), yes);
    RECT yesRect, noRect, boxRect;
    GetWindowRect(yes, &yesRect);
    GetWindowRect(no, &noRect);
    GetWindowRect(box, &boxRect);
    EXPECT_EQ(yesRect.top, noRect.top);
    EXPECT_LT(yesRect.right, noRect.left) << "Yes left of No";
    // The box stands centred on its owner, as the screen shows it: its
    // client area, the desktop drawing the frame around it.
    RECT shown{};
    GetClientRect(box, &shown);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    // The owner spans 100 to 600 across and 100 to 500 down, so its centre is (350, 300); the one
    // pixel of tolerance absorbs the halving of odd sizes.
    EXPECT_NEAR((shown.left + shown.right) / 2, 350, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 300, 1);
    // Text pixels above the buttons.
    UpdateWindow(box);
    auto picture = lumira::user::SnapshotWindow(box);
    if (!picture) return ADD_FAILURE() << "no picture", false;
    POINT client{0, 0};
    ClientToScreen(box, &client);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // A COLORREF holds red in its low byte and the snapshot holds it in bits 16 to 23, so the
    // channels are swapped before comparing.
    const uint32_t inkPixel = (GetRValue(ink) << 16) | (GetGValue(ink) << 8) | GetBValue(ink);
    int inked = 0;
    for (int y = client.y - boxRect.top; y < yesRect.top - boxRect.top; ++y)
      for (int x = 0; x < picture->Width(); ++x) inked += (picture->Pixel(x, y) & 0xFFFFFF) == inkPixel;
    EXPECT_GT(inked, 50) << "the text is drawn";
    ClickAt(no);
    return false;
  });
  EXPECT_EQ(answer, IDNO);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace
