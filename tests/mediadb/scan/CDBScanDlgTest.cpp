/*
 * Drives the scan page as a user would, by sending it button commands, and checks the outcome in
 * its controls, the stored scan flags, the database and the notices its parent window receives.
 * The fixture supplies the test environment and the parent window, and Pump keeps messages and
 * database work moving while a scan runs. The last folder and the flags are kept outside the page,
 * so a second page or a test can read what an earlier OK stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/manager/FileChangeNotification.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/settings/IRegistryListener.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using rvdba::test::FakeDatabase;

constexpr UINT kNotifyMessage = WM_APP + 12;

// The import dialog around the page: in the foreground, and noting what
// the page tells it.
class ImportWindow : public CWnd {
 public:
  ImportWindow() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CreateEx(0, cls, "Import", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr);
    AfxGetApp()->m_pMainWnd = this;
    ::SetForegroundWindow(m_hWnd);
  }
  // The order matters: the scan is shut down first, then the queue is emptied while the window can
  // still receive, and only then is the window destroyed.
  ~ImportWindow() override {
    ShutDownMediaScan();
    // What the scan posted before it ended still reaches the window.
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
    // Cleared before the window goes, so the application does not keep a pointer to a destroyed
    // main window.
    AfxGetApp()->m_pMainWnd = nullptr;
    DestroyWindow();
  }
  std::vector<WPARAM> told;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Keeps the wParam of each notice in order of arrival. The tests expect 1 after OK and 2 after
    // Cancel, the values of IDOK and IDCANCEL.
    if (message == kNotifyMessage) told.push_back(wParam);
    // The records of changed folders are the main window's to delete.
    if (message == FileChangeMessage) delete reinterpret_cast<FileChangeRecord*>(lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Counts change notices, so a test can tell a changed setting from one saved with the same value.
class FlagsListener : public IRegistryListener {
 public:
  void OnSettingChanged(CTessoDRBase&) override { ++told; }
  int told = 0;
};

class DBScanPage : public ::testing::Test {
 protected:
  // One round: empties the message queue, lets the environment do its pending work, then sleeps
  // until new input or for at most 5 ms. Callers loop on it until their condition holds.
  void Pump() {
    MSG message{};
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
    env_.DrainOnce();
    // The engine runs at idle priority: a spinning test would starve it.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  // The page made and shown as the import dialog does it.
  void Open(CDBScanDlg& page, const char* initialPath = "") {
    // A failed assertion here leaves only Open, not the test that called it.
    ASSERT_TRUE(page.Create(CDBScanDlg::kTemplateId, &window_));
    page.Init("Lumira", initialPath, window_.m_hWnd, kNotifyMessage);
  }
  bool Checked(CDBScanDlg& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }
  // SendMessage returns after the page has handled the click, so a test can check the effects on
  // its next line. It also works for a button that is hidden.
  void Press(CDBScanDlg& page, int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Loads before reading, so the result is the stored value and not one left in the shared setting
  // object.
  static UINT StoredFlags() {
    auto& flags = LastScanFlagsSetting();
    flags.Load();
    return flags.GetValue();
  }

  MediaDbTestEnv env_;
  // Declared after env_ and therefore destroyed before it: the window's destructor ends the scan
  // while the environment still exists.
  ImportWindow window_;
};

TEST_F(DBScanPage, FirstUseOffersTheStartFolderAndTheDefaultOptions) {
  CDBScanDlg page(&window_);
  Open(page, "D:\\Import");
  EXPECT_EQ(std::string(page.GetPath()), "D:\\Import");
  CString shown;
  page.GetDlgItemText(CDBScanDlg::kPathId, shown);
  EXPECT_EQ(std::string(shown), "D:\\Import");
  EXPECT_TRUE(Checked(page, CDBScanDlg::kSubfoldersId));
  EXPECT_FALSE(Checked(page, CDBScanDlg::kMonitorId));
  // The sound option is on although its box is hidden, so the state and the visibility are checked
  // separately.
  EXPECT_TRUE(Checked(page, CDBScanDlg::kSoundId));
  EXPECT_FALSE(page.GetDlgItem(CDBScanDlg::kSoundId)->IsWindowVisible());
  EXPECT_FALSE(page.GetDlgItem(IDCANCEL)->IsWindowVisible());
  CString explanation;
  page.GetDlgItemText(CDBScanDlg::kExplanationId, explanation);
  // Position 0 means the text begins with the program name that Open passed to Init.
  EXPECT_EQ(std::string(explanation).find("Lumira has to import"), 0u);
}

TEST_F(DBScanPage, OkWatchesTheFolderScansItAndRemembersTheChoice) {
  env_.File("mnt/disk", "D:", "Music/a.mp3", "a");
  env_.File("mnt/disk", "D:", "Music/b.mp3", "b");
  FlagsListener listener;
  // The setting outlives this test but the listener is a local, so it must be removed again before
  // the test ends.
  LastScanFlagsSetting().AddListener(&listener);
  {
    CDBScanDlg page(&window_);
    Open(page, "D:\\Music");
    page.CheckDlgButton(CDBScanDlg::kMonitorId, BST_CHECKED);
    Press(page, IDOK);
    EXPECT_TRUE(IsMediaScanRunning());
    while (IsMediaScanRunning()) Pump();
  }
  // Dispatches what is still queued, so a second notice sent at the end of the scan would show up
  // in the next check.
  Pump();
  EXPECT_EQ(window_.told, std::vector<WPARAM>{1});
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 2);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Directory WHERE BIN_AND(C_DirectoryFlags, 65536) <> 0"), 1);
  EXPECT_EQ(StoredFlags(), CDBScanDlg::kDefaultScanFlags | CMSM_File::MonitorFolder);
  EXPECT_EQ(listener.told, 1);

  // The same options again: the listeners hear nothing.
  CDBScanDlg again(&window_);
  // No initial path is given here, so the folder shown can only come from the earlier OK.
  Open(again);
  EXPECT_EQ(std::string(again.GetPath()), "D:\\Music") << "the last folder comes back";
  EXPECT_TRUE(Checked(again, CDBScanDlg::kMonitorId));
  Press(again, IDOK);
  while (IsMediaScanRunning()) Pump();
  EXPECT_EQ(listener.told, 1);
  LastScanFlagsSetting().RemoveListener(&listener);
}

TEST_F(DBScanPage, WithoutUserProfilesTheSharedOptionIsHiddenAndNeverStored) {
  ASSERT_EQ(GetConfigurationManager()->GetProfileMode(), 0);
  auto& flags = LastScanFlagsSetting();
  // Stores the shared option beforehand, as if chosen earlier. OK must then drop that one flag and
  // keep ScanSubfolders.
  flags.SetValue(static_cast<CMSM_File::EScanOpts>(CMSM_File::ScanSubfolders | CMSM_File::ShareForAllUsers));
  flags.Save();
  CDBScanDlg page(&window_);
  Open(page, "D:\\Nowhere");
  EXPECT_FALSE(page.GetDlgItem(CDBScanDlg::kAllUsersId)->IsWindowVisible());
  Press(page, IDOK);
  Pump();
  EXPECT_EQ(StoredFlags(), static_cast<UINT>(CMSM_File::ScanSubfolders));
  EXPECT_FALSE(IsMediaScanRunning()) << "a folder that does not exist gets no job";
  EXPECT_EQ(window_.told, std::vector<WPARAM>{1}) << "the page still reports OK";
}

TEST_F(DBScanPage, CancelTellsTheImportDialog) {
  CDBScanDlg page(&window_);
  Open(page);
  Press(page, IDCANCEL);
  Pump();
  EXPECT_EQ(window_.told, std::vector<WPARAM>{2});
}

}  // namespace
