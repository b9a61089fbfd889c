/*
 * Tests the print preview control, which draws a page on a worker thread into an offscreen bitmap
 * and copies it to the window when painting. A test layout stands in for the real drawing and can
 * stop inside its first pass, which lets a test act at a known moment of a running drawing. The
 * worker reports progress to the owner window by messages, so tests pump the queue while they wait
 * for them. The stop flag, the drawing lock and the end of the thread are each checked from the
 * main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "foundation/threads/CRVThread.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"
#include "ui/print/CBitmapCtrl.h"

namespace {

using namespace std::chrono_literals;

// The print dialog: notes what the preview posts to it.
class BitmapCtrlOwner : public CWnd {
 public:
  BitmapCtrlOwner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr); }
  // The window goes while this class is still complete, so late messages reach the override and
  // its list, not a half destroyed object.
  ~BitmapCtrlOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Records just the progress messages and the cursor message, so a test can compare the whole
    // list without other window traffic in it.
    if (message == CBitmapCtrl::kDrawingStarted || message == CBitmapCtrl::kFirstPassDone ||
        message == CBitmapCtrl::kDrawingFinished || message == WM_SETCURSOR)
      seen.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;
};

// A print layout that paints the page in one colour and can be held inside
// its first pass.
class TestLayout : public IPrintPreviewSource {
 public:
  bool GetPageSize(const PrintPageSetup&, SIZE& millimetres) override {
    millimetres = page;
    return true;
  }
  // Called on the worker thread, twice for each drawing. A held first pass waits and paints
  // nothing; other passes fill the client area in one colour while holding the drawing lock.
  void DrawPreview(HDC dc, const PrintPageSetup&, const std::atomic<BYTE>& stop, const RECT& client,
                   std::timed_mutex& lock, DWORD timeout, BOOL firstPass, const BYTE*, int one,
                   CWnd* control) override {
    EXPECT_EQ(one, 1);
    EXPECT_NE(control, nullptr);
    // Kept so that a test can look for the thread after its control is gone.
    workerThread = GetCurrentThreadId();
    ++passes;
    if (firstPass && holdFirstPass) {
      std::unique_lock wait(m_mutex);
      // Taking the drawing lock before inFirstPass is set guarantees that a test which sees the
      // flag also finds the lock held.
      if (holdLock) lock.lock();
      inFirstPass = true;
      m_changed.notify_all();
      // The stop request comes without a notification: look again often.
      const auto end = std::chrono::steady_clock::now() + 10s;
      // Ends on Release, on a stop request if the test asked for that, or after ten seconds, so a
      // failing test cannot leave the worker waiting for good.
      while (!released && !(waitForStop && stop.load()) && std::chrono::steady_clock::now() < end)
        m_changed.wait_for(wait, 10ms);
      sawStop = stop.load() != 0;
      if (holdLock) lock.unlock();
      return;
    }
    // Gives up when the lock stays taken for the allowed time, leaving the bitmap as it was.
    if (!lock.try_lock_for(std::chrono::milliseconds(timeout))) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    lock.unlock();
  }
  // Sets the flag under the mutex the worker waits with, so the wake-up cannot fall between its
  // check and its wait. The flag is not reset: later held passes of this layout return at once.
  void Release() {
    std::lock_guard guard(m_mutex);
    released = true;
    m_changed.notify_all();
  }

  SIZE page{297, 210};
  COLORREF colour = RGB(255, 0, 0);
  bool holdFirstPass = false;
  bool holdLock = false;
  bool waitForStop = false;
  // Atomic because the worker writes these while the test thread polls them without a lock.
  std::atomic<bool> inFirstPass{false};
  std::atomic<bool> sawStop{false};
  std::atomic<int> passes{0};
  std::atomic<DWORD> workerThread{0};
  bool released = false;

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
};

void BitmapCtrlPump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Dispatches waiting messages before each check, since the owner notes a message only when it is
// delivered. Waits that depend on the layout's flags alone can use WaitUntil directly.
bool PumpUntil(const std::function<bool()>& condition) {
  return lumira::test::WaitUntil([&] {
    BitmapCtrlPump();
    return condition();
  });
}

class CBitmapCtrlTest : public ::testing::Test {
 protected:
  void Create(const RECT& rect) {
    // The assertion leaves only this helper when it fails, not the test that called it.
    ASSERT_TRUE(control.Create("", WS_CHILD | WS_VISIBLE, rect, &owner, 100));
    control.SetOwner(&owner);
  }
  // The control's rectangle in the owner's client coordinates, the same system Create takes, so
  // both can be compared directly.
  CRect PlaceInOwner() {
    CRect rect;
    control.GetWindowRect(&rect);
    owner.ScreenToClient(&rect);
    return rect;
  }
  // Paints the control into a picture filled with `background`; the colour
  // in its middle.
  COLORREF PaintedColour(COLORREF background) {
    // WM_PAINT is sent with a memory DC in wParam, which the control paints into. If it copies
    // nothing, the background survives in the middle pixel, and this is how the tests tell a paint
    // that gave up from one that worked.
    CRect client;
    control.GetClientRect(&client);
    HDC screen = ::GetDC(control.m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(memory, &client, brush);
    ::DeleteObject(brush);
    ::SendMessage(control.m_hWnd, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
    const COLORREF colour = ::GetPixel(memory, client.Width() / 2, client.Height() / 2);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(control.m_hWnd, screen);
    return colour;
  }

  // Members are destroyed in reverse order: the control goes first and ends its thread while the
  // layout, page setup and owner it uses still exist.
  BitmapCtrlOwner owner;
  TestLayout layout;
  PrintPageSetup page;
  CBitmapCtrl control;
};

TEST_F(CBitmapCtrlTest, ThePageAspectShrinksTheControlAroundItsCentre) {
  Create({100, 50, 500, 350});  // 400 x 300, landscape
  layout.page = {210, 297};     // portrait A4
  control.SetSource(&layout, &page, nullptr);
  CRect fitted = PlaceInOwner();
  EXPECT_EQ(fitted.Height(), 300);
  // The height of 300 stays and the width becomes 63,000 / 297 = 212 in whole pixels. The old
  // centre, 100 + 400 / 2 = 300, must be kept.
  EXPECT_EQ(fitted.Width(), 300 * 210 / 297);
  EXPECT_EQ(fitted.left + fitted.Width() / 2, 300) << "centred";

  CBitmapCtrl same;
  ASSERT_TRUE(same.Create("", WS_CHILD, {0, 0, 400, 300}, &owner, 101));
  // The ratio equals that of the 400 x 300 control, so fitting must not move or shrink it by even
  // a pixel.
  layout.page = {400, 300};
  same.SetSource(&layout, &page, nullptr);
  CRect unchanged;
  same.GetWindowRect(&unchanged);
  owner.ScreenToClient(&unchanged);
  EXPECT_EQ(unchanged, CRect(0, 0, 400, 300));
}

TEST_F(CBitmapCtrlTest, TheOwnerHearsStartFirstPassFinishAndCursorForEachDrawing) {
  Create({0, 0, 200, 150});
  control.SetSource(&layout, &page, nullptr);
  // The second round shows that a finished drawing leaves the control ready to start again and to
  // report everything once more.
  for (int drawing = 1; drawing <= 2; ++drawing) {
    owner.seen.clear();
    control.StartDrawing();
    ASSERT_TRUE(PumpUntil([&] { return owner.seen.size() == 4; })) << drawing;
    // Plain numbers, WM_USER + 1 to WM_USER + 3, so the test also notices a change in the
    // constants' values. The order counts as well.
    EXPECT_EQ(owner.seen, (std::vector<UINT>{1025, 1026, 1027, WM_SETCURSOR})) << drawing;
    EXPECT_FALSE(control.IsRunning());
  }
  EXPECT_EQ(layout.passes, 4);
  EXPECT_EQ(PaintedColour(RGB(0, 255, 0)), RGB(255, 0, 0)) << "painting copies the finished page";
}

TEST_F(CBitmapCtrlTest, ASecondStartStopsTheFirstDrawingUnlessKeepRunningIsSet) {
  Create({0, 0, 200, 150});
  control.SetSource(&layout, &page, nullptr);
  layout.holdFirstPass = true;
  // The held pass now ends only when the control asks it to stop, or at the time limit; nothing in
  // this test calls Release.
  layout.waitForStop = true;

  control.SetKeepRunning(1);
  control.StartDrawing();
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return layout.inFirstPass.load(); }));
  // With keep running set, this start must neither begin a drawing nor raise the stop flag, which
  // would end the held pass.
  control.StartDrawing();
  EXPECT_EQ(layout.passes, 1) << "ignored while the first runs";
  EXPECT_EQ(control.GetStopRequest(), 0);

  control.SetKeepRunning(0);
  // Affects the second drawing only: the first one read this flag before it set inFirstPass.
  layout.holdFirstPass = false;
  control.StartDrawing();
  // Read without any waiting, so StartDrawing must have waited until the first pass saw the stop
  // flag and returned.
  EXPECT_TRUE(layout.sawStop) << "the first drawing was asked to stop before the second began";
  ASSERT_TRUE(PumpUntil([&] { return !control.IsRunning(); }));
  // Two passes for each of the two drawings; the stopped one still makes its second call, and the
  // ignored start adds none.
  EXPECT_EQ(layout.passes, 4);
}

TEST_F(CBitmapCtrlTest, PaintingGivesUpWhileTheDrawingLockIsHeldTooLong) {
  Create({0, 0, 200, 150});
  control.SetSource(&layout, &page, nullptr);
  // A complete drawing comes first, so there is a red page to copy and the green result below can
  // only come from the held lock.
  control.StartDrawing();
  ASSERT_TRUE(PumpUntil([&] { return !control.IsRunning(); }));
  ASSERT_EQ(PaintedColour(RGB(0, 255, 0)), RGB(255, 0, 0));

  layout.holdFirstPass = true;
  layout.holdLock = true;
  control.StartDrawing();
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return layout.inFirstPass.load(); }));
  EXPECT_EQ(PaintedColour(RGB(0, 255, 0)), RGB(0, 255, 0)) << "nothing copied for this paint";
  EXPECT_FALSE(layout.released) << "the paint ended while the layout still held the lock";
  layout.Release();
  ASSERT_TRUE(PumpUntil([&] { return !control.IsRunning(); }));
}

TEST_F(CBitmapCtrlTest, DestroyingTheWindowDuringADrawingDoesNotHangTheRelease) {
  Create({0, 0, 200, 150});
  control.SetSource(&layout, &page, nullptr);
  layout.holdFirstPass = true;
  control.StartDrawing();
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return layout.inFirstPass.load(); }));
  control.DestroyWindow();
  layout.Release();
  // No messages are pumped after the window is destroyed, so this call has to see the worker
  // finish and free the memory DC without help from the message loop.
  control.ReleaseOffscreen();
  EXPECT_FALSE(control.IsRunning());
  EXPECT_EQ(control.GetMemoryDC(), nullptr);
}

// The worker still touches the control after it reports "not running", so
// a control that is destroyed must first see its thread end.
TEST_F(CBitmapCtrlTest, DestroyingTheControlEndsItsDrawingThread) {
  DWORD worker = 0;
  {
    CBitmapCtrl preview;
    ASSERT_TRUE(preview.Create("", WS_CHILD | WS_VISIBLE, {0, 0, 200, 150}, &owner, 102));
    preview.SetOwner(&owner);
    preview.SetSource(&layout, &page, nullptr);
    preview.StartDrawing();
    // The layout counts a pass on entering it, so the worker may still be inside the second pass,
    // or reporting its end, when the block destroys the control.
    ASSERT_TRUE(lumira::test::WaitUntil([&] { return layout.passes.load() == 2; }));
    // Copied before the scope ends, because the thread can only be looked up by its id afterwards.
    worker = layout.workerThread;
  }
  CString name;
  EXPECT_FALSE(CRVThread::FindRegisteredName(worker, name)) << "the drawing thread outlived its control";
  // Delivers what the worker had posted to the owner before the fixture destroys that window.
  BitmapCtrlPump();
}

}  // namespace
