/*
 * Runs the delayed-start work against recording services, a hand-driven clock and a bare main
 * window, then checks which steps it took. The fixture installs these before a work object is
 * made. Advancing the clock ends the delay, and the test then pumps messages so that MainProc can
 * drain the synchronizers while the work runs. The work object deletes itself, so the tests wait
 * for a sign of its end, such as the release of its watcher, before they read the results.
 */
#include "app/startup/CDelayedInitialization.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/startup/IDelayedStartServices.h"
#include "app/startup/StartupIni.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

// SetSynchronizerTarget and MainProc must use the same number, or the wake-ups would end in
// DefWindowProc and nothing would be drained.
constexpr UINT kWakeMessage = 1408;

// Records the steps asked of the subsystems; OfferFolderAssignment and
// CheckFileAssociations answer as told.
class Services : public IDelayedStartServices {
 public:
  // A plain bool is enough, because a test sets it before it starts the work.
  bool offerAsks = false;
  // Atomic, because the work's thread sets these while the test's thread reads them.
  std::atomic<bool> opened{false}, offered{false}, associationsChecked{false}, started{false};
  // -1 means that OnDelayedStartDone was not called; 0 and 1 are values it really passes.
  std::atomic<int> doneId{-1};
  std::atomic<bool> watcherReleased{false};
  std::atomic<bool> lockHeldWhileWorking{false};
  // Just its address matters: it is handed out as the watcher and compared when it comes back.
  int watcher = 0;

  void EnsureDatabaseOpen() override {
    opened = true;
    // The thread works under the delayed-start lock.
    lockHeldWhileWorking = !DelayedStartLock().try_lock_for(std::chrono::milliseconds(0));
  }
  bool OfferFolderAssignment() override {
    offered = true;
    return offerAsks;
  }
  void StartDatabaseService() override { started = true; }
  bool CheckFileAssociations() override {
    associationsChecked = true;
    return false;
  }
  void* CreateNewFileWatcher() override { return &watcher; }
  // A wrong pointer leaves the flag false, so RunWork's wait would fail as well.
  void ReleaseWatcher(void* w) override { watcherReleased = w == &watcher; }
  // The id received here tells whether a prompt counted for this start: 0 for none, 1 after an
  // offer that asked. The watcher must already exist at this point.
  void OnDelayedStartDone(CDelayedInitialization* object, int id) override {
    doneId = id;
    EXPECT_EQ(object->GetWatcher(), &watcher);
  }
};

// Runs on the test's thread during its message pump, which is how work handed over by another
// thread gets done there.
LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWakeMessage) {
    DrainSynchronizers(wParam, lParam, false);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class DelayedInitializationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the application object is made and removed after it is destroyed, so the object
    // sees the test's folder for its whole life.
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    app_ = std::make_unique<CKestruneApp>();
    platform::Clock::Install(&clock_);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.lpszClassName = "DelayedStartMain";
    RegisterClass(&windowClass);
    window_ = CreateWindowEx(0, "DelayedStartMain", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    SetSynchronizerTarget(window_, kWakeMessage);
    RegisterDelayedStartServices(&services_);
  }
  void TearDown() override {
    // The services go first: withdrawing them waits for a call that is still running, so nothing
    // reaches them while the window, clock and application are taken down.
    RegisterDelayedStartServices(nullptr);
    SetSynchronizerTarget(nullptr, 0);
    DestroyWindow(window_);
    platform::Clock::Install(nullptr);
    app_.reset();
    unsetenv("LUMIRA_COMMON_DIR");
  }
  // Starts the work, lets the platform clock pass the delay and pumps until
  // the object has gone.
  void RunWork(int promptShown) {
    // A test may call RunWork several times, so the two flags it checks itself are reset. The
    // others keep their values from the run before.
    services_.opened = false;
    services_.watcherReleased = false;
    // No pointer is kept, because the object deletes itself when its work ends.
    new CDelayedInitialization(promptShown);
    // The test clock stands still until it is advanced, so this check does not depend on the
    // machine's speed.
    EXPECT_FALSE(services_.opened.load()) << "nothing before the delay";
    clock_.AdvanceMilliseconds(CDelayedInitialization::kDelayMilliseconds);
    ASSERT_TRUE(lumira::test::WaitUntil([&] {
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      return services_.watcherReleased.load();
    })) << "deleted after its invocation";
  }

  lumira::test::TempDir common_;
  std::unique_ptr<CKestruneApp> app_;
  platform::TestClock clock_{1000};
  HWND window_ = nullptr;
  Services services_;
};

TEST_F(DelayedInitializationTest, PromptShownSkipsTheOffersAndIsPassedOn) {
  RunWork(1);
  EXPECT_TRUE(services_.opened.load());
  EXPECT_TRUE(services_.lockHeldWhileWorking.load());
  EXPECT_TRUE(services_.started.load());
  EXPECT_FALSE(services_.offered.load());
  EXPECT_FALSE(services_.associationsChecked.load());
  EXPECT_NE(services_.doneId.load(), 0);
}

// A main window that closes while the work calls into it: withdrawing its
// services waits for that call, and nothing calls them afterwards (the
// work goes on with whatever is registered then).
TEST_F(DelayedInitializationTest, ServicesWithdrawnDuringTheWorkAreNotCalledAfterwards) {
  // Closing holds the work inside EnsureDatabaseOpen until the test lets it go, which gives the
  // withdrawal a running call to wait for. The later steps note whether they were reached after
  // the withdrawal; once set, calledAfter stays set.
  std::atomic<bool> withdrawn{false};
  struct Closing : IDelayedStartServices {
    explicit Closing(std::atomic<bool>& gone) : withdrawn(gone) {}
    std::atomic<bool>& withdrawn;
    std::atomic<bool> entered{false}, release{false}, calledAfter{false};
    void EnsureDatabaseOpen() override {
      entered = true;
      lumira::test::WaitUntil([&] { return release.load(); });
    }
    void StartDatabaseService() override { calledAfter = calledAfter || withdrawn; }
    bool OfferFolderAssignment() override {
      calledAfter = calledAfter || withdrawn;
      return false;
    }
    bool IsBackupReminderDue() override {
      calledAfter = calledAfter || withdrawn;
      return false;
    }
  } closing(withdrawn);
  RegisterDelayedStartServices(&closing);
  services_.watcherReleased = false;
  new CDelayedInitialization(0);
  clock_.AdvanceMilliseconds(CDelayedInitialization::kDelayMilliseconds);
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return closing.entered.load(); }));
  // The withdrawal needs its own thread because it blocks until the running call returns, and that
  // call waits for the release flag which this thread sets further down. The fixture's services
  // take over, so their watcherReleased can signal the end.
  std::thread window([&] {
    RegisterDelayedStartServices(&services_);
    withdrawn = true;
  });
  // Gives the other thread time to get through if it did not wait; the flag must still be false
  // afterwards.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(withdrawn.load()) << "withdrawn while a call into the services ran";
  // The release has to come before the join, since the joined thread is waiting for the held call
  // to finish.
  closing.release = true;
  window.join();
  ASSERT_TRUE(lumira::test::WaitUntil([&] {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    return services_.watcherReleased.load();
  }));
  EXPECT_FALSE(closing.calledAfter.load());
}

// The window went before the delay passed: the work asks nothing of the
// services or the application and still deletes itself.
TEST_F(DelayedInitializationTest, ACancelledWorkTouchesNothingAndStillEnds) {
  // A cancelled work asks for no watcher, so its release cannot signal the end. The derived
  // destructor reports the deletion instead.
  struct Observed : CDelayedInitialization {
    explicit Observed(std::atomic<bool>& gone) : CDelayedInitialization(0), m_gone(gone) {}
    ~Observed() override { m_gone = true; }
    std::atomic<bool>& m_gone;
  };
  std::atomic<bool> gone{false};
  services_.opened = false;
  new Observed(gone);
  // Cancelled before the clock moves, while the work is still in its delay.
  CancelDelayedInitialization();
  clock_.AdvanceMilliseconds(CDelayedInitialization::kDelayMilliseconds);
  ASSERT_TRUE(lumira::test::WaitUntil([&] {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    return gone.load();
  }));
  EXPECT_FALSE(services_.opened.load());
  EXPECT_FALSE(services_.started.load());
  EXPECT_EQ(services_.doneId.load(), -1);
}

TEST_F(DelayedInitializationTest, AnOfferThatAsksCountsAsPrompt) {
  // The work starts with no prompt shown, but the offer reports that it asked. The association
  // check is then left out and the id passed on is 1.
  services_.offerAsks = true;
  RunWork(0);
  EXPECT_TRUE(services_.offered.load());
  EXPECT_FALSE(services_.associationsChecked.load()) << "one prompt per start";
  EXPECT_EQ(services_.doneId.load(), 1);
}

TEST_F(DelayedInitializationTest, NoPromptRunsBothChecks) {
  RunWork(0);
  EXPECT_TRUE(services_.offered.load());
  EXPECT_TRUE(services_.associationsChecked.load());
  EXPECT_EQ(services_.doneId.load(), 0);
}

TEST_F(DelayedInitializationTest, DemoPicturesAreLookedForOnce) {
  char id[16];
  // The ini has to carry the program's own id in hexadecimal, or it would not count as a start-up
  // ini.
  std::snprintf(id, sizeof id, "%X", kStartupIniId);
  const std::string startupIni = common_.write("start.ini", std::string("[Startup]\nStartUpID=") + id + "\nCmdLine=x\n");
  struct Case {
    const char* what;
    bool startupIni;
    int before;
    int after;
  } cases[] = {
      {"first start without a My Photos folder", false, 0, 1},
      {"already done", false, 1, 1},
      {"a start-up ini is active", true, 0, 0},
  };
  // The setting goes from 0 to 1 once the search is done. With a start-up ini active it stays 0,
  // so the search is not marked as done. Passing a picture path clears the ini path left by an
  // earlier round.
  for (const Case& c : cases) {
    ProcessStartupIni(c.startupIni ? platform::ToDrivePath(startupIni).c_str() : "C:\\photo.jpg");
    ASSERT_EQ(GetStartupIniPath().IsEmpty(), !c.startupIni) << c.what;
    app_->WriteSettingInt("FirstStart", "ScanDemoContent", c.before);
    RunWork(1);
    EXPECT_EQ(app_->GetSettingInt("FirstStart", "ScanDemoContent", -1), c.after) << c.what;
  }
  // The ini path is shared by the whole process, so it is cleared for the tests that follow.
  ProcessStartupIni("C:\\photo.jpg");
}

}  // namespace
