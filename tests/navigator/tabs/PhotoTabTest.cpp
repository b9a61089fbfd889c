// The photo tab inside the main window built headless from the program's
// skin, with the browser's real explorer list.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "navigator/tabs/CPhotoExplorerTab.h"
#include "navigator/tabs/ExplorerTabRegistration.h"
#include "platform/files/PathConversion.h"
#include "ui/activity/IActivityCtrlFactory.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "ui/activity/CBackgroundActivity.h"

namespace {

class PhotoTabTest : public mainwnd_test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    RegisterBrowserLists();
    RegisterExplorerTab();
    for (const char* folder : {"A/B", "C"}) std::filesystem::create_directories(dir_.file(folder));
  }
  void TearDown() override {
    MainWindow::TearDown();
    UnregisterExplorerTab();
    UnregisterBrowserLists();
    ReleaseItemResources();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  CPhotoExplorerTab* Tab() { return dynamic_cast<CPhotoExplorerTab*>(window_->GetMainTab()); }
  CExplorerListBox* List() { return Tab() ? Tab()->GetExplorerList() : nullptr; }
  std::string Folder(const char* name) { return platform::ToDrivePath(dir_.file(name)) + "\\"; }
  void Click(UINT id) {
    Tab()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
  }
  bool Enabled(UINT id) {
    CWnd* button = Tab()->GetDlgItem(static_cast<int>(id));
    return button && button->IsWindowEnabled();
  }
  CString Shown() { return List() ? List()->GetCurrentPath() : CString(); }
};

TEST_F(PhotoTabTest, ModeZeroIsTakenAsOneAndStored) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  Tab()->SetMode(0);
  EXPECT_EQ(Tab()->GetMode(), 1);
  EXPECT_EQ(CExplorerTab::LoadStoredMode(), 1);
  Click(CPhotoExplorerTab::kDatabaseButton);
  EXPECT_EQ(Tab()->GetMode(), 1);
  EXPECT_EQ(CExplorerTab::LoadStoredMode(), 1);
}

TEST_F(PhotoTabTest, AnEmptyHistoryDisablesTheFourButtons) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  window_->GetBrowseHistory()->RemoveAll();
  Tab()->UpdateHistoryButtons();
  for (UINT id : {CExplorerTab::kBack, CExplorerTab::kBackMenu, CExplorerTab::kForward, CExplorerTab::kForwardMenu})
    EXPECT_FALSE(Enabled(id)) << id;
}

// Back, forward and parent move the explorer list through the history the
// list's own moves made, and the buttons follow the history's ends.
TEST_F(PhotoTabTest, BackForwardAndParentMoveTheList) {
  Open();
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A").c_str()));
  ASSERT_TRUE(Tab()->ChangeFolder(Folder("A/B").c_str()));
  EXPECT_TRUE(Enabled(CExplorerTab::kBack));
  EXPECT_FALSE(Enabled(CExplorerTab::kForward));
  struct Step {
    UINT button;
    const char* shown;
  };
  const Step steps[] = {
      {CExplorerTab::kBack, "A"},
      {CExplorerTab::kForward, "A/B"},
      {CExplorerTab::kParent, "A"},
  };
  for (const Step& step : steps) {
    Click(step.button);
    EXPECT_EQ(Shown().CompareNoCase(Folder(step.shown).c_str()), 0) << step.button << " shows " << Shown().GetString();
  }
  EXPECT_TRUE(Enabled(CExplorerTab::kBack));
}

// A worker's record made without a window finds the tab's indicator
// through the main window.
TEST_F(PhotoTabTest, ARecordWithoutWindowReachesTheTabsIndicator) {
  Open();
  ASSERT_NE(Tab(), nullptr);
  CActivityCtrl* indicator = window_->GetActivityCtrl();
  ASSERT_NE(indicator, nullptr) << "the skin's IDC_BACKGROUND_ACTIVITY made no indicator";
  size_t seen = 0;
  std::thread worker([&] {
    CBackgroundActivity activity("thumbnail", nullptr);
    seen = indicator->GetActivityCount();
  });
  worker.join();
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(indicator->GetActivityCount(), 0u);
  window_->DestroyWindow();
  EXPECT_EQ(GetMainActivityCtrlFactory(), nullptr);
}

}  // namespace
