/*
 * Runs real scans behind the progress window and checks what the user and the database get. A test
 * hands a folder job to ShowMediascanProgress and then calls Pump, which plays the GUI thread's
 * part until a condition holds, because engine and window depend on messages and queued
 * invocations. Results are read from the window's model, from row counts in T_Files and from the
 * indicator control. StartAndPause holds a scan in the middle for the tests of shutdown, cancel
 * and the indicator. The window is shared through GetMediascanProgressDlg, so those tests end or
 * cancel their scan before leaving.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/manager/FileChangeNotification.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/CMediascanProgressDlg.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/RefusedRows.h"
#include "tests/mediadb/support/ScanMainWindow.h"
#include "tests/support/TempDir.h"

namespace {

using mediadb::test::MediaDbTestEnv;

using MainWindow = mediadb::test::ScanMainWindow;

class MediascanProgress : public ::testing::Test {
 protected:
  // The GUI thread's loop: window messages and the workers' invocations.
  template <typename Done>
  void Pump(Done done) {
    // Returns once done() is true and has no time limit of its own, so a caller whose condition
    // may stay false has to build the limit into it.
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
  // Writes count files whose text is their index, f0.mp3 holding "0", and returns the drive path
  // of their folder by cutting the last file's path at its last backslash. A count of 0 would
  // return an empty string.
  std::string MakeFiles(const std::string& folder, int count) {
    std::string drivePath;
    for (int i = 0; i < count; ++i)
      drivePath = env_.File("mnt/disk", "D:", folder + "/f" + std::to_string(i) + ".mp3", std::to_string(i));
    return drivePath.substr(0, drivePath.rfind('\\'));
  }
  // The bare pointer goes to ShowMediascanProgress or to the dialog's constructor; no test deletes
  // a job afterwards.
  CMSM_Dir* DirJob(const std::string& folder) {
    return new CMSM_Dir(folder.c_str(), CMSM_File::ScanSubfolders | CMSM_File::UserRequest, 1);
  }
  // Posts a job, waits for the first file read and pauses the scan there.
  void StartAndPause(const std::string& folder) {
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
    CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
    ASSERT_TRUE(dialog && dialog->m_hWnd);
    Pump([&] { return dialog->GetModel().GetStatusLine().Find("being analyzed") >= 0; });
    // SendMessage returns after the window has handled the click, so the paused state can be
    // checked at once, without Pump.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CMediascanProgressDlg::kPauseId, BN_CLICKED), 0);
    EXPECT_TRUE(dialog->IsPaused());
  }

  // The main window's scan indicator, from a skin folder made here.
  std::unique_ptr<CDBScanActivityCtrl> MakeIndicator() {
    // The ini file has to be on disk before the control is created from that folder.
    skin_.write(CDBScanActivityCtrl::kIniName, "[BackgroundCtrl]\nElapse=30\n");
    return CreateScanActivityControl(&main_, 6442, platform::ToDrivePath(skin_.path().string()).c_str(),
                                     RECT{700, 10, 716, 26});
  }
  // The click goes to the icon label inside the control, at a point in the label's own
  // coordinates.
  static void Click(CDBScanActivityCtrl& indicator) {
    indicator.GetIconLabel()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  }
  static CPoint TopLeft(const CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    return rect.TopLeft();
  }

  // Declared first, so it is built before the main window and destroyed after it.
  MediaDbTestEnv env_;
  MainWindow main_;
  lumira::test::TempDir skin_;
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
  // The scan is over and the window hidden, yet the model keeps its last lines and can still be
  // read.
  EXPECT_EQ(dialog->GetModel().GetStatusLine(), "File 12 of 12 being analyzed.");
  EXPECT_EQ(dialog->GetModel().GetFileLine().Find(".mp3") > 0, true) << "one of the files";
  EXPECT_EQ(dialog->GetModel().GetFolderLine(), "Album");
  EXPECT_FALSE(dialog->IsWindowVisible());

  // The window stays for the next job, which brings it back.
  ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
  EXPECT_EQ(GetMediascanProgressDlg(), dialog);
  Pump([] { return !IsMediaScanRunning(); });
  // Scanning the same 12 files again adds no rows.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 12);
}

// A file the database gives no row is named to the user once the scan ends,
// not dropped without a word.
TEST_F(MediascanProgress, TheEndOfAScanNamesTheFilesThatGotNoRow) {
  const std::string folder = MakeFiles("Refusing", 4);
  // This text is 13 bytes long, the number given to RefusedRows below, while the files of
  // MakeFiles hold one digit each. So 4 of the 5 files get a row and this one does not.
  const std::string refused = env_.File("mnt/disk", "D:", "Refusing/refused.mp3", "thirteen byte");
  const mediadb::test::RefusedRows refusing(13);
  ASSERT_TRUE(refusing.IsMade());
  ASSERT_TRUE(ShowMediascanProgress(DirJob(folder)));
  Pump([] { return !IsMediaScanRunning(); });
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 4);
  ASSERT_EQ(env_.user.told.size(), 1u);
  EXPECT_NE(env_.user.told.front().find(refused), std::string::npos) << env_.user.told.front();
  // A scan whose rows are all written says nothing.
  ASSERT_TRUE(ShowMediascanProgress(DirJob(MakeFiles("Fine", 2))));
  Pump([] { return !IsMediaScanRunning(); });
  EXPECT_EQ(env_.user.told.size(), 1u);
}

TEST_F(MediascanProgress, EventsMoveTheBarsOnlyWhileTheEngineLives) {
  const std::string folder = MakeFiles("Bars", 1);
  // Built but not shown: the engine waits for the window's start timer.
  CMediascanProgressDlg dialog(DirJob(folder), 16, nullptr);
  // No Pump runs in this test, so the timer is not served and the bar moves by the sent events
  // alone.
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
  // The end event lets the engine go and hides the window. The last bar, 37, then has to stay,
  // although 5000 counted files would give 50 with an engine.
  dialog.SendMessage(CMediascanProgressDlg::kScanEventMessage, IMediaScanEngineListener::EndReached, 0);
  EXPECT_EQ(dialog.GetEngine(), nullptr);
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.SendMessage(CMediascanProgressDlg::kScanEventMessage, IMediaScanEngineListener::FilesCounted, 5000);
  EXPECT_EQ(dialog.GetSingleBar(), 37) << "no engine, no change";
}

TEST_F(MediascanProgress, TheEndOfTheProgramKeepsTheJobsAndTheNextStartFinishesThem) {
  const std::string folder = MakeFiles("Kept", 30);
  StartAndPause(folder);
  // Shutting down during a paused scan takes the window away but keeps the jobs that are left.
  // ResumeUnfinishedScan gets no job as an argument and works from those. The final count of 30
  // shows that no file was lost or entered twice.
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
  // Cancel ends the scan within this message. Unlike a shutdown in mid-scan it also drops the
  // jobs, so the count below is 0 and the resume starts nothing.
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
  // The right edges meet, while the bottom edge sits 100 pixels above that of the main window.
  EXPECT_EQ(own.bottom, main.bottom - 100);
  // The scan was started just to show the window; it has to end before the fixture's environment
  // goes.
  Pump([] { return !IsMediaScanRunning(); });
}

TEST_F(MediascanProgress, TheIndicatorShowsTheScanAndItsClickSendsTheWindowAwayAndBack) {
  const std::string idle = "Click here to add a new title to your database.";
  auto indicator = MakeIndicator();
  ASSERT_TRUE(indicator);
  EXPECT_EQ(GetScanActivityControl(), indicator.get());
  EXPECT_EQ(indicator->GetToolTipText(), CString(idle.c_str()));
  Click(*indicator);
  EXPECT_EQ(GetMediascanProgressDlg(), nullptr) << "no scan: the import dialog would open";

  // Paused with files left, the scan cannot end and hide the window by itself while the clicks
  // below are tested.
  StartAndPause(MakeFiles("Shown", 30));
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  ASSERT_TRUE(dialog->GetActivity());
  EXPECT_EQ(dialog->GetActivity()->GetControl(), indicator.get());
  Pump([&] { return indicator->IsAnimating(); });
  const CString tip = indicator->GetToolTipText();
  // Position 0 asks for this text at the very start of the tip; the status line has to come after
  // it.
  EXPECT_EQ(tip.Find("Analyzing titles. Click here to open / close the progress dialog.\n"), 0) << tip.GetString();
  EXPECT_GT(tip.Find("being analyzed"), 0) << tip.GetString();

  // Away into the indicator, flying there, and back to its place.
  const CPoint home = TopLeft(*dialog);
  Click(*indicator);
  Pump([&] { return !dialog->IsWindowVisible(); });
  EXPECT_EQ(TopLeft(*dialog), TopLeft(*indicator));
  Click(*indicator);
  // The flight back takes its frames; a loaded machine may need longer.
  const DWORD start = GetTickCount();
  // The time limit just ends the waiting; the two checks below decide the result. The unsigned
  // difference stays right even when the tick count wraps to 0.
  Pump([&] { return (dialog->IsWindowVisible() && TopLeft(*dialog) == home) || GetTickCount() - start > 5000; });
  EXPECT_TRUE(dialog->IsWindowVisible());
  EXPECT_EQ(TopLeft(*dialog), home);

  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dialog->GetActivity(), nullptr);
  EXPECT_EQ(indicator->GetActivityCount(), 0u);
  // The activity is gone as soon as Cancel returns, but the animation may stop later, so the
  // messages have to be served until it does.
  Pump([&] { return !indicator->IsAnimating(); });
  EXPECT_EQ(indicator->GetToolTipText(), CString(idle.c_str()));
}

TEST_F(MediascanProgress, AnIndicatorGoingBeforeTheScanLeavesTheScanAlone) {
  auto indicator = MakeIndicator();
  ASSERT_TRUE(indicator);
  StartAndPause(MakeFiles("Gone", 30));
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  ASSERT_TRUE(dialog->GetActivity());
  // The activity object outlives the control and loses its pointer to it. The event and the cancel
  // that follow have to work with that null control.
  indicator.reset();
  EXPECT_EQ(GetScanActivityControl(), nullptr);
  EXPECT_EQ(dialog->GetActivity()->GetControl(), nullptr);
  dialog->SendMessage(CMediascanProgressDlg::kScanEventMessage, IMediaScanEngineListener::FilesCounted, 10);
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dialog->GetActivity(), nullptr);
  EXPECT_FALSE(IsMediaScanRunning());
}

}  // namespace
