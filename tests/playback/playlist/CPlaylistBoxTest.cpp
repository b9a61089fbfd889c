// The album list box over a real playlist model, on the headless display:
// rows follow the model, rows dragged within the list move their entries,
// files dropped in from other programs go into the model with a progress
// that steps every count / 20 files, sound files ask about the copy into
// the album's folder, Delete removes entries, sorting is refused, and the
// command states and the column layout follow the linked model.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/lists/CPlaylistBox.h"
#include "browser/lists/IFilesListServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/kernel/GlobalMemory.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kAlbumListId = 2951;
using lumira::test::ModalAnswers;

// Answers the next message box with `button` and counts it. The plain
// box draws its text itself, so only its coming is seen.
ModalAnswers::Step Answer(int button, std::vector<std::string>* seen) {
  return [button, seen](HWND box) {
    seen->emplace_back("box");
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  };
}

class PlaylistBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CPlaylistBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, kAlbumListId, RECT{0, 0, 300, 260}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  void TearDown() override {
    box_->SetPlaylist(nullptr);
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // A file of the test's own, in drive form; its bytes do not matter here.
  std::string File(const std::string& name) {
    dir_.write(name, "x");
    return platform::ToDrivePath(dir_.file(name));
  }
  void AddEntries(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      CFileInfo* record = new CFileInfo;
      record->AddRef();
      record->SetPath(File(name).c_str());
      record->SetType(GetFileTypeOfExtension(name.c_str()));
      model_.InsertMediaFile(record, model_.Count(), 0, nullptr);
      record->Release();
    }
  }
  // The one-letter names of the files, in order.
  static std::string Name(const char* drivePath) {
    std::string path = drivePath;
    const size_t slash = path.find_last_of('\\');
    return fs::path(slash == std::string::npos ? path : path.substr(slash + 1)).stem().string();
  }
  // The model's entries, then the box's rows: both must agree.
  std::string Entries() {
    std::string out;
    for (int i = 0; i < model_.Count(); ++i) out += Name(model_.GetFileInfo(i)->GetPath());
    return out;
  }
  std::string Rows() {
    std::string out;
    for (int i = 0; CRV_RVTLCViewItem* row = box_->PlaylistItemAt(i); ++i) {
      auto* item = dynamic_cast<CYVTessoItem*>(row);
      out += Name(item->GetFileInfo(TRUE)->GetPath());
    }
    return out;
  }
  POINT PointOnRow(int index) {
    RECT rect{};
    EXPECT_TRUE(box_->GetView()->GetItemRect(box_->PlaylistItemAt(index), &rect));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    box_->GetControlWindow()->ClientToScreen(&point);
    return point;
  }

  lumira::test::TempDir dir_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  CSetupPlaylist model_{CSetupPlaylist::kCurrentList};
  CPlaylistBox* box_ = nullptr;
};

TEST_F(PlaylistBoxTest, RowsFollowTheLinkedModel) {
  AddEntries({"a.jpg", "b.jpg"});
  box_->SetPlaylist(&model_);
  EXPECT_EQ(model_.GetListbox(), box_);
  EXPECT_EQ(Rows(), "ab") << "linking builds the rows of the entries already there";
  EXPECT_NE(box_->GetAsyncWork(), nullptr) << "the rows get their thumbnails in the background";
  AddEntries({"c.jpg"});
  EXPECT_EQ(Rows(), "abc");
  model_.RemoveEntry(0, TRUE);
  EXPECT_EQ(Rows(), "bc");
  box_->SetPlaylist(nullptr);
  EXPECT_EQ(model_.GetListbox(), nullptr);
}

// Rows of the same list dropped onto a row: below their place they move
// down in order, onto the first row they move to the top.
TEST_F(PlaylistBoxTest, RowsDroppedWithinTheListMoveInOrder) {
  const struct {
    const char* what;
    std::vector<int> dragged;
    int onto;
    const char* after;
  } cases[] = {
      {"two rows dropped below their place", {0, 1}, 3, "cabd"},
      {"two rows dropped on the first row", {2, 3}, 0, "cdab"},
      {"one row dropped on its neighbour", {3}, 1, "adbc"},
  };
  for (const auto& c : cases) {
    model_.Clear();
    box_->SetPlaylist(&model_);
    AddEntries({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    ASSERT_EQ(Rows(), "abcd") << c.what;
    box_->SelectAll(false);
    for (int index : c.dragged) box_->SelectItem(box_->PlaylistItemAt(index), true, true);
    CRV_RVTLCDropContainer* drag = box_->CreateDropContainer(nullptr);
    ASSERT_NE(drag, nullptr) << c.what;
    drag->AddRef();
    drag->SetDropPoint(PointOnRow(c.onto));
    box_->OnDrop(drag);
    drag->Release();
    EXPECT_EQ(Entries(), c.after) << c.what;
    EXPECT_EQ(Rows(), c.after) << c.what;
  }
}

// Rows dragged in from the program's other lists: the lists that carry
// files are taken (their records, but not those of files off the local
// volumes), any other list gets the no-drop answer.
TEST_F(PlaylistBoxTest, RowsFromOtherListsAreTakenFromTheFileLists) {
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg", "b.jpg"});
  const struct {
    const char* what;
    UINT source;
    bool missingFile;
    bool taken;
  } cases[] = {
      {"the explorer", 2950, false, true},
      {"the database list", 2954, false, true},
      {"the database list with a file gone: nothing", 2954, true, false},
      {"a list that carries no files", 2952, false, false},
  };
  for (const auto& c : cases) {
    auto* other = new CPlaylistBox;
    other->AddRef();
    ASSERT_EQ(other->CreateWithView(&owner_, c.source, RECT{0, 270, 300, 400}, 0, 0, 0), 0);
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"}) {
      CFileInfo record;
      const bool gone = c.missingFile && std::string(name) == "y.jpg";
      record.SetPath(gone ? platform::ToDrivePath(dir_.file("gone.jpg")).c_str() : File(name).c_str());
      record.SetType(GetFileTypeOfExtension(name));
      if (std::string(name) == "z.jpg") record.SetPlayFlags(CPlaylistBox::kNotLocalPlayFlag);
      other->CreatePlaylistItem(&record);
    }
    other->SelectAll(true);
    CRV_RVTLCDropContainer* drag = other->CreateDropContainer(nullptr);
    ASSERT_NE(drag, nullptr) << c.what;
    drag->AddRef();
    drag->SetDropPoint(PointOnRow(1));
    const int feedback = box_->OnDragOver(drag);
    EXPECT_EQ(feedback == CPlaylistBox::kNoDropIcon, c.source == 2952) << c.what;
    const int before = model_.Count();
    box_->OnDrop(drag);
    drag->Release();
    EXPECT_EQ(model_.Count() - before, c.taken ? 2 : 0) << c.what << ": the file off the local volumes stays out";
    if (c.taken) EXPECT_EQ(Rows().substr(0, 3), "axy") << c.what << ": in before the row under the point";
    model_.RemoveEntry(2, FALSE);
    if (c.taken) model_.RemoveEntry(1, FALSE);
    other->DestroyWindow();
    other->Release();
  }
}

TEST_F(PlaylistBoxTest, ShellDropsTakeMediaFilesWithProgressEveryTwentieth) {
  box_->SetPlaylist(&model_);
  // Many files at once are confirmed once.
  playlisttest::AnsweringBox yes(IDYES);
  const struct {
    int files;
    int steps;
  } cases[] = {{25, 25}, {100, 20}, {7, 7}};
  for (const auto& c : cases) {
    model_.Clear();
    CRvDragDrop::CDroppedFiles dropped;
    for (int i = 0; i < c.files; ++i) dropped.Add(CString(File("p" + std::to_string(i) + ".jpg").c_str()));
    dropped.Add(CString(File("notes.odt").c_str()));
    DWORD effect = 0;
    box_->OnDragEnterData(1, &dropped, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    box_->OnDropData(&dropped, POINT{5, 250});
    EXPECT_EQ(model_.Count(), c.files) << "the document is not taken";
    EXPECT_EQ(box_->GetProgressSteps(), c.steps) << c.files << " files";
  }
  CRvDragDrop::CDroppedFiles documents;
  documents.Add(CString(File("a.odt").c_str()));
  documents.Add(CString(File("b.exe").c_str()));
  DWORD effect = DROPEFFECT_COPY;
  box_->OnDragEnterData(1, &documents, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "only non-media files: no copy effect";
}

// Sound files ask whether they are copied into the album's folder (and
// are, on Yes); CD tracks take the copy without asking; pictures never.
TEST_F(PlaylistBoxTest, SoundFilesAskAboutTheCopyIntoTheAlbumFolder) {
  fs::create_directories(dir_.path() / "album");
  fs::create_directories(dir_.path() / "music");
  const struct {
    const char* what;
    const char* name;
    int answer;  // 0: no question expected
    bool copied;
  } cases[] = {
      {"a song, Yes", "music/song.mp3", IDYES, true},
      {"a song, No", "music/other.mp3", IDNO, false},
      {"a picture", "music/photo.jpg", 0, false},
  };
  for (const auto& c : cases) {
    model_.Clear();
    box_->SetPlaylist(&model_);
    CFileInfo own;
    own.SetPath(platform::ToDrivePath(dir_.file("album/Trip.alb")).c_str());
    model_.SetOwnFile(own, FALSE);
    CFileInfoArray files;
    auto* record = new CFileInfo;
    record->SetPath(File(c.name).c_str());
    record->SetType(GetFileTypeOfExtension(c.name));
    files.Add(record);
    std::vector<std::string> texts;
    {
      ModalAnswers answers(c.answer ? std::vector<ModalAnswers::Step>{Answer(c.answer, &texts)}
                                    : std::vector<ModalAnswers::Step>{});
      EXPECT_EQ(box_->InsertFiles(files, 0), 0) << c.what;
    }
    EXPECT_EQ(texts.size(), c.answer ? 1u : 0u) << c.what;
    const std::string copy = dir_.file("album/" + fs::path(c.name).filename().string());
    EXPECT_EQ(fs::exists(copy), c.copied) << c.what;
    EXPECT_EQ(model_.Count(), 1) << c.what;
  }
  CFileInfoArray empty;
  EXPECT_EQ(box_->InsertFiles(empty, 0), 3);
}

// Two records in the program's format go in at the current row (the
// model's file insertion puts them behind it, in order); a playlist entry
// on the clipboard is passed over.
TEST_F(PlaylistBoxTest, PasteInsertsRecordsAtTheCurrentRow) {
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg", "b.jpg", "c.jpg"});
  box_->SetCurrentIndex(1);
  ASSERT_TRUE(::OpenClipboard(box_->GetSafeHwnd()));
  ASSERT_TRUE(::EmptyClipboard());
  const std::vector<std::string> pasted = {File("x.jpg"), File("y.jpg")};
  HGLOBAL records = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, pasted.size() * CFileInfo::PlayerRecordSize);
  auto* bytes = static_cast<BYTE*>(::GlobalLock(records));
  for (size_t i = 0; i < pasted.size(); ++i) {
    CFileInfo record;
    record.SetPath(pasted[i].c_str());
    record.SetType(GetFileTypeOfExtension(pasted[i].c_str()));
    record.ExportPlayerRecord(bytes + i * CFileInfo::PlayerRecordSize);
  }
  ::GlobalUnlock(records);
  ASSERT_NE(::SetClipboardData(CF_TESSO_QZFILEINFO, records), nullptr);
  HGLOBAL entry = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 7168);
  ASSERT_NE(::SetClipboardData(CF_TESSO_PLAYLISTENTRY, entry), nullptr);
  ::CloseClipboard();
  EXPECT_TRUE(box_->Paste());
  EXPECT_EQ(Entries(), "abxyc");
  EXPECT_EQ(Rows(), "abxyc");
}

TEST_F(PlaylistBoxTest, DeleteRemovesTheSelectedEntriesAndMarksTheAlbum) {
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
  model_.SetModified(FALSE);
  box_->SelectAll(false);
  box_->SelectItem(box_->PlaylistItemAt(0), true, true);
  box_->SelectItem(box_->PlaylistItemAt(1), true, true);
  CCRMInt& deletes = NamedUsageCounter(CPlaylistBox::kUsageCategory, CPlaylistBox::kDeleteCounter);
  const UINT counted = deletes.GetCount();
  box_->OnDeleteKeyPressed(nullptr);
  EXPECT_EQ(deletes.GetCount(), counted + 1) << "one delete, one usage event";
  EXPECT_EQ(Entries(), "cd");
  EXPECT_EQ(Rows(), "cd");
  EXPECT_TRUE(model_.IsModified());
  EXPECT_EQ(box_->GetCurrentIndex(), 0) << "the row after the selection is current";
  for (const char* name : {"c.jpg", "d.jpg"})
    EXPECT_TRUE(fs::exists(dir_.file(name))) << "Delete never deletes files";
}

// The menus as the program's build writes them beside the program, loaded
// from the resource table as the main window's services load them.
class ResourceMenus : public IFilesListServices {
 public:
  explicit ResourceMenus(const lumira::test::TempDir& dir) {
    const std::string folder = (dir.path() / "menus").string();
    EXPECT_EQ(std::system((std::string(LUMIRA_MAKE_MENUS) + " '" + folder + "'").c_str()), 0);
    for (UINT id : kIds) {
      const std::string bytes = lumira::test::TempDir::read(folder + "/" + std::to_string(id) + ".mnu");
      lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Menu, id,
                                                       std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
    SetFilesListServices(this);
  }
  ~ResourceMenus() override {
    SetFilesListServices(nullptr);
    for (UINT id : kIds) lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, id);
  }
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    return menu.LoadFromResource(resourceId, 0, nullptr) && menu.GetMenuItemCount() > 0;
  }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}

 private:
  static constexpr UINT kIds[] = {CPlaylistBox::kAlbumMenuId, CPlaylistBox::kButtonMenuId};
};

std::vector<int> CommandIds(HMENU menu) {
  std::vector<int> ids;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) ids.push_back(static_cast<int>(::GetMenuItemID(menu, i)));
  return ids;
}

// The album commands come from the album menu resource on top of the
// context menu, titled "Photo album", without the files list's "New"; the
// panel's button menu resource holds the album panel's commands.
TEST_F(PlaylistBoxTest, TheAlbumMenusComeFromTheMenuResources) {
  ResourceMenus resources(dir_);
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg"});
  CRV_Menu context;
  if (!context.GetSafeHmenu()) ASSERT_TRUE(context.CreatePopupMenu());
  context.AppendMenu(MF_STRING, CPlaylistBox::kNewCommand, "New");
  box_->BuildContextMenu(&context, nullptr, 0, 0, 0);
  CString title;
  context.GetMenuString(0, title, MF_BYPOSITION);
  EXPECT_STREQ(title.GetString(), "Photo album");
  HMENU album = ::GetSubMenu(context.GetSafeHmenu(), 0);
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(CommandIds(album), (std::vector<int>{34241, 35045, 0, 34214, 34234, 0, 32801}));
  EXPECT_EQ(context.GetMenuState(CPlaylistBox::kNewCommand, MF_BYCOMMAND), static_cast<UINT>(-1));

  CRV_Menu button;
  ASSERT_TRUE(resources.LoadMenu(button, CPlaylistBox::kButtonMenuId));
  EXPECT_EQ(CommandIds(button.GetSafeHmenu()),
            (std::vector<int>{4106, 34213, 34214, 34234, 0, 34241, 35045, 0, 32800, 32801}));
}

// "Unlink video" stands in the album menu only on a row whose entry has a
// video linked to it, and goes again once the link is undone.
TEST_F(PlaylistBoxTest, TheAlbumMenuOffersToUnlinkOnlyARowsLinkedVideo) {
  ResourceMenus resources(dir_);
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg", "b.jpg"});
  CPlaylistEntry linked;
  linked.EffectBlock(0);
  ASSERT_TRUE(model_.SetEntryEffectBlocks(1, linked));
  const auto offered = [&](int row) {
    box_->SetCurrentIndex(row);
    CRV_Menu context;
    if (!context.GetSafeHmenu()) EXPECT_TRUE(context.CreatePopupMenu());
    box_->BuildContextMenu(&context, nullptr, 0, 0, 0);
    HMENU album = ::GetSubMenu(context.GetSafeHmenu(), 0);
    return album && ::GetMenuState(album, CPlaylistBox::kUnlinkVideoCommand, MF_BYCOMMAND) != static_cast<UINT>(-1);
  };
  const struct {
    const char* what;
    int row;
    bool offered;
  } cases[] = {
      {"a row without a linked video", 0, false},
      {"the row with the linked video", 1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(offered(c.row), c.offered) << c.what;
  ASSERT_TRUE(model_.ClearEntryEffectBlocks(1));
  EXPECT_FALSE(offered(1)) << "the link undone";
}

TEST_F(PlaylistBoxTest, SortingIsRefusedWhileAModelIsLinked) {
  box_->SetPlaylist(&model_);
  AddEntries({"b.jpg", "a.jpg"});
  const int column = box_->GetSortColumn();
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  box_->SortItems(nullptr);
  EXPECT_EQ(box_->GetSortColumn(), column);
  EXPECT_EQ(Rows(), "ba");
  std::vector<std::string> texts;
  {
    ModalAnswers answers({Answer(IDOK, &texts)});
    box_->OnHeaderClick(0);
  }
  EXPECT_EQ(texts.size(), 1u) << "the header click tells why nothing sorts";

  CRV_Menu menu;
  if (!menu.GetSafeHmenu()) ASSERT_TRUE(menu.CreatePopupMenu());
  for (UINT id : {35233u, CPlaylistBox::kManualOrderCommand, CGroupedSortBase::kGroupCommand})
    menu.AppendMenu(MF_STRING | MF_CHECKED, id, "x");
  box_->UpdateSortMenu(&menu);
  EXPECT_EQ(menu.GetMenuState(CPlaylistBox::kManualOrderCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(menu.GetMenuState(CGroupedSortBase::kGroupCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(menu.GetMenuState(35233, MF_BYCOMMAND) & MF_CHECKED, 0u) << "no check marks";
}

TEST_F(PlaylistBoxTest, CommandStatesFollowTheModel) {
  int plain[CFilesListbox::kCommandCount], empty[CFilesListbox::kCommandCount], full[CFilesListbox::kCommandCount];
  box_->GetCommandStates(plain, CTessoBaseListbox::kCommandGrayed);
  box_->SetPlaylist(&model_);
  box_->GetCommandStates(empty, CTessoBaseListbox::kCommandGrayed);
  AddEntries({"a.jpg"});
  box_->GetCommandStates(full, CTessoBaseListbox::kCommandGrayed);
  for (int field : {18, 19, 25, 26, 40}) {
    EXPECT_EQ(empty[field], CTessoBaseListbox::kCommandGrayed) << field;
    EXPECT_EQ(full[field], CTessoBaseListbox::kCommandGrayed) << field;
  }
  EXPECT_EQ(empty[41], CTessoBaseListbox::kCommandRemoved);
  EXPECT_EQ(full[41], CTessoBaseListbox::kCommandRemoved);
  EXPECT_EQ(full[34], CTessoBaseListbox::kCommandEnabled);
  for (int field : {0, 1, 3, 4, 5, 6, 14, 15, 22, 23, 30, 32, 33, 34, 50})
    EXPECT_EQ(empty[field], CTessoBaseListbox::kCommandGrayed) << field;
  (void)plain;
}

TEST_F(PlaylistBoxTest, DetailColumnsLeaveTheCountColumnFortyWide) {
  box_->SetPlaylist(&model_);
  box_->SetViewType(CTessoBaseListbox::kDetail);
  CRV_RVTLCView* view = box_->GetView();
  // Name, path and count, as the skin lays them out.
  for (int i = view->GetColumnCount(); i < 3; ++i) {
    HDITEM column{};
    column.mask = HDI_WIDTH;
    column.cxy = 80;
    view->InsertColumn(i, &column);
  }
  box_->OnControlSize();
  ASSERT_GE(view->GetColumnCount(), 3);
  RECT client{};
  box_->GetControlWindow()->GetClientRect(&client);
  const int expected[] = {0, static_cast<int>(client.right - client.left) - 40, 40};
  for (int i = 0; i < 3; ++i) {
    HDITEM column{};
    column.mask = HDI_WIDTH;
    view->GetColumn(i, &column);
    EXPECT_EQ(column.cxy, expected[i]) << "column " << i;
  }
}

// "Add music...": the chosen file goes into the album (a song stands
// before the pictures), after the copy question.
TEST_F(PlaylistBoxTest, AddMusicTakesTheChosenFile) {
  box_->SetPlaylist(&model_);
  AddEntries({"a.jpg", "b.jpg"});
  const std::string song = File("song.mp3");
  std::vector<std::string> seen;
  {
    ModalAnswers answers({ModalAnswers::Type(CFileDialog::kNameId, song, IDOK), Answer(IDNO, &seen)});
    box_->ExecuteMenuCommand(CPlaylistBox::kAddMusicCommand);
  }
  EXPECT_EQ(seen.size(), 1u) << "the copy question";
  EXPECT_EQ(model_.Count(), 3);
  EXPECT_EQ(model_.FindEntryByPath(song.c_str()), 0);
  EXPECT_EQ(Rows(), "songab");

  // The next dialog starts in the song's folder.
  CString started;
  {
    ModalAnswers answers({[&started](HWND dialog) {
      if (auto* files = dynamic_cast<CFileDialog*>(CWnd::FromHandle(dialog))) started = files->GetFolderPath();
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }});
    box_->ExecuteMenuCommand(CPlaylistBox::kAddMusicCommand);
  }
  EXPECT_STRCASEEQ(started.GetString(), song.substr(0, song.find_last_of('\\') + 1).c_str());
  EXPECT_EQ(model_.Count(), 3) << "a cancelled dialog adds nothing";
}

// Given its view, a playlist list splits the width between its name and
// path columns beside the count column.
TEST_F(PlaylistBoxTest, AttachingTheViewSharesTheWidthBesideTheCount) {
  CRV_RVTLCView* view = box_->GetView();
  // The columns of the style the attachment chooses, as the skin gives them.
  box_->SetViewStyle(3);
  for (int i = view->GetColumnCount(); i < 3; ++i) {
    HDITEM column{};
    column.mask = HDI_WIDTH;
    column.cxy = 80;
    view->InsertColumn(i, &column);
  }
  box_->AttachView(view, kAlbumListId, &owner_);
  EXPECT_EQ(view->GetViewStyle(), 3);
  RECT client{};
  box_->GetControlWindow()->GetClientRect(&client);
  const int half = (static_cast<int>(client.right - client.left) - 40) / 2;
  const int expected[] = {half, half, 40};
  for (int i = 0; i < 3; ++i) {
    HDITEM column{};
    column.mask = HDI_WIDTH;
    view->GetColumn(i, &column);
    EXPECT_EQ(column.cxy, expected[i]) << "column " << i;
  }
}

}  // namespace
