// A skin that names the main window's custom controls: "IDD_MAINMENU" is
// the main-menu pane and "IDC_DBSCAN_ACTIVITY" the media-scan indicator,
// both at the skin's rectangles; they go with the window.
#include <fstream>

#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/support/RunProgram.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

class CustomControls : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    const std::string skin = dir_.file("Skins/Default");
    std::ofstream(skin + "/RVGUI/Dialogs/MainDlg.ini", std::ios::app)
        << "\r\n[IDD_MAINMENU]\r\ncreate=create\r\ntype=unknown\r\ntemplate=Label\r\nstyle=WS_CHILD|WS_VISIBLE\r\n"
           "position=10,4,400,24\r\n\r\n[IDC_DBSCAN_ACTIVITY]\r\ncreate=create\r\ntype=unknown\r\ntemplate=Label\r\n"
           "style=WS_CHILD|WS_VISIBLE\r\nposition=740,26,756,42\r\n";
    std::ofstream(skin + "/RVGUI/Dialogs/MainMenu.ini")
        << "[dialog]\r\nname=MainMenu\r\ntext=Menu\r\ntemplate=Dialog\r\ncontrolTemplateFile=Templates.ini\r\n"
           "position=0,0,390,20\r\n";
    std::ofstream(skin + "/DBScanActCtrl.ini")
        << "[BackgroundCtrl]\r\nIconDib=frames.bmp\r\nIconRect=0,0,8,8\r\nPlacement=4,4,12,12\r\nIconCount=4\r\n";
    lumira::test::RunProgram({"convert", "-size", "32x8", "xc:#4a5160", "BMP3:" + skin + "/frames.bmp"});
  }
  RECT PlaceOf(CWnd* control) {
    RECT rect{};
    control->GetWindowRect(&rect);
    window_->ScreenToClient(&rect);
    return rect;
  }
};

TEST_F(CustomControls, TheSkinsCustomControlsBecomeTheMenuPaneAndTheScanIndicator) {
  Open();
  CWnd* pane = window_->GetControl(CMainWindowDesignerHooks::kMainMenuName);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetParent(), window_.get());
  EXPECT_EQ(PlaceOf(pane).left, 10);
  EXPECT_EQ(PlaceOf(pane).right, 400);

  CDBScanActivityCtrl* indicator = GetScanActivityControl();
  ASSERT_NE(indicator, nullptr) << "the progress window finds the indicator";
  EXPECT_EQ(window_->GetControl(CDBScanActivityCtrl::kSkinName), indicator);
  EXPECT_EQ(PlaceOf(indicator).left, 740);
  EXPECT_EQ(PlaceOf(indicator).bottom, 42);

  window_->DestroyWindow();
  EXPECT_EQ(GetScanActivityControl(), nullptr) << "no indicator outlives the window";
}

}  // namespace
