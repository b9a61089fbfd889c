// The main window's ways to places, over the test's fake drives (C:, D: a
// disk, E: a stick, F: a disc): a drive opens its video folder, the folder
// last shown there or its root, and a drive that cannot be opened says so
// and leaves the explorer where it was; the optical drives open from one
// command; the library folders open from theirs; an empty drive list
// opens nothing; "Select (check)" gives the explorer check boxes that
// follow the selection; and the additional-information items set the rows'
// icon mask. Real lists, files and dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVFileItem.h"
#include "foundation/settings/CRegEnum.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegCString.h"
#include "mainwnd/window/IMainListFactory.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

constexpr int kDiskDrive = 3, kDiscDrive = 5, kMissingDrive = 7;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class BrowsingCommands : public ListsWindow {
 protected:
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }
  CExplorerListBox* ExplorerOn(const std::string& path) {
    auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
    EXPECT_TRUE(explorer->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr));
    return explorer;
  }
  std::string Shown(CExplorerListBox* explorer) { return Lower(explorer->GetCurrentPathText()); }
};

TEST_F(BrowsingCommands, ADriveOpensItsVideoFolderItsLastFolderOrItsRoot) {
  fs::create_directories(env_.drives.Folder("mnt/disk/photos/2024"));
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  dir_.write("readme", "x");
  const struct {
    const char* what;
    std::vector<const char*> discFolders;  // below the disc's root
    const char* discFile;                  // a file of the disc's own root, or null
    int drive;
    const char* lastShown;  // the folder last shown on the drive, or null
    const char* opened;
  } cases[] = {
      {"a DVD without files of its own", {"VIDEO_TS", "AUDIO_TS"}, nullptr, kDiscDrive, nullptr, "f:\\video_ts\\"},
      {"a DVD with a file in its root", {"VIDEO_TS", "AUDIO_TS"}, "readme.txt", kDiscDrive, nullptr, "f:\\"},
      {"a video CD", {"CDI", "MPEGAV", "VCD"}, nullptr, kDiscDrive, nullptr, "f:\\mpegav\\"},
      {"a disk: the folder last shown there", {}, nullptr, kDiskDrive, "D:\\photos\\2024\\", "d:\\photos\\2024\\"},
      {"a disk shown before nowhere: its root", {}, nullptr, kDiskDrive, nullptr, "d:\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path disc = env_.drives.Folder("media/cd");
    for (const auto& entry : fs::directory_iterator(disc)) fs::remove_all(entry.path());
    for (const char* folder : c.discFolders) fs::create_directories(disc / folder);
    if (c.discFile) fs::copy_file(dir_.file("readme"), disc / c.discFile);
    GetTavikQZ()->GetDriveFolder(c.drive).Empty();
    if (c.lastShown) GetTavikQZ()->SetDriveFolder(c.lastShown);
    EXPECT_TRUE(window_->OpenDrive(c.drive));
    EXPECT_EQ(Shown(explorer), c.opened);
    EXPECT_EQ(controller_->GetActiveListId(), 2950);
  }
}

TEST_F(BrowsingCommands, ADriveThatCannotBeOpenedSaysSoAndTheExplorerStays) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  std::vector<std::string> texts;
  ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
  EXPECT_FALSE(window_->OpenDrive(kMissingDrive));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("not ready"), std::string::npos) << texts[0];
  EXPECT_EQ(Shown(explorer), "d:\\start\\");
}

TEST_F(BrowsingCommands, TheOpticalDrivesCommandOpensTheDiscAndAnEmptyDriveListNothing) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  fs::create_directories(env_.drives.Folder("media/cd/VIDEO_TS"));
  fs::create_directories(env_.drives.Folder("media/cd/AUDIO_TS"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  // The application of these tests keeps no drive list.
  Command(CKestruneDlg::kFirstDriveCommand);
  EXPECT_EQ(Shown(explorer), "d:\\start\\");
  Command(CKestruneDlg::kOpenDiscsCommand);
  EXPECT_EQ(Shown(explorer), "f:\\video_ts\\");
}

TEST_F(BrowsingCommands, TheLibraryFolderCommandsShowTheirFolders) {
  const struct {
    UINT command;
    const char* key;
    const char* folder;
  } cases[] = {
      {CKestruneDlg::kMusicFolderCommand, "My Music", "mnt/disk/music"},
      {CKestruneDlg::kPhotosFolderCommand, "My Photos", "mnt/disk/photos"},
      {CKestruneDlg::kVideosFolderCommand, "My Videos", "mnt/disk/videos"},
  };
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  for (const auto& c : cases) {
    fs::create_directories(env_.drives.Folder(c.folder));
    CRegCString setting("Path", c.key, "", 0);
    const std::string drivePath = "D:\\" + fs::path(c.folder).filename().string() + "\\";
    setting = drivePath.c_str();
    setting.Save();
    Command(c.command);
    EXPECT_EQ(Shown(explorer), Lower(drivePath)) << c.key;
  }
}

// A new home has no media folders yet: going to one makes it; a place
// that cannot be shown, and the optical drives without a readable disc,
// say so instead of showing nothing.
TEST_F(BrowsingCommands, GoingToAMissingLibraryFolderMakesItAndWhatCannotBeShownSaysSo) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  CRegCString music("Path", "My Music", "", 0);
  music = "D:\\new home\\Music\\";
  music.Save();
  std::vector<std::string> texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    Command(CKestruneDlg::kMusicFolderCommand);
  }
  EXPECT_TRUE(texts.empty()) << (texts.empty() ? std::string() : texts[0]);
  EXPECT_TRUE(fs::is_directory(env_.drives.Folder("mnt/disk/new home/Music")));
  EXPECT_EQ(Shown(explorer), "d:\\new home\\music\\");
  const struct {
    const char* what;
    UINT command;
  } cases[] = {
      {"a library folder that cannot be made", CKestruneDlg::kVideosFolderCommand},
      {"no readable disc in any drive", CKestruneDlg::kOpenDiscsCommand},
  };
  CRegCString videos("Path", "My Videos", "", 0);
  videos = "Q:\\Videos\\";
  videos.Save();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    texts.clear();
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    Command(c.command);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("not ready"), std::string::npos) << texts[0];
    EXPECT_EQ(Shown(explorer), "d:\\new home\\music\\");
  }
}

TEST_F(BrowsingCommands, SelectModeGivesTheExplorerCheckBoxesThatFollowTheSelection) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  dir_.write("x", "x");
  fs::copy_file(dir_.file("x"), env_.drives.Folder("mnt/disk/start/a.jpg"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  ASSERT_FALSE(CKestruneDlg::IsSelectMode());
  Command(CKestruneDlg::kSelectModeCommand);
  EXPECT_TRUE(CKestruneDlg::IsSelectMode());
  EXPECT_EQ(explorer->GetView()->CheckBoxMode(), 2);
  CRV_RVTLCViewItem* item = explorer->SelectItemByPath("D:\\start\\a.jpg", true, false, nullptr, true);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(explorer->GetView()->IsItemChecked(item)) << "the check follows the selection";
  Command(CKestruneDlg::kSelectModeCommand);
  EXPECT_FALSE(CKestruneDlg::IsSelectMode());
  EXPECT_EQ(explorer->GetView()->CheckBoxMode(), 0);
}

// Switched on over a selection of several rows, every selected row is
// checked, not only the caret's.
TEST_F(BrowsingCommands, SelectModeChecksEveryRowAlreadySelected) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  dir_.write("x", "x");
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    fs::copy_file(dir_.file("x"), env_.drives.Folder(std::string("mnt/disk/start/") + name));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  explorer->SelectAll(true);
  Command(CKestruneDlg::kSelectModeCommand);
  int rows = 0, checked = 0;
  for (CRV_RVTLCViewItem* i = explorer->GetFirstChildItem(nullptr); i; i = explorer->GetNextSiblingItem(i)) {
    if (!explorer->GetView()->IsItemSelected(i)) continue;
    ++rows;
    checked += explorer->GetView()->IsItemChecked(i) ? 1 : 0;
  }
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(checked, rows);
  Command(CKestruneDlg::kSelectModeCommand);
}

// "Show evaluation dialog" switches the explorer's stars on and off.
TEST_F(BrowsingCommands, TheEvaluationDialogCommandSwitchesTheExplorersStars) {
  fs::create_directories(env_.drives.Folder("mnt/disk/start"));
  CExplorerListBox* explorer = ExplorerOn("D:\\start\\");
  explorer->SetShowRatingDlg(FALSE);
  for (const BOOL expected : {TRUE, FALSE}) {
    Command(CKestruneDlg::kRatingPopupCommand);
    EXPECT_EQ(explorer->GetShowRatingDlg(), expected);
    EXPECT_EQ(window_->GetCommandMap().IsChecked(CKestruneDlg::kRatingPopupCommand), expected != FALSE);
  }
}

// The menu's "All" and "Rating" reach the rows' icon mask.
TEST_F(BrowsingCommands, TheAdditionalInformationItemsSetTheIconMask) {
  Command(CKestruneDlg::kFirstInfoIconsCommand);
  Command(32726);
  EXPECT_EQ(CYVFileItem::AdditionalIcons().GetValue(), 126);
  Command(CKestruneDlg::kLastInfoIconsCommand);
  EXPECT_EQ(CYVFileItem::AdditionalIcons().GetValue(), 0);
  Command(CKestruneDlg::kFirstInfoIconsCommand);
  EXPECT_EQ(CYVFileItem::AdditionalIcons().GetValue(), 127);
}

// The database list of the list area.
class DatabaseListFactory : public IMainListFactory {
 public:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int, CWnd* parent) override {
    if (listId != 2954) return nullptr;
    auto* list = new CTessoBaseListbox;
    list->AddRef();
    if (list->CreateWithView(parent, 2954, RECT{0, 0, 100, 100}, 0, 0, 0) != 0) {
      list->Release();
      return nullptr;
    }
    return std::unique_ptr<CRV_RVTLCBaseListbox>(list);
  }
};

// The database list shows its structure in no miniature view: the window
// says so for thumbnails, thumbnails without text and the strip, and the
// list keeps its view; the details pass.
TEST_F(BrowsingCommands, TheDatabaseListRefusesTheMiniatureViews) {
  DatabaseListFactory factory;
  SetMainListFactory(&factory);
  auto* database = dynamic_cast<CTessoBaseListbox*>(window_->ActivateList(2954, 0, false));
  ASSERT_NE(database, nullptr);
  database->SetViewType(CTessoBaseListbox::kDetail);
  const struct {
    int view;
    bool refused;
  } rows[] = {{CTessoBaseListbox::kThumbnail, true},
              {CTessoBaseListbox::kThumbnailWOT, true},
              {CTessoBaseListbox::kStrip, true},
              {CTessoBaseListbox::kDetail, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.view);
    std::vector<std::string> texts;
    {
      ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
      window_->SwitchView(row.view);
    }
    EXPECT_EQ(database->GetViewType(), CTessoBaseListbox::kDetail);
    ASSERT_EQ(texts.size(), row.refused ? 1u : 0u);
    if (row.refused) EXPECT_EQ(texts[0], "Database structures cannot be shown in the miniature view.");
  }
  window_->DestroyWindow();
  SetMainListFactory(nullptr);
}

}  // namespace
}  // namespace mainwnd_test
