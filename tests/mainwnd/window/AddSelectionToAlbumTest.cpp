// "Add selection" hands the active list's selection to the album and lets
// the first entry added wait on a free setup: the current one when it holds
// no song, else the other; a picture waits in the slideshow's slot, and
// with both setups holding songs the entry waits nowhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CPlaylistBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/controller/QuietAlbumOperations.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

// Sends the add commands to the main window and checks which entries reach the album and which
// slot points at them. DecksPlayback registers itself as the playback services and hands out the
// fake playlist and player, keeping plain pointers to both. ListedAlbum registers as the album
// operations and puts the files into that same playlist. A test sets the deck flags, selects a
// file in the explorer list, sends the command, then reads the album's paths and slots.
constexpr UINT kAddSelectionCommand = 5716, kAppendSelectionCommand = 3238;
constexpr DWORD kPictureType = 27;

// The album's entries (a picture by its extension) and its position slots.
class SlotsPlaylist : public ISetupPlaylist {
 public:
  explicit SlotsPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  int GetEntryTotal() const override { return static_cast<int>(paths.size()); }
  // Returns the index of the new entry: the first path makes the total 1, so the result is 0.
  int AddPathEntry(const char* path) override {
    paths.emplace_back(path);
    return GetEntryTotal() - 1;
  }
  // An index outside the list fails and leaves the caller's record untouched.
  bool CopyEntryRecord(int index, CFileInfo& out) const override {
    if (index < 0 || index >= GetEntryTotal()) return false;
    const std::string& path = paths[static_cast<size_t>(index)];
    out.SetPath(path.c_str());
    // The length check keeps size() - 4 from wrapping below zero on short paths. For "photo.jpg",
    // 9 characters, the comparison starts at 5. It is case-sensitive.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) out.SetType(kPictureType);
    return true;
  }
  int GetSlotEntry(int slot) const override { return slots[slot]; }
  void SetSlotEntry(int slot, int index) override { slots[slot] = index; }
  // Leaves the slots alone, which is why the fixture's Reset sets them back itself.
  void RemoveAllEntries() override { paths.clear(); }

  std::vector<std::string> paths;
  // -1 means no entry waits. Slots 0 and 1 belong to the two setups, slot 2 to the slideshow.
  int slots[3] = {-1, -1, -1};

 private:
  int m_id;
};

class DecksPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  // A deck outside 0 and 1 counts as not active, and the range check comes first so the array is
  // not read past its end.
  bool IsDeckActive(int deck) override { return deck >= 0 && deck < 2 && active[deck]; }
  void SetCrossfadeTime(int) override {}
  int GetCurrentDeck() override { return current; }
  bool IsDeckBusy(int) override { return false; }

  bool active[2] = {false, false};
  int current = 0;
};

class DecksPlayback : public IPlaybackServices {
 public:
  DecksPlayback() { SetPlaybackServices(this); }
  ~DecksPlayback() override { SetPlaybackServices(nullptr); }
  // The caller owns the playlist. The album pointer stays null until a list with the album's id is
  // made, and is valid only while that playlist lives.
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    auto made = std::make_unique<SlotsPlaylist>(listId);
    if (listId == CTessoMain::kAlbumList) album = made.get();
    return made;
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    auto made = std::make_unique<DecksPlayer>();
    player = made.get();
    return made;
  }

  DecksPlayer* player = nullptr;
  SlotsPlaylist* album = nullptr;
};

// The album takes the files into the controller's album list, at its end
// or where it is told.
class ListedAlbum : public QuietAlbumOperations {
 public:
  // Holds a reference to the pointer, not a copy, because the album does not exist yet when the
  // fixture's members are built. Each call then sees the current value.
  explicit ListedAlbum(SlotsPlaylist*& album) : m_album(album) { SetAlbumOperations(this); }
  ~ListedAlbum() override { SetAlbumOperations(nullptr); }
  int AddFilesToAlbum(const CFileInfoArray& files, int, bool, bool append) override {
    // Recorded before the early return, so a call that adds nothing counts too. The flag does not
    // change where the paths go here.
    appends.push_back(append);
    if (!m_album || files.GetCount() == 0) return -1;
    const int first = m_album->GetEntryTotal();
    for (int i = 0; i < files.GetCount(); ++i) m_album->AddPathEntry(files.GetAt(i)->GetPath());
    // The total before adding is the index of the first new entry, for example 0 in an empty
    // album.
    return first;
  }
  std::vector<bool> appends;

 private:
  SlotsPlaylist*& m_album;
};

class AddSelectionToAlbum : public ListsWindow {
 protected:
  // The base SetUp has to run first, as the player and the album are filled in only when they are
  // requested from the services.
  void SetUp() override {
    ListsWindow::SetUp();
    ASSERT_NE(playback_.player, nullptr);
    ASSERT_NE(playback_.album, nullptr);
    for (const char* name : {"song.mp3", "photo.jpg"}) dir_.write(std::string("Files/") + name, "x");
    explorer_ = Add<CExplorerListBox>(CTessoMain::kExplorerList, RECT{10, 10, 600, 400});
    ASSERT_TRUE(explorer_->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file("Files")) + "\\").c_str()),
                                           CExplorerListBox::kFolderListing, nullptr, nullptr));
    // The tests send their commands with the explorer as the active list, so its selection is the
    // one added.
    controller_->SetActiveListId(CTessoMain::kExplorerList);
  }
  std::string File(const char* name) { return platform::ToDrivePath(dir_.file(std::string("Files/") + name)); }
  // Clears the old selection first, so at most one file is selected. A null name just clears.
  void Select(const char* name) {
    explorer_->SelectAll(false);
    if (name) ASSERT_NE(explorer_->SelectItemByPath(File(name).c_str(), true, false, nullptr, true), nullptr) << name;
  }
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }
  // Deck flags and recorded append values are kept, so a test sets the flags itself.
  void Reset() {
    playback_.album->paths.clear();
    for (int& slot : playback_.album->slots) slot = -1;
  }

  // Made before the controller, which takes its player and play lists.
  DecksPlayback playback_;
  ListedAlbum albums_{playback_.album};
  CExplorerListBox* explorer_ = nullptr;
};

TEST_F(AddSelectionToAlbum, TheFirstEntryAddedWaitsOnAFreeSetup) {
  const struct {
    const char* what;
    const char* file;
    bool active0, active1;
    int current;
    int slots[3];  // afterwards
  } cases[] = {
      {"nothing plays: the current setup", "song.mp3", false, false, 1, {-1, 0, -1}},
      {"the current setup plays: the other one", "song.mp3", true, false, 0, {-1, 0, -1}},
      {"the current one plays, the first is free", "song.mp3", false, true, 1, {0, -1, -1}},
      {"both play: nowhere", "song.mp3", true, true, 0, {-1, -1, -1}},
      {"a picture: the slideshow's slot", "photo.jpg", false, false, 0, {-1, -1, 0}},
  };
  // The album is emptied each round, so the added entry has index 0 and a 0 in the table marks the
  // slot it waits in. In the third case deck 1 is current and active, so slot 0 gets it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    playback_.player->active[0] = c.active0;
    playback_.player->active[1] = c.active1;
    playback_.player->current = c.current;
    Select(c.file);
    Command(kAddSelectionCommand);
    ASSERT_EQ(playback_.album->paths, std::vector<std::string>{File(c.file)});
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(playback_.album->slots[slot], c.slots[slot]) << "slot " << slot;
  }
  // Five rounds made exactly one call each, since the record runs on across Reset.
  EXPECT_EQ(albums_.appends, std::vector<bool>(5, false)) << "at the album's row";
  Reset();
  Select("song.mp3");
  Command(kAppendSelectionCommand);
  EXPECT_EQ(albums_.appends.back(), true) << "at its end";
}

TEST_F(AddSelectionToAlbum, TheAlbumListWithoutARowHandsOverToTheExplorer) {
  auto* album = Add<CPlaylistBox>(CTessoMain::kAlbumList, RECT{10, 410, 600, 480});
  // The hand-over depends on the album list having no caret row.
  ASSERT_EQ(album->GetCaretItem(), nullptr);
  Select("song.mp3");
  // Done after selecting, so the call starts from the album list while the selection sits in the
  // explorer.
  controller_->SetActiveListId(CTessoMain::kAlbumList);
  ASSERT_EQ(controller_->GetActiveListId(), CTessoMain::kAlbumList);
  EXPECT_EQ(window_->AddSelectionToPlaylist(true), 1);
  EXPECT_EQ(playback_.album->paths, std::vector<std::string>{File("song.mp3")});
  EXPECT_EQ(controller_->GetActiveListId(), CTessoMain::kExplorerList);

  // Nothing selected: nothing added, no setup positioned.
  Reset();
  Select(nullptr);
  // The explorer is active again after the hand-over, so this call meets its emptied selection.
  EXPECT_EQ(window_->AddSelectionToPlaylist(false), 0);
  EXPECT_TRUE(playback_.album->paths.empty());
  // With no deck active and deck 0 current, slot 0 is where an added entry would have waited.
  EXPECT_EQ(playback_.album->slots[0], -1);
}

}  // namespace
}  // namespace mainwnd_test
