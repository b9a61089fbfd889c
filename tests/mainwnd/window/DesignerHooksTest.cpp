// The program's default skin names the main window's custom controls:
// "IDD_MAINMENU" is the main-menu pane and "IDC_DBSCAN_ACTIVITY" the
// media-scan indicator, both at the skin's rectangles; they go with the
// window.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/menus/CTessoMainMenu.h"
#include "app/shortcuts/CKeyText.h"
#include "mainwnd/window/IScanCommands.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/menus/CRV_Menu.h"

#include "files/manager/IDatabaseHandler.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScreenComposer.h"
#include "rvdba/backup/RVDBBackup.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WaitUntil.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// Adds one measuring helper to the shared window fixture. The tests open the window, fetch its
// controls by skin name, and have the designer hooks fill a menu directly, so no popup needs to be
// opened to read its items.
class CustomControls : public MainWindow {
 protected:
  // GetWindowRect answers in screen coordinates, and ScreenToClient shifts both corners by the
  // window's client origin, so the result can be compared with the skin's numbers wherever the
  // window stands. With a client origin at x = 100, a control at screen x = 190 gives left = 90.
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
  EXPECT_EQ(PlaceOf(pane).left, 90);
  EXPECT_EQ(PlaceOf(pane).right, 566);

  // The free function and the window's lookup by skin name must lead to the same object, since the
  // scan's progress code uses the first and the skin the second.
  CDBScanActivityCtrl* indicator = GetScanActivityControl();
  ASSERT_NE(indicator, nullptr) << "the progress window finds the indicator";
  EXPECT_EQ(window_->GetControl(CDBScanActivityCtrl::kSkinName), indicator);
  EXPECT_EQ(PlaceOf(indicator).left, 740);
  EXPECT_EQ(PlaceOf(indicator).bottom, 45);

  // Destroyed by hand while the fixture still holds the window object, so the check that follows
  // sees the state just after the controls are gone. The `pane` and `indicator` pointers must not
  // be used from here on.
  window_->DestroyWindow();
  EXPECT_EQ(GetScanActivityControl(), nullptr) << "no indicator outlives the window";
}

// The bar shows the menus that exist, each a skinned button; their items
// are the window's commands, and an item whose handler is not built yet is
// greyed (never a live item that only logs).
TEST_F(CustomControls, TheMenuBarsButtonsOpenTheWindowsCommandsWithTheMissingOnesGreyed) {
  Open();
  CTessoMainMenu* bar = dynamic_cast<CTessoMainMenu*>(window_->GetControl(CMainWindowDesignerHooks::kMainMenuName));
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> visible;
  // Nine ids are looked up but only eight captions are expected below: each id must exist as a
  // button, while one that is hidden or lies off the bar is left out of `visible`. The order of
  // this list is the order of the expected captions.
  for (UINT id : {6426u, 6427u, 5323u, 5324u, 5327u, 5325u, 5326u, 5334u, 32696u}) {
    CRV_UniButton* button = bar->FindButton(id);
    ASSERT_NE(button, nullptr) << id << " is a skinned button";
    RECT rect{}, inBar{}, barRect{};
    button->GetWindowRect(&rect);
    bar->GetWindowRect(&barRect);
    // The visible style alone is not enough, because a button can carry it and still lie outside
    // the bar. Both rectangles are in screen coordinates, and IntersectRect returns zero when they
    // share no area.
    if ((button->GetStyle() & WS_VISIBLE) && ::IntersectRect(&inBar, &rect, &barRect)) {
      CString text;
      button->GetWindowText(text);
      visible.emplace_back(text.GetString());
    }
  }
  // Iterated in id order: the bar shows "Tasks" after "Help".
  EXPECT_EQ(visible, (std::vector<std::string>{"&File", "&Edit", "Data&base", "S&ecurity", "&Window", "Ser&vices",
                                               "Tasks", "&Help"}));

  // Each row names the button whose menu is filled, a command that must be in it, and whether that
  // command is greyed. A new menu item gets its row here.
  const struct {
    UINT button;
    UINT command;
    bool greyed;
  } rows[] = {
      {6426, CKestruneDlg::kOptionsCommand, false},
      {6426, CKestruneDlg::kExitCommand, false},
      {5323, CKestruneDlg::kStatisticsCommand, false},
      {5323, 34070, false},                            // the media scan
      {5323, 34068, true},                             // the search: no search dialog registered here
      {5327, CKestruneDlg::kShowHiddenFilesCommand, false},
      {5327, CKestruneDlg::kListBackgroundCommand, false},
      {5323, CKestruneDlg::kImportBackupsCommand, false},
      {5334, 57670, false},                            // help topics: the Help folder's pages
      {5334, CKestruneDlg::kAboutCommand, false},
  };
  for (const auto& row : rows) {
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(bar, row.button, &menu, nullptr);
    // GetMenuState answers -1 for a command the menu lacks. That value has every bit set,
    // MF_GRAYED among them, so the assertion has to come before the grey test, or a missing item
    // would pass as a greyed one.
    const UINT state = menu.GetMenuState(row.command, MF_BYCOMMAND);
    ASSERT_NE(state, static_cast<UINT>(-1)) << row.command << " is in menu " << row.button;
    EXPECT_EQ((state & MF_GRAYED) != 0, row.greyed) << row.command;
  }

  // The media search starts a scan job, which brings the scan's progress.
  EXPECT_EQ(GetMediascanProgressDlg(), nullptr);
  // Calls the hook as if the item had been picked. The null check just before shows that the
  // progress window comes from this command and not from opening the main window.
  window_->GetDesignerHooks().OnMenuCommand(bar, 5323, 34070);
  EXPECT_NE(GetMediascanProgressDlg(), nullptr) << "the media search started no scan";
}

// Each button of the bar draws its caption on the bar's dark face in the
// skin's text colour (232,234,239): a button with no caption shows only
// its face and border.
TEST_F(CustomControls, TheMenuBarsButtonsDrawTheirCaptionsInTheSkinsTextColour) {
  // Turns control drawing on when `drawing` is made and keeps the earlier setting in `before`. The
  // destructor puts it back even when a failed ASSERT leaves the test early, so later tests are
  // not affected.
  struct DrawControls {
    bool before = SetDrawControls(true);
    ~DrawControls() { SetDrawControls(before); }
  } drawing;
  Open();
  CTessoMainMenu* bar = dynamic_cast<CTessoMainMenu*>(window_->GetControl(CMainWindowDesignerHooks::kMainMenuName));
  ASSERT_NE(bar, nullptr);
  window_->ShowWindow(SW_SHOW);
  window_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // RDW_UPDATENOW has painted the window and its children, but messages may still be queued. They
  // are dispatched until the queue is empty, so the snapshot shows the finished state.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  const auto picture = lumira::user::SnapshotWindow(window_->GetSafeHwnd());
  ASSERT_NE(picture, nullptr);
  // The buttons are measured on the screen while the snapshot starts at the window's corner, so
  // the frame's left and top are subtracted from every pixel position below.
  RECT frame{};
  window_->GetWindowRect(&frame);
  for (UINT id : {6426u, 6427u, 5323u, 5327u, 5334u}) {
    CRV_UniButton* button = bar->FindButton(id);
    ASSERT_NE(button, nullptr);
    RECT rect{};
    button->GetWindowRect(&rect);
    int text = 0, face = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) {
        // A pixel holds red, green and blue from the high byte to the low. The text colour
        // (232,234,239) is 0xE8EAEF, which the shifts split into 232, 234 and 239.
        const uint32_t p = picture->Pixel(x - frame.left, y - frame.top);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The limit of 200 lies below all three parts of the text colour, so full strokes count.
        // Blended edge pixels that fall between the two limits count neither as text nor as face.
        if (r > 200 && g > 200 && b > 200) ++text;
        if (r < 90 && g < 90 && b < 110) ++face;
      }
    // Half the button must be dark face and at least 15 pixels light. A button of 40 by 20 pixels
    // has an area of 800, so it needs 400 face pixels.
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    EXPECT_GE(text, 15) << id << ": the caption's light pixels";
    EXPECT_GE(face, area / 2) << id << ": the dark face around the caption";
  }
}

// The menus show the keys of the shortcut file beside their items: the
// user's own file binds "Options" to Ctrl+O; without it the default key.
TEST_F(CustomControls, TheMenusShowTheKeysOfTheShortcutFile) {
  Open();
  char appData[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, appData, CSIDL_APPDATA, TRUE));
  std::string folder;
  // The shell gives a Windows path, which std::filesystem and the streams cannot use, so it is
  // turned into the path on the disk first.
  ASSERT_TRUE(platform::ToLinuxPath(std::string(appData) + "\\Lumira", folder));
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/shortcuts.ini";
  // "Ctrl" in the file names no side, so the expected code carries the bits of both Ctrl keys. The
  // second row removes the file that the first one wrote, which brings the default back.
  const struct {
    const char* what;
    bool userFile;
    DWORD code;
  } rows[] = {
      {"the user's binding", true, 0x18 | CKeyText::LeftCtrl | CKeyText::RightCtrl},
      {"the default key", false, 0x2c},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.userFile) {
      std::ofstream(file) << "[Shortcuts_Global]\nOptions=0x18-Ctrl\n";
    } else {
      std::filesystem::remove(file);
    }
    // The window was opened before the file changed, so the shortcuts are read again here. Without
    // this call the menu would be filled from the earlier bindings.
    window_->InitShortcuts();
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(nullptr, 6426, &menu, nullptr);
    CString text;
    ASSERT_GT(menu.GetMenuString(CKestruneDlg::kOptionsCommand, text, MF_BYCOMMAND), 0);
    // The tab separates the caption from the key column of a menu item. The key's name comes from
    // CKeyText, so the test checks which key is shown and does not depend on how it is spelled.
    EXPECT_EQ(std::string(text.GetString()), "&Options\t" + CKeyText::ToText(row.code, false));
  }
}

// The menus follow the state: without a scanner the File menu's scan
// item says so, greyed; "About" names the product; the Database menu's
// "Restore" is greyed without a database and gone while the database has
// no backup to restore.
TEST_F(CustomControls, TheMenusFollowTheProgramsState) {
  Open();
  const auto fill = [this](UINT button, CRV_Menu& menu) {
    window_->GetDesignerHooks().OnFillMenu(nullptr, button, &menu, nullptr);
  };
  CRV_Menu file;
  fill(6426, file);
  // A sub-menu has no command id of its own to search for, so it is recognised by an item it
  // holds: each one is asked for the scan command, and -1 means it is not there.
  HMENU scan = nullptr;
  for (int i = 0; i < static_cast<int>(file.GetMenuItemCount()); ++i)
    if (HMENU sub = ::GetSubMenu(file.m_hMenu, i);
        sub && ::GetMenuState(sub, IScanCommands::kScanCommand, MF_BYCOMMAND) != static_cast<UINT>(-1))
      scan = sub;
  ASSERT_NE(scan, nullptr);
  char text[128] = "";
  ::GetMenuString(scan, IScanCommands::kScanCommand, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), "Scan with [no device]");
  EXPECT_NE(::GetMenuState(scan, IScanCommands::kScanCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);

  CRV_Menu help;
  fill(5334, help);
  CString about;
  help.GetMenuString(CKestruneDlg::kAboutCommand, about, MF_BYCOMMAND);
  EXPECT_EQ(std::string(about.GetString()), "&About Lumira...");

  // The first row needs a program without a database. One left open by an earlier test would
  // change the menu, so the test stops here instead of failing later in a misleading way.
  ASSERT_FALSE(GetDatabaseHandler() && GetDatabaseHandler()->IsOpen());
  // The rows build on each other and must stay in this order: the second opens the database, the
  // third adds a backup to it. In `restoreState`, -1 means no item has the plain Restore command.
  // That holds in the third row too, where a sub-menu takes its place.
  const struct {
    const char* what;
    bool open, backup;
    UINT restoreState;
  } rows[] = {
      {"no database", false, false, MF_GRAYED},
      {"a database without backups", true, false, static_cast<UINT>(-1)},
      {"a database with a backup", true, true, static_cast<UINT>(-1)},
  };
  // Lives outside the loop so that the database opened in the second row is still open in the
  // third.
  std::unique_ptr<mediadb::test::MediaDbTestEnv> database;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.open && !database) {
      database = std::make_unique<mediadb::test::MediaDbTestEnv>();
      ASSERT_TRUE(GetDatabaseHandler() && GetDatabaseHandler()->IsOpen());
    }
    if (row.backup) {
      // Asks for the path of backup 0 and puts a file there. Its content is just a word, as the
      // menu is only expected to find that a backup exists.
      CString backup;
      ASSERT_EQ(rvdba::RVDBGetBackupFilePath(0, backup), 0u);
      std::string backupFile;
      ASSERT_TRUE(platform::ToLinuxPath(backup.GetString(), backupFile));
      std::filesystem::create_directories(std::filesystem::path(backupFile).parent_path());
      std::ofstream(backupFile) << "backup";
    }
    CRV_Menu menu;
    fill(5323, menu);
    HMENU restore = nullptr;
    // Any sub-menu found counts as the restore one, which works only while the Database menu has
    // no other. Adding another there would break the first two rows.
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i)) restore = sub;
    EXPECT_EQ(restore != nullptr, row.backup) << "the restore sub-menu only with backups";
    if (restore) EXPECT_EQ(::GetMenuItemID(restore, 0), 5066u) << "the first backup's command";
    const UINT state = menu.GetMenuState(35135, MF_BYCOMMAND);
    // The state may carry other flags, so it is cut down to MF_GRAYED, except for -1: masked, that
    // would become MF_GRAYED and make a missing item look greyed.
    EXPECT_EQ(state == static_cast<UINT>(-1) ? state : (state & MF_GRAYED), row.restoreState);
  }
}

// The Window menu's "Go to" holds the library folders, the documents, the
// discs and one item per entry of the application's drive list.
TEST_F(CustomControls, TheWindowMenusGoToListsTheFoldersAndEveryDrive) {
  lumira::test::TempDir common;
  // Set before the application object is made, so that it starts with the empty folder. The inner
  // block destroys the application before the variable is removed again.
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    Open();
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(nullptr, 5327, &menu, nullptr);
    HMENU goTo = nullptr;
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i);
          sub && ::GetMenuState(sub, CKestruneDlg::kMusicFolderCommand, MF_BYCOMMAND) != static_cast<UINT>(-1))
        goTo = sub;
    ASSERT_NE(goTo, nullptr);
    for (UINT command : {CKestruneDlg::kMusicFolderCommand, CKestruneDlg::kPhotosFolderCommand,
                         CKestruneDlg::kVideosFolderCommand, CKestruneDlg::kPersonalFolderCommand,
                         CKestruneDlg::kOpenDiscsCommand})
      EXPECT_EQ(::GetMenuState(goTo, command, MF_BYCOMMAND) & MF_GRAYED, 0u) << command;
    // Without this check an empty drive list would end the loop below at once, and the test would
    // pass with no drive compared.
    ASSERT_NE(app.GetDriveListEntry(0), nullptr) << "the root is a drive";
    int drives = 0;
    // Entry n belongs to command kFirstDriveCommand + n, and the first null entry ends the loop
    // with `drives` holding the count. With two drives, offsets 0 and 1 are compared and offset 2
    // must be absent.
    for (; const CKestruneApp::DriveListEntry* entry = app.GetDriveListEntry(drives); ++drives) {
      char text[MAX_PATH] = "";
      const UINT command = CKestruneDlg::kFirstDriveCommand + static_cast<UINT>(drives);
      ASSERT_GT(::GetMenuString(goTo, command, text, sizeof text, MF_BYCOMMAND), 0) << command;
      EXPECT_EQ(std::string(text), entry->displayText);
    }
    EXPECT_EQ(::GetMenuState(goTo, CKestruneDlg::kFirstDriveCommand + static_cast<UINT>(drives), MF_BYCOMMAND),
              static_cast<UINT>(-1))
        << "one item per drive";
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

// The Help menu offers the installation's tutorial videos: nothing without
// one, the video's own item for one, a sub-menu for several.
TEST_F(CustomControls, TheHelpMenuOffersTheInstallationsTutorialVideos) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    ASSERT_TRUE(app.OpenInstallSettings());
    Open();
    const UINT first = CMainWindowDesignerHooks::kFirstTutorialCommand;
    // Number 4 alone and the pair 1 and 22 leave gaps on purpose: an item keeps the command of its
    // setting's number, not of its position in the menu.
    const struct {
      const char* what;
      std::vector<int> videos;  // numbers of the settings, from 1
      bool popup;
    } rows[] = {
        {"no video", {}, false},
        {"one video", {4}, false},
        {"several videos", {1, 22}, true},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      // Every number is written for each row, the unused ones as empty text, so nothing from the
      // row before stays in the settings.
      for (int number = 1; number <= CKestruneApp::kTutorialVideoCount; ++number) {
        const std::string key = std::to_string(number);
        const bool set = std::find(row.videos.begin(), row.videos.end(), number) != row.videos.end();
        app.WriteInstallSetting("Tutorial", ("VideoPath_" + key).c_str(), set ? "Tutorials\\a.avi" : "");
        app.WriteInstallSetting("Tutorial", ("VideoName_" + key).c_str(), set ? ("Video " + key).c_str() : "");
      }
      CRV_Menu menu;
      window_->GetDesignerHooks().OnFillMenu(nullptr, 5334, &menu, nullptr);
      HMENU popup = nullptr;
      for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
        if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i)) popup = sub;
      EXPECT_EQ(popup != nullptr, row.popup);
      // Several videos are looked up in the sub-menu, while a single one must stand in the Help
      // menu itself.
      const HMENU holder = popup ? popup : menu.m_hMenu;
      for (int number = 1; number <= CKestruneApp::kTutorialVideoCount; ++number) {
        // Settings count from 1 and commands from `first`, so video 22 has the command first + 21.
        // GetMenuString returns 0 for a command that is not there.
        const UINT command = first + static_cast<UINT>(number - 1);
        char text[64] = "";
        const bool listed = ::GetMenuString(holder, command, text, sizeof text, MF_BYCOMMAND) > 0;
        const bool wanted = std::find(row.videos.begin(), row.videos.end(), number) != row.videos.end();
        EXPECT_EQ(listed, wanted) << number;
        if (wanted) EXPECT_EQ(std::string(text), "Video " + std::to_string(number));
      }
    }
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

// The Help menu's download page and the Service menu's community forum
// and photo-book software (in the album order's place) show only where the
// installation names a web address for them; the forum opens in the pages
// of the program's language, and the workshops, forum, download and
// software commands open their pages.
TEST_F(CustomControls, TheWebPagesTheInstallationNamesAreOfferedAndOpen) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    ASSERT_TRUE(app.OpenInstallSettings());
    Open();
    // Each row sets all three addresses anew. A file address must be refused like an empty one,
    // since choosing the item would hand it to the desktop to open, and "0" hides the software
    // item.
    const struct {
      const char* what;
      const char* download;
      const char* community;
      const char* software;
      bool downloadShown, communityShown, softwareShown;
    } rows[] = {
        {"none named", "", "", "", false, false, false},
        {"all named", "https://download.example/free", "https://community.example", "https://books.example/get", true,
         true, true},
        {"pages that are no web addresses", "file:///bin/sh", "", "file:///bin/sh", false, false, false},
        {"the software switched off", "", "", "0", false, false, false},
    };
    const auto holds = [](const CRV_Menu& menu, UINT id) {
      return ::GetMenuState(menu.m_hMenu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      app.WriteInstallSetting("WEB", "DownloadPage", row.download);
      app.WriteInstallSetting("WEB", "KELCommunityHome", row.community);
      app.WriteInstallSetting("WEB", "BindoraSoftwareLink", row.software);
      CRV_Menu help, service;
      // The menus are filled after the settings are written, with the window already open, so the
      // hooks must read the addresses at each fill.
      window_->GetDesignerHooks().OnFillMenu(nullptr, 5334, &help, nullptr);
      window_->GetDesignerHooks().OnFillMenu(nullptr, 5325, &service, nullptr);
      EXPECT_EQ(holds(help, 32679), row.downloadShown);
      EXPECT_EQ(holds(service, 32697), row.communityShown);
      EXPECT_EQ(holds(service, 32756), row.softwareShown);
      if (row.softwareShown) EXPECT_EQ(service.GetMenuState(32756, MF_BYCOMMAND) & MF_GRAYED, 0u) << "served";
      EXPECT_FALSE(holds(service, 32692)) << "no album order in this menu";
    }
    const struct {
      WORD language;
      const char* address;
    } languages[] = {
        {7, "https://community.example/de"},
        {9, "https://community.example/uk"},
        {17, "https://community.example/jp"},
        {25, "https://community.example/ru"},
    };
    // The last row above left this address empty, so it is named again before the languages are
    // compared.
    app.WriteInstallSetting("WEB", "KELCommunityHome", "https://community.example");
    for (const auto& each : languages)
      EXPECT_EQ(CKestruneDlg::CommunityHomeAddress(each.language), each.address) << each.language;

    // Each command hands its page to a recording xdg-open first on PATH.
    lumira::test::TempDir bin;
    const std::string record = bin.file("opened.txt");
    bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
    std::filesystem::permissions(bin.file("xdg-open"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The script's folder goes in front of the old PATH, so it is found before an installed
    // xdg-open, while the tools in the other folders stay reachable. The old value returns when
    // `searched` leaves the block.
    lumira::test::ScopedEnv searched("PATH", bin.path().string() + ":" + (path ? path : ""));
    app.WriteInstallSetting("WEB", "OnlineWorkshops", "https://workshops.example");
    app.WriteInstallSetting("WEB", "DownloadPage", "https://download.example/free");
    app.WriteInstallSetting("WEB", "BindoraSoftwareLink", "https://books.example/get");
    const struct {
      UINT command;
      const char* opened;
    } commands[] = {
        {32655, "https://workshops.example"},
        {32697, "https://community.example/uk"},
        {32679, "https://download.example/free"},
        {32756, "https://books.example/get"},
    };
    for (const auto& each : commands) {
      // The script appends, so the page of the command before has to be cleared away, or the
      // comparison with exactly one line would fail.
      std::filesystem::remove(record);
      window_->SendMessage(WM_COMMAND, MAKEWPARAM(each.command, 0), 0);
      // The script runs as another process, and the record may not exist yet when SendMessage
      // returns. The test therefore waits until the whole line, with its line end, has been
      // written.
      EXPECT_TRUE(lumira::test::WaitUntil([&] { return lumira::test::TempDir::read(record) == std::string(each.opened) + "\n"; }))
          << each.command << ": " << lumira::test::TempDir::read(record);
    }
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

}  // namespace
