// The main window with the program's own list factory: list 2950 is the
// explorer on the explorer start folder, and a file renamed on disk and
// announced from a worker thread (message 0x556) is renamed in its row; the
// network commands of the menus reach the explorer's network root; the
// navigator's lists are made by their ids and take the drops of their
// media classes; a drive that goes takes the explorer to the drive list.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <list>
#include <string>
#include <thread>

#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/IShareConnectionDialog.h"
#include "browser/calendar/CCalendarListBox.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/folders/CFolderListBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/manager/FileChangeNotification.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/files/PathConversion.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/support/RunProgram.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;

// Every test here gets a real folder, photos, with a.jpg, b.jpg and an empty sub, and a window
// whose lists come from the registered factory. SetUp only prepares the disk, the start folder and
// the factory; a test calls Open itself, so it can add files or folders first. After that the
// tests act as the system, a menu or another thread would, by messages to the window, and read the
// outcome from the explorer or the disk. Sent messages are done when SendMessage returns, while
// posted ones need the test to empty the queue.
class ExplorerListArea : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    fs::create_directories(dir_.path() / "photos" / "sub");
    for (const char* name : {"a.jpg", "b.jpg"})
      lumira::test::RunProgram(
          {"convert", "-size", "32x24", "plasma:fractal", dir_.file(("photos/" + std::string(name)).c_str())});
    // The start folder has to be set before a test calls Open, because the explorer is expected to
    // list it straight away. ToDrivePath gives the folder without a trailing backslash, so one is
    // added.
    CExplorerStartFolder::Set((platform::ToDrivePath(dir_.file("photos")) + "\\").c_str());
    RegisterBrowserLists();
  }
  void TearDown() override {
    // The base teardown comes first, so the factory and the start folder are still in place while
    // it runs.
    MainWindow::TearDown();
    UnregisterBrowserLists();
    CExplorerStartFolder::Reset();
  }
  // Null when the window has no list 2950 or when that list is of another class, so the tests
  // assert the result before they use it.
  CExplorerListBox* Explorer() { return dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950)); }
  std::string Drive(const char* name) { return platform::ToDrivePath(dir_.file(name)); }
};

TEST_F(ExplorerListArea, TheExplorerOpensTheStartFolderAndFollowsARename) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  // The explorer's path can end in a backslash and Drive's does not, so the end is trimmed before
  // the two are compared.
  EXPECT_STREQ(explorer->GetCurrentPath().TrimRight('\\').GetString(), Drive("photos").c_str());
  ASSERT_NE(explorer->FindItemByPath(Drive("photos/a.jpg").c_str(), nullptr), nullptr);

  fs::rename(dir_.path() / "photos" / "a.jpg", dir_.path() / "photos" / "renamed.jpg");
  // The thread is joined before the queue is read. The loop below stops at the first moment the
  // queue is empty and does not wait, so a notification still on its way would be missed.
  std::thread([this] {
    PostFileChangeNotification(Drive("photos/a.jpg").c_str(), Drive("photos/renamed.jpg").c_str(), 0);
  }).join();
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_EQ(explorer->FindItemByPath(Drive("photos/a.jpg").c_str(), nullptr), nullptr);
  EXPECT_NE(explorer->FindItemByPath(Drive("photos/renamed.jpg").c_str(), nullptr), nullptr);
  EXPECT_NE(explorer->FindItemByPath(Drive("photos/b.jpg").c_str(), nullptr), nullptr) << "the other row stays";
}

// The Window menu's views switch the explorer, and its item is checked.
TEST_F(ExplorerListArea, TheViewCommandsSwitchTheExplorersView) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  const struct {
    UINT command;
    int view;
  } rows[] = {{35234, CTessoBaseListbox::kStrip}, {35241, CTessoBaseListbox::kThumbnailWOT},
              {34253, CTessoBaseListbox::kThumbnail}, {34254, CTessoBaseListbox::kDetail}};
  for (const auto& row : rows) {
    window_->SendMessage(WM_COMMAND, row.command, 0);
    EXPECT_EQ(explorer->GetViewType(), row.view) << row.command;
    // All four commands are looked at after each switch, so a check mark left behind by the
    // previous view fails the test. After 35241, for example, 35234 must have lost its mark.
    for (const auto& other : rows)
      EXPECT_EQ(window_->GetCommandMap().IsChecked(other.command), other.command == row.command) << other.command;
  }
}

// The Window menu's view items come from the view menus: each sub-menu
// stands in place of its item, marks the explorer's view or the audio
// comments' mode, and the similar-motif search is not among them.
TEST_F(ExplorerListArea, TheWindowMenuMarksTheExplorersViewInItsViewMenus) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  // Finds the sub-menu directly under the menu that holds the command. GetSubMenu gives null for a
  // plain item, and GetMenuState gives -1 for a command it cannot find; both are passed over.
  const auto submenuWith = [](CRV_Menu& menu, UINT command) -> HMENU {
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i);
          sub && ::GetMenuState(sub, command, MF_BYCOMMAND) != static_cast<UINT>(-1))
        return sub;
    return nullptr;
  };
  // A command that is missing gives -1, which has the MF_CHECKED bit set and so reads as checked.
  // The checks that expect an unmarked item therefore fail as well when the item is absent.
  const auto checked = [](HMENU sub, UINT command) {
    return (::GetMenuState(sub, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  // Two views are tried so that the mark is seen to move with the explorer. Each round fills a
  // fresh menu, since the marks belong to the moment of filling.
  for (UINT view : {34254u, 35241u}) {
    SCOPED_TRACE(view);
    window_->SendMessage(WM_COMMAND, view, 0);
    // The audio comments' mode is set to the same value in both rounds, so its mark must not
    // follow the change of view.
    window_->SendMessage(WM_COMMAND, 35014, 0);
    CRV_Menu menu;
    window_->GetDesignerHooks().OnFillMenu(nullptr, 5327, &menu, nullptr);
    const HMENU views = submenuWith(menu, 34254);
    ASSERT_NE(views, nullptr) << "the view menu with its details";
    for (UINT other : {34254u, 34253u, 35241u, 35234u}) EXPECT_EQ(checked(views, other), other == view) << other;
    const HMENU comments = submenuWith(menu, 35013);
    ASSERT_NE(comments, nullptr);
    for (UINT mode : {35013u, 35014u, 35015u}) EXPECT_EQ(checked(comments, mode), mode == 35014u) << mode;
    EXPECT_NE(submenuWith(menu, 32726), nullptr) << "the additional information";
    // A search by command also looks into sub-menus, so -1 means that the item stands nowhere in
    // the menu.
    EXPECT_EQ(menu.GetMenuState(35214, MF_BYCOMMAND), static_cast<UINT>(-1));
  }
}

// The dialog in which the user enters a share: answers with one path.
class ShareDialog : public IShareConnectionDialog {
 public:
  // The dialog registers itself for as long as it lives, so the object must exist before the add
  // command is sent and must outlast it.
  ShareDialog() { SetShareConnectionDialog(this); }
  ~ShareDialog() override { SetShareConnectionDialog(nullptr); }
  bool Run(UINT, CUNCServerConnection& connection) override {
    connection.SetSharePath(CTessoPath("\\\\nas\\added\\"));
    return true;
  }
};

TEST_F(ExplorerListArea, TheNetworkCommandsReachTheExplorersNetworkRoot) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  ShareDialog dialog;
  CUNCConnectionMgr* shares = CUNCConnectionMgr::GetInstance();
  // The loop runs over a copy, so that DeleteShare can change the manager's list without
  // disturbing the iteration. Starting with no shares is what lets the last check expect an empty
  // list.
  for (const CUNCServerConnection& share : std::list<CUNCServerConnection>(shares->GetShareList()))
    shares->DeleteShare(share);
  // The network root has to be on show before the share is added, because the test looks for the
  // new row without listing the folder again.
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  constexpr UINT kAddNetworkPath = 40318, kRemoveNetworkPath = 40319;

  window_->SendMessage(WM_COMMAND, MAKEWPARAM(kAddNetworkPath, 0), 0);
  CRV_RVTLCViewItem* row = explorer->FindItemByPath("\\\\nas\\added\\", nullptr);
  ASSERT_NE(row, nullptr) << "the stored share joins the shown root";

  // The old selection is cleared first, so that the remove command finds the share's row alone.
  explorer->SelectAll(false);
  explorer->SelectItem(row, true, false);
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(kRemoveNetworkPath, 0), 0);
  EXPECT_EQ(explorer->FindItemByPath("\\\\nas\\added\\", nullptr), nullptr);
  EXPECT_TRUE(shares->GetShareList().empty());
}

TEST_F(ExplorerListArea, TheNavigatorsListsAreMadeByTheirIds) {
  Open();
  CBrowserListFactory factory;
  // Dropped records of these media classes are taken.
  auto* picture = new CFileInfo();
  // The test holds a reference of its own to each record until the end, so both outlive the three
  // lists that are asked about them.
  picture->AddRef();
  picture->SetType(GetFileTypeOfExtension("x.jpg"));
  auto* video = new CFileInfo();
  video->AddRef();
  video->SetType(GetFileTypeOfExtension("x.avi"));
  const struct {
    int id;
    bool (*isRightKind)(CRV_RVTLCBaseListbox*);
    BOOL takesPictures, takesVideos;
  } lists[] = {
      {2957, [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CDesktopTreeListBox*>(l) != nullptr; }, 0, 0},
      {2958, [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CCalendarListBox*>(l) != nullptr; }, 1, 0},
      {2959, [](CRV_RVTLCBaseListbox* l) { return dynamic_cast<CFolderListBox*>(l) != nullptr; }, 1, 1},
  };
  for (const auto& list : lists) {
    // The factory is called directly with the window as parent, so these lists are separate from
    // those the window made in Open.
    std::unique_ptr<CRV_RVTLCBaseListbox> made = factory.CreateList(list.id, 0, window_.get());
    ASSERT_NE(made, nullptr) << list.id;
    EXPECT_TRUE(list.isRightKind(made.get())) << list.id;
    auto* base = dynamic_cast<CTessoBaseListbox*>(made.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->AcceptsMediaKind(picture), list.takesPictures) << list.id;
    EXPECT_EQ(base->AcceptsMediaKind(video), list.takesVideos) << list.id;
    EXPECT_NE(made->GetSafeHwnd(), nullptr) << list.id;
    EXPECT_EQ(made->GetControlId(), static_cast<UINT>(list.id));
    if (list.id == 2957) {
      EXPECT_NE(made->GetFirstChildItem(nullptr), nullptr) << "the desktop root is built";
    }
    made->DestroyWindow();
    // The list is reference counted, so it is let go through Release. Taking it out of the
    // unique_ptr first keeps that from deleting the same object again, and its window is destroyed
    // beforehand.
    dynamic_cast<CTessoBaseListbox*>(made.release())->Release();
  }
  picture->Release();
  video->Release();
}

// The drive manager posts 0x4FE when a drive letter goes or comes back.
TEST_F(ExplorerListArea, AGoneDriveTakesTheExplorerToTheDriveListAndItsReturnIsShown) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  const std::string photos = Drive("photos");
  // The message carries the drive as an index from A, so a path on C: gives 'C' - 'A' = 2. The
  // cast to unsigned char keeps toupper within the range it accepts.
  const int drive = std::toupper(static_cast<unsigned char>(photos[0])) - 'A';
  constexpr UINT kDriveChangedMessage = 0x4FE;

  window_->SendMessage(kDriveChangedMessage, static_cast<WPARAM>(drive), 1);
  EXPECT_STREQ(explorer->GetCurrentPath().TrimRight('\\').GetString(), photos.c_str())
      << "an arrival on the shown drive lists the folder again";

  // The folder still exists on disk here; the message alone, with 0 for a drive that went, must be
  // enough to move the explorer away.
  window_->SendMessage(kDriveChangedMessage, static_cast<WPARAM>(drive), 0);
  EXPECT_TRUE(explorer->IsDriveListView()) << "the folder of a gone drive cannot stay shown";

  // Z has index 25, so 26 is the first value without a letter, and -1 becomes the largest WPARAM.
  // Neither may be used as a drive index.
  window_->SendMessage(kDriveChangedMessage, static_cast<WPARAM>(26), 0);
  window_->SendMessage(kDriveChangedMessage, static_cast<WPARAM>(-1), 2);
  EXPECT_TRUE(explorer->IsDriveListView()) << "no drive letter, no change";
}

TEST_F(ExplorerListArea, TheWindowsFileCommandsActOnTheExplorer) {
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  const std::string a = Drive("photos/a.jpg");
  explorer->SelectAll(false);
  // Only a.jpg is selected, so the cut that follows takes this one file and leaves b.jpg in place.
  ASSERT_NE(explorer->SelectItemByPath(a.c_str(), true, false, nullptr, false), nullptr);
  // What the menus and Ctrl+X, Ctrl+V and the up button send.
  window_->SendMessage(WM_COMMAND, 57635, 0);
  // The cut is made in photos and the paste in sub, so the explorer has to change folder between
  // the two commands.
  ASSERT_TRUE(explorer->NavigateTo(Drive("photos/sub").c_str(), nullptr));
  window_->SendMessage(WM_COMMAND, 57637, 0);
  EXPECT_TRUE(fs::exists(dir_.path() / "photos" / "sub" / "a.jpg"));
  // Together with the check above this tells a move from a copy: the file must be in sub and must
  // have left photos.
  EXPECT_FALSE(fs::exists(dir_.path() / "photos" / "a.jpg"));
  window_->SendMessage(WM_COMMAND, 5713, 0);
  EXPECT_STREQ(explorer->GetCurrentPath().TrimRight('\\').GetString(), Drive("photos").c_str());
  window_->SendMessage(WM_COMMAND, 57642, 0);
  int selected = 0;
  for (CRV_RVTLCViewItem* i = explorer->GetFirstSelectedItem(); i; i = explorer->GetNextSelectedItem(i)) ++selected;
  // The selection is compared with the list's own row count, not with a fixed number, so every row
  // it counts must be selected.
  EXPECT_EQ(selected, explorer->GetItemCount());
}

TEST_F(ExplorerListArea, ShowHiddenFilesListsTheHiddenFilesAndSwitchesBack) {
  // The leading dot makes the file hidden. It is written before Open, so it is already on disk
  // when the folder is first listed.
  lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("photos/.dot.jpg")});
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  const std::string hidden = Drive("photos/.dot.jpg");
  // The same command is sent twice and works as a switch: the first turns the setting on, the
  // second off. The test relies on it being off at the start and leaves it off again, which
  // matters because the setting belongs to the class and not to one list.
  for (const bool shown : {true, false}) {
    window_->SendMessage(WM_COMMAND, CKestruneDlg::kShowHiddenFilesCommand, 0);
    EXPECT_EQ(CExplorerListBox::AreHiddenFilesShown() != FALSE, shown);
    EXPECT_EQ(explorer->FindItemByPath(hidden.c_str(), nullptr) != nullptr, shown) << "shown " << shown;
  }
}

// A later start's path (message 1283, a heap text the window frees): a file
// opens its folder with the file selected, a folder opens as it is, a path
// that does not exist leaves the explorer where it was.
TEST_F(ExplorerListArea, AHandedOverPathOpensInTheExplorer) {
  fs::create_directories(dir_.path() / "other");
  lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("other/photo.jpg")});
  Open();
  CExplorerListBox* explorer = Explorer();
  ASSERT_NE(explorer, nullptr);
  // The rows build on each other and must keep their order: the missing file in the third row is
  // expected to leave the explorer in photos/sub, where the second row took it.
  const struct {
    const char* path;
    const char* folder;
    const char* selected;
  } rows[] = {
      {"other/photo.jpg", "other", "other/photo.jpg"},
      {"photos/sub", "photos/sub", nullptr},
      {"photos/missing.jpg", "photos/sub", nullptr},
  };
  for (const auto& row : rows) {
    const std::string path = Drive(row.path);
    // The text needs its own heap block, one character longer than the path for the closing zero,
    // because the window takes ownership and reads it only after the post, when the queue is
    // emptied.
    char* text = new char[path.size() + 1];
    std::copy(path.begin(), path.end(), text);
    text[path.size()] = '\0';
    ASSERT_TRUE(window_->PostMessage(CKestruneDlg::kOpenPathMessage, reinterpret_cast<WPARAM>(text), 0));
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    EXPECT_STREQ(explorer->GetCurrentPath().TrimRight('\\').GetString(), Drive(row.folder).c_str()) << row.path;
    if (!row.selected) continue;
    CRV_RVTLCViewItem* selected = explorer->GetFirstSelectedItem();
    ASSERT_NE(selected, nullptr) << row.path;
    EXPECT_EQ(selected, explorer->FindItemByPath(Drive(row.selected).c_str(), nullptr)) << row.path;
    // Having no next item shows that the selection holds one row and nothing from the folder shown
    // before.
    EXPECT_EQ(explorer->GetNextSelectedItem(selected), nullptr) << "only the handed-over file";
  }
}

}  // namespace
}  // namespace mainwnd_test
