/*
 * Drives real windows, dialogs, a thread object and menus, and reads back what their handlers
 * noted. Message map tests append to g_log and the subclassing test to g_order. Both vectors
 * outlive a single test, so they are cleared before the messages under test are sent. The dialog
 * and thread tests run actual message loops, which end only because a handler posts or calls what
 * ends them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"

namespace {

std::vector<std::string> g_log;
// The system picks this number at run time, so the map entry refers to the variable and not to a
// constant.
const UINT g_registered = RegisterWindowMessage("Lumira.MfcTest");

class CLogWnd : public CWnd {
 public:
  bool deleted = false;
  int painted = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create) {
    g_log.push_back("create");
    return CWnd::OnCreate(create);
  }
  afx_msg void OnPaint() {
    // Constructing and destroying the paint DC validates the window. Without it WM_PAINT would
    // keep coming and Pump would not run dry.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(1, 2, 3));
    ++painted;
  }
  afx_msg void OnSize(UINT, int cx, int cy) { g_log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    g_log.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg void OnSave() { g_log.push_back("command"); }
  // One handler serves ids 200 to 210 and is told which of them was sent.
  afx_msg void OnRange(UINT id) { g_log.push_back("range " + std::to_string(id)); }
  afx_msg LRESULT OnApp(WPARAM wParam, LPARAM) {
    g_log.push_back("app");
    return static_cast<LRESULT>(wParam) * 2;
  }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 99; }
  afx_msg void OnItemNotify(NMHDR* header, LRESULT* result) {
    g_log.push_back("notify " + std::to_string(header->code));
    *result = 5;
  }
  // The window object lives on the test's stack, so this only sets a flag and must not delete the
  // object.
  void PostNcDestroy() override { deleted = true; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(100, OnSave)
  ON_COMMAND_RANGE(200, 210, OnRange)
  ON_MESSAGE(WM_APP + 1, OnApp)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
  ON_NOTIFY(7, 300, OnItemNotify)
END_MESSAGE_MAP()

// A control that handles its own click notification through reflection.
class CReflectingWnd : public CWnd {
 public:
  int reflected = 0;

 protected:
  afx_msg void OnClickedReflect() { ++reflected; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingWnd, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
END_MESSAGE_MAP()

void Pump() {
  MSG message;
  // PeekMessage returns at once when the queue is empty, so the tests do not block here as they
  // would with GetMessage.
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

TEST(CWnd, MessageMapsRouteMessagesCommandsAndNotifications) {
  g_log.clear();
  CLogWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "log", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "create") << "the object is attached before the first message";
  EXPECT_EQ(g_log[1], "size 120x80");
  Pump();
  EXPECT_EQ(window.painted, 1);
  g_log.clear();
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0);
  // One past the end of the 200 to 210 range, so it must leave no entry in the log.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0);  // not mapped
  EXPECT_EQ(window.SendMessage(WM_APP + 1, 21, 0), 42);
  EXPECT_EQ(window.SendMessage(g_registered, 0, 0), 99);
  NMHDR header{window.m_hWnd, 300, 7};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)), 5);
  EXPECT_EQ(g_log, (std::vector<std::string>{"down 5,6", "command", "range 205", "app", "notify 7"}));
  window.DestroyWindow();
  EXPECT_TRUE(window.deleted) << "PostNcDestroy follows the last message";
  EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(CWnd, ReflectedNotificationsReachTheControlFirst) {
  CLogWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CReflectingWnd child;
  // The id 100 is also in the parent's command map. If the child did not take the click first,
  // OnSave would log "command".
  ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 100));
  g_log.clear();
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(child.reflected, 1);
  EXPECT_TRUE(g_log.empty()) << "the parent's own entry is not reached";
  parent.DestroyWindow();
}

std::vector<std::string> g_order;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + 2) g_order.push_back("original");
  return DefWindowProc(window, message, wParam, lParam);
}

class CSubclass : public CWnd {
 public:
  bool presubclassed = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Logged before the base class passes the message on to the procedure the window had earlier,
    // which gives the order the test expects.
    if (message == WM_APP + 2) g_order.push_back("object");
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PreSubclassWindow() override { presubclassed = true; }
};

TEST(CWnd, SubclassedWindowsSeeMessagesBeforeTheirProcedure) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &PlainProc;
  c.lpszClassName = "LumiraPlainWindow";
  RegisterClassEx(&c);
  HWND plain = CreateWindowEx(0, "LumiraPlainWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  // No permanent object exists for this window yet, so a temporary stands in for it. That does not
  // keep the window from being subclassed afterwards.
  CWnd* temporary = CWnd::FromHandle(plain);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, plain);
  CSubclass object;
  ASSERT_TRUE(object.SubclassWindow(plain));
  EXPECT_TRUE(object.presubclassed);
  g_order.clear();
  SendMessage(plain, WM_APP + 2, 0, 0);
  EXPECT_EQ(g_order, (std::vector<std::string>{"object", "original"}));
  // The old procedure is back and the object has let go of the window, so the test has to destroy
  // the window itself.
  EXPECT_EQ(object.UnsubclassWindow(), plain);
  g_order.clear();
  SendMessage(plain, WM_APP + 2, 0, 0);
  EXPECT_EQ(g_order, (std::vector<std::string>{"original"}));
  DestroyWindow(plain);
  CWnd::DeleteTempMap();
}

class CTestDialog : public CDialog {
 public:
  using CDialog::CDialog;
  bool initialised = false;
  int escapesSeen = 0;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initialised = true;
    // Starts the chain that closes the dialog: OnTimer posts an Escape key, the dialog turns it
    // into OnCancel, that posts command 500, and OnApply ends the dialog with 1234.
    SetTimer(1, 10, nullptr);
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* message) override {
    // Counted before the base class sees the key, because the base may consume it as dialog
    // navigation.
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) ++escapesSeen;
    return CDialog::PreTranslateMessage(message);
  }

 protected:
  afx_msg void OnTimer(UINT_PTR) {
    // Stopped first so that a single Escape is posted and the count of 1 holds.
    KillTimer(1);
    // Posted and not sent: PreTranslateMessage sees only messages that the loop takes from the
    // queue.
    PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  }
  afx_msg void OnApply() { EndDialog(1234); }
  // The base class is not called, so cancelling leaves the dialog open until command 500 arrives.
  void OnCancel() override { PostMessage(WM_COMMAND, MAKEWPARAM(500, 0), 0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
  ON_WM_TIMER()
  ON_COMMAND(500, OnApply)
END_MESSAGE_MAP()

TEST(CDialog, DoModalEndsWithEndDialogsResult) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION;
  d.cx = 100, d.cy = 50;
  d.title = "Test";
  const std::vector<BYTE> bytes = d.Build();
  CTestDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  EXPECT_EQ(dialog.DoModal(), 1234);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_EQ(dialog.escapesSeen, 1) << "the modal loop lets the object see messages first";
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  CTestDialog missing(4711);
  EXPECT_EQ(missing.DoModal(), -1) << "no such template";
}

// Maximises itself while it is set up, then reports what the loop shows.
class CMaximisingDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ShowWindow(SW_SHOWMAXIMIZED);
    // A posted message waits until OnInitDialog has returned and the modal loop runs, so the check
    // happens after the point where the loop could have shown the dialog again.
    PostMessage(WM_APP, 0, 0);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      // The result carries the answer out of the loop: 1 if the dialog is still maximised, 2 if
      // showing it again restored it.
      EndDialog(::IsZoomed(m_hWnd) ? 1 : 2);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

TEST(CDialog, ADialogThatShowedItselfIsNotShownAgain) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_MAXIMIZEBOX;
  d.cx = 100, d.cy = 50;
  const std::vector<BYTE> bytes = d.Build();
  CMaximisingDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  EXPECT_EQ(dialog.DoModal(), 1) << "still maximised in its loop";
}

class CQuitThread : public CWinThread {
 public:
  int idles = 0;
  BOOL OnIdle(LONG count) override {
    ++idles;
    // Quits on the first idle call of a round only. The code 17 travels in WM_QUIT and becomes the
    // result of Run.
    if (count == 0) PostQuitMessage(17);
    return CWinThread::OnIdle(count);
  }
};

TEST(CWinThread, RunPumpsUntilQuitAndIdlesWhenEmpty) {
  CQuitThread thread;
  EXPECT_EQ(AfxGetThread(), &thread);
  // Runs the loop on the test's own thread; no new thread is started.
  EXPECT_EQ(thread.Run(), 17);
  EXPECT_GE(thread.idles, 1);
}

TEST(CMenu, OwnsItsMenuAndWrapsHandles) {
  HMENU handle = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "Ten");
    CString text;
    menu.GetMenuString(10, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), "Ten");
    // The count read through the looked-up object matches because both objects refer to the same
    // menu handle.
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu)->GetMenuItemCount(), 1u);
    handle = menu.m_hMenu;
  }
  EXPECT_FALSE(IsMenu(handle));
  CMenu::DeleteTempMap();
}

}  // namespace
