// The photo-manager main window built headless from the default skin: its
// layout, its start-up steps in the splash, the list area, the list tabs
// and the lists it hands out.
#include "mainwnd/window/MainWindowCounters.h"
#include "app/mode/CAppModeMgr.h"
#include "platform/base/CException.h"
#include "platform/base/ResourceStrings.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredSlideshow.h"
#include "ui/progress/IMainWindowPresence.h"

namespace {

using mainwnd_test::Lists;
using MainWindow = mainwnd_test::MainWindow;
using lumira::test::TempDir;

TEST_F(MainWindow, IsBuiltFromTheSkinsLayoutAndAnnouncesItsStart) {
  mainwnd_test::SlideshowPlayback playback;
  ASSERT_NE(controller_, nullptr);
  EXPECT_EQ(controller_->GetActiveListId(), 2951) << "before the start";
  Open();
  EXPECT_EQ(CKestruneDlg::GetMainDlg(), window_.get());
  const std::vector<std::string> steps = {
      "Show program",      "Load graphical user interface", "Show graphical user interface",
      "Init shortcuts",    "Show graphical user interface", "Initial favorites",
      "init transport bar", "Start content check"};
  EXPECT_EQ(host_.splash, steps);
  EXPECT_EQ(host_.splashClosed, 1);
  EXPECT_EQ(host_.transportBar, 0);
  EXPECT_EQ(controller_->GetActiveListId(), 2950) << "after the start";
  EXPECT_TRUE(window_->IsInitialised());

  struct Place {
    int id;
    RECT rect;
    bool enabled;
  } places[] = {
      {CTessoGUI_Vistorb::kExportButton, {10, 26, 106, 48}, false},
      {CTessoGUI_Vistorb::kSlideshowButton, {316, 26, 412, 48}, true},
      {CTessoGUI_Vistorb::kEasyModeButton, {622, 26, 718, 48}, true},
  };
  for (const Place& place : places) {
    const RECT rect = ClientRectOf(place.id);
    EXPECT_EQ(rect.left, place.rect.left) << place.id;
    EXPECT_EQ(rect.top, place.rect.top) << place.id;
    EXPECT_EQ(rect.right, place.rect.right) << place.id;
    EXPECT_EQ(rect.bottom, place.rect.bottom) << place.id;
    EXPECT_NE(window_->GetUniButtonItem(place.id), nullptr) << "a skinned button";
    // Without their subsystems registered, the commands are not part of
    // the program; the mode switch always is, and the slideshow player
    // is there.
    EXPECT_EQ(window_->GetDlgItem(place.id)->IsWindowEnabled() != FALSE, place.enabled) << place.id;
  }
  // The navigator pane at its left and the splitter frame share the main
  // area's place.
  const RECT area = ClientRectOf(CKestruneDlg::kMainArea);
  RECT frame, pane;
  window_->GetSplitterFrame().GetWindowRect(&frame);
  window_->ScreenToClient(&frame);
  window_->GetNavigatorPane().GetWindowRect(&pane);
  window_->ScreenToClient(&pane);
  EXPECT_TRUE(window_->GetNavigatorPane().IsShown());
  EXPECT_EQ(pane.left, area.left);
  EXPECT_EQ(pane.right, frame.left);
  EXPECT_EQ(pane.right - pane.left, CNavigatorPane::kDefaultWidth);
  EXPECT_EQ(frame.right, area.right);
  for (const RECT& part : {pane, frame}) {
    EXPECT_EQ(part.top, area.top);
    EXPECT_EQ(part.bottom, area.bottom);
  }
  EXPECT_EQ(area.left, 10);
  EXPECT_EQ(area.top, 56);
  EXPECT_TRUE(window_->GetSplitterFrame().GetSplitter().IsCollapsed()) << "no album mode: the list area alone";
  EXPECT_EQ(window_->GetSplitterFrame().GetCenterColor(), RGB(43, 47, 55)) << "the skin's splitter section";

  window_->DestroyWindow();
  EXPECT_EQ(CKestruneDlg::GetMainDlg(), nullptr);
}

// Without a slideshow player the button would start nothing.
TEST_F(MainWindow, TheSlideshowButtonIsGreyedWithoutASlideshowPlayer) {
  Open();
  ASSERT_NE(window_->GetDlgItem(CTessoGUI_Vistorb::kSlideshowButton), nullptr);
  EXPECT_FALSE(window_->GetDlgItem(CTessoGUI_Vistorb::kSlideshowButton)->IsWindowEnabled());
}

// The Expert button and File > "Advanced mode" turn the other mode on and
// back; the button shows the expert mode checked and each switch counts.
// The window's icon and drag cursor are resources of the installation;
// without either the window is not made and the user reads text 16385.
TEST_F(MainWindow, IsNotMadeWithoutItsIconOrDragCursor) {
  const std::string installed = lumira::user::ResourceTable::Instance().Folder();
  struct Case {
    const char* what;
    const char* present;  // the one of the two the installation still has
  } cases[] = {{"no icon", "cursors/1003.png"}, {"no drag cursor", "icons/110.png"}};
  for (const Case& c : cases) {
    TempDir installation;
    installation.write("strings.txt", "16385\tThe installation lacks a file.\n");
    installation.write(c.present, TempDir::read(installed + "/" + c.present));
    ResourceStrings::Instance().SetPath(installation.file("strings.txt"));
    std::string message;
    try {
      CTessoGUI_Vistorb window;
    } catch (CException* error) {
      char text[256] = "";
      error->GetErrorMessage(text, sizeof text);
      error->Delete();
      message = text;
    }
    ResourceStrings::Instance().SetPath(installed + "/strings.txt");
    EXPECT_EQ(message, "The installation lacks a file.") << c.what;
  }
  EXPECT_EQ(CKestruneDlg::GetMainDlg(), nullptr);
  // With both the window shows the big icon and no small one.
  Open();
  const auto big = reinterpret_cast<HICON>(window_->SendMessage(WM_GETICON, ICON_BIG, 0));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(window_->SendMessage(WM_GETICON, ICON_SMALL, 0), 0);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(big, &info));
  BITMAP picture{};
  GetObject(info.hbmColor, sizeof picture, &picture);
  EXPECT_EQ(picture.bmWidth, 48);
  EXPECT_EQ(picture.bmHeight, 48);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

// The window's keys go through its own handler, which it lends to the tips
// of its controls and panels while it is up.
TEST_F(MainWindow, LendsItsShortcutsToTipsWhileItIsUp) {
  Open();
  EXPECT_NE(dynamic_cast<CMainWindowKeyboardHandler*>(window_->GetTooltipHandler()), nullptr);
  EXPECT_EQ(dynamic_cast<IDialogKeyHandler*>(static_cast<CWnd*>(window_.get())), nullptr)
      << "keys are not lent: the window is no key handler of its dialogs";
  window_->DestroyWindow();
  EXPECT_EQ(window_->GetTooltipHandler(), nullptr) << "nothing is lent after the window went";
}

TEST_F(MainWindow, TheExpertButtonSwitchesTheApplicationMode) {
  Open();
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  const eAppMode start = modes->GetMode();
  for (int command : {CTessoGUI_Vistorb::kEasyModeButton, CTessoGUI_Vistorb::kAdvancedModeItem}) {
    for (eAppMode expected : {start == eAppModeExpert ? eAppModeEasy : eAppModeExpert, start}) {
      const UINT switches = MainWindowCounters::Instance().easyModeSwitch.GetCount();
      window_->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
      EXPECT_EQ(modes->GetMode(), expected) << command;
      EXPECT_EQ(window_->IsUniButtonItemChecked(CTessoGUI_Vistorb::kEasyModeButton) != 0, expected == eAppModeExpert)
          << command;
      EXPECT_EQ(MainWindowCounters::Instance().easyModeSwitch.GetCount(), switches + 1) << command;
    }
  }
}

TEST_F(MainWindow, NoListExistsUntilTheListsAreRegistered) {
  Open();
  for (int id : {2949, 2950, 2951, 2954, 2955, 2963, 2968, 0}) EXPECT_EQ(window_->GetListbox(id), nullptr) << id;
  EXPECT_EQ(controller_->GetListbox(2950), nullptr);
  EXPECT_EQ(window_->GetExplorerList(), nullptr);
  EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 0);
}

TEST_F(MainWindow, ARegisteredListFillsTheListArea) {
  Lists lists;
  SetMainListFactory(&lists);
  Open();
  CRV_RVTLCBaseListbox* list = window_->GetListbox(2950);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(controller_->GetListbox(2950), list);
  EXPECT_EQ(window_->GetExplorerList(), list);
  EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950);
  CWnd* control = list->GetControlWindow();
  ASSERT_NE(control, nullptr);
  RECT shown, area;
  control->GetWindowRect(&shown);
  window_->GetListArea().GetWindowRect(&area);
  EXPECT_EQ(shown.left, area.left);
  EXPECT_EQ(shown.right, area.right);
  EXPECT_EQ(shown.bottom, area.bottom);
  EXPECT_EQ(window_->ActivateList(2954, 7, false), list) << "a list that cannot be made leaves the explorer list";
  EXPECT_EQ(window_->GetListbox(2954), nullptr);
  for (int id : {2949, 2968}) EXPECT_EQ(window_->GetListbox(id), nullptr) << id;
}

TEST_F(MainWindow, ListTabsAndChildWindowPlaces) {
  Open();
  std::vector<std::unique_ptr<CRV_UniButton>> tabs;
  for (UINT id : CKestruneDlg::kListTabs) {
    tabs.push_back(std::make_unique<CRV_UniButton>());
    ASSERT_TRUE(tabs.back()->Create("", WS_CHILD | SS_NOTIFY, RECT{0, 0, 10, 10}, window_.get(), id));
  }
  EXPECT_EQ(window_->SelectListTab(35020), 35028u) << "none was checked before";
  EXPECT_TRUE(window_->IsUniButtonItemChecked(35020)) << "the tenth button";
  for (UINT id : CKestruneDlg::kListTabs) {
    if (id != 35020) {
      EXPECT_FALSE(window_->IsUniButtonItemChecked(static_cast<int>(id))) << id;
    }
  }
  EXPECT_EQ(window_->SelectListTab(35033), 35020u) << "the button checked before";
  EXPECT_TRUE(window_->IsUniButtonItemChecked(35033));
  EXPECT_FALSE(window_->IsUniButtonItemChecked(35020));

  for (int id : {664, 2978, 2990}) EXPECT_NE(window_->GetWindowPosAndState(id), nullptr) << id;
  EXPECT_NE(window_->GetWindowPosAndState(664), window_->GetWindowPosAndState(2990));
  for (int id : {0, 663, 665, 2950, 2991}) EXPECT_EQ(window_->GetWindowPosAndState(id), nullptr) << id;
  window_->OnSetupChanged(0, 2);
  EXPECT_EQ(window_->GetDialogVersion(), 662);
  for (UINT id : CKestruneDlg::kListTabs) window_->GetDlgItem(static_cast<int>(id))->DestroyWindow();
}

// The list tab commands check their button; the explorer's and the
// database's bring their list (the database list cannot be made here, so
// the explorer list stays) and only the database's counts.
TEST_F(MainWindow, ListTabCommandsCheckTheirButtonAndBringTheirList) {
  Lists lists;
  SetMainListFactory(&lists);
  Open();
  std::vector<std::unique_ptr<CRV_UniButton>> tabs;
  for (UINT id : CKestruneDlg::kListTabs) {
    tabs.push_back(std::make_unique<CRV_UniButton>());
    ASSERT_TRUE(tabs.back()->Create("", WS_CHILD | SS_NOTIFY, RECT{0, 0, 10, 10}, window_.get(), id));
  }
  CCRMInt& databaseTab = MainWindowCounters::Instance().databaseTab;
  const struct {
    UINT command;
    UINT counted;
  } cases[] = {
      {CKestruneDlg::kDatabaseListTab, 1},
      {CKestruneDlg::kExplorerListTab, 0},
      {35029, 0},
      {35037, 0},
  };
  for (const auto& c : cases) {
    const UINT before = databaseTab.GetCount();
    window_->SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_TRUE(window_->IsUniButtonItemChecked(static_cast<int>(c.command))) << c.command;
    EXPECT_EQ(databaseTab.GetCount(), before + c.counted) << c.command;
    EXPECT_EQ(window_->GetListArea().GetCurrentListId(), 2950) << c.command;
  }
  for (UINT id : CKestruneDlg::kListTabs) window_->GetDlgItem(static_cast<int>(id))->DestroyWindow();
}

TEST_F(MainWindow, NeverClosesOnEscapeAndClosesWhenAsked) {
  Open();
  EXPECT_FALSE(window_->CloseOnEscape());
  MSG escape{window_->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  window_->PreTranslateMessage(&escape);
  EXPECT_TRUE(IsWindow(window_->GetSafeHwnd()));
  window_->SwitchMode(7);
  EXPECT_EQ(host_.nextMode, -1) << "the mode it runs in already";
}

}  // namespace

namespace {

// Progress windows post to the main window and wait for its start; once it
// is gone they no longer see it as started.
TEST_F(MainWindow, ProgressWindowsFindTheStartedWindowWhileItLives) {
  Open();
  EXPECT_EQ(GetProgressMainWindow(), window_.get());
  EXPECT_TRUE(IsProgressMainWindowInitialized());
  window_->DestroyWindow();
  EXPECT_NE(GetProgressMainWindow(), window_.get());
  EXPECT_FALSE(IsProgressMainWindowInitialized());
}

// The tool windows keep their places in the window's child places only.
TEST_F(MainWindow, ToolWindowPlacesAreKeptForTheChildWindowsOnly) {
  Open();
  RECT place{};
  EXPECT_FALSE(window_->GetBitmapWndPlacement(664, place)) << "nothing stored yet";
  window_->SetBitmapWndPlacement(664, RECT{-40, -30, 60, 50});
  window_->SetBitmapWndPlacement(700, RECT{1, 2, 3, 4});
  ASSERT_TRUE(window_->GetBitmapWndPlacement(664, place));
  EXPECT_EQ(place.left, -40);
  EXPECT_EQ(place.bottom, 50);
  EXPECT_FALSE(window_->GetBitmapWndPlacement(700, place));
  EXPECT_EQ(window_->GetWindowPosAndState(664)->m_rect.right, 60);
}

}  // namespace

// The optimise view works on the photo on show: without a selected photo
// the tab stays out of it (the user is told why in a box that does not
// wait); leaving it asks nothing.
TEST_F(MainWindow, OptimisingWithoutASelectedPhotoStaysOut) {
  Open();
  bool allowed = true;
  window_->OnOptimizeModeChanging(true, &allowed);
  EXPECT_FALSE(allowed);
  allowed = true;
  window_->OnOptimizeModeChanging(false, &allowed);
  EXPECT_TRUE(allowed);
}
