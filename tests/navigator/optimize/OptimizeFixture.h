#pragma once
// The main window built headless from the program's skin with the photo
// tab, switched to the optimise view by the tab's own button.
#include <gtest/gtest.h>

#include "app/mode/CAppModeMgr.h"
#include "browser/explorer/CExplorerListBox.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "navigator/optimize/CKDTNavigator.h"
#include "navigator/optimize/CNaviOptiBasicDlg.h"
#include "navigator/tabs/CPhotoExplorerTab.h"
#include "navigator/tabs/ExplorerTabRegistration.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/navigator/optimize/OptimizeRecorder.h"

namespace optimize_test {

// The panels under test work without a photo on show; in the program the
// optimise view opens only over a selected photo.
class OptimizeWindow : public CTessoGUI_Vistorb {
 public:
  void OnOptimizeModeChanging(bool, bool*) override {}
};

class OptimizeView : public mainwnd_test::MainWindow {
 protected:
  void Open() { mainwnd_test::MainWindow::Open<OptimizeWindow>(); }
  void SetUp() override {
    MainWindow::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegisterBrowserLists();
    RegisterExplorerTab();
    SetDestructive(true);
  }
  void TearDown() override {
    if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
    SetDestructive(true);
    MainWindow::TearDown();
    UnregisterExplorerTab();
    UnregisterBrowserLists();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  static void SetDestructive(bool on) {
    CRVIniFile user;
    GetConfigurationManager()->GetUserSettings(user);
    user.WriteInt("Setup", "DestructiveVuvoFX", on ? 1 : 0);
    user.Flush();
  }
  static void SetAppMode(eAppMode mode) {
    ASSERT_TRUE(CAppModeMgr::HasInstance());
    CAppModeMgr::GetInstance()->SetMode(mode);
    Pump();
  }
  CPhotoExplorerTab* Tab() { return dynamic_cast<CPhotoExplorerTab*>(window_->GetMainTab()); }
  CKDTNavigator* Navigator() { return Tab() ? Tab()->GetPhotoNavigator() : nullptr; }
  CNaviOptiBasicDlg* Basic() { return Navigator() ? Navigator()->GetMenu().GetBasicPanel() : nullptr; }
  static void Press(CWnd& window, UINT id) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
  }
  // Opens the window and clicks the tab's "Optimize".
  void OpenOptimized() {
    Open();
    ASSERT_NE(Tab(), nullptr);
    Press(*Tab(), CPhotoExplorerTab::kOptimizeButton);
    ASSERT_TRUE(Tab()->IsOptimizeMode());
    ASSERT_NE(Navigator(), nullptr);
  }
  static bool Shown(CWnd& dialog, UINT id) {
    CWnd* item = dialog.GetDlgItem(static_cast<int>(id));
    return item && (item->GetStyle() & WS_VISIBLE) != 0;
  }
};

}  // namespace optimize_test
