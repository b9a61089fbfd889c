#include <gtest/gtest.h>

#include <string>

#include "files/manager/FileChangeNotification.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/CMediascanProgressDlg.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;

// The program's main window, in the foreground, so that the progress
// window may show.
class MainWindow : public CWnd {
 public:
  MainWindow() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CreateEx(0, cls, "Lumira", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    AfxGetApp()->m_pMainWnd = this;
    ::SetForegroundWindow(m_hWnd);
  }
  ~MainWindow() override {
    // The main window's end takes the scan with it.
    ShutDownMediaScan();
    // What the scan posted before it ended still reaches the window.
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
    AfxGetApp()->m_pMainWnd = nullptr;
    DestroyWindow();
  }

 protected:
  // The records of changed folders are the main window's to delete.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == FileChangeMessage) {
      delete reinterpret_cast<FileChangeRecord*>(lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MediascanProgress : public ::testing::Test {
 protected:
  // The GUI thread's loop: window messages and the workers' invocations.
  template <typename Done>
  void Pump(Done done) {
    while (!done()) {
      MSG message{};
      while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
      }
      env_.DrainOnce();
      // The engine runs at idle priority: a spinning test would starve it.
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  std::string MakeFiles(const std::string& folder, int count) {
    std::string drivePath;
    for (int i = 0; i < count; ++i)
      drivePath = env_.File("mnt/disk", "D:", folder + "/f" + std::to_string(i) + ".mp3", std::to_string(i));
    return drivePath.substr(0, drivePath.rfind('\\'));
  }
  CMSM_Dir* DirJob(const std::string& folder) {
    return new CMSM_Dir(folder.c_str(), CMSM_File::ScanSubfolders | CMSM_File::UserRequest, 1);
  }
  // Posts a job, waits for the first file read and pauses the scan there.
  void StartAndPause(const std::string& folder) {
    ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
    CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
    ASSERT_TRUE(dialog && dialog->m_hWnd);
    Pump([&] { return dialog->GetModel().GetStatusLine().Find("being analyzed") >= 0; });
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CMediascanProgressDlg::kPauseId, BN_CLICKED), 0);
    EXPECT_TRUE(dialog->IsPaused());
  }

  MediaDbTestEnv env_;
  MainWindow main_;
};

TEST_F(MediascanProgress, AJobScansIntoTheDatabaseAndTheWindowGoesAtTheEnd) {
  const std::string folder = MakeFiles("Album", 12);
  EXPECT_FALSE(ShowMediascanProgress(nullptr));
  ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->m_hWnd) << "the program is in the foreground";
  EXPECT_TRUE(IsMediaScanRunning());
  Pump([] { return !IsMediaScanRunning(); });
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 12);
  EXPECT_EQ(dialog->GetModel().GetStatusLine(), "File 12 of 12 being analyzed.");
  EXPECT_EQ(dialog->GetModel().GetFileLine().Find(".mp3") > 0, true) << "one of the files";
  EXPECT_EQ(dialog->GetModel().GetFolderLine(), "Album");
  EXPECT_FALSE(dialog->IsWindowVisible());

  // The window stays for the next job, which brings it back.
  ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
  EXPECT_EQ(GetMediascanProgressDlg(), dialog);
  Pump([] { return !IsMediaScanRunning(); });
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 12);
}

TEST_F(MediascanProgress, EventsMoveTheBarsOnlyWhileTheEngineLives) {
  const std::string folder = MakeFiles("Bars", 1);
  // Built but not shown: the engine waits for the window's start timer.
  CMediascanProgressDlg dialog(DirJob(folder), 16, nullptr);
  ASSERT_TRUE(dialog.CreateWindowOnce(nullptr));
  const struct {
    int event;
    int value;
    int singleBar;
  } cases[] = {
      {IMediaScanEngineListener::FilesCounted, 5000, 50},
      {IMediaScanEngineListener::FilesCounted, 0, 0},
      {IMediaScanEngineListener::TempoProgress, 37, 37},
  };
  for (const auto& c : cases) {
    dialog.SendMessage(CMediascanProgressDlg::kScanEventMessage, c.event, c.value);
    EXPECT_EQ(dialog.GetSingleBar(), c.singleBar) << c.event << " " << c.value;
  }
  dialog.SendMessage(CMediascanProgressDlg::kScanEventMessage, IMediaScanEngineListener::EndReached, 0);
  EXPECT_EQ(dialog.GetEngine(), nullptr);
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.SendMessage(CMediascanProgressDlg::kScanEventMessage, IMediaScanEngineListener::FilesCounted, 5000);
  EXPECT_EQ(dialog.GetSingleBar(), 37) << "no engine, no change";
}

TEST_F(MediascanProgress, TheEndOfTheProgramKeepsTheJobsAndTheNextStartFinishesThem) {
  const std::string folder = MakeFiles("Kept", 30);
  StartAndPause(folder);
  ShutDownMediaScan();
  EXPECT_EQ(GetMediascanProgressDlg(), nullptr);
  EXPECT_GT(CMediaScanEngine::HasUnfinishedScanJobs(), 0u);
  EXPECT_LT(MediaDbTestEnv::Count("T_Files"), 30);

  ResumeUnfinishedScan();
  ASSERT_TRUE(IsMediaScanRunning());
  Pump([] { return !IsMediaScanRunning(); });
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 30);
}

TEST_F(MediascanProgress, CancelLeavesNothingForTheNextStart) {
  const std::string folder = MakeFiles("Dropped", 30);
  StartAndPause(folder);
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(IsMediaScanRunning());
  EXPECT_FALSE(dialog->IsWindowVisible());
  ShutDownMediaScan();
  EXPECT_EQ(CMediaScanEngine::HasUnfinishedScanJobs(), 0u);
  ResumeUnfinishedScan();
  EXPECT_FALSE(IsMediaScanRunning());
}

TEST_F(MediascanProgress, TheFirstPlaceIsTheMainWindowsLowerRightCorner) {
  const std::string folder = MakeFiles("Place", 1);
  ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  ASSERT_TRUE(dialog && dialog->m_hWnd);
  CRect own, main;
  dialog->GetWindowRect(&own);
  main_.GetWindowRect(&main);
  EXPECT_EQ(own.right, main.right);
  EXPECT_EQ(own.bottom, main.bottom - 100);
  Pump([] { return !IsMediaScanRunning(); });
}

}  // namespace
