/*
 * Covers windows themselves: creation and destruction, parents and owners, z-order, geometry, hit
 * testing, styles, texts and subclassing, with a few checks on built-in modules and the creation
 * hook. Most tests build recording windows through Make(), act on them, and compare either the
 * state or the messages in the shared recorder. The fixture resets that recorder before each test
 * and destroys the parentless windows afterwards. Handlers set by a test see every window of the
 * recording class, so those meant for one window check the handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/base/RectFunctions.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Modules.h"
#include "platform/user/Controls.h"
#include "platform/user/CreationHook.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TheRecorder() = lumira::test::Recorder{}; }
  void TearDown() override {
    // A test may have destroyed some of these itself, so each handle is checked first.
    for (HWND w : made_)
      if (IsWindow(w)) DestroyWindow(w);
    lumira::test::Pump();
  }
  HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0, DWORD exStyle = 0) {
    HWND window = MakeWindow(style, x, y, w, h, parent, id, exStyle);
    // Only windows without a parent or owner are kept, because the others are destroyed along with
    // theirs.
    if (!parent) made_.push_back(window);
    return window;
  }
  std::vector<HWND> made_;
};

TEST_F(WindowTest, CreationSendsItsMessagesInOrderAndDestroyReachesChildren) {
  HWND top = Make(WS_POPUP, 10, 20, 200, 100);
  ASSERT_NE(top, nullptr);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, top, 7);
  // The filter picks out these five messages to the top window alone, so anything sent in between,
  // or to the child, does not disturb the comparison.
  const std::vector<UINT> created = TheRecorder().MessagesOf(top, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE});
  EXPECT_EQ(created, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // Clears the list but keeps any handler, so what follows holds the messages of the destruction
  // only.
  TheRecorder().Clear();
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& s : TheRecorder().seen)
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.window, s.message);
  // WM_DESTROY travels from the parent down while the children still exist, and WM_NCDESTROY comes
  // back up, so the top window gets the very last message.
  const std::vector<std::pair<HWND, UINT>> expected{
      {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, CreationFailsForUnknownClassAndRefusedCreate) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 1, 1, nullptr), nullptr) << "a child needs a parent";
  TheRecorder().handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_CREATE) return false;
    // Answering WM_CREATE with -1 makes the creation fail: the window is destroyed again and the
    // caller gets null.
    result = -1;
    return true;
  };
  EXPECT_EQ(MakeWindow(WS_POPUP, 0, 0, 10, 10), nullptr);
}

TEST_F(WindowTest, HierarchyRelationsAndControlIds) {
  HWND top = Make(WS_POPUP, 0, 0, 300, 200);
  HWND a = Make(WS_CHILD, 0, 0, 10, 10, top, 100);
  HWND b = Make(WS_CHILD, 20, 0, 10, 10, top, 101);
  HWND inner = Make(WS_CHILD, 0, 0, 5, 5, b, 102);
  // For a pop-up the parent argument names an owner. `inner` is a child, so its top-level ancestor
  // `top` becomes the owner instead.
  HWND owned = Make(WS_POPUP, 0, 0, 10, 10, inner);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(owned), top) << "the owner of a pop-up is the top-level window";
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "creation order is z-order";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetDlgItem(top, 101), b);
  EXPECT_EQ(GetDlgItem(top, 102), nullptr) << "only direct children";
  EXPECT_EQ(GetDlgCtrlID(inner), 102);
  EXPECT_TRUE(IsChild(top, inner));
  // Being owned is a separate relation from being a child, so the pop-up does not count among the
  // descendants.
  EXPECT_FALSE(IsChild(top, owned));
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
  std::vector<HWND> all;
  // The comma expression stores the handle and then yields TRUE, which keeps the enumeration
  // going. It reaches grandchildren as well, so `inner` is in the list.
  EnumChildWindows(
      top, [](HWND w, LPARAM p) { return reinterpret_cast<std::vector<HWND>*>(p)->push_back(w), TRUE; },
      reinterpret_cast<LPARAM>(&all));
  EXPECT_EQ(all, (std::vector<HWND>{a, b, inner}));
  // With the move and size flags set, the zeros are ignored and only the place among the siblings
  // changes.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(owned)) << "owned windows go with their owner";
}

// The main window coming forward (activated after a nested dialog ended)
// or a shade placed behind it must not cover the dialogs it owns: owned
// windows stay in front of their owner, in their own order, and take the
// clicks where they lie over it.
TEST_F(WindowTest, OwnedWindowsStayInFrontOfTheirOwner) {
  HWND other = Make(WS_POPUP | WS_VISIBLE, 500, 0, 50, 50);
  HWND main = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
  HWND shade = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, main, 0, WS_EX_TRANSPARENT);
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, main);
  // Lists this test's four windows from front to back and skips every other top-level window, so
  // strangers on the desktop cannot upset the comparison.
  const auto order = [&] {
    std::vector<HWND> tops;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == other || w == main || w == shade || w == dialog) tops.push_back(w);
    return tops;
  };
  // Each window was placed in front of the ones made before it.
  ASSERT_EQ(order(), (std::vector<HWND>{dialog, shade, main, other}));
  // The cases run one after the other on the same windows, so each starts from the order the last
  // one left. Sending the owner to the bottom puts it behind `other` while its two owned windows
  // stay in front; raising `other` then leaves that group's own order as it was.
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<HWND> expected;
  } cases[] = {
      {"the owner brought to the top", [&] { SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       {dialog, shade, main, other}},
      {"the owner activated", [&] { SetActiveWindow(main); }, {dialog, shade, main, other}},
      {"an owned window placed behind its owner",
       [&] { SetWindowPos(shade, main, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
       {dialog, shade, main, other}},
      {"the owner sent to the bottom", [&] { SetWindowPos(main, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       {dialog, shade, other, main}},
      {"an unrelated window to the top", [&] { SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       {other, dialog, shade, main}},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(order(), c.expected) << c.what;
  }
  SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The point lies inside the dialog, the shade and the owner alike, so the z-order decides which
  // one is found.
  EXPECT_EQ(WindowFromPoint(POINT{150, 100}), dialog) << "the dialog over its owner takes the click";
}

TEST_F(WindowTest, GeometryOfFramedAndChildWindows) {
  HWND top = Make(WS_POPUP | WS_CAPTION, 100, 50, 300, 200);
  RECT window{}, client{};
  GetWindowRect(top, &window);
  GetClientRect(top, &client);
  EXPECT_EQ(window.left, 100);
  EXPECT_EQ(window.bottom, 250);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // A client rectangle starts at 0, 0, so its right and bottom are its size. The frame takes 3
  // pixels on each side, and the caption comes off the height as well.
  EXPECT_EQ(client.right, 300 - 2 * 3);
  EXPECT_EQ(client.bottom, 200 - 2 * 3 - caption);
  HWND child = Make(WS_CHILD | WS_BORDER, 10, 20, 50, 40, top);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // Parent position, parent frame, child position and child border add up to 100 + 3 + 10 + 1 =
  // 114.
  EXPECT_EQ(p.x, 100 + 3 + 10 + 1);
  EXPECT_EQ(p.y, 50 + 3 + caption + 20 + 1);
  ScreenToClient(top, &p);
  // The client area of `top` starts at 103 on the screen, and 114 - 103 = 11.
  EXPECT_EQ(p.x, 11);
  POINT q{1, 1};
  MapWindowPoints(child, top, &q, 1);
  // From the child's client area to the parent's, the child's position and border are added: 1 +
  // 10 + 1 across and 1 + 20 + 1 down.
  EXPECT_EQ(q.x, 12);
  EXPECT_EQ(q.y, 22);
  // Goes the other way from client to window size: 294 wide plus 3 on each side is 300 again.
  AdjustWindowRectEx(&client, WS_POPUP | WS_CAPTION, FALSE, 0);
  EXPECT_EQ(client.right - client.left, 300);
  MoveWindow(child, 30, 40, 60, 70, TRUE);
  GetWindowRect(child, &window);
  EXPECT_EQ(window.right - window.left, 60);
  // The list was never cleared, so creation and move together may send this message only once.
  EXPECT_EQ(TheRecorder().MessagesOf(child, {WM_WINDOWPOSCHANGING}).size(), 1u);
}

TEST_F(WindowTest, ShowEnableAndHitTesting) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 50, 50, 50, 50, top);
  HWND hidden = Make(WS_CHILD, 0, 0, 40, 40, top);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(IsWindowVisible(hidden));
  // The child covers 50 to 100 both ways, so this point is inside it.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), child);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), top) << "hidden windows are not found";
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{10, 10}), hidden) << "but ChildWindowFromPoint finds them";
  EnableWindow(child, FALSE);
  EXPECT_FALSE(IsWindowEnabled(child));
  // A disabled child is passed over and the point goes to its parent.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), top);
  ShowWindow(top, SW_HIDE);
  // The child's own visible style is unchanged; a window counts as visible only while its parents
  // are visible too.
  EXPECT_FALSE(IsWindowVisible(child));
  // Expects an empty spot on the screen, so windows left over from another test would show up
  // here.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), nullptr);
  // Sent directly, the hit test answers from the geometry alone, even though the window is hidden.
  EXPECT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(60, 60)), HTCLIENT);
}

TEST_F(WindowTest, LongsPropertiesAndTexts) {
  HWND top = Make(WS_POPUP, 0, 0, 10, 10);
  SetWindowLongPtr(top, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(top, GWLP_USERDATA), 1234);
  SetWindowLong(top, GWL_EXSTYLE, WS_EX_LAYERED);
  EXPECT_EQ(GetWindowLong(top, GWL_EXSTYLE), static_cast<LONG>(WS_EX_LAYERED));
  // Exactly one, so storing the user data above must not count as a style change.
  EXPECT_EQ(TheRecorder().MessagesOf(top, {WM_STYLECHANGED}).size(), 1u);
  int value = 0;
  // The property holds just the pointer, so the address of a local is enough as a value to
  // recognise.
  EXPECT_TRUE(SetProp(top, "Lumira.Prop", &value));
  EXPECT_EQ(GetProp(top, "Lumira.Prop"), &value);
  EXPECT_EQ(RemoveProp(top, "Lumira.Prop"), &value);
  EXPECT_EQ(GetProp(top, "Lumira.Prop"), nullptr);
  SetWindowText(top, "Größe");
  char text[8];
  // Lengths are counted in bytes: the two letters outside ASCII take two each in UTF-8, which
  // makes 7, and the buffer of 8 holds that and the terminator exactly.
  EXPECT_EQ(GetWindowText(top, text, sizeof text), 7);
  EXPECT_EQ(GetWindowTextLength(top), 7);
  char small[3];
  // Three bytes leave room for two and the terminator, so the cut falls before the first two-byte
  // letter.
  EXPECT_EQ(GetWindowText(top, small, sizeof small), 2);
  EXPECT_STREQ(small, "Gr");
  const UINT m = RegisterWindowMessage("Lumira.Test");
  // Registered messages get numbers from 0xC000 up, apart from the system's own and WM_APP.
  EXPECT_GE(m, 0xC000u);
  // Names are compared without regard to case, so this is the same message.
  EXPECT_EQ(RegisterWindowMessage("lumira.test"), m);
  EXPECT_NE(RegisterWindowMessage("Lumira.Other"), m);
}

TEST_F(WindowTest, StyleChangeIsOfferedToTheWindowBeforeItTakesEffect) {
  HWND top = Make(WS_POPUP, 0, 0, 10, 10);
  // The window refuses the tab stop but keeps the rest of what was asked.
  TheRecorder().handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    // wParam tells which style is changing. The change is made through the pointer, so it holds
    // even though the handler returns false and the message goes on to the default procedure.
    if (message == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_STYLE))
      reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew &= ~WS_TABSTOP;
    return false;
  };
  const LONG old = GetWindowLong(top, GWL_STYLE);
  // The call returns the style before the change, not the one asked for or the one that came out.
  EXPECT_EQ(SetWindowLong(top, GWL_STYLE, old | WS_TABSTOP | WS_GROUP), old);
  EXPECT_EQ(GetWindowLong(top, GWL_STYLE), static_cast<LONG>(old | WS_GROUP));
  EXPECT_EQ(TheRecorder().MessagesOf(top, {WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  // A null window is turned down with 0.
  EXPECT_EQ(SetWindowLong(nullptr, GWL_STYLE, 0), 0);
}

// A window procedure is a plain function that cannot capture anything, so the subclass test shares
// its log and the replaced procedure through globals.
std::vector<std::string> g_order;
WNDPROC g_original = nullptr;

// Passes everything on to the procedure it replaced, except WM_APP + 1. g_original must be set
// before this gets a message.
LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) g_order.push_back("subclass");
  if (message == WM_APP + 1) return 77;  // swallowed
  return CallWindowProc(g_original, window, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassedWindowSeesMessagesFirst) {
  HWND top = Make(WS_POPUP, 0, 0, 10, 10);
  TheRecorder().handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_APP) g_order.push_back("original");
    return false;
  };
  g_order.clear();
  // Setting the procedure returns the former one, which is needed both to pass messages on and to
  // put it back later.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  ASSERT_NE(g_original, nullptr);
  // Once sent and once posted, so both ways of delivery must go through the subclass first; that
  // gives the pair twice.
  SendMessage(top, WM_APP, 0, 0);
  PostMessage(top, WM_APP, 0, 0);
  lumira::test::Pump();
  EXPECT_EQ(g_order, (std::vector<std::string>{"subclass", "original", "subclass", "original"}));
  EXPECT_EQ(SendMessage(top, WM_APP + 1, 0, 0), 77);
  // The recorder sits in the original procedure, so a message the subclass keeps never reaches its
  // list.
  EXPECT_TRUE(TheRecorder().MessagesOf(top, {WM_APP + 1}).empty());
  // With the original back in place, the next message must bypass the subclass.
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
  g_order.clear();
  SendMessage(top, WM_APP, 0, 0);
  EXPECT_EQ(g_order, (std::vector<std::string>{"original"}));
}

}  // namespace

namespace {

TEST(BuiltInModules, PlatformLibrariesLoadWithTheirEntryPoints) {
  HMODULE user = LoadLibrary("user32.dll");
  ASSERT_NE(user, nullptr);
  // Case and a missing extension make no difference to the name. This is the second load, so the
  // module now needs two frees.
  EXPECT_EQ(LoadLibrary("USER32"), user) << "the same module, counted";
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(user, "SetMenuInfo")), reinterpret_cast<void*>(&SetMenuInfo));
  EXPECT_EQ(GetProcAddress(user, "NoSuchFunction"), nullptr);
  // The error must be read right after the failed lookup, before another call can change it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetModuleHandle("USER32.DLL"), user);
  EXPECT_TRUE(FreeLibrary(user));
  EXPECT_TRUE(FreeLibrary(user));
  // Two loads were matched by two frees, so this third one must fail. The test counts on nothing
  // else in the process holding the module.
  EXPECT_FALSE(FreeLibrary(user)) << "no more loads to count down";
  EXPECT_EQ(GetModuleHandle("USER32.DLL"), nullptr);

  HMODULE rich = LoadLibrary("RICHED20.DLL");
  ASSERT_NE(rich, nullptr);
  WNDCLASSEX info{};
  info.cbSize = sizeof info;
  // The class is looked up while the library is still loaded.
  EXPECT_TRUE(GetClassInfoEx(nullptr, RICHEDIT_CLASS, &info)) << "its control class is there";
  EXPECT_TRUE(FreeLibrary(rich));
}

}  // namespace

namespace {

TEST_F(WindowTest, MaximisingCoversTheScreenAsTheWindowAllowsAndRestoringReturns) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND plain = Make(WS_POPUP | WS_VISIBLE, 30, 40, 200, 100);
  HWND limited = Make(WS_POPUP | WS_VISIBLE, 30, 40, 200, 100);
  TheRecorder().handler = [limited](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (window != limited || message != WM_GETMINMAXINFO) return false;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The values arrive filled with the defaults and are adjusted from there. The left edge goes
    // from 0 to -3 and the width grows by 6, so the right edge lands at -3 + width + 6, which is 3
    // beyond the screen.
    info->ptMaxPosition.x -= 3;
    info->ptMaxSize.x += 6;
    result = 0;
    return true;
  };
  struct Case {
    const char* what;
    HWND window;
    RECT maximised;
  } cases[] = {
      {"a frameless window fills the screen", plain, {0, 0, screenWidth, screenHeight}},
      {"its limits move it beyond the edges", limited, {-3, 0, screenWidth + 3, screenHeight}},
  };
  for (const Case& c : cases) {
    ShowWindow(c.window, SW_MAXIMIZE);
    RECT r{0, 0, 0, 0};
    GetWindowRect(c.window, &r);
    EXPECT_TRUE(EqualRect(&r, &c.maximised)) << c.what << ": " << r.left << "," << r.top << "," << r.right << ","
                                             << r.bottom;
    WINDOWPLACEMENT placement{};
    // The size has to be set before the call, which uses it to recognise the structure.
    placement.length = sizeof placement;
    GetWindowPlacement(c.window, &placement);
    // The position and size at creation as edges: 30 + 200 and 40 + 100. It must be remembered
    // while the window is maximised and be its rectangle again after the restore.
    const RECT normal{30, 40, 230, 140};
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &normal)) << c.what;
    ShowWindow(c.window, SW_RESTORE);
    GetWindowRect(c.window, &r);
    EXPECT_TRUE(EqualRect(&r, &normal)) << c.what << ": restored";
  }
}

}  // namespace

namespace {

// A creation hook is good for one window: setting it makes it pending, and the next creation calls
// it and uses it up.
TEST(CreationHook, IsPendingUntilTheNextWindowIsCreated) {
  HWND hooked = nullptr;
  EXPECT_FALSE(lumira::user::IsCreationHookPending());
  // The lambda captures nothing and gets the address of `hooked` through the data pointer, so that
  // variable must outlive the creation below.
  lumira::user::SetCreationHook([](HWND window, void* data) { *static_cast<HWND*>(data) = window; }, &hooked);
  EXPECT_TRUE(lumira::user::IsCreationHookPending());
  HWND window = lumira::test::MakeWindow(WS_POPUP, 0, 0, 10, 10, nullptr, 0, 0);
  EXPECT_FALSE(lumira::user::IsCreationHookPending());
  EXPECT_EQ(hooked, window);
  // There is no fixture here to clean up, so the test destroys its window itself.
  DestroyWindow(window);
}

}  // namespace

namespace {

// A title is read by the user: the path it names is shown in Linux form,
// while a control keeps the text the program gave it.
TEST_F(WindowTest, ATitleShowsItsPathInLinuxFormAndAControlKeepsItsText) {
  HWND top = Make(WS_POPUP, 10, 20, 200, 100);
  HWND child = Make(WS_CHILD, 5, 5, 50, 20, top, 7);
  const char* named = "Properties of C:\\home\\ann\\Pictures\\a.jpg";
  char text[128] = {};
  // In the title the drive is dropped and the backslashes become slashes, while the words before
  // the path stay as they are.
  ASSERT_TRUE(SetWindowText(top, named));
  GetWindowText(top, text, sizeof text);
  EXPECT_STREQ(text, "Properties of /home/ann/Pictures/a.jpg");
  // The same text on a child window must come back byte for byte.
  ASSERT_TRUE(SetWindowText(child, named));
  GetWindowText(child, text, sizeof text);
  EXPECT_STREQ(text, named);
}

}  // namespace
