// A page inside a host hands OK, Cancel, its unhandled commands, focus
// losses and the Up and Down keys to the host; alone it is a dialog.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/dialogs/CSubPageBase.h"

namespace {

constexpr UINT kPageTemplate = 47001;
constexpr int kOwnButton = 301;
constexpr int kOtherButton = 302;

// Each test registers the template itself and so can run alone. The second button is a copy of the
// first, moved down 12 units so that the two, 10 units high, do not overlap.
void RegisterPageTemplate() {
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_VISIBLE;
  d.cx = 100, d.cy = 50;
  lumira::user::DialogItemDescription own;
  own.style = WS_CHILD | WS_VISIBLE;
  own.cx = 30, own.cy = 10;
  own.id = kOwnButton;
  own.className = "Button";
  own.title = "Own";
  lumira::user::DialogItemDescription other = own;
  other.id = kOtherButton;
  other.y = 12;
  other.title = "Other";
  d.items = {own, other};
  lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Dialog, kPageTemplate,
                                                   d.Build());
}

// The host records what reaches it; it consumes forwarded keys when asked.
class SubPageHost : public CWnd {
 public:
  // Commands stop here and are kept with both parameters, so the tests can check the control id,
  // the notification code and the control's handle, as well as the exact number that arrived.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back({wParam, lParam});
      return 0;
    }
    if (message == CSubPageBase::kForwardKeyMessage) {
      keys.push_back(static_cast<UINT>(wParam));
      // The answer travels back through the page: nonzero means that the key is used up.
      return consumeKeys ? 1 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Command {
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Command> commands;
  std::vector<UINT> keys;
  bool consumeKeys = true;
};

class SubPage : public CSubPageBase {
 public:
  SubPage() : CSubPageBase(kPageTemplate, nullptr) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word holds the control id and the high word the notification code. Returning TRUE
    // without calling the base class is what keeps this button's commands from the host.
    if (LOWORD(static_cast<DWORD>(wParam)) == kOwnButton) {
      ++ownClicks;
      return TRUE;
    }
    return CSubPageBase::OnCommand(wParam, lParam);
  }
  int ownClicks = 0;
};

// Builds the message as a message loop would hand it to PreTranslateMessage, addressed to a
// control inside the page and not to the page itself.
MSG KeyDown(HWND window, UINT key) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  return msg;
}

TEST(CSubPageBase, AHostedPageHandsItsDecisionsToTheHost) {
  RegisterPageTemplate();
  SubPageHost host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "host", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
  SubPage page;
  ASSERT_TRUE(page.Create(kPageTemplate, &host));
  // Forwarding depends on this call; being created as a child of the host is not enough, as the
  // end of the test shows by taking the host away again.
  page.SetHost(host.m_hWnd, WM_USER + 1);

  // Six commands follow and four reach the host: OK, Cancel, the other button's click and its
  // focus loss. The page keeps its own button's click, and EN_CHANGE is not passed on. SendMessage
  // returns after handling, so the list is complete when it is checked.
  page.SendMessage(WM_COMMAND, IDOK, 0);
  page.SendMessage(WM_COMMAND, IDCANCEL, 0);
  ::SendMessage(page.GetDlgItem(kOwnButton)->m_hWnd, BM_CLICK, 0, 0);
  const HWND other = page.GetDlgItem(kOtherButton)->m_hWnd;
  ::SendMessage(other, BM_CLICK, 0, 0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(kOtherButton, EN_KILLFOCUS), reinterpret_cast<LPARAM>(other));
  page.SendMessage(WM_COMMAND, MAKEWPARAM(kOtherButton, EN_CHANGE), reinterpret_cast<LPARAM>(other));
  // The checks below index the list, so a wrong count has to stop the test here.
  ASSERT_EQ(host.commands.size(), 4u);
  EXPECT_EQ(host.commands[0].wParam, static_cast<WPARAM>(IDOK));
  EXPECT_EQ(host.commands[0].lParam, 0);
  EXPECT_EQ(host.commands[1].wParam, static_cast<WPARAM>(IDCANCEL));
  EXPECT_EQ(host.commands[2].wParam, static_cast<WPARAM>(MAKEWPARAM(kOtherButton, BN_CLICKED)))
      << "a click the page does not handle";
  EXPECT_EQ(host.commands[2].lParam, reinterpret_cast<LPARAM>(other));
  EXPECT_EQ(host.commands[3].wParam, static_cast<WPARAM>(MAKEWPARAM(kOtherButton, EN_KILLFOCUS)));
  EXPECT_EQ(page.ownClicks, 1) << "its own click stays with the page";
  EXPECT_TRUE(::IsWindow(page.m_hWnd)) << "OK and Cancel leave a hosted page open";

  const struct {
    UINT key;
    bool forwarded;
  } keys[] = {{VK_UP, true}, {VK_DOWN, true}, {VK_PRIOR, false}, {VK_LEFT, false}};
  for (const auto& k : keys) {
    // Cleared for each key so that the count below is 0 or 1 for this key alone.
    host.keys.clear();
    MSG msg = KeyDown(other, k.key);
    const BOOL consumed = page.PreTranslateMessage(&msg);
    EXPECT_EQ(host.keys.size(), k.forwarded ? 1u : 0u) << k.key;
    if (k.forwarded) EXPECT_TRUE(consumed) << k.key;
  }
  host.consumeKeys = false;
  MSG up = KeyDown(other, VK_UP);
  EXPECT_FALSE(page.PreTranslateMessage(&up)) << "a zero answer lets the key go on";

  // A nested page's forwarded key goes on to this page's host; other
  // messages, or a page without a host, get E_FAIL.
  host.keys.clear();
  // lParam carries a pointer to this message. A local variable will do because SendMessage does
  // not return before the page has handled it.
  MSG down = KeyDown(other, VK_DOWN);
  page.SendMessage(CSubPageBase::kForwardKeyMessage, VK_DOWN, reinterpret_cast<LPARAM>(&down));
  EXPECT_EQ(host.keys, (std::vector<UINT>{VK_DOWN}));
  // wParam still says VK_DOWN and only the message inside the structure differs, so the E_FAIL
  // shows that the page looks at the structure and not just at the key code.
  MSG release = down;
  release.message = WM_KEYUP;
  EXPECT_EQ(page.SendMessage(CSubPageBase::kForwardKeyMessage, VK_DOWN, reinterpret_cast<LPARAM>(&release)),
            static_cast<LRESULT>(E_FAIL));
  // The same message that was forwarded a moment ago now gets E_FAIL, so the missing host alone
  // makes the difference.
  page.SetHost(nullptr, 0);
  EXPECT_EQ(page.SendMessage(CSubPageBase::kForwardKeyMessage, VK_DOWN, reinterpret_cast<LPARAM>(&down)),
            static_cast<LRESULT>(E_FAIL));
  page.DestroyWindow();
  host.DestroyWindow();
}

TEST(CSubPageBase, AStandAlonePageEndsLikeAnyDialog) {
  RegisterPageTemplate();
  for (int command : {IDOK, IDCANCEL}) {
    ui_test::ScriptedBox<SubPage> page;
    // Posted from inside the modal loop, the command is handled by that loop; without a host it
    // ends the dialog with its own id.
    page.onShown = [&](SubPage& self) { self.PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0); };
    lumira::user::DialogDescription d;
    d.style = WS_POPUP | WS_CAPTION;
    d.cx = 100, d.cy = 50;
    // The bytes have to stay alive until DoModal returns, as the dialog is created from this
    // memory. This popup template takes the place of the child template that the page's
    // constructor names.
    const auto bytes = d.Build();
    page.InitModalIndirect(bytes.data(), nullptr);
    EXPECT_EQ(page.DoModal(), command);
  }
}

}  // namespace
