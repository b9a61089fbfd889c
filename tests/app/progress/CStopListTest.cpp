/*
 * Suspends a background activity controller whose one listener is a scripted worker, then compares
 * the answer, the sight of a modal window and the number of warnings with a table. Worker and
 * fixture share one clock that moves 1 ms a reading and 100 ms a request, so a 60 s wait passes
 * without real waiting. Message boxes end in the recording application, which notes their text and
 * gives no answer of its own.
 */
#include "app/progress/CStopList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "foundation/threads/CBkgActivityController.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// Time that moves on by itself, a millisecond a reading, so that the
// feedback window's timer comes due while its modal loop waits.
class StopListClock : public platform::Clock {
 public:
  // fetch_add hands back the value before the step: the first reading is 5000 ms, the next 5001.
  uint64_t MonotonicNanoseconds() const override { return m_ms.fetch_add(1) * 1000000u; }
  uint64_t FileTimeTicks() const override { return 0; }
  void Advance(uint64_t ms) { m_ms.fetch_add(ms); }

 private:
  mutable std::atomic<uint64_t> m_ms{5000};
};

// A worker that complies on its `complyOn`-th request (never for 0); each
// request takes 100 ms of the clock.
class Worker : public IBkgActivityControlListener {
 public:
  Worker(StopListClock& clock, int complyOn) : m_clock(clock), m_complyOn(complyOn) {}
  bool OnActivityLevel(int, DWORD) override {
    m_clock.Advance(100);
    // Sticky: a window seen during one request counts for the whole run.
    if (CRVTessoDialog::GetTopModalDlg()) sawWindow = true;
    // Counted before the comparison, so the first request is 1 and a complyOn of 0 matches none.
    return ++asked == m_complyOn;
  }
  int asked = 0;
  bool sawWindow = false;

 private:
  StopListClock& m_clock;
  int m_complyOn;
};

class RecordingApp : public CKestruneApp {
 public:
  int DoMessageBox(LPCSTR text, UINT, int unanswered) override {
    warnings.push_back(text);
    return unanswered;
  }
  std::vector<std::string> warnings;
};

class StopListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    app_ = std::make_unique<RecordingApp>();
    platform::Clock::Install(&clock_);
    RegisterBackgroundStopList();
  }
  void TearDown() override {
    // The runner and the clock go before the fixture's members die, since the clock is installed
    // by address.
    RegisterBkgStopListRunner(nullptr);
    platform::Clock::Install(nullptr);
    app_.reset();
    lumira::display::StopDisplay();
    unsetenv("LUMIRA_COMMON_DIR");
  }

  lumira::test::TempDir common_;
  StopListClock clock_;
  std::unique_ptr<RecordingApp> app_;
};

TEST_F(StopListTest, SuspensionsStopTheWorkersWithFeedback) {
  struct Case {
    const char* what;
    int complyOn;
    bool feedback;
    bool complied;
    bool window;
    size_t warnings;
  } cases[] = {
      {"complies on the third request", 3, true, true, false, 0},
      {"never complies, with feedback", 0, true, false, true, 1},
      {"never complies, silently", 0, false, false, false, 0},
  };
  for (const Case& c : cases) {
    app_->warnings.clear();
    CBkgActivityController controller;
    Worker worker(clock_, c.complyOn);
    controller.AddListener(&worker);
    EXPECT_EQ(controller.Suspend(c.feedback), c.complied) << c.what;
    EXPECT_EQ(worker.sawWindow, c.window) << c.what;
    ASSERT_EQ(app_->warnings.size(), c.warnings) << c.what;
    if (c.warnings) {
      EXPECT_EQ(app_->warnings[0].substr(0, 29), "Several background activities") << c.what;
    }
    if (!c.complied) {
      // 60,000 ms at 100 ms a request allow 600 at most; the clock's own readings use up some of
      // them.
      EXPECT_GT(worker.asked, 500) << c.what << ": asked until the 60 s were spent";
      EXPECT_LT(worker.asked, 601) << c.what;
    }
    // The worker is declared after the controller and dies first, so its address has to leave the
    // listeners here.
    controller.RemoveListener(&worker);
    controller.Resume();
  }
}

}  // namespace
