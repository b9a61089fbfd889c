// The application object's run: the first start of a build, the settings it
// leaves, the installation update and entry, the mode loop with a main
// window of the test's own, and a start-up step that throws.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/core/IMainWindowFactory.h"
#include "app/core/IRenderingEngine.h"
#include "app/core/IStartupService.h"
#include "app/critop/CLogCriticalOperation.h"
#include "app/instance/CInstanceArea.h"
#include "app/startup/StartupIni.h"
#include "foundation/system/IAccountFacts.h"
#include "platform/files/SpecialFolders.h"
#include "foundation/config/CApplicationClosingListener.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/crash/CCrashGuardDlg.h"

namespace {

// Each test gets a common configuration folder of its own, so the runs of
// one test see each other's settings and no other test's.
class KestruneAppTest : public testing::Test {
 protected:
  void SetUp() override { setenv("LUMIRA_COMMON_DIR", m_common.path().c_str(), 1); }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }

  // One run of the program's start-up; returns its exit code.
  int RunOnce(const std::vector<std::string>& arguments = {}, IMainWindowFactory* windows = nullptr,
              IStartupService* service = nullptr) {
    CKestruneApp app;
    app.SetArguments(arguments);
    app.SetMainWindowFactory(windows);
    app.SetFileSystemManagerService(service);
    app.InitInstance();
    return app.ExitInstance();
  }

  std::string ProgramSetting(const char* section, const char* key) {
    CKestruneApp app;
    return app.GetSettingString(section, key, "<none>").GetString();
  }

  std::string UserSetting(const char* section, const char* key) {
    CKestruneApp app;
    CRVIniFile user;
    return app.GetConfigurationManager()->GetUserSettings(user).GetString(section, key, "<none>").GetString();
  }

  void WriteUserSetting(const char* section, const char* key, const char* value) {
    CKestruneApp app;
    CRVIniFile user;
    app.GetConfigurationManager()->GetUserSettings(user).WriteString(section, key, value);
    user.Flush();
  }

  std::string CommonFile(const char* name) {
    CKestruneApp app;
    return app.GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString() + std::string("\\") +
           name;
  }

  lumira::test::TempDir m_common;
};

TEST_F(KestruneAppTest, FirstStartOfABuildRunsOnceAndLeavesTheRunsSettings) {
  ASSERT_EQ(RunOnce(), 0);
  EXPECT_EQ(ProgramSetting("FirstStart", "BuildCount"), "466");
  EXPECT_EQ(ProgramSetting("Main", "StartupMode"), "7");
  EXPECT_EQ(UserSetting("FirstStart", "BuildCount"), "466");
  EXPECT_EQ(UserSetting("LISTBOX_2951", "BigIconsisze"), "100");

  // A second start of the same build keeps what the first start would reset.
  {
    CKestruneApp app;
    app.WriteSettingString("GUI", "Layout", "wide");
  }
  WriteUserSetting("CAMERALIST", "Camera1", "Canon");
  WriteUserSetting("LISTBOX_2951", "BigIconsisze", "80");
  ASSERT_EQ(RunOnce(), 0);
  EXPECT_EQ(ProgramSetting("GUI", "Layout"), "wide");
  EXPECT_EQ(UserSetting("CAMERALIST", "Camera1"), "Canon");
  EXPECT_EQ(UserSetting("LISTBOX_2951", "BigIconsisze"), "80");

  // Settings of an older build: the first-start steps run again.
  {
    CKestruneApp app;
    app.WriteSettingInt("FirstStart", "BuildCount", 465);
  }
  ASSERT_EQ(RunOnce(), 0);
  EXPECT_EQ(ProgramSetting("GUI", "Layout"), "<none>");
  EXPECT_EQ(UserSetting("CAMERALIST", "Camera1"), "<none>");
  EXPECT_EQ(ProgramSetting("FirstStart", "BuildCount"), "466");
}

TEST_F(KestruneAppTest, InstallUpdateIsMergedIntoTheOverlayAndDeleted) {
  std::string update;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Install.upd"), update));
  m_common.write(update.substr(m_common.path().string().size() + 1), "[Product]\nEdition=Plus\n");
  ASSERT_EQ(RunOnce(), 0);
  EXPECT_EQ(GetFileAttributes(CommonFile("Install.upd").c_str()), INVALID_FILE_ATTRIBUTES);
  CKestruneApp app;
  std::string overlay;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Installation.ini"), overlay));
  EXPECT_NE(lumira::test::TempDir::read(overlay).find("Edition=Plus"), std::string::npos);
}

TEST_F(KestruneAppTest, CfgEntryWritesTheOverlayAndEndsTheRun) {
  EXPECT_EQ(RunOnce({"--cfgentry", "Product", "Edition", "Home Plus"}), 0);
  std::string overlay;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Installation.ini"), overlay));
  EXPECT_NE(lumira::test::TempDir::read(overlay).find("Edition=Home Plus"), std::string::npos);
  // The run ended before the mode loop: no mode was saved.
  EXPECT_EQ(ProgramSetting("Main", "StartupMode"), "<none>");
  // An entry without its value is refused.
  EXPECT_NE(RunOnce({"--cfgentry", "Product", "Edition"}), 0);
}

// "--resetdialogs" without a running instance forgets every remembered
// answer and ends the run as done.
TEST_F(KestruneAppTest, ResetDialogsForgetsTheRememberedAnswers) {
  WriteUserSetting("IDsForNotToShowAgain", "Set1", "64000,6");
  EXPECT_EQ(RunOnce({"--resetdialogs"}), 0);
  EXPECT_EQ(UserSetting("IDsForNotToShowAgain", "Set1"), "<none>");
  EXPECT_EQ(ProgramSetting("Main", "StartupMode"), "<none>") << "the run ended before the mode loop";
}

// A main window that notes the critical-operation log of the run.
class ScriptedWindowsWithLog : public IMainWindowFactory {
 public:
  std::unique_ptr<IMainWindow> CreateMainWindow(int) override { return std::make_unique<Window>(*this); }
  std::string logDuringRun;

 private:
  class Window : public IMainWindow {
   public:
    explicit Window(ScriptedWindowsWithLog& owner) : m_owner(owner) {}
    INT_PTR DoModal() override {
      m_owner.logDuringRun = GetCriticalOperationLogPath().GetString();
      return IDOK;
    }
    BOOL PostMessage(UINT, WPARAM, LPARAM) override { return FALSE; }

   private:
    ScriptedWindowsWithLog& m_owner;
  };
};

// The critical-operation log: a leftover of a run that faulted inside a
// marked file access is reported (and kept as a copy) at the next start,
// the run keeps a log of its own, and an orderly end deletes it.
TEST_F(KestruneAppTest, ACrashedRunsMarkedFileIsReportedAndEachRunKeepsItsOwnLog) {
  std::string leftover, copy;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("CritOp.log"), leftover));
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Last_Failed_Critical_Operation.log"), copy));
  std::string record(1064, '\0');
  record.replace(40, 12, "C:\\crash.jpg");
  // The fault path's mark, for the thread of that access (id 0 here).
  std::string mark(1064, '\0');
  mark.replace(4, 6, "\x7F" "fault");
  std::filesystem::create_directories(std::filesystem::path(leftover).parent_path());
  std::ofstream(leftover, std::ios::binary) << record << mark;

  ScriptedWindowsWithLog windows;
  EXPECT_EQ(RunOnce({}, &windows), 0);
  EXPECT_NE(lumira::test::TempDir::read(copy).find("C:\\crash.jpg"), std::string::npos) << "the report's copy";
  EXPECT_NE(windows.logDuringRun.find("CritOp"), std::string::npos) << "this run's own log";
  std::string own;
  ASSERT_TRUE(platform::ToLinuxPath(windows.logDuringRun, own));
  EXPECT_FALSE(std::filesystem::exists(own)) << "deleted at the orderly end";
}

// The skin is the user's choice while its folder exists and holds what the
// program needs; otherwise, and without a choice, the default skin beside
// the program.
TEST_F(KestruneAppTest, TheSkinIsTheUsersChoiceWhileItsFolderExists) {
  lumira::test::TempDir skins, partial;
  for (const char* file : {"Surface.ini", "RVGUI/Templates.ini", "RVGUI/Dialogs/MainDlg.ini", "RVGUI/Dialogs/MainMenu.ini"}) {
    skins.write(file, "");
    if (std::string(file) != "RVGUI/Dialogs/MainDlg.ini") partial.write(file, "");
  }
  const std::string mine = platform::ToDrivePath(skins.path().string());
  const std::string incomplete = platform::ToDrivePath(partial.path().string());
  const std::string fallback = CKestruneApp::GetDefaultSkinFolder();
  const struct {
    std::string setting;
    std::string folder;
  } rows[] = {
      {mine, mine + "\\"},
      {mine + "\\gone", fallback},
      {incomplete, fallback},
      {"", fallback},
  };
  for (const auto& row : rows) {
    WriteUserSetting("Path", "Skin-Path", row.setting.c_str());
    CKestruneApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetSkinFolder(), row.folder) << row.setting;
    app.ExitInstance();
  }
  EXPECT_EQ(UserSetting("Path", "Skin-Path"), "") << "the default is not written as a choice";
}

// A main window that asks for the next mode from a script when it ends.
class ScriptedWindows : public IMainWindowFactory {
 public:
  ScriptedWindows(CKestruneApp*& app, std::vector<int> next) : m_app(app), m_next(std::move(next)) {}
  std::unique_ptr<IMainWindow> CreateMainWindow(int mode) override {
    created.push_back(mode);
    return std::make_unique<Window>(*this);
  }
  std::vector<int> created;

 private:
  class Window : public IMainWindow {
   public:
    explicit Window(ScriptedWindows& owner) : m_owner(owner) {}
    INT_PTR DoModal() override {
      if (m_owner.m_step < m_owner.m_next.size()) m_owner.m_app->SetPendingMode(m_owner.m_next[m_owner.m_step++]);
      return IDOK;
    }
    BOOL PostMessage(UINT, WPARAM, LPARAM) override { return FALSE; }

   private:
    ScriptedWindows& m_owner;
  };
  CKestruneApp*& m_app;
  std::vector<int> m_next;
  size_t m_step = 0;
};

TEST_F(KestruneAppTest, ModeLoopMakesAWindowPerPassAndSavesTheLastMode) {
  struct Case {
    const char* what;
    std::vector<int> next;
    std::vector<int> created;
    const char* savedMode;
  };
  const Case cases[] = {
      {"one pass", {}, {7}, "7"},
      {"skin switch keeps the mode", {7}, {7, 7}, "7"},
      {"mode switch", {2}, {7, 2}, "2"},
      {"unknown mode ends the run", {2, 5}, {7, 2}, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKestruneApp* current = nullptr;
    ScriptedWindows windows(current, c.next);
    CKestruneApp app;
    current = &app;
    app.SetMainWindowFactory(&windows);
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(windows.created, c.created);
    EXPECT_EQ(ProgramSetting("Main", "StartupMode"), c.savedMode);
  }
}

class RecordingService : public IStartupService {
 public:
  explicit RecordingService(bool fail) : m_fail(fail) {}
  bool Create() override {
    ++created;
    if (m_fail) throw std::runtime_error("no manager today");
    return true;
  }
  void Destroy() override { ++destroyed; }
  int created = 0;
  int destroyed = 0;

 private:
  bool m_fail;
};

TEST_F(KestruneAppTest, ServicesAreCreatedAndDeletedAroundTheRun) {
  RecordingService service(false);
  ASSERT_EQ(RunOnce({}, nullptr, &service), 0);
  EXPECT_EQ(service.created, 1);
  EXPECT_EQ(service.destroyed, 1);
}

// The picture jobs' thread uses process-wide objects that the closing
// deletes (the thumbnail cache's manager): a job still running then used a
// deleted manager at the end of a run. The thread ends first, once.
TEST_F(KestruneAppTest, ThePictureJobsEndBeforeTheProcessWideObjectsGo) {
  struct Closing : IApplicationClosingListener {
    std::vector<std::string>* order = nullptr;
    void OnApplicationClosing() override { order->push_back("closing"); }
  };
  std::vector<std::string> order;
  Closing closing;
  closing.order = &order;
  GetApplicationClosingListener()->AddListener(&closing);
  {
    CKestruneApp app;
    app.SetJobThreadEnd([&] { order.push_back("jobs end"); });
    app.InitInstance();
    app.ExitInstance();
  }
  LeaveApplicationClosingListener(&closing);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "jobs end");
  EXPECT_EQ(order.back(), "closing");
}

// Every run counts itself in the usage statistics, which are packed into
// crm.dat when the run ends; the program and the machine are named there.
TEST_F(KestruneAppTest, EachRunIsCountedInTheUsageStatistics) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("unzip"), "unzip");
  ASSERT_EQ(RunOnce(), 0);
  ASSERT_EQ(RunOnce(), 0);
  std::string store;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("crm.dat"), store));
  int code = -1;
  const std::string ini = lumira::test::RunProgram({"unzip", "-p", store, "crm.ini"}, &code);
  ASSERT_EQ(code, 0) << store;
  EXPECT_NE(ini.find("StartCount=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ProgramFullName=Lumira"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Number=1.0.0."), std::string::npos) << ini;
  EXPECT_NE(ini.find("NumberOfProcessors="), std::string::npos) << ini;
}

TEST_F(KestruneAppTest, AnExceptionInAStartStepWritesTheCrashLogAndFails) {
  RecordingService service(true);
  testing::internal::CaptureStderr();
  const int code = RunOnce({}, nullptr, &service);
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, CKestruneApp::kExitCrashed);
  EXPECT_NE(terminal.find("std::runtime_error: no manager today"), std::string::npos) << terminal;
  std::string log;
  ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Crash.log"), log));
  EXPECT_NE(lumira::test::TempDir::read(log).find("466"), std::string::npos);
}

// Closes the crash guard's dialog from inside its modal loop, noting what
// it showed; until that loop runs, the request is posted again.
class CrashGuardCloser : public CWnd {
 public:
  static constexpr UINT kClose = WM_APP + 7;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kClose) return CWnd::WindowProc(message, wParam, lParam);
    CRVTessoDialog* dialog = CRVTessoDialog::GetTopModalDlg();
    if (!dialog) {
      PostMessage(kClose, 0, 0);
      return 0;
    }
    dialog->GetWindowText(caption);
    continueEnabled = dialog->GetDlgItem(CCrashGuardDlg::kContinueId)->IsWindowEnabled();
    ::SendMessage(dialog->GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
    return 0;
  }
  CString caption;
  BOOL continueEnabled = TRUE;
};

TEST_F(KestruneAppTest, TheNextStartAfterAFaultShowsTheCrashGuardOnce) {
  RecordingService failing(true);
  ASSERT_EQ(RunOnce({}, nullptr, &failing), CKestruneApp::kExitCrashed);
  CrashGuardCloser closer;
  ASSERT_TRUE(closer.CreateEx(0, "Static", "closer", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
  closer.PostMessage(CrashGuardCloser::kClose, 0, 0);
  EXPECT_EQ(RunOnce(), 0);
  EXPECT_EQ(closer.caption, CString("Crash Guard"));
  EXPECT_FALSE(closer.continueEnabled);
  // The same report is not shown again.
  closer.caption.Empty();
  EXPECT_EQ(RunOnce(), 0);
  EXPECT_TRUE(closer.caption.IsEmpty());
  closer.DestroyWindow();
}

}  // namespace

namespace {

// An application whose message boxes are answered from a script.
class AnsweringApp : public CKestruneApp {
 public:
  explicit AnsweringApp(std::vector<int> answers) : m_answers(std::move(answers)) {}
  int DoMessageBox(LPCSTR text, UINT, int unanswered) override {
    asked.push_back(text);
    if (m_next >= m_answers.size()) return unanswered;
    return m_answers[m_next++];
  }
  std::vector<std::string> asked;

 private:
  std::vector<int> m_answers;
  size_t m_next = 0;
};

TEST_F(KestruneAppTest, ResetDeletesTheSettingsOnlyWhenAgreedAndAlone) {
  struct Case {
    const char* what;
    bool otherInstance;
    std::vector<int> answers;
    bool deleted;
  };
  const Case cases[] = {
      {"declined", false, {IDNO}, false},
      {"agreed", false, {IDYES, IDOK}, true},
      {"agreed while another runs, then cancelled", true, {IDYES, IDCANCEL}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      CKestruneApp app;
      app.WriteSettingString("Marker", "Kept", "yes");
    }
    CInstanceArea other;
    if (c.otherInstance) {
      ASSERT_TRUE(other.CreateInfoArea(CInstanceArea::ChannelFolder()));
      other.StartInstanceReceiver();
    }
    {
      AnsweringApp app(c.answers);
      app.SetArguments({"--reset", "--silent"});
      app.InitInstance();
      EXPECT_EQ(app.ExitInstance(), 0);
      ASSERT_FALSE(app.asked.empty());
      EXPECT_NE(app.asked.front().find("Do you really want to reset"), std::string::npos);
      if (c.otherInstance) {
        ASSERT_EQ(app.asked.size(), 2u);
        EXPECT_NE(app.asked.back().find("more opened"), std::string::npos);
      }
    }
    other.ReleaseInfoArea();
    EXPECT_EQ(ProgramSetting("Marker", "Kept"), c.deleted ? "<none>" : "yes");
  }
}

}  // namespace

namespace {

// A rendering thread that becomes ready after a number of waits (never with
// -1), recording the waits and what it was told.
class RecordingEngine : public IRenderingEngine {
 public:
  explicit RecordingEngine(int readyAfter) : m_readyAfter(readyAfter) {}
  bool Start() override {
    ++started;
    return true;
  }
  bool WaitUntilReady(DWORD timeoutMs) override {
    waits.push_back(timeoutMs);
    return m_readyAfter >= 0 && static_cast<int>(waits.size()) > m_readyAfter;
  }
  void ResumeRendering() override { ++resumed; }
  void PauseRendering() override { ++paused; }
  void Stop() override { ++stopped; }
  std::vector<DWORD> waits;
  int started = 0, resumed = 0, paused = 0, stopped = 0;

 private:
  int m_readyAfter;
};

TEST_F(KestruneAppTest, ARenderingThreadThatNeverSignalsIsAskedAboutThenCancelled) {
  struct Case {
    const char* what;
    int readyAfter;
    std::vector<int> answers;
    std::vector<DWORD> waits;
    int exitCode;
  };
  const Case cases[] = {
      {"ready at once", 0, {}, {10000}, 0},
      {"ready after one retry", 1, {IDRETRY}, {10000, 1000}, 0},
      {"never ready: retry, retry, cancel", -1, {IDRETRY, IDRETRY, IDCANCEL}, {10000, 1000, 1000}, 1},
      {"never ready, nobody to ask", -1, {}, {10000}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingEngine engine(c.readyAfter);
    CKestruneApp* current = nullptr;
    ScriptedWindows windows(current, {});
    AnsweringApp app(c.answers);
    current = &app;
    app.SetRenderingEngine(&engine);
    app.SetMainWindowFactory(&windows);
    app.InitInstance();
    EXPECT_EQ(app.ExitInstance(), c.exitCode);
    EXPECT_EQ(engine.waits, c.waits);
    EXPECT_EQ(engine.started, 1);
    EXPECT_EQ(engine.stopped, 1);
    // A window ran only after the engine was ready, between resume and pause.
    const int windowsRun = c.exitCode == 0 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(windows.created.size()), windowsRun);
    EXPECT_EQ(engine.resumed, windowsRun);
    EXPECT_EQ(engine.paused, windowsRun);
  }
}

}  // namespace

namespace {

// A main window that runs until it is told to close.
class ClosableWindows : public IMainWindowFactory {
 public:
  std::function<void()> whileOpen;
  int created = 0;
  bool closed = false;

  std::unique_ptr<IMainWindow> CreateMainWindow(int) override {
    ++created;
    return std::make_unique<Window>(*this);
  }

 private:
  class Window : public IMainWindow {
   public:
    explicit Window(ClosableWindows& owner) : m_owner(owner) {}
    INT_PTR DoModal() override {
      if (m_owner.whileOpen) m_owner.whileOpen();
      std::unique_lock lock(m_owner.m_lock);
      m_owner.m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_owner.closed; });
      return IDOK;
    }
    BOOL PostMessage(UINT message, WPARAM, LPARAM) override {
      std::lock_guard guard(m_owner.m_lock);
      if (message == WM_CLOSE) m_owner.closed = true;
      m_owner.m_changed.notify_all();
      return TRUE;
    }

   private:
    ClosableWindows& m_owner;
  };
  std::mutex m_lock;
  std::condition_variable m_changed;
};

TEST_F(KestruneAppTest, ACloseRequestFromAnotherThreadEndsTheRunInOrder) {
  CKestruneApp app;
  ClosableWindows windows;
  std::thread requester;
  windows.whileOpen = [&] {
    // A mode switch asked for before the close must not make a new window.
    app.SetPendingMode(2);
    requester = std::thread([&] { app.RequestClose(); });
  };
  app.SetMainWindowFactory(&windows);
  EXPECT_TRUE(app.InitInstance());
  requester.join();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_TRUE(windows.closed);
  EXPECT_EQ(windows.created, 1);
  EXPECT_EQ(ProgramSetting("Main", "StartupMode"), "7");
}

}  // namespace

namespace {

TEST_F(KestruneAppTest, FoldersOfTheRunAreTakenFromTheSettingsOrMadeInTheirPlace) {
  // The default media folders in the home folder, absent before the run.
  std::vector<std::string> defaults;
  for (int csidl : {CSIDL_MYVIDEO, CSIDL_MYPICTURES})
    defaults.push_back(platform::ToDrivePath(platform::SpecialLinuxFolder(csidl)) + "\\");
  defaults.push_back(defaults[1] + "My photo albums\\");
  for (auto it = defaults.rbegin(); it != defaults.rend(); ++it) RemoveDirectory(it->c_str());
  lumira::test::TempDir media;
  const std::string music = platform::ToDrivePath(media.file("Songs")) + "\\";
  const std::string blocked = platform::ToDrivePath(media.write("plainfile", "x")) + "\\Videos\\";
  const std::string temp = platform::ToDrivePath(media.file("scratch")) + "\\";
  WriteUserSetting("Path", "My Music", music.c_str());
  WriteUserSetting("Path", "My Videos", blocked.c_str());
  WriteUserSetting("Path", "Temp", temp.c_str());

  CKestruneApp app;
  app.InitInstance();
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_EQ(app.GetTempFolder(), temp);
  EXPECT_EQ(app.GetUserFolder("My Music"), music);
  // A folder that cannot be made gives way to the default, which is kept.
  const std::string videos = app.GetUserFolder("My Videos");
  EXPECT_NE(videos, blocked);
  EXPECT_EQ(UserSetting("Path", "My Videos"), videos);
  EXPECT_EQ(app.GetUserFolder("Library"), app.GetUserFolder("My Photos") + "My photo albums\\");
  EXPECT_NE(GetFileAttributes(music.c_str()), INVALID_FILE_ATTRIBUTES) << "the user's own choice is made";
  // The defaults in the user's home wait for whatever first writes there.
  for (const char* key : {"My Photos", "My Videos", "Library"}) ASSERT_FALSE(app.GetUserFolder(key).empty()) << key;
  for (const std::string& folder : defaults)
    EXPECT_EQ(GetFileAttributes(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder;
  EXPECT_EQ(std::string(app.GetProductName().GetString()), "Lumira");
  const std::string burn = app.GetBurnDataFolder();
  EXPECT_NE(burn.find("My BurnData\\"), std::string::npos);
  EXPECT_NE(GetFileAttributes(burn.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

// A main window that notes what the start-up handed to it.
class NotingWindows : public IMainWindowFactory {
 public:
  explicit NotingWindows(const CKestruneApp& app) : m_app(app) {}
  std::unique_ptr<IMainWindow> CreateMainWindow(int) override {
    ++created;
    startPath = m_app.GetCommandLine().GetStartPath();
    flags = m_app.GetCommandLineFlags();
    CRVIniFile startupIni;
    OpenStartupIni(startupIni);
    if (startupIni.IsOpen()) {
      text = startupIni.GetString("Startup", "text", "").GetString();
      textId = startupIni.GetString("Startup", "textid", "").GetString();
    }
    return std::make_unique<Window>();
  }
  int created = 0;
  std::string startPath;
  DWORD flags = 0;
  std::string text;
  std::string textId;

 private:
  class Window : public IMainWindow {
   public:
    INT_PTR DoModal() override { return IDOK; }
    BOOL PostMessage(UINT, WPARAM, LPARAM) override { return FALSE; }
  };
  const CKestruneApp& m_app;
};

TEST_F(KestruneAppTest, AStartupIniOnTheCommandLineReachesTheProgram) {
  lumira::test::TempDir files;
  const std::string iniText =
      "[Startup]\nStartUpID=4c53a1e7\nCmdLine=<MYPICTURES>Holiday\\start.m3x /p\ntext=Hello\\nthere\ntextid=12\n"
      "[Slideshow]\nDelay=9\n";
  const std::string ini = files.write("start.ini", iniText);

  CKestruneApp app;
  NotingWindows windows(app);
  app.SetArguments({ini});
  app.SetMainWindowFactory(&windows);
  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);

  char pictures[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, pictures, CSIDL_MYPICTURES, FALSE));
  ASSERT_EQ(windows.created, 1);
  EXPECT_EQ(windows.startPath, std::string(pictures) + "\\Holiday\\start.m3x");
  EXPECT_EQ(windows.flags & (kCmdStartFile | kCmdPlay), DWORD(kCmdStartFile | kCmdPlay));
  EXPECT_EQ(windows.text, "Hello\nthere");
  EXPECT_EQ(windows.textId, "35312");
  // Its settings land in both files; its own section stays out of them, and
  // the file itself is left as it was.
  EXPECT_EQ(ProgramSetting("Slideshow", "Delay"), "9");
  EXPECT_EQ(UserSetting("Slideshow", "Delay"), "9");
  EXPECT_EQ(ProgramSetting("Startup", "CmdLine"), "<none>");
  EXPECT_EQ(lumira::test::TempDir::read(ini), iniText);

  // An ini without the identification number leaves nothing to open.
  const std::string other = files.write("other.ini", "[Startup]\nStartUpID=1234\nCmdLine=C:\\x.jpg\n");
  CKestruneApp second;
  NotingWindows secondWindows(second);
  second.SetArguments({other});
  second.SetMainWindowFactory(&secondWindows);
  EXPECT_TRUE(second.InitInstance());
  EXPECT_EQ(second.ExitInstance(), 0);
  EXPECT_EQ(secondWindows.startPath, "");
  EXPECT_EQ(secondWindows.text, "");
}

class FixedAccount : public IAccountFacts {
 public:
  bool IsSuperUser() const override { return false; }
  bool IsInGroup(const char*) const override { return false; }
};

// An ordinary account runs the program when the installation allows
// restricted users, as the shipped installation settings do; otherwise the
// start ends before any window.
TEST_F(KestruneAppTest, TheRightsCheckEndsTheStartOfARestrictedUserUnlessAllowed) {
  const struct {
    const char* overlay;
    bool runs;
  } rows[] = {{nullptr, true}, {"[install]\nrestricteduser=0\n", false}};
  FixedAccount account;
  IAccountFacts::Install(&account);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.overlay ? row.overlay : "shipped settings");
    if (row.overlay) {
      std::string overlay;
      ASSERT_TRUE(platform::ToLinuxPath(CommonFile("Installation.ini"), overlay));
      m_common.write(overlay.substr(m_common.path().string().size() + 1), row.overlay);
    }
    AnsweringApp app({});
    NotingWindows windows(app);
    app.SetMainWindowFactory(&windows);
    EXPECT_EQ(app.InitInstance() != FALSE, row.runs);
    EXPECT_EQ(app.ExitInstance() == 0, row.runs);
    EXPECT_EQ(windows.created, row.runs ? 1 : 0);
    EXPECT_EQ(app.asked.size(), row.runs ? 0u : 1u);
  }
  IAccountFacts::Install(nullptr);
}

}  // namespace
