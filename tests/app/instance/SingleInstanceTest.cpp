// One instance per user: a later start of the program hands its request to
// the running instance and ends with 0 once it was taken; the requests reach
// the main window in order, also those sent before it existed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/core/IMainWindowFactory.h"
#include "app/instance/CInstanceArea.h"
#include "app/instance/IInstanceRequestTarget.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

struct Posted {
  UINT message;
  WPARAM wParam;
  std::string text;  // of 1283
};

// A main window that records what is posted to it and stays open until the
// test's script ran and the expected number of messages came. Like the real
// window, it takes posts only while it has a handle, and takes the later
// starts' requests from its initialisation to its destruction.
class RecordingWindows : public IMainWindowFactory {
 public:
  CKestruneApp* app = nullptr;
  std::function<void()> beforeWindow;
  std::function<void()> whileOpen;
  size_t expected = 0;
  std::vector<Posted> posted;

  std::unique_ptr<IMainWindow> CreateMainWindow(int) override {
    if (beforeWindow) beforeWindow();
    return std::make_unique<Window>(*this);
  }

 private:
  class Window : public IMainWindow {
   public:
    explicit Window(RecordingWindows& owner) : m_owner(owner) {}
    INT_PTR DoModal() override {
      m_hasHandle = true;
      m_owner.app->StartInstanceReceiver();
      if (m_owner.whileOpen) m_owner.whileOpen();
      {
        std::unique_lock lock(m_owner.m_lock);
        m_owner.m_arrived.wait_for(lock, std::chrono::seconds(20),
                                   [this] { return m_owner.posted.size() >= m_owner.expected; });
      }
      m_owner.app->StopInstanceReceiver();
      m_hasHandle = false;
      return IDOK;
    }
    BOOL PostMessage(UINT message, WPARAM wParam, LPARAM) override {
      if (!m_hasHandle) return FALSE;
      std::lock_guard guard(m_owner.m_lock);
      Posted entry{message, wParam, {}};
      if (message == CKestruneApp::kOpenPathMessage) {
        char* text = reinterpret_cast<char*>(wParam);
        entry.text = text;
        delete[] text;
      }
      m_owner.posted.push_back(entry);
      m_owner.m_arrived.notify_all();
      return TRUE;
    }

   private:
    RecordingWindows& m_owner;
    std::atomic<bool> m_hasHandle{false};
  };
  std::mutex m_lock;
  std::condition_variable m_arrived;
};

class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LUMIRA_COMMON_DIR", m_common.path().c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }

  // The program started as a later instance; its exit code.
  static int StartLater(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), LUMIRA_PROGRAM);
    int exitCode = -1;
    lumira::test::RunProgram(arguments, &exitCode);
    return exitCode;
  }

  lumira::test::TempDir m_common;
};

TEST_F(SingleInstanceTest, LaterStartsReachTheRunningMainWindowInOrder) {
  const std::string longPath = "/tmp/" + std::string(4990, 'a') + ".jpg";
  RecordingWindows windows;
  std::vector<int> exits;
  windows.beforeWindow = [&] { exits.push_back(StartLater({"/tmp/early.jpg"})); };
  windows.whileOpen = [&] {
    exits.push_back(StartLater({"/tmp/holiday/beach.jpg"}));
    exits.push_back(StartLater({longPath}));
    exits.push_back(StartLater({"--mediascan"}));
  };
  windows.expected = 4;
  CKestruneApp app;
  windows.app = &app;
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_EQ(exits, std::vector<int>({0, 0, 0, 0}));
  ASSERT_EQ(windows.posted.size(), 4u);
  EXPECT_EQ(windows.posted[0].message, CKestruneApp::kOpenPathMessage);
  EXPECT_EQ(windows.posted[0].text, platform::ToDrivePath("/tmp/early.jpg"));
  EXPECT_EQ(windows.posted[1].text, platform::ToDrivePath("/tmp/holiday/beach.jpg"));
  EXPECT_EQ(windows.posted[2].text, platform::ToDrivePath(longPath));
  EXPECT_EQ(windows.posted[2].text.size(), longPath.size() + 2);  // whole, with its "C:"
  EXPECT_EQ(windows.posted[3].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(windows.posted[3].wParam, CKestruneApp::kMediaScanCommand);
}

TEST_F(SingleInstanceTest, CfgEntryGoesToTheRunningInstance) {
  RecordingWindows windows;
  int exitCode = -1;
  windows.whileOpen = [&] { exitCode = StartLater({"--cfgentry", "Product", "Edition", "Studio"}); };
  CKestruneApp app;
  windows.app = &app;
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(std::string(app.GetInstallSetting("Product", "Edition", "").GetString()), "Studio");
  app.ExitInstance();
}

TEST_F(SingleInstanceTest, WithoutARunningInstanceSendingFails) {
  // Without a running instance the channel is free, so sending fails.
  CInstanceRequest request;
  request.data = "C:\\a.jpg";
  EXPECT_FALSE(CInstanceArea::SendRequest(CInstanceArea::ChannelFolder(), request, 500));
}

// A later start without anything to hand over (or asking for help) never
// runs as a second, unseen program: a plain start brings the running window
// to the front (an empty text), "--help" only prints the switches, and an
// unknown switch is refused with them.
TEST_F(SingleInstanceTest, APlainLaterStartBringsTheRunningWindowForward) {
  RecordingWindows windows;
  std::vector<int> exits;
  std::string help, refusal;
  windows.whileOpen = [&] {
    exits.push_back(StartLater({}));
    help = lumira::test::RunProgram({LUMIRA_PROGRAM, "--help"}, &exits.emplace_back(-1));
    refusal = lumira::test::RunProgram({LUMIRA_PROGRAM, "--frobnicate"}, &exits.emplace_back(-1), true);
  };
  windows.expected = 1;
  CKestruneApp app;
  windows.app = &app;
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  app.ExitInstance();
  EXPECT_EQ(exits, (std::vector<int>{0, 0, CKestruneApp::kExitUnknownSwitch}));
  ASSERT_EQ(windows.posted.size(), 1u) << "only the plain start reached the window";
  EXPECT_EQ(windows.posted[0].message, CKestruneApp::kOpenPathMessage);
  EXPECT_EQ(windows.posted[0].text, "");
  EXPECT_NE(help.find("--resetdialogs"), std::string::npos) << help;
  EXPECT_NE(refusal.find("unknown switch \"--frobnicate\""), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--mediascan"), std::string::npos) << "the switches come with the refusal";
}

}  // namespace

namespace {

TEST_F(SingleInstanceTest, AHandOverThatIsNotAcknowledgedFailsTheLaterStart) {
  // An instance that holds the channel but never takes a request.
  platform::CLocalListener silent;
  ASSERT_TRUE(silent.Open(CInstanceArea::ChannelFolder(), CInstanceArea::kChannelName));
  EXPECT_EQ(StartLater({"/tmp/lost.jpg"}), CKestruneApp::kExitHandOverFailed);
}

}  // namespace

namespace {

// "--resetdialogs" while an instance runs: the running instance forgets the
// remembered answers, and the later start ends as done.
TEST_F(SingleInstanceTest, ResetDialogsIsHandedToTheRunningInstance) {
  RecordingWindows windows;
  int exitCode = -1;
  CKestruneApp app;
  windows.app = &app;
  UINT answer = 0;
  windows.whileOpen = [&] {
    GetNotToShowAgainStore()->Remember(64000, IDYES);
    ASSERT_EQ(GetNotToShowAgainStore()->Lookup(64000, answer), 0);
    exitCode = StartLater({"--resetdialogs"});
    EXPECT_TRUE(lumira::test::WaitUntil([&] { return GetNotToShowAgainStore()->Lookup(64000, answer) == 1; }));
  };
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  app.ExitInstance();
  EXPECT_EQ(exitCode, 0);
}

// A target that cannot take a request now (its window has no handle yet)
// leaves it first in the queue; it comes again, before later ones, when the
// target is set anew.
class RefusingTarget : public IInstanceRequestTarget {
 public:
  bool OnInstanceRequest(const CInstanceRequest& request) override {
    std::lock_guard guard(lock);
    if (refuse) return false;
    taken.push_back(request.data);
    return true;
  }
  std::mutex lock;
  bool refuse = true;
  std::vector<std::string> taken;
};

TEST_F(SingleInstanceTest, ARefusedRequestWaitsFirstInTheQueue) {
  lumira::test::TempDir channel;
  CInstanceArea area;
  ASSERT_TRUE(area.CreateInfoArea(channel.path().string()));
  area.StartInstanceReceiver();
  RefusingTarget target;
  area.SetTarget(&target);
  CInstanceRequest first, second;
  first.data = "C:\\first.jpg";
  second.data = "C:\\second.jpg";
  ASSERT_TRUE(CInstanceArea::SendRequest(channel.path().string(), first));
  ASSERT_TRUE(CInstanceArea::SendRequest(channel.path().string(), second));
  {
    std::lock_guard guard(target.lock);
    EXPECT_TRUE(target.taken.empty());
    target.refuse = false;
  }
  area.SetTarget(&target);
  area.ReleaseInfoArea();
  EXPECT_EQ(target.taken, (std::vector<std::string>{"C:\\first.jpg", "C:\\second.jpg"}));
}

}  // namespace
