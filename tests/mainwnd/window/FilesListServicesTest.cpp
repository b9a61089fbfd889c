// The main window's services for the file lists: menus from the program's
// menu resources, and a folder's chosen preview picture stored in the
// thumbnail cache.
#include "mainwnd/window/CMainWindowFilesListServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/calendar/CCalendarListBox.h"
#include "browser/categories/CCategoryListbox.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/RvPath.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CFolderThumbnail.h"
#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using lumira::user::ResourceTable;

constexpr UINT kMenuResource = 41745;

// A menu bar whose one popup holds "Cut" (57635) and "Copy" (57634), in the
// standard template: flags, an id unless a popup, UTF-16 text, 0x80 ending
// a level.
std::vector<BYTE> CutCopyMenu() {
  std::vector<BYTE> bytes;
  auto word = [&bytes](WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  };
  auto text = [&word](const char* t) {
    for (; *t; ++t) word(static_cast<WORD>(*t));
    word(0);
  };
  word(0), word(0);
  word(MF_POPUP | 0x80), text("Edit");
  word(0), word(57635), text("Cut");
  word(0x80), word(57634), text("Copy");
  return bytes;
}

TEST(FilesListServices, MenusComeFromTheResourcesOrAreMissing) {
  ResourceTable::Instance().Register(ResourceTable::Kind::Menu, kMenuResource, CutCopyMenu());
  CMainWindowFilesListServices services;
  CRV_Menu menu;
  ASSERT_TRUE(services.LoadMenu(menu, kMenuResource));
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetMenuItemID(0), 57635u);
  EXPECT_EQ(menu.GetMenuItemID(1), 57634u);
  // Drawn in the skin's look, the menu knows each item's text by its
  // command, which a sub-menu put in an item's place takes as its title.
  EXPECT_NE(menu.GetFlags() & CRV_Menu::RVMENU_OWNERDRAW, 0u);
  CString text;
  menu.GetMenuString(57634, text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text.GetString()), "Copy");
  // A list builds its own menu into the object when there is none.
  CRV_Menu missing;
  EXPECT_FALSE(services.LoadMenu(missing, kMenuResource + 1));
  EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
  ResourceTable::Instance().Forget(ResourceTable::Kind::Menu, kMenuResource);
}

// The lists' menus as the build writes them beside the program: each holds,
// in its order, the commands its list acts on or hands to the main window
// (0 a separator), so no item of them does nothing.
TEST(FilesListServices, TheListsMenusHoldTheCommandsTheirListsActOn) {
  lumira::test::TempDir dir;
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_MENUS, dir.file("menus")}, &code);
  ASSERT_EQ(code, 0);
  using Folders = CFolderListBox;
  using Categories = CCategoryListbox;
  const struct {
    const char* what;
    UINT id;
    std::vector<UINT> items;
  } menus[] = {
      {"the explorer's sort menu", CExplorerListBox::kSortMenuId,
       {34277, 34278, 35249, 34279, 34280, 35056, 32647, 35237, CGroupedSortBase::kGroupCommand}},
      {"the hidden-files node", CExplorerListBox::kHiddenFilesMenuId,
       {CExplorerListBox::kShowPermanentlyCommand, CExplorerListBox::kShowHiddenCommand}},
      {"the folder tree's nodes", CDesktopTreeListBox::kNodeMenuId,
       {34263, CDesktopTreeListBox::kDeleteCommand, CDesktopTreeListBox::kRenameCommand, 0, 34270, 0,
        CExplorerListBox::kPropertiesCommand}},
      {"the database folders", Folders::kContextMenuId,
       {Folders::kNewFolderCommand, Folders::kDeleteFolderCommand, Folders::kRenameFolderCommand, 0,
        Folders::kSortNameCommand, Folders::kSortCreatedCommand, Folders::kSortModifiedCommand,
        Folders::kSortSizeCommand, Folders::kSortPathCommand, CGroupedSortBase::kGroupCommand, 0,
        Folders::kHideFolderCommand, Folders::kShowFolderCommand, Folders::kShowHiddenCommand,
        Folders::kHideMusicCommand, 0, 32622, Folders::kChangeDateCommand}},
      {"the my-folders sort menu", Folders::kSortMenuId,
       {Folders::kSortNameCommand, Folders::kSortCreatedCommand, Folders::kSortModifiedCommand,
        Folders::kSortSizeCommand, Folders::kSortPathCommand, CGroupedSortBase::kGroupCommand}},
      {"the calendar", CCalendarListBox::kContextMenuId,
       {CCalendarListBox::kExpandAllCommand, CCalendarListBox::kCollapseAllCommand}},
      {"the categories", Categories::kContextMenu,
       {Categories::kNewCommand, Categories::kDeleteCommand, Categories::kEditCommand, 0,
        Categories::kAssignToolCommand, Categories::kRemoveToolCommand, 0, Categories::kLargeSymbolsCommand,
        Categories::kSumSelectionCommand}},
  };
  CMainWindowFilesListServices services;
  for (const auto& m : menus) {
    SCOPED_TRACE(m.what);
    const std::string bytes = lumira::test::TempDir::read(dir.file("menus") + "/" + std::to_string(m.id) + ".mnu");
    ResourceTable::Instance().Register(ResourceTable::Kind::Menu, m.id, std::vector<BYTE>(bytes.begin(), bytes.end()));
    CRV_Menu menu;
    ASSERT_TRUE(services.LoadMenu(menu, m.id));
    std::vector<UINT> items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuItemID(static_cast<int>(i)));
    EXPECT_EQ(items, m.items);
    ResourceTable::Instance().Forget(ResourceTable::Kind::Menu, m.id);
  }
}

TEST(FilesListServices, TheRegistrationIsTheWindowsWhileItLives) {
  {
    CMainWindowFilesListServices services;
    services.Register();
    EXPECT_EQ(GetFilesListServices(), &services);
    CMainWindowFilesListServices other;
    other.Unregister();
    EXPECT_EQ(GetFilesListServices(), &services) << "another's withdrawal leaves it";
  }
  EXPECT_EQ(GetFilesListServices(), nullptr);
}

TEST(FilesListServices, AChosenPictureBecomesTheFoldersPreview) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "global");
  fs::create_directories(dir.path() / "pics");
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  ASSERT_TRUE(manager->SetEnabled(true));
  ASSERT_TRUE(manager->SetGlobalMode(false));
  ASSERT_TRUE(manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath(dir.file("global")).c_str())));
  RegisterThumbnailImagingService();
  const std::string cover = platform::ToDrivePath((dir.path() / "pics" / "cover.png").string());
  std::vector<uint8_t> bits(64 * 64 * 4, 200);
  ASSERT_TRUE(lumira::imaging::EncodePngFile(cover.c_str(), bits.data(), 64, 64, true, false));
  CFileInfo picture;
  picture.SetPath(cover.c_str());
  picture.SetType(FileTypePicture);
  // The lists name a folder with its closing backslash.
  const std::string folder = platform::ToDrivePath((dir.path() / "pics").string()) + "\\";

  CMainWindowFilesListServices services;
  services.SetFolderPreviewPicture(folder.c_str(), &picture);

  CFileInfo record;
  record.SetPath(folder.c_str());
  record.SetType(FileTypeFolder);
  auto* thumbnail = new CFolderThumbnail;
  thumbnail->AddRef();
  const SIZE size{100, 100};
  EXPECT_TRUE(thumbnail->Create(&record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_TRUE(thumbnail->IsUserPicture());
  thumbnail->Release();
  manager->ReleaseUnusedFiles();
}

}  // namespace
