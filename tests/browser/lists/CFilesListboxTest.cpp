// The file list box on the headless display over files made by the test:
// its command-availability record, rename with numbers and side files,
// permanent deletes, copying and moving into a folder, the clipboard and
// the refusal of an empty selection.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/lists/IOnlineSendTargets.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/names/CFilenameDlg.h"

namespace browser_lists_test {
namespace {

namespace fs = std::filesystem;
using C = CFilesListbox::Command;

// The record type for which the list offers unpacking.
constexpr DWORD kZipType = 33;

// Answers every question with Yes (or OK) and notes its text.
class AnsweringBoxes : public IMessageBoxRoute {
 public:
  // Becomes the process-wide route for as long as it lives, so a box raised by the code under test
  // returns at once instead of waiting for a user.
  AnsweringBoxes() { SetMessageBoxRoute(this); }
  ~AnsweringBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR text, UINT flags) override {
    texts.emplace_back(text ? text : "");
    // The low four bits of the flags hold the set of buttons. Both sets with a Yes button get
    // IDYES, any other set gets IDOK.
    return (flags & 0xF) == MB_YESNO || (flags & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
  }
  std::vector<std::string> texts;
};

// Types `answer` into the next name question and presses OK.
class NameAnswer : public CWnd {
 public:
  // The message is posted, not sent, so it waits in the queue until the name dialog's own message
  // loop delivers it. The object therefore has to exist before the call that opens the dialog, as
  // that call does not return until the dialog closes.
  explicit NameAnswer(const char* answer) : m_answer(answer) {
    CreateEx(0, nullptr, "answer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~NameAnswer() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    // When the message arrives, the dialog is running and is the active window.
    HWND box = ::GetActiveWindow();
    char text[256] = {};
    ::GetDlgItemText(box, CFilenameDlg::kNameId, text, sizeof text);
    // Kept before the answer replaces it, so a test can check which name the dialog offered.
    proposal = text;
    ::SetDlgItemText(box, CFilenameDlg::kNameId, m_answer);
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  std::string proposal;

 private:
  // Only the pointer is kept, so the text has to outlive this object; the tests pass literals.
  const char* m_answer;
};

using browser_lists_test::ModalBoxCloser;

// Gives each test an empty file list in an owner window on a headless display, with a folder of
// its own. The test clock is installed before SetUp makes the list and removed after TearDown has
// let it go, so the list never sees the clock change.
class FilesListboxTest : public ::testing::Test {
 protected:
  FilesListboxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~FilesListboxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CFilesListbox;
    // The fixture's own reference, given back in TearDown.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
  }
  // Takes things down in the reverse of their making: the list's window, the reference to the
  // list, the owner, the cached icons, and the display last, since the steps before it still deal
  // with windows and icons.
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // Returns the Linux path; AddRow turns it into drive form when it makes the record.
  std::string MakeFile(const std::string& name, const std::string& content = "data") {
    std::ofstream(dir_.file(name)) << content;
    return dir_.file(name);
  }
  // A display name goes to the record as well as to the row's text. The tests use it to make the
  // "[..]" entry for the parent folder.
  CYVFileItem* AddRow(const std::string& linuxPath, DWORD type, const char* display = nullptr) {
    CFileInfo* record = MakeRecord(linuxPath, type);
    if (display) record->SetDisplayName(display);
    auto* row = new CYVFileItem(record);
    row->AddRef();  // the list's reference
    row->SetText(display ? display : fs::path(linuxPath).filename().string().c_str());
    box_->AddItem(row);
    return row;
  }
  void Select(std::initializer_list<CRV_RVTLCViewItem*> rows) {
    // Clears the earlier selection first, so each call replaces it instead of adding to it.
    box_->SelectAll(false);
    for (CRV_RVTLCViewItem* row : rows) box_->SelectItem(row, true, true);
  }
  std::vector<int> States(int defaultState = CTessoBaseListbox::kCommandGrayed) {
    // Filled with a value that none of the tests expects, so a command that GetCommandStates
    // passes over shows up as -7.
    std::vector<int> states(CFilesListbox::kCommandCount, -7);
    box_->GetCommandStates(states.data(), defaultState);
    return states;
  }
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    // Subfolders are listed along with the files.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The first member, so message boxes are answered before the other members exist and until after
  // they are gone.
  AnsweringBoxes boxes_;
  platform::TestClock clock_;
  OwnerWindow owner_;
  lumira::test::TempDir dir_;
  CFilesListbox* box_ = nullptr;
};

// The width is the number of digits in the count, filled with blanks: 12 names give "( 1)" to
// "(12)", 9 names need one digit and 100 need three. A blank sorts before a digit, so the names
// keep their order in a listing by text. A single name gets no number, and a count of 0 gives an
// empty list.
TEST(FilesListboxNames, NumbersArePaddedToTheDigitsOfTheCount) {
  struct Case {
    int count;
    size_t index;
    const char* name;
  } cases[] = {{1, 0, "Trip"},        {12, 0, "Trip ( 1)"}, {12, 8, "Trip ( 9)"},
               {12, 11, "Trip (12)"}, {9, 8, "Trip (9)"},   {100, 0, "Trip (  1)"}};
  for (const Case& c : cases) {
    const std::vector<CString> names = CFilesListbox::NumberedNames("Trip", c.count);
    ASSERT_EQ(names.size(), static_cast<size_t>(c.count));
    EXPECT_STREQ(names[c.index], c.name) << c.count;
  }
  EXPECT_TRUE(CFilesListbox::NumberedNames("Trip", 0).empty());
}

// Walks through selections of different kinds and reads the whole record of states after each. 0
// means that the command is available; the other values say in which way it is not.
TEST_F(FilesListboxTest, CommandStatesFollowTheSelection) {
  CYVFileItem* picture = AddRow(MakeFile("a.jpg"), kPictureType);
  CYVFileItem* zip = AddRow(MakeFile("b.zip"), kZipType);
  fs::create_directory(dir_.path() / "sub");
  CYVFileItem* folder = AddRow(dir_.file("sub"), kFolderType);
  CYVFileItem* parent = AddRow(dir_.path().string(), kFolderType, "[..]");
  // d is also the default that States passes in, so a command expected as d took the state the
  // caller asked for, while removed and 1 were set by the list itself.
  const int d = CTessoBaseListbox::kCommandGrayed, removed = CTessoBaseListbox::kCommandRemoved;

  std::vector<int> none = States();
  EXPECT_EQ(none[C::newItems], 0);
  EXPECT_EQ(none[C::renameFile], d);
  EXPECT_EQ(none[C::deleteFiles], d);
  EXPECT_EQ(none[C::showFiles], removed);
  EXPECT_EQ(none[C::addNetworkPath], removed);
  EXPECT_EQ(none[C::audioTools], removed);
  EXPECT_EQ(none[C::properties], removed);  // no file information dialog yet
  // Outside profile mode 1 both commands disappear. In that mode the test makes no claim about
  // them.
  if (GetConfigurationManager()->GetProfileMode() != 1) {
    EXPECT_EQ(none[C::blockForOthers], removed) << "no user profiles to block for";
    EXPECT_EQ(none[C::authorizeForAll], removed);
  }

  Select({picture});
  std::vector<int> one = States();
  EXPECT_EQ(one[C::newItems], removed);
  EXPECT_EQ(one[C::renameFile], 0);
  EXPECT_EQ(one[C::editPhoto], 0);
  EXPECT_EQ(one[C::slideshow], 0);
  EXPECT_EQ(one[C::hideFiles], 0);
  EXPECT_EQ(one[C::unpackArchive], d);
  EXPECT_EQ(one[C::createArchive], 0);
  // Mail is offered where the desktop's mail program can take the files.
  EXPECT_EQ(one[C::sendEmail], lumira::test::HaveProgram("xdg-email") ? 0 : 1);

  Select({zip});
  std::vector<int> archive = States();
  EXPECT_EQ(archive[C::unpackArchive], 0);
  // An archive alone can be unpacked but not packed again.
  EXPECT_EQ(archive[C::createArchive], 1);

  // Sets the bit on the record directly, so that this test depends on how the state is read and
  // not on SetHidden.
  picture->GetFileInfo(TRUE)->m_stateA |= CFileInfo::A3_Private;
  // One hidden file among the selected ones is enough to offer showing and to take hiding away.
  Select({picture, zip});
  std::vector<int> hidden = States();
  EXPECT_EQ(hidden[C::showFiles], 0);
  EXPECT_EQ(hidden[C::hideFiles], removed);
  EXPECT_EQ(hidden[C::editPhoto], d);  // several selected

  Select({folder});
  std::vector<int> folders = States();
  EXPECT_EQ(folders[C::addToDatabase], 0);
  EXPECT_EQ(folders[C::excludeFolder], 0);
  EXPECT_EQ(folders[C::sendEmail], 1);

  Select({parent});
  // The parent entry is selected but does not count as something to delete, rename or copy. Asking
  // with another default shows that these commands take the caller's value: they are removed here,
  // where the empty selection above had them grayed.
  std::vector<int> up = States(removed);
  EXPECT_EQ(up[C::deleteFiles], removed);
  EXPECT_EQ(up[C::renameFile], removed);
  EXPECT_EQ(up[C::copyFiles], removed);
}

// Send to's online entries are live only while their service is offered:
// without one they would stand enabled and do nothing.
TEST_F(FilesListboxTest, TheOnlineSendEntriesFollowTheServicesOffered) {
  struct Targets : IOnlineSendTargets {
    bool album = false, print = false;
    bool OffersAlbumService() override { return album; }
    bool OffersPrintService() override { return print; }
  } targets;
  // The entries send the selected files, so a file is selected before the services are varied.
  Select({AddRow(MakeFile("a.jpg"), kPictureType)});
  const int d = CTessoBaseListbox::kCommandGrayed;
  const struct {
    const char* what;
    bool registered, album, print;
    int albumState, printState;
  } rows[] = {
      {"nothing registered", false, false, false, d, d},
      {"no service offered", true, false, false, d, d},
      {"the album service alone", true, true, false, 0, d},
      {"both", true, true, true, 0, 0},
  };
  for (const auto& row : rows) {
    targets.album = row.album;
    targets.print = row.print;
    // Registered by address: the list reads the two flags through it when States runs, so they are
    // set before.
    SetOnlineSendTargets(row.registered ? &targets : nullptr);
    const std::vector<int> states = States();
    EXPECT_EQ(states[C::onlineAlbum], row.albumState) << row.what;
    EXPECT_EQ(states[C::onlinePrint], row.printState) << row.what;
  }
  // The targets are a local of this test, so the pointer must be withdrawn before the test ends.
  SetOnlineSendTargets(nullptr);
}

// One answer names all twelve files. The count has two digits, so the numbers run from "( 1)" to
// "(12)", and each file keeps its extension.
TEST_F(FilesListboxTest, RenamingTwelveFilesNumbersThemAndTakesTheirEditFiles) {
  std::vector<CRV_RVTLCViewItem*> rows;
  for (int i = 0; i < 12; ++i) rows.push_back(AddRow(MakeFile("p" + std::to_string(i) + ".jpg"), kPictureType));
  // The edit file has no row of its own. It is renamed because it shares the name p0 with a
  // picture.
  MakeFile("p0.jpx", "edit");
  box_->SelectAll(true);
  // Made before RenameSelected, which returns only after the dialog has been answered.
  NameAnswer answer("Trip");
  box_->RenameSelected();
  // The dialog offers the first file's name without its extension.
  EXPECT_EQ(answer.proposal, "p0");
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Trip (%2d).jpg", i);
    expected.push_back(name);
  }
  // p0.jpg is the first row and gets number 1, so its edit file must get the same number for the
  // two to stay together.
  expected.push_back("Trip ( 1).jpx");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir_.path()), expected);
}

// With a single file the answer is used without a number, and the extension is still added.
TEST_F(FilesListboxTest, RenamingOneFileTakesTheNameAsItStands) {
  CYVFileItem* row = AddRow(MakeFile("a.jpg"), kPictureType);
  Select({row});
  NameAnswer answer("Trip");
  box_->RenameSelected();
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"Trip.jpg"});
}

TEST_F(FilesListboxTest, PermanentDeleteRemovesTheSelectedFilesWithTheirEditFiles) {
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  AddRow(MakeFile("b.jpg"), kPictureType);
  CYVFileItem* c = AddRow(MakeFile("c.jpg"), kPictureType);
  CYVFileItem* d = AddRow(MakeFile("d.jpg"), kPictureType);
  MakeFile("a.jpx", "edit");
  lumira::test::ScriptedUser user;
  // One answer is laid ready for the question about the deletion.
  user.answers = {IDYES};
  Select({a, c, d});
  box_->DeleteSelectedFiles(TRUE);
  // Stops the test when no question came, as the next line reads the first one.
  ASSERT_FALSE(user.asked.empty());
  EXPECT_EQ(user.asked[0], "Are these 3 elements supposed to be deleted?");
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"b.jpg"});
}

// The returned number is that of the files handled. A copy leaves files and rows alone, while a
// move takes both the files and their rows.
TEST_F(FilesListboxTest, CopyKeepsTheOriginalsAndMoveTakesTheRows) {
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  CYVFileItem* b = AddRow(MakeFile("b.jpg"), kPictureType);
  CYVFileItem* c = AddRow(MakeFile("c.jpg"), kPictureType);
  lumira::test::TempDir target;
  // The target is passed as a folder path in drive form, closed with a backslash.
  const std::string targetFolder = platform::ToDrivePath(target.path().string()) + "\\";
  Select({a, b, c});
  EXPECT_EQ(box_->CopyFilesTo(targetFolder.c_str(), FALSE), 3);
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(Names(target.path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(box_->GetItemCount(), 3);

  lumira::test::TempDir moved;
  const std::string movedFolder = platform::ToDrivePath(moved.path().string()) + "\\";
  Select({a, c});
  EXPECT_EQ(box_->CopyFilesTo(movedFolder.c_str(), TRUE), 2);
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"b.jpg"});
  EXPECT_EQ(Names(moved.path()), (std::vector<std::string>{"a.jpg", "c.jpg"}));
  ASSERT_EQ(box_->GetItemCount(), 1);
  // Compares the pointers: the row left over is the very object added at the start, not a new one
  // made by reading the folder again.
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), b);
}

// An empty selection and one with just the parent entry are treated alike: the user gets a message
// box, and the call answers 0.
TEST_F(FilesListboxTest, NothingOrOnlyTheParentEntryIsRefused) {
  CYVFileItem* parent = AddRow(dir_.path().string(), kFolderType, "[..]");
  CFileInfoArray records;
  {
    // Has to exist before the call, since the message box blocks until something closes it. Each
    // case has its own closer, so shown cannot be left over from the case before.
    ModalBoxCloser closer;
    EXPECT_EQ(box_->CollectSelectedFileInfos(records, 0, 0, 1, 1), 0);
    EXPECT_TRUE(closer.shown);
  }
  Select({parent});
  {
    ModalBoxCloser closer;
    EXPECT_EQ(box_->CopyFilesTo("C:\\", FALSE), 0);
    EXPECT_TRUE(closer.shown);
  }
  // The refused call must not leave half a result in the caller's array.
  EXPECT_EQ(records.GetCount(), 0);
}

TEST_F(FilesListboxTest, TheClipboardGetsOnePlayerRecordPerFile) {
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  CYVFileItem* b = AddRow(MakeFile("b.jpg"), kPictureType);
  Select({a, b});
  // A format under the test's own name, so that nothing else on the clipboard can be mistaken for
  // the list's data.
  const UINT format = ::RegisterClipboardFormat("FilesListboxTest");
  ASSERT_TRUE(box_->CopyToClipboard(format, nullptr));
  ASSERT_TRUE(::OpenClipboard(box_->GetSafeHwnd()));
  // The clipboard keeps ownership of this handle, so the test reads its size and does not free it.
  HANDLE data = ::GetClipboardData(format);
  ASSERT_NE(data, nullptr);
  // The block holds the records back to back, without a header or an end mark.
  EXPECT_EQ(::GlobalSize(data), 2u * CFileInfo::PlayerRecordSize);
  ::CloseClipboard();
}

// The mark is kept in the record and the row reads it from there, so both are checked. Clearing it
// must bring the row back.
TEST_F(FilesListboxTest, HidingMarksTheRecord) {
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  Select({a});
  box_->SetHidden(TRUE);
  EXPECT_TRUE(a->GetFileInfo(TRUE)->m_stateA & CFileInfo::A3_Private);
  EXPECT_TRUE(a->IsHidden());
  box_->SetHidden(FALSE);
  EXPECT_FALSE(a->IsHidden());
}

// Builds the context menu and its submenus in memory, as the main window
// does from its resources.
class MenuServices : public IFilesListServices {
 public:
  // Registers itself for its lifetime, so a test needs no more than a local object ahead of the
  // menu it builds.
  MenuServices() { SetFilesListServices(this); }
  ~MenuServices() override { SetFilesListServices(nullptr); }
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    // A menu that already has a handle is added to, not replaced, so two loads into one menu would
    // double its items.
    if (!menu.GetSafeHmenu()) menu.CreatePopupMenu();
    if (resourceId == CFilesListbox::kContextMenuId) {
      menu.AppendMenu(MF_STRING, 35022, "Rename");
      // The grayed "New" item is a placeholder: the list puts the submenu in its place or takes it
      // out.
      menu.AppendMenu(MF_STRING | MF_GRAYED, 32645, "New");
      menu.AppendMenu(MF_STRING, 57632, "Clear");
      menu.AppendMenu(MF_STRING, 32889, "Properties");
    } else if (resourceId == CFilesListbox::kNewSubmenuId) {
      menu.AppendMenu(MF_STRING, 35039, "New folder");
    } else {
      // The other submenus are reported as not available, which leaves the list to build its menu
      // without them.
      return false;
    }
    return true;
  }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}
};

// Builds the menu twice, first with nothing selected and then with one file. "New folder" belongs
// to the first, rename and clear to the second.
TEST_F(FilesListboxTest, TheNewSubmenuIsOfferedOnlyWithoutASelection) {
  MenuServices services;
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  auto build = [&](CRV_Menu& menu, CRV_Menu* submenus) {
    // With this default, commands that do not apply are taken out instead of grayed, so the checks
    // can look for items that are gone.
    box_->BuildContextMenu(&menu, submenus, 0, 0, CTessoBaseListbox::kCommandRemoved);
  };
  {
    CRV_Menu menu, submenus[16];
    build(menu, submenus);
    // GetMenuState answers -1 for an id it cannot find. A search by command also goes into the
    // popups, so the same call finds "New folder" one level down.
    EXPECT_EQ(menu.GetMenuState(32645, MF_BYCOMMAND), static_cast<UINT>(-1));  // the placeholder went
    EXPECT_NE(menu.GetMenuState(35039, MF_BYCOMMAND), static_cast<UINT>(-1));  // "New folder" in its popup
    EXPECT_EQ(menu.GetMenuState(35022, MF_BYCOMMAND), static_cast<UINT>(-1));  // rename needs a selection
    EXPECT_EQ(menu.GetMenuState(32889, MF_BYCOMMAND), static_cast<UINT>(-1));  // no information dialog
  }
  Select({a});
  {
    // New menus for the second build, as items of the first would still be in the old ones.
    CRV_Menu menu, submenus[16];
    build(menu, submenus);
    EXPECT_EQ(menu.GetMenuState(35039, MF_BYCOMMAND), static_cast<UINT>(-1));
    // The value -1 for a missing item has all bits set, so this check fails for an absent item as
    // well as for a grayed one.
    EXPECT_EQ(menu.GetMenuState(35022, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(menu.GetMenuState(57632, MF_BYCOMMAND) & MF_GRAYED, 0u);
  }
}

// The context menu with the external photo editor's item, naming it as the
// main window says.
class EditorMenuServices : public MenuServices {
 public:
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    // A resource the base class does not know stays refused; the editor's item is added just to
    // the context menu.
    if (!MenuServices::LoadMenu(menu, resourceId)) return false;
    if (resourceId == CFilesListbox::kContextMenuId) menu.AppendMenu(MF_STRING, 34113, "Edit");
    return true;
  }
  CString GetPhotoEditorName() override { return editor; }
  // Changed by the test between two builds, so the name is expected to be asked for anew each time
  // a menu is built.
  CString editor;
};

// The loaded text "Edit" gives way to the editor's name with three dots, "Retouro" becoming
// "Retouro...". An empty name means that there is no editor, and the item goes.
TEST_F(FilesListboxTest, ThePhotoEditorsItemBearsItsNameOrGoes) {
  EditorMenuServices services;
  CYVFileItem* a = AddRow(MakeFile("a.jpg"), kPictureType);
  Select({a});
  const struct {
    const char* editor;
    bool shown;
    const char* text;
  } rows[] = {{"Retouro", true, "Retouro..."}, {"", false, ""}};
  for (const auto& row : rows) {
    services.editor = row.editor;
    CRV_Menu menu, submenus[16];
    box_->BuildContextMenu(&menu, submenus, 0, 0, CTessoBaseListbox::kCommandRemoved);
    EXPECT_EQ(menu.GetMenuState(34113, MF_BYCOMMAND) != static_cast<UINT>(-1), row.shown) << row.editor;
    // An item that is gone has no text to compare.
    if (!row.shown) continue;
    char text[64] = {};
    ::GetMenuString(menu.GetSafeHmenu(), 34113, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, row.text);
  }
}

}  // namespace
}  // namespace browser_lists_test
