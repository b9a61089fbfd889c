// The main window's start-up handshake with the rendering thread: it asks
// once per thread, and the thread's answer lets the start go on.
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/kernel/Kernel.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

constexpr UINT kHandshake = 1347;

// A thread with a message queue that answers the handshake as the engine
// thread does.
class AnsweringThread {
 public:
  AnsweringThread() {
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this, ready] {
      MSG message;
      PeekMessage(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      m_id = GetCurrentThreadId();
      SetEvent(ready);
      while (GetMessage(&message, nullptr, 0, 0)) {
        if (message.message != kHandshake) continue;
        ++m_asked;
        SetEvent(reinterpret_cast<HANDLE>(message.wParam));
      }
    });
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
  }
  ~AnsweringThread() {
    PostThreadMessage(m_id, WM_QUIT, 0, 0);
    m_thread.join();
  }
  DWORD Id() const { return m_id; }
  int Asked() const { return m_asked; }

 private:
  std::thread m_thread;
  std::atomic<DWORD> m_id{0};
  std::atomic<int> m_asked{0};
};

TEST_F(MainWindow, AsksTheRenderingThreadOnceAndGoesOnWithItsAnswer) {
  AnsweringThread engine;
  host_.renderingThread = engine.Id();
  Open();
  EXPECT_EQ(engine.Asked(), 1);
  const auto& steps = host_.splash;
  const auto load = std::find(steps.begin(), steps.end(), "Load video output devices");
  ASSERT_NE(load, steps.end());
  EXPECT_LT(load - steps.begin(), std::find(steps.begin(), steps.end(), "Start content check") - steps.begin());
  EXPECT_TRUE(window_->IsInitialised());

  // A window made again for the same thread (a mode or skin switch).
  window_->DestroyWindow();
  host_.splash.clear();
  Open();
  EXPECT_EQ(engine.Asked(), 1);
  EXPECT_EQ(std::count(host_.splash.begin(), host_.splash.end(), "Load video output devices"), 0);
}

}  // namespace
