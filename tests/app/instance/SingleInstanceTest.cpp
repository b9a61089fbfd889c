// One instance per user: a later start of the program hands its request to
// the running instance and ends with 0 once it was taken; the requests reach
// the main window in order, also those sent before it existed.
#include <gtest/gtest.h>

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
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

struct Posted {
  UINT message;
  WPARAM wParam;
  std::string text;  // of 1283
};

// A main window that records what is posted to it and stays open until the
// test's script ran and the expected number of messages came.
class RecordingWindows : public IMainWindowFactory {
 public:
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
      if (m_owner.whileOpen) m_owner.whileOpen();
      std::unique_lock lock(m_owner.m_lock);
      m_owner.m_arrived.wait_for(lock, std::chrono::seconds(20),
                                 [this] { return m_owner.posted.size() >= m_owner.expected; });
      return IDOK;
    }
    BOOL PostMessage(UINT message, WPARAM wParam, LPARAM) override {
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
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(std::string(app.GetInstallSetting("Product", "Edition", "").GetString()), "Studio");
  app.ExitInstance();
}

TEST_F(SingleInstanceTest, NoRunningInstanceOrNothingToHandOverMeansNoHandOver) {
  // Without a running instance the channel is free, so sending fails.
  CInstanceRequest request;
  request.data = "C:\\a.jpg";
  EXPECT_FALSE(CInstanceArea::SendRequest(CInstanceArea::ChannelFolder(), request, 500));
  // A later start without a request runs as a further instance.
  RecordingWindows windows;
  int exitCode = -1;
  windows.whileOpen = [&] { exitCode = StartLater({}); };
  CKestruneApp app;
  app.SetMainWindowFactory(&windows);
  ASSERT_TRUE(app.InitInstance());
  app.ExitInstance();
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(windows.posted.empty());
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
