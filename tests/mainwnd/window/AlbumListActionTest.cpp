// The album list's rows in the main window: a double click (or Enter, which
// the list turns into one) plays a song or loads an album; a row chosen by
// a click waits on a setup that does not play, and a photo becomes the
// album's photo on show. The destination navigator, which holds the album
// list in the program, is stood in for by the window handing out a list
// the test made; its notifications come as the list sends them.
#include <memory>
#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "playback/service/IPlaybackServices.h"
#include "tests/mainwnd/controller/PathPlaylist.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredSlideshow.h"

namespace mainwnd_test {
namespace {

using AlbumActionPlaylist = PathPlaylist;

// Stands in for the real player: nothing sounds, and each start, load or slideshow toggle is
// written to calls as text that a test compares whole. The tests also write list and playing
// directly to set the scene before a row is chosen.
class AlbumActionPlayer : public IControllerPlaylistPlayer {
 public:
  explicit AlbumActionPlayer(IPlaybackController& main) : m_main(main) {}
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  // The playlist follows list, so after SetPlayerList the same setup number can read its entry
  // from another playlist.
  ISetupPlaylist* GetActivePlaylist() override { return m_main.GetSetupPlaylist(list); }
  bool IsDeckActive(int deck) override { return playing[deck]; }
  bool IsDeckBusy(int) override { return false; }
  void SetCrossfadeTime(int) override {}
  int GetPlayerList() override { return list; }
  void SetPlayerList(int listId) override { list = listId; }
  // The entry is read from the playlist at the moment of the call, so the setup's slot and the
  // player's list must be set before it. With the album as list and slot 0 at entry 1 the text is
  // "play 0 entry 1". The setup then counts as active until a test clears its flag.
  int PlayDeckEntry(int deck, INT64) override {
    calls.push_back("play " + std::to_string(deck) + " entry " + std::to_string(Slot(deck)));
    playing[deck] = true;
    return 1;
  }
  // Unlike PlayDeckEntry this leaves playing alone, so a setup that was only loaded still counts
  // as free for the next row.
  int LoadDeckEntry(int deck) override {
    calls.push_back("load " + std::to_string(deck) + " entry " + std::to_string(Slot(deck)));
    return 1;
  }
  // The album's slideshow with its music.
  void TogglePresentation(int listId, BOOL) override { calls.push_back("slides " + std::to_string(listId)); }

  int list = -1;
  bool playing[2] = {false, false};
  std::vector<std::string> calls;

 private:
  // Without a playlist for the current list the answer is -9, which no expected text contains, so
  // a call made before the list was set shows up as a failed comparison instead of a crash.
  int Slot(int deck) {
    ISetupPlaylist* playlist = GetActivePlaylist();
    return playlist ? playlist->GetSlotEntry(deck) : -9;
  }
  IPlaybackController& m_main;
};

// Registers itself as the program's playback services for as long as it lives, so a controller
// made in that time gets its player, playlists and slideshow from here. What it makes belongs to
// the caller; album and player are only borrowed pointers for the tests to look through.
class AlbumActionPlayback : public IPlaybackServices {
 public:
  AlbumActionPlayback() { SetPlaybackServices(this); }
  ~AlbumActionPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    auto playlist = std::make_unique<AlbumActionPlaylist>(listId);
    // Only the album's playlist is remembered. If the controller is made anew, the pointer moves
    // on to the new playlist.
    if (listId == CTessoMain::kAlbumList) album = playlist.get();
    return playlist;
  }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController& main) override {
    auto made = std::make_unique<AlbumActionPlayer>(main);
    player = made.get();
    return made;
  }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController&) override {
    // The slideshow player is built on the slideshow member, where the tests set whether slides
    // run and read how often they were started and stopped.
    return std::make_unique<Slideshow>(slideshow);
  }

  StillPlayEngine engine;
  SlideshowState slideshow;
  AlbumActionPlaylist* album = nullptr;
  AlbumActionPlayer* player = nullptr;
};

// Hands out the test's lists by their ids and leaves other ids to the real window. A null pointer
// also falls back to the real window, so the lists can be attached late and detached before they
// are destroyed.
class WindowWithAlbumList : public CTessoGUI_Vistorb {
 public:
  CRV_RVTLCBaseListbox* GetListbox(int listId) override {
    if (listId == CTessoMain::kAlbumList && album) return album;
    if (listId == CTessoMain::kDatabaseList && database) return database;
    return CTessoGUI_Vistorb::GetListbox(listId);
  }
  // The tab's preview above the strip, as far as the window asks.
  bool HasTabPreviewWindow() override { return tabPreview; }
  CRV_RVTLCBaseListbox* album = nullptr;
  CRV_RVTLCBaseListbox* database = nullptr;
  bool tabPreview = false;
};

class AlbumListAction : public MainWindow {
 protected:
  // The order matters: the services must be registered before the controller is made, the
  // controller must exist before the window opens on it, and the list needs the window as its
  // parent.
  void SetUp() override {
    MainWindow::SetUp();
    // The controller makes its player and playlists when it is made.
    playback_ = std::make_unique<AlbumActionPlayback>();
    // A controller left from the base set-up would keep the player and playlists it was made with,
    // and playback_->player would stay null.
    CTessoMain::DeleteInstance();
    controller_ = CTessoMain::GetInstance();
    Open<WindowWithAlbumList>();
    album_ = std::make_unique<CRV_RVTLCBaseListbox>();
    ASSERT_EQ(album_->CreateNameListView(window_.get(), CTessoMain::kAlbumList, 0, 0, 10, 10, 0, 0, 0), 0);
    static_cast<WindowWithAlbumList*>(window_.get())->album = album_.get();
    for (const char* path : {"C:\\a\\one.mp3", "C:\\a\\two.mp3", "C:\\a\\beach.jpg", "C:\\a\\trip.alb"})
      rows_.push_back(AddRow(path));
    // The playlist repeats the rows in the same order, so row number and entry number agree: row 1
    // is two.mp3 and is expected as "entry 1". A test that adds a row adds its path here too.
    playback_->album->paths = {"C:\\a\\one.mp3", "C:\\a\\two.mp3", "C:\\a\\beach.jpg", "C:\\a\\trip.alb"};
    playback_->album->fileEntries = {"C:\\b\\first.mp3"};
  }
  void TearDown() override {
    // The window must stop handing out the lists before they go. The cast gives null when set-up
    // stopped before this window was opened, and the step is then skipped.
    if (auto* window = dynamic_cast<WindowWithAlbumList*>(window_.get())) window->album = window->database = nullptr;
    if (album_) album_->DestroyWindow();
    album_.reset();
    if (database_) database_->DestroyWindow();
    database_.reset();
    MainWindow::TearDown();
    // Released last, so that the services are still registered while the base fixture takes the
    // window down.
    playback_.reset();
  }
  // Adds a row for a path, to the album unless another list is given, and returns a borrowed
  // pointer that is good only while the list keeps the row. It returns a value, so a failed
  // insertion is noted with EXPECT; ASSERT would not compile here.
  CYVTessoItem* AddRow(const char* path, CRV_RVTLCBaseListbox* list = nullptr) {
    auto* record = new CFileInfo();
    record->SetPath(path);
    // The type comes from the extension alone, so no file has to exist. "C:\\db\\Holidays" has no
    // extension and serves as the folder among the database rows.
    record->SetType(GetFileTypeOfExtension(path));
    record->MarkUpToDate(TRUE);
    auto* row = new CYVTessoItem(record);
    // The list holds the row from here on.
    row->AddRef();
    EXPECT_TRUE((list ? list : album_.get())->InsertItemAt(row, nullptr, -1));
    return row;
  }
  // The database tree, as the navigator's database page holds it.
  void MakeDatabaseTree(const std::vector<const char*>& paths) {
    database_ = std::make_unique<CRV_RVTLCBaseListbox>();
    // A failed ASSERT leaves only this helper, not the test; the window then has no database list
    // attached and falls back to its own.
    ASSERT_EQ(database_->CreateNameListView(window_.get(), CTessoMain::kDatabaseList, 0, 0, 10, 10, 0, 0, 0), 0);
    static_cast<WindowWithAlbumList*>(window_.get())->database = database_.get();
    for (const char* path : paths) databaseRows_.push_back(AddRow(path, database_.get()));
  }
  void ChooseInDatabase(int row) {
    // The old selection is cleared first, so that exactly one row is chosen, even when it is the
    // same row as before. SendMessage returns after the window has handled the notification, so
    // the results can be checked straight away.
    database_->SelectAll(false);
    database_->SelectItem(databaseRows_[static_cast<size_t>(row)], true, false);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(CTessoMain::kDatabaseList, CRV_RVTLCBaseListbox::kSelectionChanged),
                         reinterpret_cast<LPARAM>(database_->GetSafeHwnd()));
  }
  // The row becomes the list's current one, and the list tells its window.
  void Notify(int row, WORD code) {
    album_->SelectAll(false);
    album_->SelectItem(rows_[static_cast<size_t>(row)], true, false);
    // Makes sure that the intended row is the current one before the window is told. If not, no
    // notification is sent, though the calling test goes on.
    ASSERT_EQ(album_->GetCaretItem(), rows_[static_cast<size_t>(row)]);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(CTessoMain::kAlbumList, code),
                         reinterpret_cast<LPARAM>(album_->GetSafeHwnd()));
  }
  // Dereferences without a check, which is why tests first assert that the controller has asked
  // for a player.
  AlbumActionPlayer& player() { return *playback_->player; }

  std::unique_ptr<AlbumActionPlayback> playback_;
  std::unique_ptr<CRV_RVTLCBaseListbox> album_;
  std::vector<CYVTessoItem*> rows_;
  std::unique_ptr<CRV_RVTLCBaseListbox> database_;
  std::vector<CYVTessoItem*> databaseRows_;
};

TEST_F(AlbumListAction, ADoubleClickPlaysASongAndLoadsAnAlbum) {
  ASSERT_NE(playback_->player, nullptr);
  Notify(1, CRV_RVTLCBaseListbox::kDoubleClicked);
  EXPECT_EQ(player().calls, std::vector<std::string>{"play 0 entry 1"}) << "the second song";
  EXPECT_EQ(player().list, CTessoMain::kAlbumList);
  EXPECT_EQ(controller_->GetActiveListId(), CTessoMain::kAlbumList);

  player().calls.clear();
  // The first double click marked setup 0 as playing. Cleared, it is free again and the album is
  // expected there and not on setup 1.
  player().playing[0] = false;
  Notify(3, CRV_RVTLCBaseListbox::kDoubleClicked);
  // Row 3 was clicked but entry 0 is expected, so the setup's slot must point into the loaded
  // album and not keep the row's number.
  EXPECT_EQ(player().calls, std::vector<std::string>{"load 0 entry 0"})
      << "an album entry is not played: the album it names waits on setup 0";
  EXPECT_EQ(playback_->album->loaded, std::vector<std::string>{"C:\\a\\trip.alb"});
}

// A song double-clicked in the album plays under the album's slides; a
// photo double-clicked stays on show.
TEST_F(AlbumListAction, ADoubleClickedSongStartsTheSlidesAndAPhotoStopsThem) {
  ASSERT_NE(playback_->player, nullptr);
  SlideshowState& slides = playback_->slideshow;
  const struct {
    int row;
    bool running;
    int starts, stops;
    bool runningAfter;
    const char* what;
  } cases[] = {
      {0, false, 1, 0, true, "a song starts the slides"},
      {1, true, 0, 0, true, "another song leaves the running slides alone"},
      {2, true, 0, 1, false, "a photo stops them, so that it stays"},
      {2, false, 0, 0, false, "a photo starts none"},
      {3, false, 0, 0, false, "an album loaded in its place starts none"},
  };
  for (const auto& c : cases) {
    player().playing[0] = player().playing[1] = false;
    // slides refers to the services' own state, so this assignment resets what the slideshow
    // player works on: running as the case asks, both counts at zero.
    slides = SlideshowState{c.running, 0, 0};
    Notify(c.row, CRV_RVTLCBaseListbox::kDoubleClicked);
    EXPECT_EQ(slides.starts, c.starts) << c.what;
    EXPECT_EQ(slides.stops, c.stops) << c.what;
    EXPECT_EQ(slides.running, c.runningAfter) << c.what;
  }
}

TEST_F(AlbumListAction, AChosenRowWaitsOnASetupThatDoesNotPlay) {
  ASSERT_NE(playback_->player, nullptr);
  struct Case {
    bool playing[2];
    int row;
    std::vector<std::string> calls;
    int pictureSlot;
    const char* what;
  } cases[] = {
      {{false, false}, 1, {"load 0 entry 1"}, -1, "nothing plays: setup 0 waits with the song"},
      {{true, false}, 0, {"load 1 entry 0"}, -1, "setup 0 plays: setup 1 waits"},
      {{true, true}, 1, {}, -1, "both play: nothing changes"},
      {{false, false}, 2, {}, 2, "a photo is the album's photo on show, no setup's"},
  };
  for (const Case& c : cases) {
    player().calls.clear();
    // Starts from a different list on purpose. Had the window not switched the player to the album
    // before loading, the entry would be read from the explorer's playlist.
    player().list = CTessoMain::kExplorerList;
    player().playing[0] = c.playing[0];
    player().playing[1] = c.playing[1];
    // Slots 0 and 1 belong to the setups, slot 2 to the picture on show. It is emptied to -1 for
    // each case, so a 2 afterwards can only come from choosing row 2, the photo.
    playback_->album->slots[2] = -1;
    Notify(c.row, CRV_RVTLCBaseListbox::kSelectionChanged);
    EXPECT_EQ(player().calls, c.calls) << c.what;
    EXPECT_EQ(playback_->album->slots[2], c.pictureSlot) << c.what;
    EXPECT_EQ(player().playing[0], c.playing[0]) << c.what << ": nothing starts";
    EXPECT_EQ(player().playing[1], c.playing[1]) << c.what << ": nothing starts";
    EXPECT_EQ(controller_->GetActiveListId(), CTessoMain::kAlbumList) << c.what;
  }
  // Another list's notification is not the album's.
  player().calls.clear();
  // The handle is still the album list's own and only the id differs, so the window has to go by
  // the id.
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(2963, CRV_RVTLCBaseListbox::kDoubleClicked),
                       reinterpret_cast<LPARAM>(album_->GetSafeHwnd()));
  EXPECT_TRUE(player().calls.empty());
}

// Play (the transport's button and the Space key): a picture, a film or a
// playlist shows the album's slides, a song plays.
TEST_F(AlbumListAction, PlayShowsSlidesOverAPictureAndPlaysASong) {
  // Play is given no row or list, so the active list is set here and the row is made current by
  // focus.
  controller_->SetActiveListId(CTessoMain::kAlbumList);
  const auto focus = [&](int row) {
    album_->SelectAll(false);
    album_->SelectItem(rows_[static_cast<size_t>(row)], true, false);
    ASSERT_EQ(album_->GetCaretItem(), rows_[static_cast<size_t>(row)]);
  };
  const std::string slides = "slides " + std::to_string(CTessoMain::kAlbumList);
  const struct {
    int row;
    bool button;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {2, false, {slides}, "a photo shows the slides"},
      {3, false, {slides}, "an album too"},
      {0, false, {"play 0 entry 0"}, "a song plays on a setup"},
      {2, true, {slides}, "the Play button over a photo too"},
  };
  for (const auto& c : cases) {
    player().calls.clear();
    player().playing[0] = player().playing[1] = false;
    focus(c.row);
    if (c.button)
      window_->SendMessage(WM_COMMAND, 6186, 0);
    else
      window_->Play();
    EXPECT_EQ(player().calls, c.calls) << c.what;
  }
}

// A row chosen in the database tree plays its song from the database's
// list, once; it does not cut into the album's music, and a folder or a
// player that renders offline plays nothing.
TEST_F(AlbumListAction, ARowChosenInTheDatabaseTreePlaysItsSong) {
  ASSERT_NE(playback_->player, nullptr);
  // The test puts nothing into the database's playlist; the entry numbers below rest on what the
  // window makes of the tree's rows.
  MakeDatabaseTree({"C:\\db\\first.mp3", "C:\\db\\second.mp3", "C:\\db\\Holidays"});
  const struct {
    int row;
    int playerList;
    bool playing, offline;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {0, CTessoMain::kExplorerList, false, false, {"play 0 entry 0"}, "a song plays on setup 0"},
      {0, CTessoMain::kDatabaseList, true, false, {}, "the same row again goes on playing"},
      {1, CTessoMain::kDatabaseList, true, false, {"play 0 entry 1"}, "another row takes over"},
      {0, CTessoMain::kAlbumList, true, false, {}, "the album's music plays on"},
      {0, CTessoMain::kAlbumList, false, false, {"play 0 entry 0"}, "a stopped album gives way"},
      {2, CTessoMain::kExplorerList, false, false, {}, "a folder plays nothing"},
      {1, CTessoMain::kExplorerList, false, true, {}, "nothing starts while the engine renders offline"},
  };
  // The cases build on one another: the second is "the same row again" only because the first has
  // just played row 0. Reordering them changes what they test.
  for (const auto& c : cases) {
    player().calls.clear();
    player().list = c.playerList;
    player().playing[0] = c.playing;
    player().playing[1] = false;
    playback_->engine.offline = c.offline;
    ChooseInDatabase(c.row);
    EXPECT_EQ(player().calls, c.calls) << c.what;
    if (!c.calls.empty()) EXPECT_EQ(player().list, CTessoMain::kDatabaseList) << c.what;
    // When the engine renders offline, the test leaves open which list is active. The folder case
    // is still checked: it plays nothing, yet the database becomes the active list.
    if (!c.offline) EXPECT_EQ(controller_->GetActiveListId(), CTessoMain::kDatabaseList) << c.what;
  }
}

// Opening a list's video plays it from that list's playlist, but only
// where it can be seen; it is not a picture opened.
TEST_F(AlbumListAction, OpeningAVideoPlaysItWhileTheWindowShows) {
  ASSERT_NE(playback_->player, nullptr);
  rows_.push_back(AddRow("C:\\a\\walk.mp4"));
  // Row and path are added together, which makes the video both row 4 and entry 4.
  playback_->album->paths.push_back("C:\\a\\walk.mp4");
  const struct {
    bool shown, tabPreview;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {true, false, {"play 0 entry 4"}, "shown: the album's entry plays"},
      {false, false, {}, "hidden: nothing plays where nobody sees it"},
      {true, true, {}, "the tab's preview shows it already: not opened again"},
  };
  for (const auto& c : cases) {
    player().calls.clear();
    player().playing[0] = player().playing[1] = false;
    static_cast<WindowWithAlbumList&>(*window_).tabPreview = c.tabPreview;
    window_->ShowWindow(c.shown ? SW_SHOW : SW_HIDE);
    album_->SelectAll(false);
    album_->SelectItem(rows_.back(), true, false);
    // Called directly, without a notification from the list. The result is 0 even when the video
    // plays, so only the recorded calls tell the cases apart.
    EXPECT_EQ(window_->OpenSelectedItem(CTessoMain::kAlbumList, 0), 0) << c.what << ": no picture opened";
    EXPECT_EQ(player().calls, c.calls) << c.what;
    if (!c.calls.empty()) EXPECT_EQ(player().list, CTessoMain::kAlbumList) << c.what;
  }
}

// A video chosen in the album waits until the mouse button is up, as the
// explorer's does; a double click meanwhile plays it once.
TEST_F(AlbumListAction, AChosenAlbumVideoOpensOnceTheButtonIsUp) {
  ASSERT_NE(playback_->player, nullptr);
  auto& window = static_cast<WindowWithAlbumList&>(*window_);
  rows_.push_back(AddRow("C:\\a\\walk.mp4"));
  playback_->album->paths.push_back("C:\\a\\walk.mp4");
  // A hidden window would not play the video, and the test would then fail for that reason alone.
  window.ShowWindow(SW_SHOW);
  Notify(4, CRV_RVTLCBaseListbox::kSelectionChanged);
  EXPECT_TRUE(player().calls.empty()) << "nothing plays while the button may be down";
  EXPECT_TRUE(window.IsDelayedOpenPending());
  // The timer's handler is called by hand, so the test need not wait for the timer to run out.
  window.OnDelayedOpenTimer();
  EXPECT_EQ(player().calls, std::vector<std::string>{"play 0 entry 4"}) << "the button is up: the video plays";
  EXPECT_EQ(playback_->album->slots[2], 4) << "and is the album's picture on show";
  EXPECT_FALSE(window.IsDelayedOpenPending());

  player().calls.clear();
  player().playing[0] = false;
  Notify(4, CRV_RVTLCBaseListbox::kSelectionChanged);
  // The selection change comes first and leaves an opening pending, as the first click of a real
  // double click does; the double click has to cancel it.
  Notify(4, CRV_RVTLCBaseListbox::kDoubleClicked);
  EXPECT_FALSE(window.IsDelayedOpenPending()) << "the double click played it";
  // A copy taken before the timer's handler runs, so the last comparison shows whether the handler
  // added a call of its own.
  const std::vector<std::string> played = player().calls;
  window.OnDelayedOpenTimer();
  EXPECT_EQ(player().calls, played) << "not a second time once the button is up";
}

}  // namespace
}  // namespace mainwnd_test
