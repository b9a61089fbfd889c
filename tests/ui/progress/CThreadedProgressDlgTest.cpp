/*
 * Checks a progress dialog that worker threads use while its window lives on the GUI thread. A
 * worker's call becomes a command sent as a message to the registered main window, which carries
 * it out when the GUI thread handles messages; the cancel flag is read directly. Reference counts
 * keep the dialog alive until the worker and the pending commands are done with it. Most tests
 * therefore start a worker, pump until its effect shows, and then look at the window.
 */
#include "ui/progress/CThreadedProgressDlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"
#include "tests/ui/progress/ProgressTestSupport.h"
#include "ui/progress/CThreadedProgressCommandParam.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

namespace {

namespace ids = progress_ids;
using progress_test::BarLevel;
using progress_test::LineText;
using progress_test::Pump;

// The main window as the progress commands see it: it carries them out,
// and lets the test look at a command before it runs.
class MainWindow : public CWnd, public IMainWindowPresence {
 public:
  // Runs just before a command is carried out, so it sees what the earlier commands left behind.
  std::function<void(CThreadedProgressCommandParam&)> beforeCommand;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == ids::kProgressCommandMessage) {
      // wParam 0 is a request for a new dialog and carries no command, so there is nothing to show
      // the hook.
      if (wParam && beforeCommand) beforeCommand(*reinterpret_cast<CThreadedProgressCommandParam*>(wParam));
      return HandleProgressCommand(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CWnd* GetMainWindow() override { return GetSafeHwnd() ? this : nullptr; }
  bool IsMainWindowInitialized() override { return true; }
};

// A threaded dialog that tells when it is freed.
class WatchedDialog : public CThreadedProgressDlg {
 public:
  explicit WatchedDialog(std::atomic<bool>* freed) : CThreadedProgressDlg(ids::kSimplest, nullptr), m_freed(freed) {}
  // Runs on whichever thread drops the last reference, hence the atomic flag. The flag is not
  // owned and has to outlive the dialog.
  ~WatchedDialog() override { m_freed->store(true); }

 private:
  std::atomic<bool>* m_freed;
};

class ThreadedProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main_.CreateEx(0, "Static", "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    RegisterMainWindowPresence(&main_);
  }
  void TearDown() override {
    // Unregistered before the window is destroyed, so that no command is directed to a window that
    // is going away.
    RegisterMainWindowPresence(nullptr);
    main_.DestroyWindow();
  }
  // Pumps the GUI thread's messages until `condition` holds.
  static bool PumpUntil(const std::function<bool()>& condition) {
    // Pumps before each look at the condition: the commands run on this thread, so waiting without
    // pumping would never see their effect.
    return lumira::test::WaitUntil([&] {
      Pump();
      return condition();
    });
  }

  // Declared before main_, so the display is made first and destroyed last.
  progress_test::HeadlessDisplay display_;
  MainWindow main_;
};

TEST_F(ThreadedProgressTest, CommandsRunInOrderAndTheDialogGoesAfterTheLast) {
  std::atomic<bool> freed{false};
  auto* dialog = new WatchedDialog(&freed);
  std::string textAtClose;
  // Neither a bar level nor the -1 of a missing bar, so a hook that never ran cannot pass for a
  // result.
  float barAtClose = -2.0f;
  bool windowAtClose = false;
  main_.beforeCommand = [&](CThreadedProgressCommandParam& command) {
    // Looking at the close command proves the order: text and position must have been applied by
    // then, and the window must still exist.
    if (command.GetKind() != CThreadedProgressCommandParam::kClose) return;
    windowAtClose = dialog->GetSafeHwnd() != nullptr;
    textAtClose = LineText(*dialog, ids::kText1);
    barAtClose = BarLevel(*dialog, ids::kTotalProgress);
  };
  std::atomic<bool> workerDone{false};
  std::thread worker([&] {
    dialog->AddRef();
    EXPECT_TRUE(dialog->Create(ids::kMessage, &main_));
    dialog->SetText("Copying");
    dialog->SetSubPos(40);
    dialog->RequestClose();
    dialog->Release();
    workerDone = true;
  });
  // Joining before any pumping works because these commands do not wait for the GUI thread. They
  // are all still pending afterwards, although the worker has already released its reference.
  worker.join();
  EXPECT_FALSE(freed.load()) << "the pending commands keep it";
  ASSERT_TRUE(PumpUntil([&] { return freed.load(); }));
  EXPECT_TRUE(windowAtClose);
  EXPECT_EQ(textAtClose, "Copying");
  EXPECT_EQ(barAtClose, 40.0f);
}

TEST_F(ThreadedProgressTest, WindowIsShownCentredOverTheMainWindow) {
  CThreadedProgressDlg* dialog = CreateThreadedProgressDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetDialogId(), ids::kSimplest);
  dialog->AddRef();
  // The layout given to Create replaces the kSimplest of the constructor, which has no Cancel
  // button for the checks below.
  std::thread([&] { dialog->Create(ids::kMessage, nullptr); }).join();
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetSafeHwnd() != nullptr; }));
  EXPECT_TRUE(dialog->IsWindowVisible());
  // The platform keeps the child bit for SetParent; the pop-up bit goes.
  EXPECT_FALSE(dialog->GetStyle() & WS_POPUP);
  // Centred as the screen shows it: its client area, the desktop drawing
  // the frame around it.
  RECT r{0, 0, 0, 0};
  dialog->GetClientRect(&r);
  dialog->ClientToScreen(&r);
  // The main window covers 640 x 480 from the origin, so its centre is 320, 240. The tolerance of
  // 1 takes up the rounding of odd sizes.
  EXPECT_NEAR((r.left + r.right) / 2, 320, 1) << "centred over the main window";
  EXPECT_NEAR((r.top + r.bottom) / 2, 240, 1);
  std::thread([&] {
    dialog->ShowCancel(SW_HIDE);
    dialog->EnableCancel(FALSE);
  }).join();
  // Commands run in order, so once the later one, disabling, shows its effect, the hiding has been
  // done as well.
  ASSERT_TRUE(PumpUntil([&] { return !dialog->GetDlgItem(ids::kCancel)->IsWindowEnabled(); }));
  EXPECT_FALSE(dialog->GetDlgItem(ids::kCancel)->GetStyle() & WS_VISIBLE);
  std::thread([&] { dialog->ShowCancel(SW_SHOW); }).join();
  ASSERT_TRUE(PumpUntil([&] { return (dialog->GetDlgItem(ids::kCancel)->GetStyle() & WS_VISIBLE) != 0; }));
  dialog->Close();
  dialog->Release();
}

TEST_F(ThreadedProgressTest, WorkerSeesCancelWithoutAnyCommand) {
  CThreadedProgressDlg* dialog = CreateThreadedProgressDlg();
  dialog->AddRef();
  std::atomic<bool> cancelled{false};
  std::thread worker([&] {
    dialog->Create(ids::kMessage, nullptr);
    while (!dialog->IsCancelled()) std::this_thread::yield();
    cancelled = true;
    dialog->RequestClose();
  });
  // The cancel message needs a window to go to, and the worker's Create has one made only when
  // this thread pumps.
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetSafeHwnd() != nullptr; }));
  dialog->SendMessage(ids::kCancelMessage, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return cancelled.load() && !dialog->GetSafeHwnd(); }));
  worker.join();
  dialog->Release();
}

// A dialog requested with lParam 1 makes its caller wait until each command is done. The worker
// can thus read the bar right after SetSubPos without waiting for it.
TEST_F(ThreadedProgressTest, LockedDialogWaitsForTheGuiThread) {
  std::atomic<LRESULT> none{0};
  std::atomic<CThreadedProgressDlg*> made{nullptr};
  std::atomic<float> seen{-1.0f};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    none = ::SendMessage(main_.GetSafeHwnd(), ids::kProgressCommandMessage, 0, 0);
    auto* dialog = reinterpret_cast<CThreadedProgressDlg*>(
        ::SendMessage(main_.GetSafeHwnd(), ids::kProgressCommandMessage, 0, 1));
    made = dialog;
    // Sets done on this path too, or the GUI thread would go on waiting for a worker that has
    // left.
    if (!dialog) return void(done = true);
    dialog->AddRef();
    dialog->Create(ids::kMessage, nullptr);
    dialog->SetSubPos(70);
    seen = BarLevel(*dialog, ids::kTotalProgress);  // already carried out
    dialog->RequestClose();
    dialog->Release();
    done = true;
  });
  // Pumping has to come before join: the worker's SendMessage returns only after this thread has
  // handled it, so joining first would block both.
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(none.load(), 1) << "wParam 0 and lParam 0 make nothing";
  ASSERT_NE(made.load(), nullptr);
  EXPECT_EQ(seen.load(), 70.0f);
}

TEST_F(ThreadedProgressTest, WithoutMainWindowCommandsAreDropped) {
  RegisterMainWindowPresence(nullptr);
  std::atomic<bool> freed{false};
  auto* dialog = new WatchedDialog(&freed);
  dialog->AddRef();
  // TRUE does not mean that there is a window, even later; GetSafeHwnd tells that.
  EXPECT_TRUE(dialog->Create(ids::kMessage, nullptr)) << "the command could be made";
  dialog->SetText("nobody sees this");
  Pump();
  EXPECT_FALSE(dialog->GetSafeHwnd());
  // One AddRef and one Release free the dialog, so a new one holds no reference for its creator.
  dialog->Release();
  EXPECT_TRUE(freed.load()) << "freed at once, nothing pending";
}

TEST_F(ThreadedProgressTest, WorkerLettingGoOfAnOpenWindowHasItClosedOnTheGuiThread) {
  std::atomic<bool> freed{false};
  auto* dialog = new WatchedDialog(&freed);
  dialog->AddRef();
  std::thread([&] { dialog->Create(ids::kMessage, nullptr); }).join();
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetSafeHwnd() != nullptr; }));
  // Kept aside because the dialog can no longer be asked for its handle once it is freed.
  const HWND window = dialog->GetSafeHwnd();
  // Drops the last reference with the window open. Windows lets only the thread that made a window
  // destroy it, so the closing has to pass to the GUI thread before the dialog is freed.
  std::thread([&] { dialog->Release(); }).join();
  ASSERT_TRUE(PumpUntil([&] { return freed.load(); }));
  EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
