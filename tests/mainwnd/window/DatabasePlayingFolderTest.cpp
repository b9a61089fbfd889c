// A song of the database tree (2954) that the player goes on to shows its
// folder in the tree: the play list made from the tree keeps each row's
// place, and the refresh of the setup displays selects that folder. The
// song the user chose keeps the selection as the user made it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/database/CDBTrees.h"
#include "browser/items/CYVFileItem.h"
#include "files/manager/IMissingFileDialog.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "playback/service/IPlaybackServices.h"
#include "app/events/MainWindowMessages.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

using rvdba::test::FakeDatabase;

// The explorer side's play list: paths, places and the position slots.
class PlacesPlaylist : public ISetupPlaylist {
 public:
  explicit PlacesPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  int GetEntryTotal() const override { return static_cast<int>(paths.size()); }
  int AddPathEntry(const char* path) override {
    paths.emplace_back(path);
    places.emplace_back();
    return GetEntryTotal() - 1;
  }
  void SetEntryLocation(int index, const char* text) override { places.at(static_cast<size_t>(index)) = text; }
  std::string GetEntryLocation(int index) const override { return places.at(static_cast<size_t>(index)); }
  bool CopyEntryRecord(int index, CFileInfo& out) const override {
    if (index < 0 || index >= GetEntryTotal()) return false;
    out.SetPath(paths[static_cast<size_t>(index)].c_str());
    return true;
  }
  int GetSlotEntry(int slot) const override { return slots[slot]; }
  void SetSlotEntry(int slot, int index) override { slots[slot] = index; }
  void RemoveAllEntries() override {
    paths.clear();
    places.clear();
  }

  std::vector<std::string> paths, places;
  int slots[3] = {-1, -1, -1};

 private:
  int m_id;
};

// Deck 0 holds `file`, played from list `list`.
class PlacesPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int deck) override { return deck == 0 && !file.empty(); }
  void SetCrossfadeTime(int) override {}
  std::string GetDeckFile(int deck) override { return deck == 0 ? file : std::string(); }
  int GetPlayerList() override { return list; }
  bool IsDeckBusy(int) override { return false; }

  std::string file;
  int list = -1;
};

class PlacesPlayback : public IPlaybackServices {
 public:
  PlacesPlayback() { SetPlaybackServices(this); }
  ~PlacesPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    auto made = std::make_unique<PlacesPlaylist>(listId);
    if (listId == CTessoMain::kExplorerList) explorer = made.get();
    return made;
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    auto made = std::make_unique<PlacesPlayer>();
    player = made.get();
    return made;
  }

  PlacesPlayer* player = nullptr;
  PlacesPlaylist* explorer = nullptr;
};

class DatabasePlayingFolder : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    CDBTreeDefinition::SetHideWebDownloads(FALSE);
  }
  std::string WriteSong(const char* relative, const char* artist, const char* album) {
    Record record;
    const std::string path = env_.File("mnt/disk", "D:", relative, "x");
    env_.ReadFromDisk(path, record.get());
    record->SetArtist(artist);
    record->SetAlbum(album);
    EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
    FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
    return record->GetPath();
  }
  static CRV_RVTLCViewItem* Child(CDBTreeListbox* tree, CRV_RVTLCViewItem* parent, const char* caption) {
    for (CRV_RVTLCViewItem* i = tree->GetFirstChildItem(parent); i; i = tree->GetNextSiblingItem(i))
      if (i->text == caption) return i;
    return nullptr;
  }
  void Refresh() { window_->SendMessage(mainmsg::kRefreshSetupDisplays, 0, 0); }

  // Made before the controller, which takes its player and play lists.
  PlacesPlayback playback_;
};

TEST_F(DatabasePlayingFolder, TheSongThePlayerWentOnToShowsItsFolder) {
  ASSERT_NE(playback_.player, nullptr);
  ASSERT_NE(playback_.explorer, nullptr);
  const std::string gold = WriteSong("M/1.mp3", "Abba", "Gold");
  const std::string jazz = WriteSong("M/2.mp3", "Queen", "Jazz");
  auto* tree = Add<CDBTreeLB_Artist>(2954, RECT{10, 10, 300, 400});
  ASSERT_TRUE(tree->Refresh());
  controller_->FillExplorerPlaylist({gold, jazz}, {"|Abba|Gold", "|Queen|Jazz"});
  ASSERT_EQ(playback_.explorer->places, (std::vector<std::string>{"|Abba|Gold", "|Queen|Jazz"}));
  // The tree may fill again when it becomes the active list: its rows are
  // named by their places, never held.
  const auto selected = [tree] {
    CRV_RVTLCViewItem* item = tree->GetFirstSelectedItem();
    if (!item) return std::string();
    char place[CDBTreeListbox::kEntryPathSize];
    tree->GetAncestorPath(item, place, sizeof place);
    return std::string(place) + "|" + item->text;
  };
  const auto select = [tree](const char* artist, const char* album) {
    CRV_RVTLCViewItem* folder = Child(tree, nullptr, artist);
    if (folder && album) {
      tree->ExpandAll(true, nullptr);
      folder = Child(tree, folder, album);
    }
    ASSERT_NE(folder, nullptr) << artist;
    tree->SelectItem(folder, true, false);
  };

  // The user's song plays: the tree stays as the user left it.
  playback_.player->list = 2954;
  playback_.player->file = gold;
  playback_.explorer->slots[0] = 0;
  ASSERT_TRUE(controller_->TakePlayedItem(gold, true));
  select("Queen", nullptr);
  Refresh();
  EXPECT_EQ(selected(), "|Queen") << "the chosen song's own refresh";

  // The next title: its folder is found and selected, once.
  playback_.player->file = jazz;
  playback_.explorer->slots[0] = 1;
  Refresh();
  EXPECT_EQ(selected(), "|Queen|Jazz");
  select("Abba", "Gold");
  Refresh();
  EXPECT_EQ(selected(), "|Abba|Gold") << "a second refresh of the same song";

  // A song played from another list leaves the tree.
  playback_.player->list = 2950;
  playback_.player->file = gold;
  playback_.explorer->slots[0] = 0;
  Refresh();
  EXPECT_EQ(selected(), "|Abba|Gold");
}

// The user's answer when a song of the play list cannot be found.
class AnsweringMissingFile : public IMissingFileDialog {
 public:
  AnsweringMissingFile() { SetMissingFileDialog(this); }
  ~AnsweringMissingFile() override { SetMissingFileDialog(nullptr); }
  int Show(const char* path, int, const char*, int, CString& chosen) override {
    asked.emplace_back(path);
    chosen = moved.c_str();
    return answer;
  }
  int answer = IDCANCEL;
  std::string moved;
  std::vector<std::string> asked;
};

// A song of the tree's folder that is gone from the disk is looked for
// before it joins the play list: found elsewhere it plays from there, not
// found it is left out, and Cancel ends the play with no play list made.
TEST_F(DatabasePlayingFolder, AMissingSongIsLookedForAndCancelStopsThePlay) {
  ASSERT_NE(playback_.explorer, nullptr);
  WriteSong("M/0.mp3", "Abba", "Gold");
  auto* tree = Add<CDBTreeLB_Artist>(2954, RECT{10, 10, 300, 400});
  ASSERT_TRUE(tree->Refresh());
  tree->ExpandAll(true, nullptr);
  CRV_RVTLCViewItem* gold = Child(tree, Child(tree, nullptr, "Abba"), "Gold");
  ASSERT_NE(gold, nullptr);
  // The folder's songs as the tree lists them, the second gone from the disk.
  std::vector<std::string> songs;
  CRV_RVTLCViewItem* first = nullptr;
  for (const char* name : {"M/1.mp3", "M/2.mp3", "M/3.mp3"}) {
    Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", name, "x"), record.get());
    auto* row = new CYVFileItem(record.get());
    row->AddRef();  // the list's
    row->SetText(name + 2);
    ASSERT_TRUE(tree->InsertItemAt(row, gold, -1));
    if (!first) first = row;
    songs.emplace_back(record->GetPath());
  }
  tree->ExpandAll(true, nullptr);
  const std::string elsewhere = env_.File("mnt/disk", "D:", "Moved/2.mp3", "x");
  std::string gone;
  ASSERT_TRUE(platform::ToLinuxPath(songs[1], gone));
  ASSERT_TRUE(std::filesystem::remove(gone));
  ASSERT_TRUE(controller_->SetActiveListId(CTessoMain::kDatabaseList) ||
              controller_->GetActiveListId() == CTessoMain::kDatabaseList);

  const struct Case {
    const char* what;
    int answer;
    std::vector<std::string> listed;
  } cases[] = {
      {"found elsewhere", IDOK, {songs[0], elsewhere, songs[2]}},
      {"skipped", IMissingFileDialog::kSkip, {songs[0], songs[2]}},
      {"cancelled", IDCANCEL, {}},
  };
  for (const Case& c : cases) {
    AnsweringMissingFile user;
    user.answer = c.answer;
    user.moved = elsewhere;
    playback_.explorer->RemoveAllEntries();
    tree->SelectAll(false);
    tree->SelectItem(first, true, false);
    tree->SetCaret(first);
    ASSERT_EQ(tree->GetCaretItem(), first);
    window_->PlaySetup(0, 0, 1);
    EXPECT_EQ(user.asked, std::vector<std::string>{songs[1]}) << c.what;
    EXPECT_EQ(playback_.explorer->paths, c.listed) << c.what;
  }
}

}  // namespace
}  // namespace mainwnd_test
