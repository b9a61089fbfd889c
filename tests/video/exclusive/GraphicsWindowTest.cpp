// The stand-alone output window: made by its class name, sized buffers and
// title, keys passed on to the main window, and a maximise whose exclusive
// mode cannot be set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/thread/CVideoEngineThread.h"
#include "platform/base/CObject.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"
#include "video/exclusive/CGraphicsWnd.h"

namespace {

// Runs CGraphicsWnd as a real window and watches what it tells the windows around it.
// GraphicsWndByName makes it through its runtime class, gives it a size and pumps the queue.
// GraphicsWndMainWindow then records the keys passed on, and GraphicsWndOwner notes the message
// that the output window has gone. Handles are taken before a window is closed, because afterwards
// only the handle is asked about. The last test needs a running engine thread and a hook that
// refuses mode switches, and both are undone after its windows have gone.
void GraphicsWndPump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Stands in for the program's main window: it keeps the keys it is sent.
class GraphicsWndMainWindow : public CWnd {
 public:
  GraphicsWndMainWindow() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr); }
  ~GraphicsWndMainWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_KEYUP) keys.push_back({message, static_cast<int>(wParam)});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Key {
    UINT message;
    int key;
  };
  std::vector<Key> keys;
};

// The window that showed the video before the output window.
class GraphicsWndOwner : public CWnd {
 public:
  GraphicsWndOwner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr); }
  ~GraphicsWndOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CGraphicsWnd::kWindowGoneMessage) told = true;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool told = false;
};

// Made the way the program makes it: by the class name alone.
CGraphicsWnd* GraphicsWndByName(CWnd* owner, int clientWidth, int clientHeight) {
  // The class must be registered before FromName can find it.
  RegisterGraphicsWindowClass();
  const CRuntimeClass* runtimeClass = CRuntimeClass::FromName("CGraphicsWnd");
  if (!runtimeClass) return nullptr;
  auto* window = dynamic_cast<CGraphicsWnd*>(runtimeClass->CreateObject());
  if (!window) return nullptr;
  // The rectangle grows outwards from the client area, so its left and top can turn negative. With
  // borders of 4, a client width of 101 gives -4 to 105, and the window is placed 109 wide.
  RECT frame{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  RECT place{20, 20, 20 + frame.right - frame.left, 20 + frame.bottom - frame.top};
  if (!window->CreateOutput(owner, place)) return nullptr;
  window->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));  // the first show
  window->MoveWindow(&place);
  GraphicsWndPump();
  return window;
}

std::string GraphicsWndTitle(HWND window) {
  char text[128] = {};
  ::GetWindowText(window, text, sizeof(text));
  return text;
}

TEST(GraphicsWindow, BuffersAndTitleFollowTheClientSize) {
  GraphicsWndOwner owner;
  // The buffer size is the width rounded up to four pixels, times height, times three, plus the
  // 40-byte header. A width of 101 counts as 104 and gives 15640 bytes, and a 1 x 1 window still
  // needs 52. The header itself keeps the true width.
  const struct {
    int width, height;
    int bytes;
    const char* title;
  } rows[] = {
      {101, 50, 104 * 50 * 3 + 40, "Video (101 x 50)"},
      {64, 48, 64 * 48 * 3 + 40, "Video (64 x 48)"},
      {1, 1, 4 * 1 * 3 + 40, "Video (1 x 1)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    CGraphicsWnd* window = GraphicsWndByName(&owner, row.width, row.height);
    ASSERT_NE(window, nullptr);
    // Once WM_CLOSE has been handled the window object is not used again; the handle is what shows
    // that the window is gone.
    HWND handle = window->GetSafeHwnd();
    EXPECT_EQ(window->GetFrameBufferBytes(), row.bytes);
    for (int i : {0, 1}) {
      const BITMAPINFOHEADER* buffer = window->GetFrameBuffer(i);
      ASSERT_NE(buffer, nullptr);
      EXPECT_EQ(buffer->biSize, 40u);
      EXPECT_EQ(buffer->biPlanes, 1);
      EXPECT_EQ(buffer->biBitCount, 24);
      EXPECT_EQ(buffer->biWidth, row.width);
      EXPECT_EQ(buffer->biHeight, row.height);
    }
    EXPECT_EQ(GraphicsWndTitle(handle), row.title);
    window->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_TRUE(owner.told) << "the owner hears that the window went";
    // One owner serves all the rows, so the flag is cleared or the next row would pass on the old
    // message.
    owner.told = false;
  }
}

TEST(GraphicsWindow, EscapeClosesTheWindowAndTheMainWindowStillGetsTheKey) {
  CWinApp app;
  GraphicsWndMainWindow main;
  app.m_pMainWnd = &main;
  GraphicsWndOwner owner;
  CGraphicsWnd* window = GraphicsWndByName(&owner, 101, 50);
  ASSERT_NE(window, nullptr);
  HWND handle = window->GetSafeHwnd();
  window->SendMessage(WM_KEYDOWN, 'A', 1);
  window->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  // The key-up goes through the same object, so Escape's key-down must not destroy the window on
  // the spot. The lParam has bits 30 and 31 set, as a real release has: the key was down and is
  // now going up.
  window->SendMessage(WM_KEYUP, VK_ESCAPE, 0xC0000001);
  GraphicsWndPump();
  EXPECT_FALSE(::IsWindow(handle)) << "Escape closes";
  ASSERT_EQ(main.keys.size(), 3u);
  EXPECT_EQ(main.keys[0].key, 'A');
  EXPECT_EQ(main.keys[1].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(main.keys[1].key, VK_ESCAPE);
  EXPECT_EQ(main.keys[2].message, static_cast<UINT>(WM_KEYUP));
  // The app outlives the main window here, so its pointer is cleared before that window is
  // destroyed.
  app.m_pMainWnd = nullptr;
}

}  // namespace

namespace {

// Answers the box that says no mode could be set, from inside its loop.
class GraphicsWndBoxAnswerer : public CWnd {
 public:
  GraphicsWndBoxAnswerer() {
    CreateEx(0, AfxRegisterWndClass(0), "answerer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    // Posted, not sent: the box is not up yet, and its loop is what delivers the message later.
    PostMessage(WM_APP + 9);
  }
  ~GraphicsWndBoxAnswerer() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP + 9) return CWnd::WindowProc(message, wParam, lParam);
    lumira::user::InjectKey(VK_RETURN, true);
    lumira::user::InjectKey(VK_RETURN, false);
    return 0;
  }
};

TEST(GraphicsWindow, AFailedExclusiveModeLeavesTheWindowRestoredAndTheOwnerShown) {
  CVideoEngineThread engineThread;
  ASSERT_TRUE(engineThread.Start());
  ASSERT_TRUE(engineThread.WaitUntilReady(10000));
  // Being ready is not taken to mean that the engine is there, so the test also waits for the
  // engine pointer before it maximises.
  ASSERT_TRUE(lumira::test::WaitUntil([] { return CVideoEngineThread::GetEngine() != nullptr; }));
  int tries = 0;
  // The first function makes each switch fail and the second counts the tries. The counter is
  // declared outside the block below because the hook refers to it until it is removed.
  lumira::user::test::SetModeSwitchHook([](const lumira::user::DisplayMode&) { return true; },
                                        [&tries](const lumira::user::DisplayMode&) { ++tries; });
  {
    // The inner block destroys the windows first, while the hook and the engine thread they may
    // use are still there.
    GraphicsWndOwner owner;
    owner.ShowWindow(SW_SHOW);
    CGraphicsWnd* window = GraphicsWndByName(&owner, 101, 50);
    ASSERT_NE(window, nullptr);
    HWND handle = window->GetSafeHwnd();
    // The answerer must be made before the maximise, whose failure opens a box that waits for a
    // key.
    GraphicsWndBoxAnswerer answerer;
    window->ShowWindow(SW_MAXIMIZE);
    GraphicsWndPump();
    EXPECT_GT(tries, 0) << "the maximise asked for an exclusive mode";
    EXPECT_FALSE(window->IsFullscreenActive());
    EXPECT_FALSE(window->HasSurface());
    EXPECT_TRUE(::IsWindowVisible(handle));
    EXPECT_FALSE(::IsZoomed(handle)) << "restored";
    EXPECT_TRUE(::IsWindowVisible(owner.GetSafeHwnd())) << "the owner is shown again";
    window->SendMessage(WM_CLOSE);
  }
  lumira::user::test::SetModeSwitchHook(nullptr);
  engineThread.Stop();
}

}  // namespace
