// The folder list's commands on real folders of a real database: a new
// folder becomes a selected row and a database folder, a rename takes the
// folder's files along and refuses names that leave the parent, a delete
// goes to the trash or, with Shift, for good, a paste copies the
// clipboard's files into the folder, and the sort menu stands without menu
// resources.

#include <iterator>
#include <string>
#include <vector>

#include "foundation/paths/CTessoPath.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/browser/folders/FolderListCommandsFixture.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/names/CFilenameDlg.h"
#include "ui/names/CNewDirectoryDlg.h"

namespace folder_commands_test {
namespace {

using Lines = std::vector<std::string>;

int DatabaseFolders(const std::string& behindDrive) {
  return std::stoi(mediadb::test::MediaDbTestEnv::IsqlValue(
      "SELECT COUNT(*) FROM T_Directory WHERE C_Directory = '" + behindDrive + "';"));
}

const char kSelectFolder[] = "Please use your mouse to select a folder first.";

TEST_F(FolderListCommandsTest, ANewFolderBecomesASelectedRowAndADatabaseFolder) {
  AddPictures("Trip", {"a.jpg"});
  box_->Fill();
  CYVFolderViewItem* trip = Find("Trip");
  ASSERT_NE(trip, nullptr);

  // Without a selection the dialog starts in the documents folder; a
  // cancelled dialog makes nothing.
  SelectOnly(nullptr);
  std::string offered;
  {
    ModalAnswers answers({[&](HWND dialog) {
      char text[MAX_PATH] = {};
      ::GetDlgItemText(dialog, CNewDirectoryDlg::kParentId, text, sizeof text);
      offered = text;
      ModalAnswers::Type(0, "", IDCANCEL)(dialog);
    }});
    EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kNewFolderCommand));
    EXPECT_EQ(answers.answered, 1);
  }
  const CString documents = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kPersonal).GetFullPath();
  EXPECT_EQ(offered, documents.IsEmpty() ? "c:\\" : documents.GetString());
  EXPECT_EQ(box_->GetFolderCount(), 1u);
  EXPECT_EQ(owner_.SelectionNotifications(), 0);

  // Below the selected folder: made on disk, registered, selected.
  SelectOnly(trip);
  {
    ModalAnswers answers({ModalAnswers::Type(CFilenameDlg::kNameId, "Holiday", IDOK)});
    EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kNewFolderCommand));
    EXPECT_EQ(answers.answered, 1);
  }
  EXPECT_TRUE(fs::is_directory(Disk("Trip/Holiday")));
  EXPECT_EQ(DatabaseFolders("\\Trip\\Holiday\\"), 1);
  CYVFolderViewItem* holiday = Find("Holiday");
  ASSERT_NE(holiday, nullptr);
  EXPECT_GT(holiday->GetDirectoryId(), 0);
  EXPECT_EQ(Selected(), Lines{"Holiday"});
  EXPECT_EQ(owner_.SelectionNotifications(), 1);
  EXPECT_EQ(box_->GetFolderCount(), 2u);

  // The empty new folder stays through a refill.
  box_->Fill();
  EXPECT_EQ(Find("Holiday"), holiday);
}

TEST_F(FolderListCommandsTest, ARenameTakesTheFolderWithItsFilesAndKeepsItInItsParent) {
  AddPictures("Trip", {"a.jpg"});
  Put("Trip/a.jpx");  // the picture's edit file
  box_->Fill();
  CYVFolderViewItem* trip = Find("Trip");
  ASSERT_NE(trip, nullptr);

  // Names that are not one name in the parent are refused with a warning.
  SelectOnly(trip);
  for (const char* name : {"..\\x", "..", ".", "a\\b", "/x", "   "}) {
    Lines texts;
    ModalAnswers answers({ModalAnswers::Type(CFilenameDlg::kNameId, name, IDOK), ModalAnswers::Box(IDOK, &texts)});
    EXPECT_FALSE(box_->RenameSelectedFolder()) << name;
    EXPECT_EQ(answers.answered, 2) << name;
    ASSERT_EQ(texts.size(), 1u) << name;
    EXPECT_NE(texts[0].find("backslash"), std::string::npos) << texts[0];
    EXPECT_TRUE(fs::exists(Disk("Trip/a.jpg"))) << name;
    EXPECT_FALSE(fs::exists(Disk("x"))) << name;
    EXPECT_FALSE(fs::exists(Disk("../x"))) << name;
  }

  {
    ModalAnswers answers({[](HWND dialog) {
      char text[MAX_PATH] = {};
      ::GetDlgItemText(dialog, CFilenameDlg::kNameId, text, sizeof text);
      EXPECT_STREQ(text, "Trip") << "the dialog starts with the folder's name";
      ModalAnswers::Type(CFilenameDlg::kNameId, "Summer", IDOK)(dialog);
    }});
    EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kRenameFolderCommand));
    EXPECT_EQ(answers.answered, 1);
  }
  EXPECT_FALSE(fs::exists(Disk("Trip")));
  EXPECT_TRUE(fs::exists(Disk("Summer/a.jpg")));
  EXPECT_TRUE(fs::exists(Disk("Summer/a.jpx")));

  // Nothing selected: the user is told to pick a folder.
  SelectOnly(nullptr);
  Lines texts;
  ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
  EXPECT_FALSE(box_->RenameSelectedFolder());
  EXPECT_EQ(texts, Lines{kSelectFolder});
}

TEST_F(FolderListCommandsTest, DeleteGoesToTheTrashAndWithShiftForGood) {
  const struct {
    const char* folder;
    int key;
    bool inTrash;
  } cases[] = {{"Trip", 0, true}, {"Party", VK_SHIFT, false}};
  for (const auto& c : cases) AddPictures(c.folder, {"a.jpg"});
  box_->Fill();
  for (const auto& c : cases) {
    CYVFolderViewItem* row = Find(c.folder);
    ASSERT_NE(row, nullptr) << c.folder;
    SelectOnly(row);
    HeldKey held(c.key);
    EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kDeleteFolderCommand));
    EXPECT_FALSE(fs::exists(Disk(c.folder))) << c.folder;
    EXPECT_EQ(InTrash(c.folder), c.inTrash) << c.folder;
  }

  SelectOnly(nullptr);
  AddPictures("Kept", {"a.jpg"});
  Lines texts;
  ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
  box_->DeleteSelectedFiles(TRUE);
  EXPECT_EQ(texts, Lines{kSelectFolder});
  EXPECT_TRUE(fs::exists(Disk("Kept/a.jpg")));
}

TEST_F(FolderListCommandsTest, PasteCopiesTheClipboardsFilesIntoTheSelectedFolder) {
  AddPictures("Trip", {"a.jpg"});
  Put("Src/p.jpg");
  Put("Src/q.jpg");
  box_->Fill();
  CYVFolderViewItem* trip = Find("Trip");
  ASSERT_NE(trip, nullptr);

  // An empty clipboard gives nothing to paste.
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  SelectOnly(trip);
  EXPECT_FALSE(box_->Paste());

  CExplorerListBox* explorer = Explorer(2950, "Src");
  explorer->SelectAll(false);
  for (const char* name : {"p.jpg", "q.jpg"}) explorer->SelectItem(Row(explorer, name), true, true);
  // Even after a cut the folder list copies.
  ASSERT_TRUE(explorer->CutOrCopyToClipboard(CF_TESSO_QZFILEINFO, TRUE));

  SelectOnly(nullptr);
  EXPECT_FALSE(box_->Paste()) << "no folder to paste into";
  EXPECT_FALSE(fs::exists(Disk("Trip/p.jpg")));

  SelectOnly(trip);
  EXPECT_TRUE(box_->Paste());
  for (const char* name : {"p.jpg", "q.jpg"}) {
    EXPECT_TRUE(fs::exists(Disk(std::string("Trip/") + name))) << name;
    EXPECT_TRUE(fs::exists(Disk(std::string("Src/") + name))) << name;
  }
}

TEST_F(FolderListCommandsTest, TheSortMenuWithoutMenuResourcesChecksTheCurrentOrder) {
  box_->OnFolderCommand(CFolderListBox::kSortSizeCommand);
  box_->SetGrouped(TRUE);
  CRV_Menu menu;
  box_->BuildSortMenu(menu);
  ASSERT_NE(menu.GetSafeHmenu(), nullptr);
  const struct {
    UINT id;
    const char* text;
    bool checked;
  } entries[] = {
      {CFolderListBox::kSortNameCommand, "Name", false},
      {CFolderListBox::kSortCreatedCommand, "Creation date", false},
      {CFolderListBox::kSortModifiedCommand, "Modification date", false},
      {CFolderListBox::kSortSizeCommand, "Size", true},
      {CFolderListBox::kSortPathCommand, "Path", false},
      {CGroupedSortBase::kGroupCommand, "Group", true},
  };
  ASSERT_EQ(menu.GetMenuItemCount(), static_cast<int>(std::size(entries)));
  for (size_t i = 0; i < std::size(entries); ++i) {
    EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(i)), entries[i].id) << i;
    CString text;
    menu.GetMenuString(entries[i].id, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), entries[i].text) << i;
    EXPECT_EQ((menu.GetMenuState(entries[i].id, MF_BYCOMMAND) & MF_CHECKED) != 0, entries[i].checked) << i;
  }
}

}  // namespace
}  // namespace folder_commands_test
