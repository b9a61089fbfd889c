// The controller's transport on a test engine and a test player: the
// stops at one clock, the titles, winding, the list actions and the
// routing of transport and note events.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/ops/IFileOperationPeers.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/playlist/RandomBelow.h"
#include "tests/mainwnd/controller/PathPlaylist.h"
#include "tests/mainwnd/controller/QuietAlbumOperations.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"

namespace {

// Every list file the transport loads holds two songs.
class TransportPlaylist : public mainwnd_test::PathPlaylist {
 public:
  // Gives both songs up front, so a list loaded through this playlist has entries 0 and 1 without
  // a file being read.
  explicit TransportPlaylist(int id) : PathPlaylist(id) { fileEntries = {"C:\\album\\one.mp3", "C:\\album\\two.mp3"}; }
};

using TransportEngine = mainwnd_test::StillPlayEngine;

// Records what the controller asks of it; a deck plays once started.
class Player : public IControllerPlaylistPlayer {
 public:
  // Keeps a reference to the controller that asked for the player. The active playlist is looked
  // up through it at each call, so a change of list takes effect at once.
  explicit Player(IPlaybackController& main) : m_main(main) {}
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override { ++blocks; }
  ISetupPlaylist* GetActivePlaylist() override { return m_main.GetSetupPlaylist(list); }
  // A paused deck, state 2, counts as active too; only 0 means stopped.
  bool IsDeckActive(int deck) override { return transport[deck] != 0; }
  void SetCrossfadeTime(int) override {}
  int GetPlayerList() override { return list; }
  void SetPlayerList(int listId) override { list = listId; }
  int GetCurrentDeck() override { return current; }
  void SetCurrentDeck(int deck) override { current = deck; }
  bool IsDeckBusy(int deck) override { return busy[deck]; }
  int GetDeckTransport(int deck) override { return transport[deck]; }
  // Playing becomes stopped, while stopped and paused both become playing.
  void ToggleDeck(int deck, INT64 time) override {
    Log("toggle", deck, time);
    transport[deck] = transport[deck] == 1 ? 0 : 1;
  }
  void StopDeck(int deck, INT64 time) override {
    Log("stop", deck, time);
    transport[deck] = 0;
  }
  // The entry is read from the playlist's slot at the moment of the call, so the log shows whether
  // the controller moved the slot first. "play 2 1@44107" means entry 2 on deck 1 at clock 44107;
  // -9 stands for no playlist.
  int PlayDeckEntry(int deck, INT64 time) override {
    ISetupPlaylist* playlist = GetActivePlaylist();
    Log("play " + std::to_string(playlist ? playlist->GetSlotEntry(deck) : -9), deck, time);
    transport[deck] = 1;
    current = deck;
    return 1;
  }
  // Leaves the transport state alone, which lets a test tell a song that waits from one that was
  // started. Loading has no clock of its own, so 0 is logged.
  int LoadDeckEntry(int deck) override {
    ISetupPlaylist* playlist = GetActivePlaylist();
    Log("load " + std::to_string(playlist ? playlist->GetSlotEntry(deck) : -9), deck, 0);
    return 1;
  }
  // Winding is only noted here; the controller reads it back and decides on each tick whether to
  // call WindDeck.
  void SetDeckWinding(int deck, int direction) override { winding[deck] = direction; }
  int GetDeckWinding(int deck) override { return winding[deck]; }
  void WindDeck(int deck, int frames) override { winds.push_back({deck, frames}); }
  std::string GetDeckLoadedFile(int deck) override { return files[deck]; }
  std::vector<std::string> GetDeckVideoFiles(int deck) override { return videos[deck]; }
  // Clears the song and its clips as well as the transport state, so later questions about held
  // files see an empty deck. The -1 in the log is a fixed mark, as a release is given no clock.
  void ReleaseDeck(int deck) override {
    Log("release", deck, -1);
    transport[deck] = 0;
    files[deck].clear();
    videos[deck].clear();
  }

  void Log(const std::string& what, int deck, INT64 time) {
    calls.push_back(what + " " + std::to_string(deck) + "@" + std::to_string(time));
  }
  int list = 2951;
  int current = 0;
  // 0 is stopped, 1 playing and 2 paused.
  int transport[2] = {0, 0};
  int winding[2] = {0, 0};
  bool busy[2] = {false, false};
  std::string files[2];
  std::vector<std::string> videos[2];
  int blocks = 0;
  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> winds;

 private:
  IPlaybackController& m_main;
};

// Stands in for the playback subsystem and is reachable through the global services while it
// lives. It owns the engine and the setup lock, but the player it creates belongs to the
// controller.
class TransportPlayback : public IPlaybackServices {
 public:
  TransportPlayback() { SetPlaybackServices(this); }
  ~TransportPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<TransportPlaylist>(listId);
  }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController& controller) override {
    auto made = std::make_unique<Player>(controller);
    // The raw pointer is taken before ownership moves to the controller; it may be used only while
    // that controller lives.
    player = made.get();
    return made;
  }
  std::recursive_mutex* GetSetupLock() override { return &lock; }
  TransportEngine engine;
  std::recursive_mutex lock;
  Player* player = nullptr;
};

class Transport : public ::testing::Test {
 protected:
  // The cast holds because the services create no other playlist type. The id must be one that has
  // a playlist, since a null result would be dereferenced.
  TransportPlaylist& List(int id) { return *static_cast<TransportPlaylist*>(controller.GetSetupPlaylist(id)); }
  Player& player() { return *playback.player; }
  // The order of these two members matters: the services are registered before the controller is
  // built, so it can create its player from them, and they outlast it at destruction.
  TransportPlayback playback;
  CTessoMain controller;
};

TEST_F(Transport, StopWithControlStopsBothSetupsAtOneClock) {
  // The setup that was asked for stops first and the other follows with the same time. Taking the
  // clock once for both keeps them from stopping at different moments.
  struct Case {
    int setup;
    bool both;
    std::vector<std::string> calls;
  } cases[] = {
      {0, false, {"stop 0@44107"}},
      {1, false, {"stop 1@44107"}},
      {0, true, {"stop 0@44107", "stop 1@44107"}},
      {1, true, {"stop 1@44107", "stop 0@44107"}},
  };
  for (const Case& c : cases) {
    player().calls.clear();
    player().transport[0] = player().transport[1] = 1;
    EXPECT_EQ(controller.StopSetup(c.setup, c.both), 44107);
    EXPECT_EQ(player().calls, c.calls) << c.setup << (c.both ? " with Control" : "");
    // The deck that was not asked for stops only with Control; otherwise it keeps playing.
    EXPECT_EQ(player().transport[1 - c.setup], c.both ? 0 : 1);
  }
  EXPECT_EQ(controller.StopSetup(2, true), -1) << "no setup 2";
}

// A photo opened from a list stops the decks that show their own films
// (marked), at one clock, and lets go of them; other decks play on.
TEST_F(Transport, OpeningAPhotoStopsTheDecksThatShowTheirOwnFilms) {
  player().transport[0] = player().transport[1] = 1;
  // The mark on setup 1 is what selects it below; setup 0 plays as well but has no mark.
  controller.SetSetupMark(1, true);
  controller.OpenPicture("C:\\p\\a.jpg", 0, nullptr);
  EXPECT_TRUE(player().calls.empty()) << "a slide or a panorama leaves them";
  controller.OpenPicture("C:\\p\\a.jpg", 0, nullptr, true);
  // The deck is stopped at the engine's clock before it is released, since a release clears its
  // files.
  EXPECT_EQ(player().calls, (std::vector<std::string>{"stop 1@44107", "release 1@-1"}));
  EXPECT_EQ(player().transport[0], 1) << "the unmarked deck plays on";
  controller.SetSetupMark(1, false);
}

TEST_F(Transport, AFileOfAListPlaysOnItsSetupFromThatList) {
  EXPECT_EQ(controller.PlayFile(CTessoMain::kExplorerList, "C:\\m\\a.mp3", 0), 1);
  EXPECT_EQ(player().list, CTessoMain::kExplorerList);
  EXPECT_EQ(controller.GetPlayerList(), CTessoMain::kExplorerList);
  // The file joins the explorer playlist as entry 0 and starts on setup 0; -1 is passed as the
  // time instead of a clock value.
  EXPECT_EQ(player().calls, std::vector<std::string>{"play 0 0@-1"});
  // A second file of the list stops the song that plays first.
  player().calls.clear();
  EXPECT_EQ(controller.PlayFile(CTessoMain::kExplorerList, "C:\\m\\b.mp3", 0), 1);
  // Both setups are stopped, the idle one too, before the new file starts as entry 1.
  EXPECT_EQ(player().calls, (std::vector<std::string>{"stop 0@-1", "stop 1@-1", "play 1 0@-1"}));
  EXPECT_EQ(controller.PlayFile(CTessoMain::kAlbumList, "", 0), 0) << "no path";
  EXPECT_EQ(controller.PlayFile(2957, "C:\\m\\a.mp3", 0), 0) << "a list without a playlist";
}

TEST_F(Transport, TheRowThatPlaysIsNotStartedAgain) {
  // The steps build on each other, because the controller remembers the last item it took; their
  // order must stay. An item is refused when it is the remembered one, a deck plays and the player
  // is on the list it came from. The same path is taken again in the fifth step because the player
  // is on 2951, and in the sixth because the database item is remembered separately.
  struct Step {
    const char* path;
    bool database;
    bool playing;
    int playerList;
    bool takes;
    const char* what;
  } steps[] = {
      {"C:\\m\\a.mp3", false, false, 2950, true, "a first row plays"},
      {"C:\\m\\a.mp3", false, true, 2950, false, "the same row while it plays does not restart"},
      {"C:\\m\\a.mp3", false, false, 2950, true, "the same row once it stopped plays again"},
      {"C:\\m\\b.mp3", false, true, 2950, true, "another row plays"},
      {"C:\\m\\b.mp3", false, true, 2951, true, "the same row while the album plays"},
      {"C:\\m\\b.mp3", true, true, 2954, true, "the database keeps its own item"},
      {"C:\\m\\b.mp3", true, true, 2954, false, "the same database item while it plays"},
  };
  for (const Step& step : steps) {
    player().transport[0] = step.playing ? 1 : 0;
    player().list = step.playerList;
    EXPECT_EQ(controller.TakePlayedItem(step.path, step.database), step.takes) << step.what;
  }
}

TEST_F(Transport, ListActionsByMediaClass) {
  // No album operations are registered in this test, so an album entry goes straight to the
  // playlist's own loading. Class 3 is left for the picture view and gives 0 with nothing loaded
  // or started.
  struct Case {
    int mediaClass;
    int result;
    bool loadsAlbum, plays;
    const char* what;
  } cases[] = {
      {4, 1, true, false, "an album entry loads the album instead of playing it"},
      {1, 1, false, true, "a sound plays"},
      {2, 1, false, true, "a video plays"},
      {3, 0, false, false, "a picture is the picture view's"},
  };
  for (const Case& c : cases) {
    player().calls.clear();
    // Both decks start out idle, so a deck found playing afterwards was started by this call.
    player().transport[0] = player().transport[1] = 0;
    List(CTessoMain::kAlbumList).loaded.clear();
    EXPECT_EQ(controller.PlayListEntry(CTessoMain::kAlbumList, "C:\\x\\entry", c.mediaClass), c.result) << c.what;
    EXPECT_EQ(!List(CTessoMain::kAlbumList).loaded.empty(), c.loadsAlbum) << c.what;
    EXPECT_EQ(player().transport[0] == 1, c.plays) << c.what;
  }
}

// A row chosen in a list waits, loaded and not started, on the first setup
// that does not play; a setup that loads or two that play take nothing.
TEST_F(Transport, AChosenRowWaitsOnASetupThatDoesNotPlay) {
  // Setup 0 is tried first and setup 1 only when setup 0 plays or is paused. In the second row
  // "load 1 1@0" is entry 1, two.mp3, loaded on setup 1. A path the list lacks is appended, which
  // makes new.mp3 entry 2 after the two present.
  struct Case {
    int playing[2];
    bool busy[2];
    const char* path;
    int setup;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {{0, 0}, {false, false}, "C:\\a\\two.mp3", 0, {"load 1 0@0"}, "nothing plays: setup 0 takes the entry"},
      {{1, 0}, {false, false}, "C:\\a\\two.mp3", 1, {"load 1 1@0"}, "setup 0 plays: setup 1 takes it"},
      {{2, 0}, {false, false}, "C:\\a\\two.mp3", 1, {"load 1 1@0"}, "a paused setup 0 keeps its song"},
      {{0, 1}, {false, false}, "C:\\a\\one.mp3", 0, {"load 0 0@0"}, "setup 1 plays: setup 0 is free"},
      {{1, 1}, {false, false}, "C:\\a\\two.mp3", -1, {}, "both play: nothing waits"},
      {{0, 0}, {true, false}, "C:\\a\\two.mp3", -1, {}, "setup 0 loads: nothing waits"},
      {{0, 0}, {false, false}, "", -1, {}, "no path"},
      {{0, 0}, {false, false}, "C:\\a\\new.mp3", 0, {"load 2 0@0"}, "a path the list lacks joins it"},
  };
  for (const Case& c : cases) {
    TransportPlaylist& album = List(CTessoMain::kAlbumList);
    album.paths = {"C:\\a\\one.mp3", "C:\\a\\two.mp3"};
    album.slots[0] = album.slots[1] = -1;
    // The player begins on another list, so finding it on the album afterwards proves that cueing
    // switched it.
    player().list = CTessoMain::kExplorerList;
    player().calls.clear();
    for (int deck = 0; deck < 2; ++deck) {
      player().transport[deck] = c.playing[deck];
      player().busy[deck] = c.busy[deck];
    }
    EXPECT_EQ(controller.CueListEntry(CTessoMain::kAlbumList, c.path), c.setup) << c.what;
    EXPECT_EQ(player().calls, c.calls) << c.what;
    if (c.setup >= 0) {
      EXPECT_EQ(player().list, CTessoMain::kAlbumList) << c.what;
      // Compared with the state set before the call, so the check also covers a paused setup that
      // must stay as it was.
      EXPECT_EQ(player().transport[c.setup], c.playing[c.setup]) << c.what << ": nothing starts";
    }
  }
  EXPECT_EQ(controller.CueListEntry(2957, "C:\\a\\one.mp3"), -1) << "a list without a playlist";
}

// The list action on a song that waits on setup 1 of the list the player
// plays starts that setup, not a second copy on setup 0.
TEST_F(Transport, AListActionStartsTheSetupTheSongWaitsOn) {
  // A setup counts as holding the song only while the player is on the same list. With the
  // explorer list active, two.mp3 on setup 1 is ignored and the album's entry 1 starts on setup 0.
  struct Case {
    int playerList;
    std::string files[2];
    const char* played;
    const char* what;
  } cases[] = {
      {CTessoMain::kAlbumList, {"C:\\a\\one.mp3", "C:\\a\\two.mp3"}, "play 1 1@", "it waits on setup 1"},
      {CTessoMain::kAlbumList, {"C:\\a\\two.mp3", "C:\\a\\two.mp3"}, "play 1 0@", "both hold it: setup 0"},
      {CTessoMain::kExplorerList, {"", "C:\\a\\two.mp3"}, "play 1 0@", "another list's setup is not taken"},
      {CTessoMain::kAlbumList, {"", ""}, "play 1 0@", "no setup holds it"},
  };
  for (const Case& c : cases) {
    List(CTessoMain::kAlbumList).paths = {"C:\\a\\one.mp3", "C:\\a\\two.mp3"};
    player().list = c.playerList;
    player().files[0] = c.files[0];
    player().files[1] = c.files[1];
    player().transport[0] = player().transport[1] = 0;
    player().calls.clear();
    EXPECT_EQ(controller.PlayListEntry(CTessoMain::kAlbumList, "C:\\a\\two.mp3", 1), 1) << c.what;
    ASSERT_FALSE(player().calls.empty()) << c.what;
    // Other calls may come before the start, so the last one is compared. rfind with position 0
    // tests for a prefix; the prefix ends at "@", which pins the entry and the deck but leaves the
    // time open.
    EXPECT_EQ(player().calls.back().rfind(c.played, 0), 0u) << c.what << ": " << player().calls.back();
  }
}

// The album operations, where the program has them, load an album entry:
// they ask to keep a changed album first.
class TransportAlbums : public mainwnd_test::QuietAlbumOperations {
 public:
  std::vector<std::string> loaded;
  int answer = 1;
  // The answer is passed on as if the user had chosen it, and the path is kept to show that the
  // controller asked.
  int LoadAlbumPath(const char* path) override {
    loaded.emplace_back(path);
    return answer;
  }
};

TEST_F(Transport, AnAlbumEntryGoesThroughTheAlbumOperations) {
  TransportAlbums albums;
  // The registration holds a pointer to a local object, so it is withdrawn at the end of the test
  // before that object goes.
  SetAlbumOperations(&albums);
  const struct {
    int answer, result;
    const char* what;
  } cases[] = {
      {1, 1, "loaded"},
      {0, 0, "the user kept the changed album"},
  };
  for (const auto& c : cases) {
    albums.loaded.clear();
    albums.answer = c.answer;
    List(CTessoMain::kAlbumList).loaded.clear();
    EXPECT_EQ(controller.PlayListEntry(CTessoMain::kAlbumList, "C:\\x\\trip.alb", 4), c.result) << c.what;
    EXPECT_EQ(albums.loaded, std::vector<std::string>{"C:\\x\\trip.alb"}) << c.what;
    // With album operations registered the playlist must stay untouched whether the answer is 1 or
    // 0. Loading it directly would replace a changed album without asking.
    EXPECT_TRUE(List(CTessoMain::kAlbumList).loaded.empty()) << "the playlist is not loaded behind their back";
  }
  SetAlbumOperations(nullptr);
}

TEST_F(Transport, TitlesStepThroughThePlayedList) {
  TransportPlaylist& list = List(CTessoMain::kAlbumList);
  list.paths = {"a", "b", "c", "d"};
  // With one setup playing, the other takes over: next uses the waiting slot as it is, while
  // previous moves it back by two, so slot 2 becomes entry 0. With both playing, each slot moves
  // by one, from 1 and 2 to 2 and 3. Both stop at one clock before either loads, and the toggle
  // then starts each again.
  struct Case {
    bool next;
    int playing[2];
    int slots[2];
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {true, {0, 1}, {0, 2}, {"stop 1@44107", "play 0 0@44107"}, "only setup 1 loaded: setup 0 starts from its slot"},
      {true, {1, 0}, {1, 2}, {"stop 0@44107", "play 2 1@44107"}, "only setup 0 loaded: setup 1 takes over"},
      {false, {1, 0}, {1, 2}, {"stop 0@44107", "play 0 1@44107"}, "previous: the other slot moves back by two"},
      {true,
       {1, 1},
       {1, 2},
       {"stop 0@44107", "stop 1@44107", "load 2 0@0", "toggle 0@44107", "load 3 1@0", "toggle 1@44107"},
       "both loaded: each moves on and plays on"},
      {false, {0, 0}, {1, 2}, {"load 0 0@0", "load 1 1@0"}, "none loaded: each moves back, nothing starts"},
  };
  for (const Case& c : cases) {
    player().calls.clear();
    player().transport[0] = c.playing[0];
    player().transport[1] = c.playing[1];
    // Stepping moves the slots, so they are set again for each case.
    list.slots[0] = c.slots[0];
    list.slots[1] = c.slots[1];
    if (c.next)
      controller.NextTitle();
    else
      controller.PreviousTitle();
    EXPECT_EQ(player().calls, c.calls) << c.what;
  }
}

TEST_F(Transport, WindingMovesAtMostOncePer100MsOfEngineTime) {
  player().transport[0] = 1;
  controller.SetFastForward(0, TRUE);
  controller.SetRewind(1, TRUE);  // setup 1 holds nothing: it never moves
  // The gap is counted from the last wind, not from the last tick. After the wind at 1000, the
  // tick at 1099 is too early and 1100 is just enough; 1150 is 50 after that and is skipped, and
  // 1250 winds again.
  struct Step {
    INT64 now;
    size_t winds;
  } steps[] = {{1000, 1}, {1000, 1}, {1050, 1}, {1099, 1}, {1100, 2}, {1150, 2}, {1250, 3}};
  for (const Step& step : steps) {
    playback.engine.now = step.now;
    controller.OnAudioTick(441);
    EXPECT_EQ(player().winds.size(), step.winds) << "at " << step.now;
  }
  for (const auto& wind : player().winds) EXPECT_EQ(wind, (std::pair<int, int>{0, CTessoMain::kWindFrames}));
  // The player hears of each of the seven ticks, also those that wind nothing.
  EXPECT_EQ(player().blocks, 7);
  controller.SetFastForward(0, FALSE);
  // More than 100 ms have passed since the last wind, so the button's release alone can account
  // for the missing one.
  playback.engine.now = 5000;
  controller.OnAudioTick(441);
  EXPECT_EQ(player().winds.size(), 3u) << "a released button winds no more";
}

// Takes the events a song's route receives.
class Route : public IMidiEventDispatch {
 public:
  // The time is dropped; type and message are kept in the order they arrive.
  void DispatchMidiEvent(int type, DWORD message, LONGLONG) override { events.push_back({type, message}); }
  std::vector<std::pair<int, DWORD>> events;
};

TEST_F(Transport, EventsFromTheKeyboardAndTheSetups) {
  Route routes[2];
  controller.SetSongEventRoute(0, &routes[0]);
  controller.SetSongEventRoute(1, &routes[1]);
  controller.SetKeyboardVelocity(100);
  // Setup 1 is made current so that the sources which follow the current song can be told from
  // those tied to song 0.
  player().current = 1;
  // A message holds its status in the lowest byte, then the note, then the velocity. 0x403C90 is a
  // note-on for note 60 at velocity 64, and a keyboard velocity of 100, or 0x64, makes it
  // 0x643C90. Sources 10 and 11 belong to songs 0 and 1, 1000 goes directly to song 0, and 1 and
  // 2000 follow the current song. Velocity 0 means note-off, so raising it would leave the note
  // sounding.
  struct Case {
    int source;
    DWORD event;
    int target;
    DWORD routed;  // 0: nothing reaches the song's route
    const char* what;
  } cases[] = {
      {1, 0x403C90, 1, 0x643C90, "a keyboard note-on takes the keyboard's velocity, on the current song"},
      {10, 0x003C90, 0, 0x003C90, "a note-on of velocity 0 passes unchanged"},
      {11, 0x203C81, 1, 0x643C91, "a note-off with a velocity is played as a note-on"},
      {12, 0x003C90, -1, 0, "there is no song 2"},
      {1000, 0x403C90, 0, 0x403C90, "a direct event of song 0 keeps its velocity"},
      {2000, 0x7F07B0, 1, 0x7F07B0, "a direct event of the current song"},
      {10, 0xFA, 0, 0, "start reaches the player, not the song"},
      {7, 0x403C90, -1, 0, "an unknown source"},
  };
  for (const Case& c : cases) {
    routes[0].events.clear();
    routes[1].events.clear();
    EXPECT_EQ(controller.RouteMidiEvent(c.source, c.event, 0), c.target) << c.what;
    for (int song = 0; song < 2; ++song) {
      // A target alone does not mean that the song got the event: start returns setup 0 yet its
      // route stays empty.
      const bool reached = c.routed != 0 && song == c.target;
      ASSERT_EQ(routes[song].events.size(), reached ? 1u : 0u) << c.what;
      if (reached) EXPECT_EQ(routes[song].events[0].second, c.routed) << c.what;
    }
  }
  EXPECT_EQ(player().transport[0], 1) << "start started setup 0";
  // The routes are local and end before the fixture's controller, so it must let go of them here.
  controller.SetSongEventRoute(0, nullptr);
  controller.SetSongEventRoute(1, nullptr);
}

// A song that translates what comes from outside: note 61 it drops, other
// notes it plays on channel 2; it keeps the video notes handed to it.
class TranslatingRoute : public Route {
 public:
  // Returning 0 drops the event. Otherwise the low four bits, the channel, become 2, so 0x643C90
  // turns into 0x643C92.
  DWORD TranslateMidiInput(int, DWORD message, LONGLONG) override {
    ++translated;
    return ((message >> 8) & 0x7F) == 61 ? 0 : (message & ~0x0Fu) | 2u;
  }
  void OnVideoNote(DWORD message, int slot, int song, BOOL on) override {
    videoNotes.push_back({message, slot, song, on});
  }
  struct Note {
    DWORD message;
    int slot, song;
    BOOL on;
  };
  int translated = 0;
  std::vector<Note> videoNotes;
};

// Kept outside the test because the lambda that reports the shown song captures nothing and can
// reach it only with static storage.
TranslatingRoute* g_shownOwnSong = nullptr;

TEST_F(Transport, OutsideEventsAreTranslatedAndTheShownOwnSongPlaysThemToo) {
  TranslatingRoute deck;
  TranslatingRoute own;
  controller.SetSongEventRoute(0, &deck);
  player().current = 0;
  // The deck's song translates what comes from a setup's input but plays a direct event unchanged:
  // note 61, 0x3D, is dropped from source 10 and kept from source 1000. The shown own song gets
  // the event besides the deck, not instead of it.
  struct Case {
    int source;
    DWORD event;
    bool ownShown;
    DWORD deckGets;  // 0: nothing
    bool translated;
    const char* what;
  } cases[] = {
      {10, 0x403C90, false, 0x643C92, true, "a setup's input is translated"},
      {10, 0x403D90, false, 0, true, "the song drops what it has no track for"},
      {1000, 0x403D90, false, 0x403D90, false, "a direct event is played as it is"},
      {10, 0x403C90, true, 0x643C92, true, "the shown own song plays the event too"},
  };
  controller.SetKeyboardVelocity(100);
  for (const Case& c : cases) {
    deck.events.clear();
    own.events.clear();
    deck.translated = 0;
    g_shownOwnSong = c.ownShown ? &own : nullptr;
    CTessoMain::SetOwnSongRoute([]() -> IMidiEventDispatch* { return g_shownOwnSong; });
    EXPECT_EQ(controller.RouteMidiEvent(c.source, c.event, 0), 0) << c.what;
    ASSERT_EQ(deck.events.size(), c.deckGets ? 1u : 0u) << c.what;
    if (c.deckGets) EXPECT_EQ(deck.events[0].second, c.deckGets) << c.what;
    EXPECT_EQ(deck.translated, c.translated ? 1 : 0) << c.what;
    ASSERT_EQ(own.events.size(), c.ownShown ? 1u : 0u) << c.what;
    // The keyboard's velocity is already in the message, but the channel is untouched, since the
    // translation belongs to the deck's song.
    if (c.ownShown) EXPECT_EQ(own.events[0].second, 0x643C90u) << c.what << ": as it came";
  }
  // A video slot's note goes to the shown own song, else to the deck's.
  g_shownOwnSong = &own;
  // While an own song is shown it takes the video note alone; once none is shown, the note for
  // song 0 reaches the deck's route. The single entry counted in each list below shows that
  // neither got both.
  controller.PassVideoNote(0, 17, 0x7F5390, TRUE);
  g_shownOwnSong = nullptr;
  controller.PassVideoNote(0, 16, 0x002F80, FALSE);
  ASSERT_EQ(own.videoNotes.size(), 1u);
  EXPECT_EQ(own.videoNotes[0].slot, 17);
  ASSERT_EQ(deck.videoNotes.size(), 1u);
  EXPECT_EQ(deck.videoNotes[0].message, 0x002F80u);
  EXPECT_FALSE(deck.videoNotes[0].on);
  CTessoMain::SetOwnSongRoute(nullptr);
  controller.SetSongEventRoute(0, nullptr);
}

TEST_F(Transport, AFileOperationReleasesTheSetupsThatHoldItsFiles) {
  // A path matches a held file when it is that file or one of its folders, ignoring case, and the
  // match must end at a folder boundary. Songs and linked clips are both compared, so setup 1 is
  // released for beach.mov although its own song is Walk.mp4. An empty path must match nothing, as
  // it would otherwise be a prefix of everything.
  struct Case {
    const char* path;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {"/home/ann/Music/Song.mp3", {"release 0@-1"}, "the very file"},
      {"/home/ann/music", {"release 0@-1"}, "its folder, without regard to case"},
      {"/home/ann/", {"release 0@-1", "release 1@-1"}, "a folder above both"},
      {"/home/ann/Music/Song.mp3.bak", {}, "a longer name is another file"},
      {"/home/bob", {}, "another folder"},
      {"", {}, "no path"},
      {"/media/card/DCIM", {"release 1@-1"}, "the folder of a song's linked clip"},
      {"/MEDIA/CARD/dcim/beach.mov", {"release 1@-1"}, "the clip itself, without regard to case"},
      {"/media/card/DCIM/beach.mov.xmp", {}, "a clip's longer name is another file"},
  };
  for (const Case& c : cases) {
    player().calls.clear();
    // A release empties the deck's lists, so the files are put back for each case.
    player().files[0] = "/home/ann/Music/Song.mp3";
    player().files[1] = "/home/ann/Clips/Walk.mp4";
    player().videos[0] = {};
    player().videos[1] = {"/home/ann/Clips/Walk.mp4", "/media/card/DCIM/beach.mov"};
    player().transport[0] = 1;
    // The way the file operations call it: through the peers the
    // controller registered.
    ::ReleaseSetupsUsingPath(c.path);
    EXPECT_EQ(player().calls, c.calls) << c.what;
  }
  player().files[0] = "/home/ann/Music/Song.mp3";
  // A null path releases nothing and gives 0.
  EXPECT_EQ(controller.ReleaseSetupsUsingPath(nullptr), 0);
  EXPECT_EQ(controller.ReleaseSetupsUsingPath("/HOME/ANN/MUSIC/SONG.MP3"), 1);
}

// An album that replaces the one playing, or another list taking over,
// finds the setups stopped and their files let go of.
TEST_F(Transport, StoppingForAListLetsGoOfTheSetupsFiles) {
  // The flag chooses which side acts: true stops when the player is on the given list, false when
  // it is on a different one. In both cases something must be playing. Once it acts, both setups
  // are released, even though only setup 0 plays here.
  const struct {
    int playerList;
    int playing;
    bool same;
    std::vector<std::string> calls;
    const char* what;
  } cases[] = {
      {2951, 1, true, {"release 0@-1", "release 1@-1"}, "the player plays the list"},
      {2950, 1, true, {}, "the player plays another list"},
      {2950, 1, false, {"release 0@-1", "release 1@-1"}, "another list, asked for another"},
      {2951, 1, false, {}, "the list itself, asked for another"},
      {2951, 0, true, {}, "nothing plays"},
  };
  for (const auto& c : cases) {
    player().calls.clear();
    player().list = c.playerList;
    player().transport[0] = c.playing;
    player().files[0] = "/home/ann/Music/Song.mp3";
    player().videos[0] = {"/home/ann/Clips/Walk.mp4"};
    controller.StopPlaybackForList(CTessoMain::kAlbumList, c.same);
    EXPECT_EQ(player().calls, c.calls) << c.what;
    // The files are gone exactly when a release was expected, which shows that stopping alone is
    // not enough.
    EXPECT_EQ(player().files[0].empty(), !c.calls.empty()) << c.what;
  }
}

TEST_F(Transport, TheSetupsHoldTheirFilesUntilReleased) {
  player().files[1] = "/home/ann/Music/Song.mp3";
  EXPECT_TRUE(controller.IsFileInSetups("/home/ann/Music/Song.mp3")) << "a stopped setup still holds its song";
  EXPECT_FALSE(controller.IsFileInSetups("/home/ann/Music/Other.mp3"));
  EXPECT_FALSE(controller.IsFileInSetups(nullptr));
  // Setup 0 is released as well although it holds nothing and neither setup plays.
  EXPECT_EQ(controller.ReleaseAllSetups(), 1);
  EXPECT_EQ(player().calls, (std::vector<std::string>{"release 0@-1", "release 1@-1"}));
  EXPECT_FALSE(controller.IsFileInSetups("/home/ann/Music/Song.mp3"));
}

// A tag edit reaches the setups through the peers: the write runs while
// the setup lock is held, once, and only for a file a setup has loaded.
TEST_F(Transport, ATagEditOfALoadedSongRunsWhileTheSetupsAreHeld) {
  // The result has three states: true and false pass on what the write returned, and an empty
  // optional means that no setup holds the file and the write never ran. The second row keeps a
  // failed write apart from a song that is not loaded.
  const struct {
    const char* path;
    bool write;
    std::optional<bool> result;
    const char* what;
  } cases[] = {
      {"C:\\Music\\Song.mp3", true, true, "the song of setup 1"},
      {"c:\\music\\song.MP3", false, false, "another spelling, and the write fails"},
      {"C:\\Music\\Other.mp3", true, std::nullopt, "a song no setup holds"},
  };
  // Nothing plays in this test; holding a file is enough for a setup to count.
  player().files[1] = "C:\\Music\\Song.mp3";
  EXPECT_TRUE(HaveSetupContent()) << "a stopped setup that holds a song has content";
  for (const auto& c : cases) {
    CFileInfo record;
    record.SetPath(c.path);
    int runs = 0;
    bool held = false;
    const std::optional<bool> result = WriteTagsToLoadedTracks(record, [&] {
      ++runs;
      // Another thread would wait for the setups while the file is written.
      held = !std::async(std::launch::async, [&] {
                return playback.lock.try_lock() ? (playback.lock.unlock(), true) : false;
              }).get();
      return c.write;
    });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(runs, c.result ? 1 : 0) << c.what;
    EXPECT_EQ(held, c.result.has_value()) << c.what;
  }
  EXPECT_TRUE(player().calls.empty()) << "no setup stops or lets go of its song";
  player().files[1].clear();
  EXPECT_FALSE(HaveSetupContent());
}

// The first controller to register its file operation peers keeps the place. A second one must
// neither replace them nor, when it ends, remove a registration that is not its own; otherwise
// file operations would stop reaching the setups of the controller still alive.
TEST(SetupFileRelease, TheControllerRegistersOnlyWhileItLivesAndNoOtherPeersAre) {
  TransportPlayback playback;
  {
    CTessoMain first;
    IFileOperationPeers* registered = GetFileOperationPeers();
    ASSERT_NE(registered, nullptr);
    {
      CTessoMain second;
      EXPECT_EQ(GetFileOperationPeers(), registered) << "the peers registered first stay";
    }
    EXPECT_EQ(GetFileOperationPeers(), registered) << "nor does the second withdraw them";
  }
  EXPECT_EQ(GetFileOperationPeers(), nullptr) << "withdrawn with the controller";
}

TEST(RandomBelow, NeverReachesTheCount) {
  struct Case {
    int n;
    const char* what;
  } cases[] = {{1, "one entry"}, {3, "3 divides 32767"}, {7, "7 divides 32767"}, {32767, "32767 itself"},
               {100, "a count that does not divide it"}};
  for (const Case& c : cases) {
    int highest = -1;
    // The draws cover both ends of 0 to 32767 and the middle. The top one is the critical case: a
    // plain draw * n / 32767 would give 7 for n = 7, one past the last index.
    for (int draw : {0, 1, 16383, 32766, 32767}) {
      const int pick = RandomBelow(c.n, draw);
      EXPECT_GE(pick, 0) << c.what;
      EXPECT_LT(pick, c.n) << c.what << ", draw " << draw;
      highest = std::max(highest, pick);
    }
    // Staying below the count is not enough, since a range cut short would pass that too; the
    // highest draw has to reach n - 1.
    EXPECT_EQ(highest, c.n - 1) << c.what << ": the last index can be drawn";
    for (int i = 0; i < 2000; ++i) ASSERT_LT(RandomBelow(c.n), c.n) << c.what;
  }
  // A count of 0 or less has no valid index, and 0 is returned, so a caller must check for an
  // empty list itself.
  EXPECT_EQ(RandomBelow(0, 32767), 0);
  EXPECT_EQ(RandomBelow(-4), 0);
}

}  // namespace
