/*
 * Checks a trap that subclasses a control and offers the control's messages to a target window
 * first. The target receives the agreed message number with a pointer to the MSG in lParam;
 * answering 0 swallows the message, and 1 lets it go on. Characters that get through to the
 * control collect in g_reached.
 */
#include "foundation/threads/CMsgTrap.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/mfc/Mfc.h"

namespace {

constexpr UINT kTrapMessage = 1372;

std::string g_reached;

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) g_reached += static_cast<char>(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// Swallows the letter x typed into its control and lets everything else on.
class CTrappingDialog : public CWnd {
 public:
  int asked = 0;

 protected:
  afx_msg LRESULT OnTrap(WPARAM wParam, LPARAM lParam) {
    ++asked;
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    EXPECT_EQ(wParam, 0u);
    return message->message == WM_CHAR && message->wParam == 'x' ? 0 : 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrappingDialog, CWnd)
  ON_MESSAGE(kTrapMessage, OnTrap)
END_MESSAGE_MAP()

// The dialog loop: window objects see each message before it is dispatched.
void PumpLikeADialog(HWND dialog) {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A true result means that a window object has consumed the message. Dispatching it all the
    // same would deliver the swallowed character to the control.
    if (CWnd::WalkPreTranslateTree(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

}  // namespace

TEST(CMsgTrapTest, DialogSeesAndSwallowsTheControlsMessages) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &ControlProc;
  c.lpszClassName = "LumiraTrappedControl";
  RegisterClassEx(&c);
  c.lpfnWndProc = &DefWindowProc;
  c.lpszClassName = "LumiraTrapDialog";
  RegisterClassEx(&c);
  const struct {
    const char* what;
    bool target;
    UINT message;
    const char* reached;
  } cases[] = {
      {"a trap with target and message swallows what the dialog answers 0 for", true, kTrapMessage, "ab"},
      {"a trap without target is the plain control", false, kTrapMessage, "axb"},
      {"a trap without message number is the plain control", true, 0, "axb"},
  };
  for (const auto& t : cases) {
    CTrappingDialog dialog;
    ASSERT_TRUE(dialog.CreateEx(0, "LumiraTrapDialog", "dialog", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    HWND control = CreateWindowEx(0, "LumiraTrappedControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                  dialog.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    CMsgTrap trap;
    ASSERT_TRUE(trap.SubclassWindow(control));
    trap.SetTarget(t.target ? &dialog : nullptr, t.message);
    g_reached.clear();
    // The characters are posted, not sent: a sent message goes straight to the window procedure
    // and would bypass the loop above.
    for (char typed : std::string("axb")) PostMessage(control, WM_CHAR, typed, 0);
    PumpLikeADialog(dialog.m_hWnd);
    EXPECT_EQ(g_reached, t.reached) << t.what;
    // The dialog is asked once for each of the three characters, including the one it swallows.
    EXPECT_EQ(dialog.asked, t.target && t.message ? 3 : 0) << t.what;
    // The trap lets go while the control still exists, since destroying the dialog destroys its
    // child window too.
    trap.UnsubclassWindow();
    dialog.DestroyWindow();
  }
}
