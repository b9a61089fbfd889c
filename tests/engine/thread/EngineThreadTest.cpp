/*
 * Drives the engine thread with a test clock, so that time moves just when a test says so, and
 * counts what reaches the output windows. A clock step queues ticks for the thread; when it
 * consumes them, the window port, the play engine service and the render flag decide whether
 * Targets is asked for a frame. The fixture installs clock, services and window before the thread
 * starts, and the handshake follows once the thread is ready. PauseRendering() serves as a
 * barrier: after it returns, the earlier ticks are consumed and the counts stand still.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "app/shortcuts/IVideoEngineShortcuts.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/thread/CVideoEngineThread.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TestClock.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::WaitUntil;
using platform::Clock;
using platform::TestClock;

// Output windows for the test: counts the frames it is asked for and can
// hold the engine inside a frame until the test lets it go.
class Targets : public IVideoTargetRegistry {
 public:
  bool AnyTargetActive() override { return true; }
  void RenderToTargets(CVideoEngine&) override {
    std::unique_lock lock(m_lock);
    // Counted before the wait, while m_frames is counted after it: as long as the engine is held,
    // Entered() is one ahead of Frames(), which is how a test knows the engine is inside a frame.
    ++m_entered;
    m_changed.notify_all();
    // The wait gives up the lock, so the test can call Let() and read the counters while the
    // engine stands here. With m_holding false it returns at once.
    m_changed.wait(lock, [&] { return !m_holding; });
    ++m_frames;
  }
  void RepaintAll() override {
    std::lock_guard lock(m_lock);
    ++m_repaints;
  }

  void Hold() {
    std::lock_guard lock(m_lock);
    m_holding = true;
  }
  void Let() {
    std::lock_guard lock(m_lock);
    m_holding = false;
    m_changed.notify_all();
  }
  int Frames() {
    std::lock_guard lock(m_lock);
    return m_frames;
  }
  int Repaints() {
    std::lock_guard lock(m_lock);
    return m_repaints;
  }
  int Entered() {
    std::lock_guard lock(m_lock);
    return m_entered;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_holding = false;
  int m_frames = 0;
  int m_entered = 0;
  int m_repaints = 0;
};

// A window stands: the engine renders only while one does.
class StandingWindow : public IEngineWindow {
 public:
  HWND GetHandle() override { return reinterpret_cast<HWND>(static_cast<uintptr_t>(1)); }
  bool IsFullscreen() override { return false; }
  HWND GetFullscreenWindow() override { return nullptr; }
  HWND GetVideoMonitor() override { return nullptr; }
  bool IsVideoMonitorVisible() override { return false; }
  void ShowVideoMonitorWindow(int, int) override {}
  void ShowVideoOutput(int, int) override {}
  bool IsSlideshowRunning() override { return false; }
  void ToggleSlideshow() override {}
  CFilesListbox* GetExplorerFiles() override { return nullptr; }
  int GetPlayerDeck() override { return 0; }
  std::string GetPlayerDeckFile() override { return {}; }
};

class EngineThreadTest : public ::testing::Test {
 protected:
  EngineThreadTest() : m_clock(50000) {
    Clock::Install(&m_clock);
    engine::SetServices(Services());
    engine::SetWindow(&m_window);
  }
  EngineServices Services() {
    EngineServices services;
    services.targets = [this]() -> IVideoTargetRegistry* { return &m_targets; };
    return services;
  }
  ~EngineThreadTest() override {
    // The engine thread has to end first, since it uses the window, the services and the clock
    // that the next lines remove.
    m_thread.Stop();
    engine::SetWindow(nullptr);
    engine::SetServices(EngineServices());
    Clock::Install(nullptr);
  }

  void StartAndShakeHands() {
    ASSERT_TRUE(m_thread.Start());
    // PostThreadMessage() fails for a thread that has no message queue yet, so the thread must
    // report ready first.
    ASSERT_TRUE(m_thread.WaitUntilReady(10000));
    // The handle travels as the message's WPARAM and is signalled in answer to it, so it stays
    // open until the wait is over.
    HANDLE answered = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(PostThreadMessage(m_thread.GetThreadId(), CVideoEngineThread::kHandshakeMessage,
                                  reinterpret_cast<WPARAM>(answered), 0));
    EXPECT_EQ(WaitForSingleObject(answered, 10000), WAIT_OBJECT_0) << "1347 is answered";
    CloseHandle(answered);
    EXPECT_TRUE(CVideoEngineThread::IsCatalogueBuilt());
    ASSERT_NE(CVideoEngineThread::GetEngine(), nullptr);
  }

  // A tick: the clock moves one period and the engine consumes it.
  void Tick() {
    m_clock.AdvanceMilliseconds(CVideoEngineThread::kPeriodMs);
    // No pending ticks means consumed, not drawn: a test that counts frames still waits for the
    // frame or pauses rendering afterwards.
    ASSERT_TRUE(WaitUntil([] { return CVideoEngineThread::GetPendingTicks() == 0; }));
  }

  TestClock m_clock;
  Targets m_targets;
  StandingWindow m_window;
  CVideoEngineThread m_thread;
};

TEST_F(EngineThreadTest, OneSecondGivesThirtyFrames) {
  StartAndShakeHands();
  for (int frame = 1; frame <= 30; ++frame) {
    // One period at a time with a wait between, because ticks that pile up during a frame are
    // drawn as one.
    m_clock.AdvanceMilliseconds(CVideoEngineThread::kPeriodMs);
    ASSERT_TRUE(WaitUntil([&] { return m_targets.Frames() == frame; })) << "frame " << frame;
  }
  // 30 × 33 = 990 ms, so 10 ms complete the second; a 31st tick would be due at 1023 ms.
  m_clock.AdvanceMilliseconds(1000 - 30 * CVideoEngineThread::kPeriodMs);
  m_thread.PauseRendering();
  EXPECT_EQ(m_targets.Frames(), 30) << "the 33 ms timer ticks thirty times in a second";
}

// The window's port, registered from above, is what tells the engine a
// window stands: without it ticks draw nothing, with it they draw again.
TEST_F(EngineThreadTest, TicksDrawOnlyWhileTheWindowsPortIsRegistered) {
  engine::SetWindow(nullptr);
  StartAndShakeHands();
  for (int tick = 0; tick < 3; ++tick) Tick();
  EXPECT_EQ(m_targets.Frames(), 0) << "no window: no frame";
  engine::SetWindow(&m_window);
  m_clock.AdvanceMilliseconds(CVideoEngineThread::kPeriodMs);
  EXPECT_TRUE(WaitUntil([&] { return m_targets.Frames() == 1; })) << "the window stands again";
}

TEST_F(EngineThreadTest, ABusyFrameIsFollowedByOneFrame) {
  StartAndShakeHands();
  m_targets.Hold();
  m_clock.AdvanceMilliseconds(CVideoEngineThread::kPeriodMs);
  // The engine has to stand inside the first frame before the clock jumps; otherwise it could
  // consume ticks while they are being counted.
  ASSERT_TRUE(WaitUntil([&] { return m_targets.Entered() == 1; }));
  m_clock.AdvanceMilliseconds(150 * CVideoEngineThread::kPeriodMs);
  EXPECT_EQ(CVideoEngineThread::GetPendingTicks(), CVideoEngineThread::kMaxPendingTicks)
      << "150 ticks while busy: 100 are queued, 50 dropped";
  m_targets.Let();
  // Frame 1 was the held one; the 100 queued ticks together give one more, not a hundred.
  ASSERT_TRUE(WaitUntil([&] { return m_targets.Frames() == 2; }));
  // The hold goes behind every queued tick: once it is confirmed they were
  // all consumed.
  m_thread.PauseRendering();
  EXPECT_EQ(WaitForSingleObject(m_thread.GetHoldEvent(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(m_targets.Frames(), 2);
  EXPECT_EQ(CVideoEngineThread::GetPendingTicks(), 0);
}

TEST_F(EngineThreadTest, HoldRendersNothingUntilReleased) {
  StartAndShakeHands();
  Tick();
  ASSERT_TRUE(WaitUntil([&] { return m_targets.Frames() == 1; }));
  m_thread.PauseRendering();
  EXPECT_EQ(WaitForSingleObject(m_thread.GetHoldEvent(), 0), WAIT_OBJECT_0) << "1042 is acknowledged";
  // Ticks are consumed during the hold too, or Tick() would time out. The two together leave one
  // due frame, which ResumeRendering() draws without a further clock step.
  Tick();
  Tick();
  m_thread.PauseRendering();
  EXPECT_EQ(m_targets.Frames(), 1) << "nothing is rendered while holding";
  m_thread.ResumeRendering();
  ASSERT_TRUE(WaitUntil([&] { return m_targets.Frames() == 2; })) << "1043 renders the due tick at once";
  m_thread.PauseRendering();
  EXPECT_EQ(m_targets.Frames(), 2) << "once";
}

TEST_F(EngineThreadTest, ThePlayEngineDecidesWhetherATickDraws) {
  const struct {
    const char* name;
    bool registered, online, voicePlays;
    LONG renderAlways;
    int frames, repaints;
  } cases[] = {
      {"no play engine service: online, the flag decides", false, false, false, 1, 1, 0},
      {"offline: ticks are consumed and nothing is drawn", true, false, true, 1, 0, 0},
      {"online and a voice plays", true, true, true, 0, 1, 0},
      {"online and silent: the flag decides", true, true, false, 1, 1, 0},
      {"online, silent, flag off: repaint only", true, true, false, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineServices services = Services();
    // The lambda refers to the row, which outlives its use: Stop() ends the thread within the same
    // pass.
    if (c.registered)
      services.playEngine = [&c](bool* plays) {
        *plays = c.voicePlays;
        return c.online;
      };
    engine::SetServices(std::move(services));
    CVideoEngineThread::SetRenderAlways(c.renderAlways);
    StartAndShakeHands();
    // The fixture's counters run on through all rows, so each row is measured from its own start.
    const int frames = m_targets.Frames(), repaints = m_targets.Repaints();
    Tick();
    m_thread.PauseRendering();
    EXPECT_EQ(m_targets.Frames() - frames, c.frames);
    EXPECT_EQ(m_targets.Repaints() - repaints, c.repaints);
    EXPECT_EQ(CVideoEngineThread::GetPendingTicks(), 0);
    m_thread.Stop();
  }
  // The flag is static, so the 0 from the last row would otherwise stay for later tests in the
  // process.
  CVideoEngineThread::SetRenderAlways(1);
}

TEST_F(EngineThreadTest, QuitBeforeTheHandshakeStillEndsTheThread) {
  ASSERT_TRUE(m_thread.Start());
  ASSERT_TRUE(m_thread.WaitUntilReady(10000));
  m_thread.Stop();
  // A timeout of 0 just looks at the event, so Stop() itself must have waited for the thread to
  // end.
  EXPECT_EQ(WaitForSingleObject(m_thread.GetThreadEndedEvent(), 0), WAIT_OBJECT_0);
  EXPECT_FALSE(CVideoEngineThread::IsCatalogueBuilt());
  EXPECT_EQ(CVideoEngineThread::GetEngine(), nullptr);
  EXPECT_EQ(m_targets.Frames(), 0);
}

TEST_F(EngineThreadTest, TheDescriptionShortcutTogglesTheRunningEnginesDescriptor) {
  StartAndShakeHands();
  ASSERT_NE(IVideoEngineShortcuts::s_current, nullptr);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  const int before = engine->GetOverlayFlags();
  IVideoEngineShortcuts::s_current->ToggleDescription();
  // The toggle flips bit 0 and leaves the other overlay flags, so a second call restores the old
  // value.
  EXPECT_EQ(engine->GetOverlayFlags(), before ^ 1);
  EXPECT_TRUE(engine->IsRedrawSet());
  IVideoEngineShortcuts::s_current->ToggleDescription();
  EXPECT_EQ(engine->GetOverlayFlags(), before);
  m_thread.Stop();
  EXPECT_EQ(IVideoEngineShortcuts::s_current, nullptr) << "no shortcut reaches an ended engine";
}

TEST_F(EngineThreadTest, QuitEndsARunningThread) {
  StartAndShakeHands();
  Tick();
  m_thread.Stop();
  EXPECT_EQ(WaitForSingleObject(m_thread.GetThreadEndedEvent(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(CVideoEngineThread::GetEngine(), nullptr);
}

}  // namespace
