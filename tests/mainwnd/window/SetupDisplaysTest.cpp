// The setups' displays: a media record handed to a display (status text
// kind 4) shows its tag title or its name, its length and no value; a
// playing song shows the title its file's tags give; the init commands
// empty their table unless it is loading.
#include <memory>
#include <string>
#include <vector>

#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "playback/service/IPlaybackServices.h"
#include "app/events/MainWindowMessages.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// A play list whose entries and slots the tests fill in directly; the code under test reads them
// through the interface.
class SetupDisplaysPlaylist : public ISetupPlaylist {
 public:
  explicit SetupDisplaysPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  int GetEntryTotal() const override { return static_cast<int>(entries.size()); }
  // The slot is used as an index unchecked, so it must be 0 to 2. In the tests 0 is table A, 1 is
  // table B, and -1 in a slot means no entry waits there.
  int GetSlotEntry(int slot) const override { return slots[slot]; }
  bool CopyEntryRecord(int index, CFileInfo& out) const override {
    // Refuses an index outside the list and leaves `out` untouched. With three entries, both -1
    // and 7 end here.
    if (index < 0 || index >= GetEntryTotal()) return false;
    out = entries[static_cast<size_t>(index)];
    return true;
  }

  std::vector<CFileInfo> entries;
  int slots[3] = {-1, -1, -1};

 private:
  int m_id;
};

// Table A plays `file` when it is set; table B holds nothing.
class SetupDisplaysPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  // The transport state and the times are derived from this, so setting or clearing `file` starts
  // or stops table A in one step. Table B is never active.
  bool IsDeckActive(int deck) override { return deck == 0 && !file.empty(); }
  void SetCrossfadeTime(int) override {}
  int GetDeckTransport(int deck) override { return IsDeckActive(deck) ? 1 : 0; }
  std::string GetDeckFile(int deck) override { return deck == 0 ? file : std::string(); }
  bool IsDeckBusy(int deck) override { return busy[deck]; }
  // Only notes the table's number; the tests read the list to see which table a command emptied.
  void ReleaseDeck(int deck) override { released.push_back(deck); }
  int GetPlayerList() override { return list; }
  bool GetDeckTimes(int deck, TDeckTimes& times) override {
    // A table without a song leaves `times` unfilled and says so by returning false.
    if (!IsDeckActive(deck)) return false;
    // Three seconds, the same as the tone that the tag test makes, hence the "00 : 03" expected
    // there.
    times.lengthMs = 3000;
    times.positionMs = 1000;
    times.seekable = true;
    return true;
  }

  std::string file;
  // No list until a test names one; the waiting entry test switches it between the album's and the
  // explorer's.
  int list = -1;
  bool busy[2] = {false, false};
  std::vector<int> released;
};

class SetupDisplaysPlayback : public IPlaybackServices {
 public:
  // Registers itself on construction, so it has to exist before the controller that is to use it
  // is made.
  SetupDisplaysPlayback() { SetPlaybackServices(this); }
  ~SetupDisplaysPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    auto made = std::make_unique<SetupDisplaysPlaylist>(listId);
    // Ownership goes to the caller. The bare pointer lets a test reach the album's list afterwards
    // and is good only while the caller keeps the object.
    if (listId == CTessoMain::kAlbumList) album = made.get();
    return made;
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    auto made = std::make_unique<SetupDisplaysPlayer>();
    // Kept before the ownership is passed on, so a test can steer the player that the controller
    // uses.
    player = made.get();
    return made;
  }

  SetupDisplaysPlayer* player = nullptr;
  SetupDisplaysPlaylist* album = nullptr;
};

TEST_F(MainWindow, ARecordOnASetupDisplayShowsItsTitleAndLength) {
  Open();
  const struct {
    const char* what;
    const char* path;
    const char* title;  // null: no tag title
    // Ten million units make a second: 1250000000 is 125 seconds, shown as "02 : 05", and
    // 610000000 is 61 seconds, shown as "01 : 01".
    INT64 length;       // 100-ns units
    int display;
    std::string shown, total;
  } rows[] = {
      {"a tagged song on table A", "C:\\music\\track01.mp3", "Morning Song", 1250000000, 0, "Morning Song", "02 : 05"},
      {"an untagged song on table B", "C:\\music\\track02.mp3", nullptr, 610000000, 1, "track02.mp3", "01 : 01"},
      {"an empty tag title gives the name", "C:\\music\\track03.mp3", "", 30000000, 0, "track03.mp3", "00 : 03"},
  };
  for (const auto& row : rows) {
    CFileInfo record;
    record.SetPath(row.path);
    // A null title is not set at all while an empty one is, so the rows tell the two cases apart;
    // both must fall back to the file name.
    if (row.title) record.SetTitle(row.title);
    record.SetLen(row.length);
    // The kind sits in the low bits and the display number above them, so table B's row sends 4
    // with a 1 shifted up.
    const WPARAM wParam = 4 | (static_cast<WPARAM>(row.display) << mainmsg::kTextDisplayShift);
    // SendMessage returns only after the message was handled, so passing the address of a local
    // record is fine.
    window_->SendMessage(mainmsg::kStatusText, wParam, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(window_->GetDisplayText(row.display), row.shown) << row.what;
    EXPECT_EQ(window_->GetTotalTimeText(row.display), row.total) << row.what;
    EXPECT_EQ(window_->GetValueText(row.display), "----") << row.what;
  }
  // For the status line a record means nothing.
  CFileInfo record;
  record.SetPath("C:\\music\\other.mp3");
  window_->SendMessage(mainmsg::kStatusText, 4 | mainmsg::kTextToStatusLine, reinterpret_cast<LPARAM>(&record));
  // Still the name from the last row sent to display 0, which shows that the status line's record
  // did not reach the display.
  EXPECT_EQ(window_->GetDisplayText(0), "track03.mp3");
}

TEST_F(MainWindow, APlayingSongShowsTheTitleOfItsTags) {
  if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  SetupDisplaysPlayback playback;
  // The fixture's controller was made without these services. A new one is made while they are
  // registered, and the assert after Open checks that it asked them for its player.
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  ASSERT_NE(playback.player, nullptr);
  const std::string song = dir_.file("song.mp3");
  int code = -1;
  // Makes a real three-second tone with a title tag, so the title has to come from reading the
  // file.
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-metadata",
                            "title=Evening Tune", "-y", song},
                           &code);
  ASSERT_EQ(code, 0);
  // The program's own tag reader, as at its start.
  RegisterId3v2TagFile();
  // Takes the tag reader out again however the test ends, so later tests do not find it
  // registered.
  struct Unregister {
    ~Unregister() { SetId3v2TagFileFactory(nullptr); }
  } unregister;
  // A non-empty file makes table A active, and the refresh then finds a playing song there.
  playback.player->file = platform::ToDrivePath(song);
  window_->RefreshSetupDisplays(0, 0);
  EXPECT_EQ(window_->GetDisplayText(0), "Evening Tune");
  EXPECT_EQ(window_->GetTotalTimeText(0), "00 : 03") << "the length, as the time display is set";
  playback.player->file.clear();
  window_->RefreshSetupDisplays(0, 0);
  EXPECT_EQ(window_->GetDisplayText(0), "") << "a stopped table shows nothing of its old song";
}

// A table that holds no playing song, while the player plays the album,
// shows the album entry waiting on it; a picture there is not a table's.
TEST_F(MainWindow, AnAlbumTableWithoutASongShowsItsWaitingEntry) {
  SetupDisplaysPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  ASSERT_NE(playback.player, nullptr);
  ASSERT_NE(playback.album, nullptr);
  const auto record = [](const char* path, const char* title, INT64 length) {
    CFileInfo made;
    made.SetPath(path);
    // The type comes from the extension, which makes beach.jpg a picture; the row for slot 2
    // depends on that.
    made.SetType(GetFileTypeOfExtension(path));
    if (title) made.SetTitle(title);
    made.SetLen(length);
    return made;
  };
  playback.album->entries = {record("C:\\album\\one.mp3", "First Light", 610000000),
                             record("C:\\album\\two.mp3", nullptr, 1250000000),
                             record("C:\\album\\beach.jpg", nullptr, 0)};
  const struct {
    const char* what;
    int list;
    int table, slot;
    std::string shown, total;
  } rows[] = {
      {"table A waits with the first song", CTessoMain::kAlbumList, 0, 0, "First Light", "01 : 01"},
      {"table B with the second, by its name", CTessoMain::kAlbumList, 1, 1, "two.mp3", "02 : 05"},
      {"a picture entry is not shown", CTessoMain::kAlbumList, 0, 2, "", "00 : 00"},
      {"no entry on the table", CTessoMain::kAlbumList, 1, -1, "", "00 : 00"},
      {"an entry past the end", CTessoMain::kAlbumList, 0, 7, "", "00 : 00"},
      {"the player plays the explorer's songs", CTessoMain::kExplorerList, 0, 0, "", "00 : 00"},
  };
  for (const auto& row : rows) {
    playback.player->list = row.list;
    // Only the slot of the row's own table is set, and `file` stays empty throughout, so neither
    // table has a playing song.
    playback.album->slots[row.table] = row.slot;
    // Old text goes in first, so the rows that expect an empty display prove that the refresh
    // cleared it.
    window_->SetDisplayText(row.table, "old");
    window_->RefreshSetupDisplays(row.table, 0);
    EXPECT_EQ(window_->GetDisplayText(row.table), row.shown) << row.what;
    EXPECT_EQ(window_->GetTotalTimeText(row.table), row.total) << row.what;
  }
}

TEST_F(MainWindow, InitSetupEmptiesItsTableUnlessItLoads) {
  SetupDisplaysPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  ASSERT_NE(playback.player, nullptr);
  const struct {
    const char* what;
    UINT command;
    bool busyA, busyB;
    std::vector<int> released;
  } rows[] = {
      {"32843 empties table A", 32843, false, false, {0}},
      {"32854 empties table B", 32854, false, false, {1}},
      {"a table that loads is left alone", 32854, false, true, {}},
      {"the other table's load does not matter", 32843, false, true, {0}},
  };
  for (const auto& row : rows) {
    playback.player->busy[0] = row.busyA;
    playback.player->busy[1] = row.busyB;
    // Earlier releases are dropped, so each row sees only what its own command did. In the third
    // row table B is busy and the list must stay empty.
    playback.player->released.clear();
    window_->SendMessage(WM_COMMAND, row.command, 0);
    EXPECT_EQ(playback.player->released, row.released) << row.what;
  }
}

}  // namespace
