// The navigation trees on the real database and the headless display: rows
// mirror the grouped values and keep their place across refreshes, the
// selection becomes a filter with its caption, a file dropped on an album
// gets the album in its tags, and combined trees fill a folder only once it
// is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browser/database/CDBTrees.h"
#include "browser/items/ColumnKinds.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/ClipboardFileInfoSource.h"
#include "files/model/PlayerFileRecord.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/DBTreeKinds.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/database/DbListTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "thumbs/tags/CId3v2TagFile.h"
#include "ui/clipboard/CopyFilesToClipboard.h"
#include "ui/clipboard/IClipboardServices.h"
#include "ui/columnedit/CColumnEditDlg.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "browser/lists/IFileInfoDialog.h"
#include "ui/progress/IMainWindowPresence.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

using dblist_test::OwnerWindow;
using dblist_test::SilentMessageBoxes;

// Three silent MPEG-1 layer III frames.
std::string MpegAudio() {
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\x64';
  return frame + frame + frame;
}

struct Song {
  const char* relative;
  const char* artist;
  const char* album;
};

class DBTreeListboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDBTreeDefinition::SetHideWebDownloads(FALSE);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    for (CDBTreeListbox* tree : trees_) {
      if (tree->GetSafeHwnd()) tree->DestroyWindow();
      tree->Release();
    }
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  template <typename Tree>
  Tree* Make() {
    auto* tree = new Tree;
    tree->AddRef();
    trees_.push_back(tree);
    EXPECT_EQ(tree->CreateWithView(&owner_, 2954, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    return tree;
  }
  std::string WriteSong(const Song& song, const std::string& content = "x") {
    const std::string path = env_.File("mnt/disk", "D:", song.relative, content);
    Record record;
    env_.ReadFromDisk(path, record.get());
    if (song.artist) record->SetArtist(song.artist);
    if (song.album) record->SetAlbum(song.album);
    EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << song.relative;
    FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
    return path;
  }
  static std::vector<std::string> Captions(CDBTreeListbox* tree, CRV_RVTLCViewItem* parent) {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(parent); i; i = tree->GetNextSiblingItem(i))
      out.emplace_back(i->GetText().GetString());
    return out;
  }
  static CRV_RVTLCViewItem* Child(CDBTreeListbox* tree, CRV_RVTLCViewItem* parent, const char* caption) {
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(parent); i; i = tree->GetNextSiblingItem(i))
      if (i->GetText() == caption) return i;
    return nullptr;
  }
  // An artist tree of two albums, Abba's "Gold" and Queen's "Jazz", one
  // song each.
  struct TwoAlbums {
    CDBTreeLB_Artist* tree = nullptr;
    CRV_RVTLCViewItem* gold = nullptr;
    CRV_RVTLCViewItem* jazz = nullptr;
  };
  TwoAlbums MakeTwoAlbums() {
    WriteSong({"M/a.mp3", "Abba", "Gold"});
    WriteSong({"M/q.mp3", "Queen", "Jazz"});
    TwoAlbums albums;
    albums.tree = Make<CDBTreeLB_Artist>();
    EXPECT_TRUE(albums.tree->Refresh());
    albums.gold = Child(albums.tree, Child(albums.tree, nullptr, "Abba"), "Gold");
    albums.jazz = Child(albums.tree, Child(albums.tree, nullptr, "Queen"), "Jazz");
    EXPECT_TRUE(albums.gold && albums.jazz);
    return albums;
  }
  // A file row put first below `folder`, captioned with its name.
  CRV_RVTLCViewItem* AddFileRow(CDBTreeListbox* tree, CRV_RVTLCViewItem* folder, const std::string& relative) {
    Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", relative), record.get());
    auto* row = new CYVFileItem(record.get());
    row->AddRef();  // the list's
    row->SetText(relative.substr(relative.rfind('/') + 1).c_str());
    EXPECT_TRUE(tree->InsertItemAt(row, folder, -1));
    return row;
  }
  static int Count(CDatabaseFilter* filter) {
    int count = -1;
    EXPECT_TRUE(filter && filter->CountRows(&count));
    return count;
  }

  MediaDbTestEnv env_;
  SilentMessageBoxes boxes_;
  OwnerWindow owner_;
  std::vector<CDBTreeListbox*> trees_;
};

TEST_F(DBTreeListboxTest, RowsFollowTheValuesAndKeepTheirPlace) {
  for (const Song& song : {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "ABBA", "Arrival"},
                           Song{"M/3.mp3", "Queen", "Jazz"}, Song{"M/4.mp3", nullptr, nullptr}})
    WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  EXPECT_EQ(tree->GetTreeKind(), kTreeArtist);
  ASSERT_TRUE(tree->Refresh());
  const std::vector<std::string> top = Captions(tree, nullptr);
  ASSERT_EQ(top.size(), 3u) << "one row per value whatever its case; NULL is the empty caption";
  EXPECT_EQ(top[0], "");
  EXPECT_EQ(top[2], "Queen");
  CRV_RVTLCViewItem* abba = tree->GetFirstChildItem(nullptr);
  abba = tree->GetNextSiblingItem(abba);
  EXPECT_EQ(Captions(tree, abba), (std::vector<std::string>{"Arrival", "Gold"}));

  // Queen's files leave, a new artist comes: the remaining rows stay the
  // same rows, the new one takes its place in caption order.
  FakeDatabase::Execute(
      "DELETE FROM T_Files WHERE C_RefArtistID IN "
      "(SELECT C_ArtistID FROM T_Artist WHERE C_Artist='Queen')");
  WriteSong({"M/5.mp3", "Beatles", "Help"});
  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(Captions(tree, nullptr).size(), 3u);
  EXPECT_EQ(tree->GetNextSiblingItem(tree->GetFirstChildItem(nullptr)), abba);
  EXPECT_EQ(Captions(tree, nullptr)[2], "Beatles");
}

TEST_F(DBTreeListboxTest, TheSelectionBecomesAFilterWithItsCaption) {
  for (const Song& song :
       {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Abba", "Arrival"}, Song{"M/3.mp3", "Abba", "Arrival"},
        Song{"M/4.mp3", "Queen", "Jazz"}, Song{"M/5.mp3", "Toto", "IV"}})
    WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(tree->GetSelectionFilter(), nullptr) << "nothing selected";
  CRV_RVTLCViewItem* abba = Child(tree, nullptr, "Abba");
  CRV_RVTLCViewItem* queen = Child(tree, nullptr, "Queen");
  ASSERT_TRUE(abba && queen);

  const struct {
    std::vector<std::pair<const char*, const char*>> selected;  // artist, album (null: the artist)
    const char* caption;
    int files;
  } cases[] = {
      {{{"Abba", nullptr}, {"Queen", nullptr}}, "Abba / Queen", 4},
      {{{"Abba", "Arrival"}}, "Abba >> Arrival", 2},
      {{{"Abba", "Arrival"}, {"Abba", "Gold"}}, "Abba >> (Arrival / Gold)", 3},
      {{{"Abba", "Gold"}, {"Toto", nullptr}}, "Abba >> Gold / Toto", 2},
  };
  for (const auto& c : cases) {
    tree->SelectAll(false);
    for (const auto& [artist, album] : c.selected) {
      CRV_RVTLCViewItem* row = Child(tree, nullptr, artist);
      if (album) row = Child(tree, row, album);
      ASSERT_NE(row, nullptr) << artist;
      tree->SelectItem(row, true, true);
    }
    CDatabaseFilter* filter = tree->GetSelectionFilter();
    ASSERT_NE(filter, nullptr) << c.caption;
    EXPECT_EQ(std::string(filter->GetName().GetString()), c.caption);
    EXPECT_EQ(filter->GetKind(), 2954u);
    EXPECT_EQ(Count(filter), c.files) << c.caption;
    filter->Release();
  }
}

// Dropping an MP3 on an album folder writes the folder's album and its
// artist into the file (read back with id3v2); a picture is not taken.
TEST_F(DBTreeListboxTest, ADroppedFileTakesTheFolderValues) {
  RegisterId3v2TagFile();
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  const std::string dropped = env_.File("mnt/disk", "D:", "New/song.mp3", MpegAudio());
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  auto* gold = dynamic_cast<CYVDatabaseFolderItem*>(Child(tree, Child(tree, nullptr, "Abba"), "Gold"));
  ASSERT_NE(gold, nullptr);

  Record record;
  env_.ReadFromDisk(dropped, record.get());
  {
    CWriteContentInfo writer(FALSE, FALSE);
    tree->AssignDroppedFile(record.get(), gold, &writer);
  }
  const std::string listing = lumira::test::RunProgram({"id3v2", "-l", env_.drives.Folder("mnt/disk/New/song.mp3")});
  EXPECT_NE(listing.find("Gold"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Abba"), std::string::npos) << listing;
  SetId3v2TagFileFactory(nullptr);
}

// The combined tree shows its fixed folders at every refresh; a folder is
// filled only once it is open.
TEST_F(DBTreeListboxTest, CombinedTreeFillsOpenFoldersOnly) {
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  CDBTreeLB_Classic* tree = Make<CDBTreeLB_Classic>();
  EXPECT_EQ(tree->GetTreeKind(), kTreeCombined);
  ASSERT_TRUE(tree->Refresh());
  ASSERT_EQ(tree->GetItemCount() >= 3, true);
  const std::vector<std::string> top = Captions(tree, nullptr);
  ASSERT_EQ(top.size(), 3u);
  CRV_RVTLCViewItem* audio = tree->GetFirstChildItem(nullptr);
  for (int i = 0; i < 2; ++i) audio = tree->GetNextSiblingItem(audio);
  ASSERT_EQ(Captions(tree, audio).size(), 3u) << "Album, Artist, Genre";
  CRV_RVTLCViewItem* artist = tree->GetNextSiblingItem(tree->GetFirstChildItem(audio));
  EXPECT_TRUE(Captions(tree, artist).empty()) << "closed folders stay unread";

  tree->GetView()->ExpandItem(audio, true, false);
  tree->GetView()->ExpandItem(artist, true, false);
  tree->OnItemExpanded(artist);
  EXPECT_EQ(Captions(tree, artist), (std::vector<std::string>{"Abba"}));
  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(Captions(tree, nullptr).size(), 3u) << "fixed folders are not added twice";
  EXPECT_EQ(Captions(tree, artist), (std::vector<std::string>{"Abba"}));
}

// Hiding asks first with the selection's name; only Yes hides. Showing
// again asks nothing.
TEST_F(DBTreeListboxTest, HidingTheSelectionsFilesAsksFirst) {
  for (const Song& song :
       {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Abba", "Arrival"}, Song{"M/3.mp3", "Queen", "Jazz"}})
    WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  tree->SetHiddenForFilter(TRUE);  // nothing selected: nothing asked
  tree->SelectItem(Child(tree, nullptr, "Abba"), true, false);
  const std::string hidden = "T_Files WHERE bin_and(C_FileFlags,2)=2";
  const struct {
    BOOL hide;
    int answer;
    int asked;
    int64_t hiddenFiles;
  } steps[] = {{TRUE, IDNO, 1, 0}, {TRUE, IDYES, 1, 2}, {FALSE, IDYES, 0, 0}};
  for (const auto& step : steps) {
    owner_.boxesAnswered = 0;
    owner_.AnswerLater(step.answer);
    tree->SetHiddenForFilter(step.hide);
    dblist_test::Pump();
    EXPECT_EQ(owner_.boxesAnswered, step.asked);
    EXPECT_EQ(MediaDbTestEnv::Count(hidden), step.hiddenFiles);
  }
}

// The file information over many selected files of the database view
// asks before it writes: from 21 files unless an answer is remembered,
// from 201 always. The dialog ends with OK, as after an edit.
TEST_F(DBTreeListboxTest, ManyFilesInTheInformationAskFirst) {
  // The answer waits for the question, which comes after the dialog.
  class EndsWithOk : public IFileInfoDialog {
   public:
    explicit EndsWithOk(OwnerWindow& owner) : m_owner(owner) {}
    int ShowFile(CFilesListbox*, CFileInfo*, CFileInfoArray*) override {
      m_owner.AnswerLater(IDNO);
      return IDOK;
    }
    int ApplyToFile(CFileInfo*, int) override { return 0; }
    void Close() override {}

   private:
    OwnerWindow& m_owner;
  } dialog(owner_);
  WriteSong({"M/a.mp3", "Abba", "Gold"});
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* gold = Child(tree, Child(tree, nullptr, "Abba"), "Gold");
  ASSERT_NE(gold, nullptr);
  std::vector<CRV_RVTLCViewItem*> songs;
  for (int i = 0; i < 201; ++i) {
    const std::string name = "s" + std::to_string(i) + ".mp3";
    Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", "G/" + name), record.get());
    auto* row = new CYVFileItem(record.get());
    row->AddRef();  // the list's
    row->SetText(name.c_str());
    ASSERT_TRUE(tree->InsertItemAt(row, gold, -1));
    songs.push_back(row);
  }
  tree->ExpandAll(true, nullptr);
  SetFileInfoDialog(&dialog);
  CreateNotToShowAgainStore();
  const struct {
    size_t files;
    bool remembered;
    int asked;
  } cases[] = {{2, false, 0}, {20, false, 0}, {21, false, 1}, {21, true, 0},
               {200, false, 1}, {200, true, 0}, {201, true, 1}};
  for (const auto& c : cases) {
    CNotToShowAgainStore* store = GetNotToShowAgainStore();
    ASSERT_NE(store, nullptr);
    store->Erase(CDBBaseListbox::kManyFilesQuestion);
    if (c.remembered) store->Remember(CDBBaseListbox::kManyFilesQuestion, IDYES);
    tree->SelectAll(false);
    for (size_t i = 0; i < c.files; ++i) tree->SelectItem(songs[i], true, true);
    owner_.boxesAnswered = 0;
    tree->ShowFileInfoDialog();
    dblist_test::Pump();
    EXPECT_EQ(owner_.boxesAnswered, c.asked) << c.files << (c.remembered ? " remembered" : "");
  }
  DestroyNotToShowAgainStore();
  SetFileInfoDialog(nullptr);
}

// Files stand below the folders as rows of their own: the path of their
// ancestors, and the collection of the selected (once per file) and the
// visible ones (as often as shown).
TEST_F(DBTreeListboxTest, FileRowsAreCollectedAndKnowTheirPath) {
  const std::string path = WriteSong({"M/1.mp3", "Abba", "Gold"});
  WriteSong({"M/2.mp3", "Queen", "Jazz"});
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* gold = Child(tree, Child(tree, nullptr, "Abba"), "Gold");
  CRV_RVTLCViewItem* jazz = Child(tree, Child(tree, nullptr, "Queen"), "Jazz");
  ASSERT_TRUE(gold && jazz);
  std::vector<CYVFileItem*> rows;
  for (CRV_RVTLCViewItem* folder : {gold, jazz}) {
    Record record;
    env_.ReadFromDisk(path, record.get());
    auto* row = new CYVFileItem(record.get());
    row->AddRef();  // the list's
    row->SetText("1.mp3");
    ASSERT_TRUE(tree->InsertItemAt(row, folder, -1));
    rows.push_back(row);
  }
  const struct {
    int size;
    const char* path;
  } cuts[] = {{128, "|Abba|Gold"}, {6, "|Abba"}, {1, ""}};
  for (const auto& cut : cuts) {
    char buffer[128] = "junk";
    tree->GetAncestorPath(rows[0], buffer, cut.size);
    EXPECT_STREQ(buffer, cut.path) << cut.size;
  }
  EXPECT_EQ(tree->GetFirstSelectedFile(), nullptr);
  tree->ExpandAll(true, nullptr);
  tree->SelectItem(gold, true, false);
  for (CYVFileItem* row : rows) tree->SelectItem(row, true, true);
  EXPECT_EQ(tree->GetFirstSelectedFile(), rows[0]);
  CFileInfoArray selected;
  EXPECT_EQ(tree->CollectSelectedFiles(&selected, FALSE), 2) << "folders do not count";
  EXPECT_EQ(selected.GetCount(), 1) << "the same file once";
  EXPECT_EQ(tree->CollectVisibleFiles(nullptr, FALSE), 2);
  EXPECT_TRUE(tree->CollectFiles(nullptr, TRUE, FALSE));
}

// A play-list entry that starts playing finds its folder again by the
// place it keeps; without a place the selection's own is used. A place
// that names a folder no longer there changes nothing.
TEST_F(DBTreeListboxTest, APlayingEntryFindsItsFolder) {
  WriteSong({"M/a.mp3", "Abba", "Gold"});
  WriteSong({"M/q.mp3", "Queen", "Jazz"});
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* abba = Child(tree, nullptr, "Abba");
  CRV_RVTLCViewItem* gold = Child(tree, abba, "Gold");
  CRV_RVTLCViewItem* jazz = Child(tree, Child(tree, nullptr, "Queen"), "Jazz");
  ASSERT_TRUE(gold && jazz);
  Record record;
  env_.ReadFromDisk(env_.File("mnt/disk", "D:", "G/s.mp3"), record.get());
  auto* song = new CYVFileItem(record.get());
  song->AddRef();  // the list's
  song->SetText("s.mp3");
  ASSERT_TRUE(tree->InsertItemAt(song, gold, -1));
  const auto selected = [tree] {
    std::vector<CRV_RVTLCViewItem*> out;
    for (CRV_RVTLCViewItem* i = tree->GetFirstSelectedItem(); i; i = tree->GetNextSelectedItem(i)) out.push_back(i);
    return out;
  };
  tree->ExpandAll(false, nullptr);
  EXPECT_EQ(tree->LocateEntry(record.get(), "|Queen|Jazz"), jazz);
  EXPECT_EQ(selected(), std::vector<CRV_RVTLCViewItem*>{jazz});
  ASSERT_NE(tree->GetView(), nullptr);
  EXPECT_TRUE(tree->GetView()->IsExpanded(tree->GetParentItem(jazz))) << "opened down to the folder";

  tree->ExpandAll(true, nullptr);
  tree->SelectItem(song, true, false);
  EXPECT_EQ(tree->LocateEntry(record.get(), nullptr), gold) << "the selected row's place";
  EXPECT_EQ(selected(), std::vector<CRV_RVTLCViewItem*>{gold});

  for (const char* gone : {"|Queen|Innuendo", "|Beatles", "", "Abba"}) {
    EXPECT_EQ(tree->LocateEntry(record.get(), gone), nullptr) << gone;
    EXPECT_EQ(selected(), std::vector<CRV_RVTLCViewItem*>{gold}) << gone;
  }
}

// A filter of the database page's list brings back its top-level folder,
// opened, with the first row below it selected.
// A play list from the tree takes the chosen song and the files after it
// in its folder, never the next folder's, and no more than asked.
TEST_F(DBTreeListboxTest, PlaylistRowsAreTheFollowingSiblings) {
  const TwoAlbums albums = MakeTwoAlbums();
  CDBTreeLB_Artist* tree = albums.tree;
  CRV_RVTLCViewItem *gold = albums.gold, *jazz = albums.jazz;
  ASSERT_TRUE(gold && jazz);
  std::vector<CRV_RVTLCViewItem*> songs;
  for (CRV_RVTLCViewItem* folder : {gold, jazz})
    for (int i = 0; i < 80; ++i) AddFileRow(tree, folder, (folder == gold ? "G/s" : "J/s") + std::to_string(i) + ".mp3");
  for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(gold); i; i = tree->GetNextSiblingItem(i)) songs.push_back(i);
  ASSERT_EQ(songs.size(), 80u);
  const auto all = [](CFileInfo*) { return true; };
  const struct {
    int first;
    size_t most;
    size_t count;
  } cases[] = {{0, 50, 50}, {50, 50, 30}, {79, 50, 1}};
  for (const auto& c : cases) {
    const std::vector<CRV_RVTLCViewItem*> rows = tree->PlaylistRows(songs[static_cast<size_t>(c.first)], c.most, all);
    ASSERT_EQ(rows.size(), c.count) << c.first;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], songs[static_cast<size_t>(c.first) + i]);
    char path[128] = {};
    tree->GetAncestorPath(rows.back(), path, sizeof path);
    EXPECT_STREQ(path, "|Abba|Gold") << "none from the next folder";
  }
  const auto even = [](CFileInfo* record) { return std::string(record->GetPath()).find("0.mp3") != std::string::npos; };
  EXPECT_EQ(tree->PlaylistRows(songs[0], 50, even).size(), 8u) << "only the accepted files count";
  EXPECT_TRUE(tree->PlaylistRows(gold, 50, all).empty()) << "a folder's siblings are folders";
}

// A slideshow from the tree shows the pictures of the opened picture's
// folder (never another folder's, never its songs), at most a thousand,
// and always the picture that was opened.
TEST_F(DBTreeListboxTest, APictureSequenceIsThePicturesOfOneFolder) {
  const TwoAlbums albums = MakeTwoAlbums();
  CDBTreeLB_Artist* tree = albums.tree;
  CRV_RVTLCViewItem *gold = albums.gold, *jazz = albums.jazz;
  ASSERT_TRUE(gold && jazz);
  EXPECT_TRUE(tree->PictureSequenceRows(nullptr).rows.empty()) << "songs only: nothing to show";
  CRV_RVTLCViewItem* song = AddFileRow(tree, gold, "P/late.mp3");
  for (int i = 0; i < 1500; ++i) AddFileRow(tree, gold, "P/g" + std::to_string(i) + ".jpg");
  for (int i = 0; i < 5; ++i) AddFileRow(tree, jazz, "P/j" + std::to_string(i) + ".jpg");
  tree->ExpandAll(true, nullptr);
  // In the list's order, which puts each new row first.
  const auto pictures = [&](CRV_RVTLCViewItem* folder) {
    std::vector<CRV_RVTLCViewItem*> rows;
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(folder); i; i = tree->GetNextSiblingItem(i))
      if (std::string(dynamic_cast<CYVTessoItem*>(i)->GetText()).find(".jpg") != std::string::npos) rows.push_back(i);
    return rows;
  };
  const std::vector<CRV_RVTLCViewItem*> goldPictures = pictures(gold), jazzPictures = pictures(jazz);
  ASSERT_EQ(goldPictures.size(), 1500u);
  const struct {
    const char* what;
    CRV_RVTLCViewItem* chosen;
    CRV_RVTLCViewItem* first;
    size_t count, current;
  } cases[] = {
      {"a picture near the start", goldPictures[10], goldPictures[0], 1000, 10},
      {"a picture past the first thousand", goldPictures[1200], goldPictures[1200], 300, 0},
      {"a song: the first visible picture", song, goldPictures[0], 1000, 0},
      {"nothing chosen: the first visible picture", nullptr, goldPictures[0], 1000, 0},
      {"a picture of the other folder", jazzPictures[3], jazzPictures[0], 5, 3},
  };
  for (const auto& c : cases) {
    const CDBTreeListbox::PictureSequence sequence = tree->PictureSequenceRows(c.chosen);
    ASSERT_EQ(sequence.rows.size(), c.count) << c.what;
    EXPECT_EQ(sequence.rows.front(), c.first) << c.what;
    EXPECT_EQ(sequence.current, c.current) << c.what;
    if (c.chosen && c.chosen != song) EXPECT_EQ(sequence.rows[sequence.current], c.chosen) << c.what;
    for (CRV_RVTLCViewItem* row : sequence.rows)
      EXPECT_EQ(tree->GetParentItem(row), tree->GetParentItem(c.first)) << c.what << ": one folder only";
  }
}

// A folder of the last level opens to its files, by name. A refresh reads
// them again: while the files are the same ones the rows stay; once the
// list changed the rows are made anew and the selection follows its file.
TEST_F(DBTreeListboxTest, AFolderOfTheLastLevelOpensToItsFiles) {
  for (const Song& song : {Song{"M/b.mp3", "Abba", "Gold"}, Song{"M/a.mp3", "Abba", "Gold"},
                           Song{"M/c.mp3", "Abba", "Arrival"}})
    WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* abba = Child(tree, nullptr, "Abba");
  ASSERT_TRUE(abba);
  tree->GetView()->ExpandItem(abba, true, false);
  CRV_RVTLCViewItem* gold = Child(tree, abba, "Gold");
  ASSERT_TRUE(gold);
  EXPECT_TRUE(dynamic_cast<CYVTessoItem*>(gold)->IsExpandable()) << "the last level opens too";
  EXPECT_TRUE(Captions(tree, gold).empty()) << "a closed folder reads no files";
  // The program's tree asks its rows whether they open; this one opens a
  // folder once it holds rows.
  tree->OnItemExpanded(gold);
  ASSERT_EQ(Captions(tree, gold), (std::vector<std::string>{"a.mp3", "b.mp3"}));
  tree->GetView()->ExpandItem(gold, true, false);
  CRV_RVTLCViewItem* second = tree->GetNextSiblingItem(tree->GetFirstChildItem(gold));
  tree->SelectItem(second, true, false);
  ASSERT_TRUE(tree->GetFirstSelectedFile() == second);

  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(tree->GetNextSiblingItem(tree->GetFirstChildItem(gold)), second) << "the same files keep their rows";
  WriteSong({"M/0.mp3", "Abba", "Gold"});
  ASSERT_TRUE(tree->Refresh());
  ASSERT_EQ(Captions(tree, gold), (std::vector<std::string>{"0.mp3", "a.mp3", "b.mp3"}));
  CRV_RVTLCViewItem* chosen = tree->GetFirstSelectedFile();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetText(), "b.mp3") << "the selection stays on its file";
  EXPECT_EQ(tree->CollectVisibleFiles(nullptr, FALSE), 3);
  EXPECT_TRUE(Captions(tree, Child(tree, abba, "Arrival")).empty()) << "the closed folder still reads nothing";
}

TEST_F(DBTreeListboxTest, AFilterRestoresItsSelection) {
  for (const Song& song : {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Queen", "Jazz"}}) WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  const struct {
    DWORD kind;
    const char* name;
    const char* selected;  // null: the selection stays as it was
  } cases[] = {{2954, "Queen", "Jazz"}, {2954, "Nobody", "Abba"}, {2956, "Queen", nullptr}};
  for (const auto& c : cases) {
    tree->SelectAll(false);
    auto* filter = new CDatabaseFilter(nullptr, c.kind, c.name);
    EXPECT_EQ(tree->SelectFromFilter(filter), 1);
    filter->Release();
    CRV_RVTLCViewItem* first = tree->GetFirstSelectedItem();
    if (!c.selected) {
      EXPECT_EQ(first, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_EQ(std::string(first->GetText().GetString()), c.selected);
  }
}

// Blocking makes the selection's files the current user's own, authorizing
// gives them back to all; each asks first and only Yes writes.
TEST_F(DBTreeListboxTest, BlockingAndAuthorizingWriteTheOwner) {
  for (const Song& song :
       {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Abba", "Arrival"}, Song{"M/3.mp3", "Queen", "Jazz"}})
    WriteSong(song);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  tree->SetPrivateForFilter(TRUE);  // nothing selected: nothing asked
  EXPECT_EQ(owner_.boxesAnswered, 0);
  tree->SelectItem(Child(tree, nullptr, "Abba"), true, false);
  const std::string owned = "T_Files WHERE C_RefUserID IS NOT NULL";
  const struct {
    BOOL block;
    int answer;
    int64_t ownedFiles;
  } steps[] = {{TRUE, IDNO, 0}, {TRUE, IDYES, 2}, {FALSE, IDNO, 2}, {FALSE, IDYES, 0}};
  for (const auto& step : steps) {
    owner_.boxesAnswered = 0;
    owner_.AnswerLater(step.answer);
    tree->SetPrivateForFilter(step.block);
    dblist_test::Pump();
    EXPECT_EQ(owner_.boxesAnswered, 1);
    EXPECT_EQ(MediaDbTestEnv::Count(owned), step.ownedFiles) << step.block << " " << step.answer;
  }
}

// The menu offers Hide or Show as the selected folder needs (neither
// without a selection) and ticks the web downloads switch.
TEST_F(DBTreeListboxTest, TheMenuFitsTheSelectedFolder) {
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  auto* abba = dynamic_cast<CYVDatabaseFolderItem*>(Child(tree, nullptr, "Abba"));
  ASSERT_NE(abba, nullptr);
  const UINT absent = static_cast<UINT>(-1);
  const struct {
    bool select;
    BOOL hidden;
    BOOL hideWeb;
    bool offersHide, offersShow;
  } cases[] = {{false, FALSE, FALSE, false, false}, {true, FALSE, FALSE, true, false}, {true, TRUE, TRUE, false, true}};
  for (const auto& c : cases) {
    tree->SelectAll(false);
    if (c.select) tree->SelectItem(abba, true, false);
    abba->SetHidden(c.hidden);
    CDBTreeDefinition::SetHideWebDownloads(c.hideWeb);
    CRV_Menu menu;
    tree->FillContextMenu(&menu, CTessoBaseListbox::kCommandGrayed);
    EXPECT_EQ(menu.GetMenuState(CDBTreeListbox::kHideCommand, MF_BYCOMMAND) != absent, c.offersHide);
    EXPECT_EQ(menu.GetMenuState(CDBTreeListbox::kShowCommand, MF_BYCOMMAND) != absent, c.offersShow);
    EXPECT_EQ((menu.GetMenuState(CDBTreeListbox::kHideWebCommand, MF_BYCOMMAND) & MF_CHECKED) != 0, !!c.hideWeb);
    EXPECT_NE(menu.GetMenuState(CDBTreeListbox::kExpandAllCommand, MF_BYCOMMAND), absent);
  }
}

TEST_F(DBTreeListboxTest, TheHeaderOffersTheSearchableColumnsButTheName) {
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  std::unique_ptr<CRV_Menu> menu(tree->GetHeaderMenu());
  ASSERT_NE(menu, nullptr);
  std::set<std::string> offered;
  for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text.GetString()), GetColumnHeaderText(static_cast<int>(menu->GetMenuItemID(i))).GetString());
    offered.insert(text.GetString());
  }
  for (const char* shown : {"Artist", "Length", "Year", "Genre", "Dimensions", "My valuation", "Path"})
    EXPECT_EQ(offered.count(shown), 1u) << shown;
  // The name always shows; tempo and bit rate are no searchable columns.
  for (const char* left : {"Name", "Tempo", "kBit", "Owner"}) EXPECT_EQ(offered.count(left), 0u) << left;
}

// The header's menu wears the skin's "MAINMENU" look, as the program's
// other menus do, not the menu class's presets.
TEST_F(DBTreeListboxTest, TheColumnMenuWearsTheMainMenuSkin) {
  lumira::test::TempDir dir;
  dir.write("skin/Surface.ini",
            "[MAINMENU]\r\nMenuColor=1,2,3\r\nMenuColorSelected=4,5,6\r\nTextColor=7,8,9\r\n"
            "TextColorSelected=10,11,12\r\nTextHeights=17,18\r\n");
  lumira::test::TestApplicationCalls application;
  application.skinFolder = platform::ToDrivePath(dir.file("skin")) + "\\";
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  std::unique_ptr<CRV_Menu> menu(tree->GetHeaderMenu());
  ASSERT_NE(menu, nullptr);
  const tagsRVMenuSettings& look = menu->GetSettings();
  EXPECT_EQ(look.backgroundColor, RGB(1, 2, 3));
  EXPECT_EQ(look.selectedBackgroundColor, RGB(4, 5, 6));
  EXPECT_EQ(look.textColor, RGB(7, 8, 9));
  EXPECT_EQ(look.selectedTextColor, RGB(10, 11, 12));
  EXPECT_EQ(look.textHeight, 17);
  EXPECT_EQ(look.selectedTextHeight, 18);
}

// The tree's own commands act on the tree; others go to its owner.
TEST_F(DBTreeListboxTest, MenuCommandsActOnTheTree) {
  for (const Song& song : {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Web", "Stream"}}) WriteSong(song);
  // The second song is a web download: it leaves the tree once they are hidden.
  FakeDatabase::Execute(
      "UPDATE T_Files SET C_FileFlags=bin_or(C_FileFlags,1048576) WHERE C_RefArtistID IN "
      "(SELECT C_ArtistID FROM T_Artist WHERE C_Artist='Web')");
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* abba = Child(tree, nullptr, "Abba");
  ASSERT_NE(abba, nullptr);
  ASSERT_NE(Child(tree, nullptr, "Web"), nullptr);

  tree->ExecuteMenuCommand(CDBTreeListbox::kExpandAllCommand);
  EXPECT_TRUE(tree->GetView()->IsExpanded(abba));
  tree->ExecuteMenuCommand(CDBTreeListbox::kCollapseAllCommand);
  EXPECT_FALSE(tree->GetView()->IsExpanded(abba));
  tree->SelectItem(abba, true, false);
  tree->ToggleExpandSelected();
  EXPECT_TRUE(tree->GetView()->IsExpanded(abba)) << "the open action opens a closed folder";
  tree->ToggleExpandSelected();
  EXPECT_FALSE(tree->GetView()->IsExpanded(abba)) << "and closes an open one";

  tree->ExecuteMenuCommand(CDBTreeListbox::kHideWebCommand);
  EXPECT_TRUE(CDBTreeDefinition::HideWebDownloads());
  EXPECT_EQ(Child(tree, nullptr, "Web"), nullptr) << "the second refresh reads the new conditions";
  tree->ExecuteMenuCommand(CDBTreeListbox::kHideWebCommand);
  EXPECT_FALSE(CDBTreeDefinition::HideWebDownloads());
  EXPECT_NE(Child(tree, nullptr, "Web"), nullptr);

  owner_.commands.clear();
  tree->ExecuteMenuCommand(34072);
  ASSERT_EQ(owner_.commands.size(), 1u);
  EXPECT_EQ(LOWORD(owner_.commands[0].first), 34072);

  // Alt+Enter in the tree asks for the same properties; Enter alone does not.
  const struct {
    UINT message;
    bool asks;
  } keys[] = {{WM_SYSKEYDOWN, true}, {WM_KEYDOWN, false}};
  for (const auto& key : keys) {
    owner_.commands.clear();
    tree->GetControlWindow()->SendMessage(key.message, VK_RETURN, 0x1C0001);
    dblist_test::Pump();
    const bool asked = std::any_of(owner_.commands.begin(), owner_.commands.end(),
                                   [](const auto& c) { return LOWORD(c.first) == 34072; });
    EXPECT_EQ(asked, key.asks) << key.message;
  }
}

// The groups of the combined tree select every file of their media kind.
TEST_F(DBTreeListboxTest, GroupFoldersSelectTheirMediaKind) {
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  WriteSong({"M/2.mp3", "Queen", "Jazz"});
  const std::string picture = env_.File("mnt/disk", "D:", "P/beach.jpg", "x");
  Record record;
  env_.ReadFromDisk(picture, record.get());
  ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=4 WHERE UPPER(C_Extension) = 'JPG'");
  CDBTreeLB_Classic* tree = Make<CDBTreeLB_Classic>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* photos = tree->GetFirstChildItem(nullptr);
  CRV_RVTLCViewItem* videos = tree->GetNextSiblingItem(photos);
  CRV_RVTLCViewItem* audio = tree->GetNextSiblingItem(videos);
  ASSERT_TRUE(photos && videos && audio);
  const struct {
    CRV_RVTLCViewItem* group;
    int files;
  } cases[] = {{photos, 1}, {videos, 0}, {audio, 2}};
  for (const auto& c : cases) {
    tree->SelectAll(false);
    tree->SelectItem(c.group, true, false);
    CDatabaseFilter* filter = tree->GetSelectionFilter();
    ASSERT_NE(filter, nullptr) << c.group->GetText().GetString();
    EXPECT_EQ(filter->GetName(), c.group->GetText());
    EXPECT_EQ(Count(filter), c.files) << c.group->GetText().GetString();
    filter->Release();
  }
}

// Renaming opens the value editor over a value folder, not over a fixed
// folder, and not a second time while it is open.
TEST_F(DBTreeListboxTest, RenamingOpensTheValueEditor) {
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  CDBTreeLB_ClassicAudio* tree = Make<CDBTreeLB_ClassicAudio>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* artists = tree->GetNextSiblingItem(tree->GetFirstChildItem(nullptr));
  ASSERT_NE(artists, nullptr);
  tree->GetView()->ExpandItem(artists, true, false);
  tree->OnItemExpanded(artists);
  CRV_RVTLCViewItem* abba = Child(tree, artists, "Abba");
  ASSERT_NE(abba, nullptr);

  tree->BeginRename(artists);
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), nullptr) << "a fixed folder has no value";
  tree->SelectItem(abba, true, false);
  tree->ExecuteMenuCommand(CDBTreeListbox::kRenameCommand);
  CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
  ASSERT_NE(editor, nullptr);
  HWND edit = ::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kEditId);
  ASSERT_NE(edit, nullptr);
  char text[32] = {};
  ::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "Abba");
  tree->BeginRename(abba);
  EXPECT_EQ(CColumnEditDlg::GetOpenEditor(), editor);
  editor->DestroyWindow();
  dblist_test::Pump();
  SetDialogApplication(nullptr);
}

// Files dragged in from another program may land on a folder whose tree
// takes their media kind; elsewhere the drop is refused.
TEST_F(DBTreeListboxTest, FilesDraggedInNeedAFolderOfTheirKind) {
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  const std::string song = env_.File("mnt/disk", "D:", "In/new.mp3", MpegAudio());
  const std::string photo = env_.File("mnt/disk", "D:", "In/new.jpg", "x");
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* abba = Child(tree, nullptr, "Abba");
  ASSERT_NE(abba, nullptr);
  RECT cell{};
  ASSERT_TRUE(tree->GetView()->GetItemRect(abba, &cell));
  POINT onAbba{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  tree->GetView()->ClientToScreen(&onAbba);

  const struct {
    std::vector<std::string> names;
    POINT at;
    HRESULT answer;
    DWORD effect;
  } cases[] = {{{song}, onAbba, S_OK, DROPEFFECT_MOVE},
               {{photo, song}, onAbba, S_OK, DROPEFFECT_MOVE},
               {{photo}, onAbba, E_FAIL, DROPEFFECT_NONE},
               {{song}, POINT{-500, -500}, E_FAIL, DROPEFFECT_NONE}};
  for (const auto& c : cases) {
    auto* names = new CRvDragDrop::CDroppedFiles;
    names->AddRef();
    for (const std::string& name : c.names) names->Add(CString(name.c_str()));
    DWORD effect = 99;
    tree->OnDragEnterData(0, names, &effect);
    EXPECT_EQ(tree->OnDragOverData(0, c.at.x, c.at.y, &effect, names), c.answer) << c.names.front();
    EXPECT_EQ(effect, c.effect) << c.names.front();
    names->Release();
  }
}

// A drag out of the tree carries every file the selected folder stands
// for, read from the database, whether its rows are shown or not.
TEST_F(DBTreeListboxTest, DraggingAFolderCarriesItsFiles) {
  const std::string first = WriteSong({"M/1.mp3", "Abba", "Gold"});
  const std::string second = WriteSong({"M/2.mp3", "Abba", "Arrival"});
  WriteSong({"M/3.mp3", "Queen", "Jazz"});
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  tree->SelectItem(Child(tree, nullptr, "Abba"), true, false);
  CRV_RVTLCDropContainer* container = tree->CreateDropContainer(nullptr);
  ASSERT_NE(container, nullptr);
  container->AddRef();
  EXPECT_EQ(container->GetSourceId(), 2954u);
  std::vector<std::string> paths;
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    ASSERT_TRUE(row && row->GetFileInfo(TRUE));
    paths.emplace_back(row->GetFileInfo(TRUE)->GetPath());
  }
  container->Release();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{first, second}));
}

// Files pasted onto a folder take its values as a dropped file does; with
// nothing on the clipboard nothing happens.
TEST_F(DBTreeListboxTest, PastedFilesTakeTheFolderValues) {
  RegisterId3v2TagFile();
  RegisterClipboardFileInfoSource();
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  const std::string pasted = env_.File("mnt/disk", "D:", "New/song.mp3", MpegAudio());
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  CRV_RVTLCViewItem* gold = Child(tree, Child(tree, nullptr, "Abba"), "Gold");
  ASSERT_NE(gold, nullptr);
  tree->SelectItem(gold, true, false);

  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  EXPECT_FALSE(tree->Paste());

  Record record;
  env_.ReadFromDisk(pasted, record.get());
  std::vector<BYTE> block(PlayerFileRecord::Size);
  ASSERT_TRUE(record->ExportPlayerRecord(block.data()));
  ASSERT_TRUE(CopyFilesToClipboard(nullptr, block.data(), 1, {CString(pasted.c_str())}));
  EXPECT_TRUE(tree->Paste());
  const std::string listing = lumira::test::RunProgram({"id3v2", "-l", env_.drives.Folder("mnt/disk/New/song.mp3")});
  EXPECT_NE(listing.find("Gold"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Abba"), std::string::npos) << listing;
  SetClipboardFileInfoSource(nullptr);
  SetId3v2TagFileFactory(nullptr);
}

// A main window that is still starting.
class StartingWindow : public IMainWindowPresence {
 public:
  explicit StartingWindow(CWnd* window) : m_window(window) {}
  CWnd* GetMainWindow() override { return m_window; }
  bool IsMainWindowInitialized() override { return ready; }
  bool ready = false;

 private:
  CWnd* m_window;
};

// A refresh before the main window has started waits for it, trying again
// every 50 ms, and fills then.
TEST_F(DBTreeListboxTest, RefreshWaitsForTheMainWindow) {
  WriteSong({"M/1.mp3", "Abba", "Gold"});
  StartingWindow main(&owner_);
  RegisterMainWindowPresence(&main);
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  EXPECT_TRUE(tree->Refresh());
  // Pumps until `done` or `ms` have passed (a loaded machine may be slow).
  const auto pumpUntil = [](DWORD ms, auto done) {
    const DWORD end = ::GetTickCount() + ms;
    while (!done() && static_cast<int>(end - ::GetTickCount()) > 0) {
      dblist_test::Pump();
      ::Sleep(5);
    }
  };
  pumpUntil(200, [] { return false; });
  EXPECT_TRUE(Captions(tree, nullptr).empty()) << "nothing before the main window is ready";
  main.ready = true;
  pumpUntil(10000, [&] { return !Captions(tree, nullptr).empty(); });
  EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"Abba"}));
  RegisterMainWindowPresence(nullptr);
}

// With the main window's show-hidden mode on, a value found only among
// hidden files has a folder marked hidden, whose menu offers Show; showing
// its files makes it a plain folder again.
TEST_F(DBTreeListboxTest, HiddenValuesShowWhileTheModeIsOn) {
  for (const Song& song : {Song{"M/1.mp3", "Abba", "Gold"}, Song{"M/2.mp3", "Queen", "Jazz"}}) WriteSong(song);
  FakeDatabase::Execute(
      "UPDATE T_Files SET C_FileFlags=bin_or(C_FileFlags,2) WHERE C_RefArtistID IN "
      "(SELECT C_ArtistID FROM T_Artist WHERE C_Artist='Abba')");
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"Queen"}));

  tree->SetShowHidden(TRUE);
  ASSERT_TRUE(tree->Refresh());
  EXPECT_EQ(Captions(tree, nullptr), (std::vector<std::string>{"Abba", "Queen"}));
  auto* abba = dynamic_cast<CYVDatabaseFolderItem*>(Child(tree, nullptr, "Abba"));
  auto* queen = dynamic_cast<CYVDatabaseFolderItem*>(Child(tree, nullptr, "Queen"));
  ASSERT_TRUE(abba && queen);
  EXPECT_TRUE(abba->IsHidden());
  EXPECT_FALSE(queen->IsHidden());
  tree->SelectItem(abba, true, false);
  CRV_Menu menu;
  tree->FillContextMenu(&menu, CTessoBaseListbox::kCommandGrayed);
  EXPECT_NE(menu.GetMenuState(CDBTreeListbox::kShowCommand, MF_BYCOMMAND), static_cast<UINT>(-1));

  tree->ExecuteMenuCommand(CDBTreeListbox::kShowCommand);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 0);
  ASSERT_TRUE(tree->Refresh());
  EXPECT_FALSE(abba->IsHidden());
}

// Rows dragged within the tree onto another folder take its values, and
// that folder is selected afterwards.
TEST_F(DBTreeListboxTest, AFolderDraggedOntoAnotherGivesItsFilesTheValues) {
  RegisterId3v2TagFile();
  WriteSong({"M/1.mp3", "Abba", "Gold"}, MpegAudio());
  WriteSong({"M/2.mp3", "Queen", "Jazz"}, MpegAudio());
  CDBTreeLB_Artist* tree = Make<CDBTreeLB_Artist>();
  ASSERT_TRUE(tree->Refresh());
  tree->ExpandAll(true, nullptr);
  CRV_RVTLCViewItem* jazz = Child(tree, Child(tree, nullptr, "Queen"), "Jazz");
  ASSERT_NE(jazz, nullptr);
  RECT cell{};
  ASSERT_TRUE(tree->GetView()->GetItemRect(jazz, &cell));
  POINT onJazz{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  tree->GetView()->ClientToScreen(&onJazz);

  tree->SelectItem(Child(tree, nullptr, "Abba"), true, false);
  CRV_RVTLCDropContainer* container = tree->CreateDropContainer(nullptr);
  container->AddRef();
  ASSERT_EQ(container->GetCount(), 1);
  container->SetDropPoint(onJazz);
  tree->OnDropped(container);
  container->Release();

  const std::string listing = lumira::test::RunProgram({"id3v2", "-l", env_.drives.Folder("mnt/disk/M/1.mp3")});
  EXPECT_NE(listing.find("Jazz"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Queen"), std::string::npos) << listing;
  EXPECT_EQ(tree->GetFirstSelectedItem(), jazz);
  SetId3v2TagFileFactory(nullptr);
}

}  // namespace
