// The playlist player through the real play engine (SDL's dummy driver)
// and the main controller, with sox-made tones as the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "audio/buffer/CTableInfo.h"
#include "audio/capture/CAudioRecorder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/files/PathConversion.h"
#include "foundation/threads/CRVThread.h"
#include "platform/kernel/Threads.h"
#include "foundation/records/PlayerFileRecord.h"
#include "platform/files/FileApi.h"
#include "app/events/MainWindowMessages.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/midi/CMidiSong.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/setup/ITessoSetupListener.h"
#include "playback/setup/SongSlot.h"
#include "tests/playback/player/PlayerTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using playertest::PlayerRig;

// Counts the player's reports.
class Reports : public IPlaylistPlayerListener {
 public:
  void OnDeckStarted(int deck) override { started.push_back(deck); }
  void OnDeckStopped(int deck) override { stopped.push_back(deck); }
  void OnEntryLoaded(CPlaylistPlayer*, int deck) override { loaded.push_back(deck); }
  std::vector<int> started, stopped, loaded;
};

class PlaylistPlayer : public ::testing::Test {
 protected:
  void Open(bool offline) {
    if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
    ASSERT_TRUE(rig.Open(offline));
    rig.player->AddListener(&reports);
  }
  void TearDown() override {
    if (rig.player) rig.player->RemoveListener(&reports);
  }
  // Runs blocks until neither deck plays or `seconds` of sound have passed;
  // the frames rendered.
  int RunUntilQuiet(double seconds, std::vector<float>* out = nullptr) {
    int frames = 0;
    while (frames < seconds * 44100) {
      rig.Step(441, out);
      frames += 441;
      if (!rig.player->IsDeckActive(0) && !rig.player->IsDeckActive(1) && rig.Deck(0)->GetPlayCue().state == 0 &&
          rig.Deck(1)->GetPlayCue().state == 0)
        break;
    }
    return frames;
  }
  PlayerRig rig;
  Reports reports;
};

TEST_F(PlaylistPlayer, AnEmptyPlaylistStartsNothing) {
  Open(true);
  EXPECT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 0);
  EXPECT_EQ(rig.playlist->GetPosition(0), -1);
  EXPECT_EQ(rig.playlist->GetPosition(1), -1);
  EXPECT_EQ(rig.State(0), 0);
  EXPECT_EQ(rig.State(1), 0);
  EXPECT_TRUE(reports.started.empty());
  EXPECT_EQ(rig.player->PlayEntryOnDeck(0, 2, 0, TRUE), 0) << "no deck 2";
  EXPECT_EQ(rig.player->GetDeck(2), nullptr);
}

// A playlist of pictures has no entry a deck can play: the deck's own song
// starts when nothing plays, and both decks stop when one does.
TEST_F(PlaylistPlayer, APlaylistOfPicturesStartsTheDecksSongOrStopsBoth) {
  Open(true);
  const std::string a = rig.Tone("a.wav", 440, 2);
  ASSERT_FALSE(a.empty());
  playlisttest::Add(*rig.playlist, "C:\\p\\one.jpg");
  playlisttest::Add(*rig.playlist, "C:\\p\\two.jpg");
  CFileInfo* record = playlisttest::Record(platform::ToDrivePath(a));
  record->AddRef();
  BYTE stored[PlayerFileRecord::Size] = {};
  ASSERT_TRUE(record->ExportPlayerRecord(stored));
  record->Release();
  const struct {
    const char* what;
    bool otherPlays;
    int deck0, deck1;  // play states afterwards
  } rows[] = {
      {"nothing plays: deck 0's song starts", false, CMidiSong::kPlaying, CMidiSong::kStopped},
      {"deck 1 plays: both stop", true, CMidiSong::kStopped, CMidiSong::kStopped},
  };
  for (const auto& row : rows) {
    rig.player->StopDeck(0, -1);
    rig.player->StopDeck(1, -1);
    for (int deck = 0; deck < 2; ++deck) ASSERT_EQ(rig.Deck(deck)->LoadMedia(stored), 1) << row.what;
    if (row.otherPlays) rig.player->ToggleDeckPlay(1, rig.engine->GetSampleTime());
    EXPECT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 0) << row.what;
    EXPECT_EQ(rig.State(0), row.deck0) << row.what;
    EXPECT_EQ(rig.State(1), row.deck1) << row.what;
  }
}

// A deck whose slot names a picture plays the first song from the top
// whose file exists instead.
TEST_F(PlaylistPlayer, ASlotOnAPictureFallsBackToTheFirstSong) {
  Open(true);
  playlisttest::Add(*rig.playlist, "C:\\gone\\missing.wav");
  rig.Add(rig.Tone("a.wav", 440, 1));
  rig.Add(rig.Tone("b.wav", 880, 1));
  ASSERT_EQ(rig.playlist->Count(), 3);
  ASSERT_EQ(rig.playlist->SetPosition(2, 0), 1);
  // The last entry turned out to be a picture after it was put on the deck.
  rig.playlist->GetEntry(2)->GetFileInfo(TRUE)->SetType(CSetupPlaylist::kTypePicture);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  EXPECT_EQ(rig.State(0), CMidiSong::kPlaying);
  EXPECT_TRUE(rig.playlist->IsPlayed(1)) << "the first song whose file exists";
  EXPECT_FALSE(rig.playlist->IsPlayed(0));
  EXPECT_FALSE(rig.playlist->IsPlayed(2));
}

TEST_F(PlaylistPlayer, ASongStartedOnADeckEndsARunningRecording) {
  Open(true);
  rig.Add(rig.Tone("a.wav", 440, 1));
  lumira::test::TempDir dir;
  const std::string path = dir.file("comment.wav");
  CAudioRecorder recorder;
  rig.engine->SetRecorder(&recorder);
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(path).c_str());
  TEncoderSettings wave;
  wave.type = kEncoderWave;
  recorder.StartRecording(record, wave);
  ASSERT_TRUE(recorder.IsRecording());
  rig.Step(441);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  EXPECT_FALSE(recorder.IsRecording()) << "the song is not recorded over the comment";
  EXPECT_EQ(recorder.GetError(), CAudioRecorder::kNoError);
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return recorder.IsIdle() && std::filesystem::exists(path); }))
      << "the recording's file is kept";
  rig.engine->SetRecorder(nullptr);
}

// The explorer's and the database tree's lists follow the entry that
// starts: the player tells the window which file of which list, and the
// window's own thread decides what to select.
TEST_F(PlaylistPlayer, AStartedEntryIsAnnouncedToTheWindowOfItsList) {
  Open(true);
  const std::string tone = rig.Tone("told.wav", 440, 1);
  ASSERT_FALSE(tone.empty());
  struct Told {
    UINT message;
    WPARAM list;
    std::string path;
  };
  std::vector<Told> told;
  rig.player->SetWindowPost([&](UINT message, WPARAM wParam, LPARAM lParam) {
    // Other messages are not taken: their texts stay the player's.
    if (message != mainmsg::kPlayerEntryStarted) return false;
    told.push_back({message, wParam, lParam ? reinterpret_cast<const char*>(lParam) : ""});
    mainmsg::DeleteMessageText(lParam);
    return true;
  });
  const struct {
    int list;
    bool announced;
  } rows[] = {{CTessoMain::kExplorerList, true}, {CTessoMain::kDatabaseList, true}, {CTessoMain::kAlbumList, false}};
  for (const auto& row : rows) {
    rig.player->StopDeck(0, -1);
    rig.player->StopDeck(1, -1);
    rig.player->SetPlayerList(row.list);
    auto* playlist = dynamic_cast<CSetupPlaylist*>(rig.controller->GetSetupPlaylist(row.list));
    ASSERT_NE(playlist, nullptr) << row.list;
    playlist->RemoveAllEntries();
    playlisttest::Add(*playlist, platform::ToDrivePath(tone));
    ASSERT_EQ(playlist->SetPosition(0, 0), 1) << row.list;
    told.clear();
    ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1) << row.list;
    if (!row.announced) {
      EXPECT_TRUE(told.empty()) << row.list;
      continue;
    }
    ASSERT_EQ(told.size(), 1u) << row.list;
    EXPECT_EQ(told[0].list, static_cast<WPARAM>(row.list));
    EXPECT_EQ(told[0].path, platform::ToDrivePath(tone)) << row.list;
  }
  // A window that does not take the message leaves the text to the player,
  // which frees it (the sanitizer's leak check holds it to that).
  rig.player->SetWindowPost([](UINT, WPARAM, LPARAM) { return false; });
  rig.player->StopDeck(0, -1);
  rig.player->SetPlayerList(CTessoMain::kExplorerList);
  EXPECT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  rig.player->SetWindowPost(nullptr);
}

// A stopped deck keeps its song, and the file it reads, until it is
// released; a file operation on the file asks for the release.
TEST_F(PlaylistPlayer, AStoppedDeckHoldsItsFileUntilReleased) {
  Open(true);
  rig.Add(rig.Tone("held.wav", 440, 1));
  ASSERT_EQ(rig.playlist->SetPosition(0, 0), 1);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  const std::string playing = rig.player->GetDeckFile(0);
  ASSERT_NE(playing.find("held.wav"), std::string::npos) << playing;
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), playing);

  rig.player->StopDeck(0, -1);
  EXPECT_EQ(rig.player->GetDeckFile(0), "") << "nothing plays";
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), playing) << "but the song is still there";

  rig.player->ReleaseDeck(0);
  EXPECT_EQ(rig.State(0), CMidiSong::kStopped);
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), "");
  rig.player->ReleaseDeck(1);
  EXPECT_EQ(rig.player->GetDeckLoadedFile(1), "") << "an empty deck stays empty";
}

// The clip linked to an album row comes onto the deck with its song as the
// song's first video slot; a song linked to nothing, before or after it,
// has the empty slot of a new song.
TEST_F(PlaylistPlayer, ARowsLinkedClipComesWithItsSong) {
  Open(true);
  rig.Add(rig.Tone("linked.wav", 440, 1));
  rig.Add(rig.Tone("plain.wav", 880, 1));
  CPlaylistEntry link;
  CEffectSetupRecord& clip = link.EffectBlock(0);
  clip = *rig.Deck(0)->GetVideoSetup(CTessoSetup::kVideoSlot1);
  std::snprintf(reinterpret_cast<char*>(clip.header + songslot::kName), songslot::kNameBytes, "Linked clip");
  ASSERT_TRUE(rig.playlist->SetEntryEffectBlocks(0, link));
  rig.controller->SetPlayerList(CTessoMain::kAlbumList);
  const struct {
    int entry;
    const char* slotName;
  } rows[] = {{1, "Video 1"}, {0, "Linked clip"}, {1, "Video 1"}};
  for (const auto& row : rows) {
    ASSERT_EQ(rig.playlist->SetPosition(row.entry, 0), 1);
    ASSERT_EQ(rig.player->LoadDeckEntry(0), 1) << row.entry;
    const CEffectSetupRecord* slot = rig.Deck(0)->GetVideoSetup(CTessoSetup::kVideoSlot1);
    ASSERT_NE(slot, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(slot->header + songslot::kName), row.slotName) << row.entry;
  }
}

// The video monitor's "Go to track": while the album plays, the playing
// deck's album row keeps the own song's clips A and B as its linked clips,
// the deck takes them, and the row brings them when it plays again. A deck
// of another list, or a stopped one, links nothing.
TEST_F(PlaylistPlayer, TheOwnSongsClipsLinkToThePlayingAlbumSong) {
  Open(true);
  rig.Add(rig.Tone("song.wav", 440, 2));
  rig.Add(rig.Tone("other.wav", 880, 1));
  CTessoSetup own;
  const char* names[] = {"Own clip A", "Own clip B"};
  for (int which = 0; which < 2; ++which) {
    CEffectSetupRecord& slot = *own.GetVideoSetup(CTessoSetup::kVideoSlot1 + which);
    std::snprintf(reinterpret_cast<char*>(slot.header + songslot::kName), songslot::kNameBytes, "%s", names[which]);
  }
  const std::vector<CEffectSetupRecord> layers = {*own.GetVideoSetup(CTessoSetup::kVideoSlot1),
                                                  *own.GetVideoSetup(CTessoSetup::kVideoSlot2)};
  const auto slotName = [](CTessoSetup& song, int which) {
    return std::string(reinterpret_cast<const char*>(song.GetVideoSetup(CTessoSetup::kVideoSlot1 + which)->header +
                                                     songslot::kName));
  };
  EXPECT_FALSE(rig.controller->StoreVideoSetupsInAlbum(layers)) << "nothing plays";

  rig.controller->SetPlayerList(CTessoMain::kAlbumList);
  ASSERT_EQ(rig.playlist->SetPosition(0, 0), 1);
  ASSERT_EQ(rig.player->PlayDeckEntry(0, -1), 1);
  rig.Step(441);
  ASSERT_TRUE(rig.player->IsDeckActive(0));
  EXPECT_TRUE(rig.controller->StoreVideoSetupsInAlbum(layers));
  for (int which = 0; which < 2; ++which) EXPECT_EQ(slotName(*rig.Deck(0), which), names[which]) << "the deck takes them";
  EXPECT_TRUE(rig.playlist->HasLinkedVideo(0)) << "the album row keeps them";
  EXPECT_FALSE(rig.playlist->HasLinkedVideo(1));

  rig.player->StopDeck(0, -1);
  rig.Step(441);
  ASSERT_EQ(rig.playlist->SetPosition(1, 0), 1);
  ASSERT_EQ(rig.player->LoadDeckEntry(0), 1);
  EXPECT_EQ(slotName(*rig.Deck(0), 0), "Video 1") << "the other row has its own";
  ASSERT_EQ(rig.playlist->SetPosition(0, 0), 1);
  ASSERT_EQ(rig.player->LoadDeckEntry(0), 1);
  EXPECT_EQ(slotName(*rig.Deck(0), 1), names[1]) << "the linked row brings them again";
  EXPECT_FALSE(rig.controller->StoreVideoSetupsInAlbum(layers)) << "a stopped deck links nothing";
}

// An offline export of the playlist: the entries play in turn; the last
// ending with repeat and shuffle off starts nothing more and ends the
// rendering; repeat starts the list again.
TEST_F(PlaylistPlayer, TheLastEntryEndsThePlaylistUnlessRepeatIsOn) {
  Open(true);
  const std::string a = rig.Tone("a.wav", 440, 0.5), b = rig.Tone("b.wav", 880, 0.5);
  rig.Add(a);
  rig.Add(b);
  const struct {
    const char* what;
    BOOL repeat;
    size_t minStarts, maxStarts;
    bool rendering;  // the render flag afterwards
  } rows[] = {
      {"repeat off", FALSE, 2, 2, false},
      {"repeat on", TRUE, 4, 100, true},
  };
  for (const auto& row : rows) {
    reports.started.clear();
    rig.playlist->ResetPlayedMarks();
    rig.playlist->SetPosition(0, 0);
    rig.playlist->SetPosition(1, 1);
    rig.playlist->SetRepeat(row.repeat);
    rig.FlagPlaylistRendering();
    ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1) << row.what;
    RunUntilQuiet(3);
    EXPECT_GE(reports.started.size(), row.minStarts) << row.what;
    EXPECT_LE(reports.started.size(), row.maxStarts) << row.what;
    EXPECT_EQ(rig.IsRendering(), row.rendering) << row.what;
    if (!row.repeat) {
      EXPECT_EQ(reports.started, (std::vector<int>{0, 1})) << "entry 0 on deck 0, entry 1 on deck 1";
      EXPECT_EQ(rig.playlist->GetPosition(0), 0) << "deck 0's slot wrapped to the first entry";
      EXPECT_EQ(rig.playlist->CountUnplayed(), 0);
      EXPECT_FALSE(rig.player->IsDeckActive(0) || rig.player->IsDeckActive(1));
    }
    rig.player->StopDeck(0, -1);
    rig.player->StopDeck(1, -1);
  }
}

// With shuffle on every entry gets played once; then repeat starts another
// round and without it the playlist ends.
TEST_F(PlaylistPlayer, ShuffleWithEveryEntryPlayedRepeatsOrStops) {
  Open(true);
  for (int i = 0; i < 3; ++i) rig.Add(rig.Tone("s" + std::to_string(i) + ".wav", 300 + 100 * i, 0.3));
  CSetupPlaylist::SetRandomSource([](int count) {
    static int next = 0;
    return next++ % count;
  });
  for (BOOL repeat : {FALSE, TRUE}) {
    reports.started.clear();
    rig.playlist->ResetPlayedMarks();
    rig.playlist->SetShuffle(TRUE);
    rig.playlist->SetRepeat(repeat);
    rig.playlist->SetPosition(0, 0);
    rig.FlagPlaylistRendering();
    ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
    RunUntilQuiet(4);
    if (repeat) {
      EXPECT_GT(reports.started.size(), 3u) << "another round";
    } else {
      EXPECT_EQ(reports.started.size(), 3u) << "each entry once";
      EXPECT_EQ(rig.playlist->CountUnplayed(), 0);
      EXPECT_FALSE(rig.player->IsDeckActive(0) || rig.player->IsDeckActive(1));
    }
    rig.player->StopDeck(0, -1);
    rig.player->StopDeck(1, -1);
  }
  CSetupPlaylist::SetRandomSource(nullptr);
}

// While deck 0 plays, deck 1's entry loads on "SetupLoad"; deck 1 starts
// once the load has let the deck go, in the first block that finds it so.
TEST_F(PlaylistPlayer, ALoadWhileTheOtherDeckPlaysRunsInTheBackground) {
  Open(false);
  const std::string a = rig.Tone("a.wav", 440, 4), b = rig.Tone("b.wav", 880, 4);
  rig.Add(a);
  rig.Add(b);
  // Told on the load thread, read on this one.
  struct Threads : ITessoSetupListener {
    void OnContentChanged(CTessoSetup*) override {
      CString name;
      CRVThread::FindRegisteredName(GetCurrentThreadId(), name);
      std::lock_guard hold(lock);
      names.push_back(name.GetString());
    }
    size_t Count() { return Names().size(); }
    std::vector<std::string> Names() {
      std::lock_guard hold(lock);
      return names;
    }
    std::mutex lock;
    std::vector<std::string> names;
  } threads;
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  rig.Step();
  ASSERT_EQ(rig.State(0), CMidiSong::kPlaying);
  reports.loaded.clear();
  rig.Deck(1)->AddListener(&threads);
  struct Leave {
    CTessoSetup* deck;
    ITessoSetupListener* listener;
    ~Leave() { deck->RemoveListener(listener); }
  } leave{rig.Deck(1), &threads};
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 1, rig.engine->GetSampleTime(), TRUE), 1) << "queued";
  // The load runs beside this thread: one that ended before the player
  // looked starts the deck at once; else the start waits on the cue.
  if (rig.Deck(1)->GetPlayCue().state == CPlaylistPlayer::kCueStart) {
    EXPECT_EQ(rig.player->GetPendingDeck(), 1);
  } else {
    EXPECT_EQ(rig.State(1), CMidiSong::kPlaying) << "a load that ended at once, and its deck started";
  }
  // The load ends on its own thread while the pump runs: the deck must not
  // start while it is busy, and must start in the first block that begins
  // with it free.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool started = false;
  while (!started && std::chrono::steady_clock::now() < deadline) {
    const bool busyAtStart = rig.Deck(1)->IsBusy() != FALSE;
    const size_t loadsSeen = threads.Count();
    rig.Step();
    started = rig.State(1) == CMidiSong::kPlaying;
    if (started) {
      EXPECT_GT(threads.Count(), 0u) << "the load had finished";
    }
    if (!busyAtStart) {
      EXPECT_TRUE(started) << "the first block that finds the deck free starts it";
      EXPECT_GT(loadsSeen, 0u);
      break;
    }
    std::this_thread::yield();
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(rig.Deck(1)->GetPlayCue().state, 0);
  EXPECT_FALSE(rig.Deck(1)->IsBusy());
  // The loader frees the deck a moment before it signals the finished
  // load; the pump raises it in the first block after the signal.
  EXPECT_TRUE(lumira::test::WaitUntil([this] {
    rig.Step();
    return !reports.loaded.empty();
  }));
  EXPECT_EQ(reports.loaded, std::vector<int>{1}) << "the pump raised the finished load once";
  const std::vector<std::string> names = threads.Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "SetupLoad"), names.end());
  EXPECT_FALSE(rig.Deck(1)->IsBusy());
}

// A deck that passes its stop position within a block hands over in that
// block: the other deck's song starts at the block's end less the overshoot.
TEST_F(PlaylistPlayer, TheHandOverHappensInTheBlockOfTheStopPosition) {
  Open(true);
  rig.Add(rig.Tone("a.wav", 440, 1));
  rig.Add(rig.Tone("b.wav", 880, 1));
  rig.controller->SetCrossfadeLength(300);
  rig.FlagPlaylistRendering();
  const LONGLONG started = rig.engine->GetSampleTime();
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, started, TRUE), 1);
  constexpr int kBlock = 1000;  // not a divisor of the stop position
  for (int step = 0; step < 100 && rig.State(0) == CMidiSong::kPlaying; ++step) {
    const LONGLONG now = rig.engine->GetSampleTime();
    rig.controller->OnAudioTick(kBlock);
    if (rig.State(0) != CMidiSong::kPlaying) {
      EXPECT_EQ(rig.State(0), CMidiSong::kTail) << "handed over in the second pass";
      ASSERT_EQ(rig.State(1), CMidiSong::kPlaying) << "deck 1 started in the same block";
      const LONGLONG overshoot = rig.Deck(0)->GetSequencer()->GetOvershoot();
      EXPECT_GT(overshoot, 0);
      EXPECT_LT(overshoot, kBlock);
      const int voice = rig.Deck(1)->GetPlaySlot(CTessoSetup::kAudioTrackSlot)->voice;
      ASSERT_GE(voice, 0);
      EXPECT_EQ(rig.engine->GetVoice(voice)->startDelay, kBlock - overshoot) << "at block end less the overshoot";
      EXPECT_EQ(now + kBlock - overshoot, started + 44100 - 300 * 441 / 10) << "deck 0's stop position";
    }
    rig.Render(kBlock);
  }
  EXPECT_EQ(rig.State(0), CMidiSong::kTail);
}

// An album of two 4 s tones with a crossfade of 1,000 ms, rendered offline:
// 440 Hz alone, about a second with both, then 880 Hz alone, and no
// silence in between (judged by numpy).
TEST_F(PlaylistPlayer, TwoTonesCrossfadeOfflineByNumpy) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import numpy"}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "numpy for Python");
  Open(true);
  rig.Add(rig.Tone("a.wav", 440, 4));
  rig.Add(rig.Tone("b.wav", 880, 4));
  // The crossfader (controller 16 on channel 0 of song 1) follows the fade.
  struct Crossfader : IMidiEventDispatch {
    void DispatchMidiEvent(int type, DWORD message, LONGLONG) override {
      if (type == kFirstSongType + 1 && (message & 0xFFFF) == (0xB0 | (16 << 8))) values.push_back(message >> 16);
    }
    std::vector<DWORD> values;
  } crossfader;
  rig.controller->SetSongEventRoute(1, &crossfader);
  rig.controller->SetCrossfadeLength(1000);
  rig.FlagPlaylistRendering();
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  std::vector<float> mix;
  for (int step = 0; step < 44100 * 10 / 441 && rig.IsRendering(); ++step) rig.Step(441, &mix);
  EXPECT_FALSE(rig.IsRendering()) << "the export ended after the last entry";
  rig.controller->SetSongEventRoute(1, nullptr);
  ASSERT_GE(crossfader.values.size(), 20u);
  // Deck 0's fade runs the crossfader from 0 to 126 in steps, then deck 1's
  // own tail runs it back.
  const auto top = std::find(crossfader.values.begin(), crossfader.values.end(), 126u);
  ASSERT_NE(top, crossfader.values.end());
  EXPECT_TRUE(std::is_sorted(crossfader.values.begin(), top)) << "rising while deck 0 fades out";
  EXPECT_LE(crossfader.values.front(), 3u);
  const std::string raw = rig.dir.file("mix.f32");
  FILE* file = std::fopen(raw.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(mix.data(), sizeof(float), mix.size(), file);
  std::fclose(file);
  const std::string script = R"(
import sys, numpy as np
left = np.fromfile(sys.argv[1], dtype='<f4').reshape(-1, 2)[:, 0].astype(np.float64)
rate, window = 44100, 2205
def level(segment, hz):
    n = np.arange(len(segment))
    return abs(np.dot(segment, np.exp(-2j * np.pi * hz * n / rate))) * 2 / len(segment)
rows = []
for start in range(0, len(left) - window, window):
    seg = left[start:start + window]
    rows.append((start / rate, level(seg, 440), level(seg, 880), np.sqrt(np.mean(seg * seg))))
end = max(t for t, a, b, r in rows if r > 0.01)
both = [t for t, a, b, r in rows if a > 0.05 and b > 0.05]
alone440 = [t for t, a, b, r in rows if a > 0.05 and b < 0.01]
alone880 = [t for t, a, b, r in rows if b > 0.05 and a < 0.01]
silent = [t for t, a, b, r in rows if r < 0.01 and t < end]
print('both %.2f..%.2f (%.2f s), 440 until %.2f, 880 from %.2f, end %.2f, silent %s' % (
    min(both), max(both), len(both) * window / rate, max(alone440), min(alone880), end, silent))
ok = (0.8 <= len(both) * window / rate <= 1.2 and max(alone440) < min(both) and max(both) < min(alone880)
      and abs(min(both) - 3.0) < 0.15 and abs(end - 6.95) < 0.2 and not silent)
sys.exit(0 if ok else 1)
)";
  const std::string output = lumira::test::RunProgram({"/usr/bin/python3", "-c", script, raw}, &status);
  EXPECT_EQ(status, 0) << output;
}

// With the decks as their songs' routes the crossfade reaches the engine:
// the deck that fades out loses its bus while the next one comes in.
TEST_F(PlaylistPlayer, TheCrossfadeFadesTheDecksBuses) {
  Open(true);
  rig.Add(rig.Tone("a.wav", 440, 3));
  rig.Add(rig.Tone("b.wav", 880, 3));
  rig.controller->SetCrossfadeLength(1000);
  rig.FlagPlaylistRendering();
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  int lowestBus0 = 32767, lowestBus1 = 32767;
  bool faded = false;
  for (int step = 0; step < 44100 * 5 / 441 && rig.IsRendering(); ++step) {
    rig.Step(441);
    if (rig.State(0) != CMidiSong::kTail) continue;
    faded = true;
    lowestBus0 = std::min(lowestBus0, rig.engine->GetBus(0)->m_targetVolume);
    lowestBus1 = std::min(lowestBus1, rig.engine->GetBus(1)->m_targetVolume);
  }
  ASSERT_TRUE(faded);
  EXPECT_LT(lowestBus1, 32767 / 4) << "the next deck comes in from near silence";
  EXPECT_LT(lowestBus0, 32767 / 4) << "the deck that fades out goes near silence";
}

// The monitor's first event button, end to end: its note reaches the
// current deck, whose clip on slot 16 takes it; the clip's note comes back
// to the window (1232), which hands it to the deck, and the deck holds it.
TEST_F(PlaylistPlayer, AnEventButtonsNoteHoldsTheDecksClip) {
  Open(true);
  CTessoSetup& deck = *rig.Deck(0);
  CEffectSetupRecord& clip = *deck.GetVideoSetup(CTessoSetup::kVideoSlot1);
  songslot::SetInt(clip.header, songslot::kUsed, 1);
  songslot::SetInt(clip.header, songslot::kKind, songslot::kKindVideo);
  struct Posted {
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Posted> window;
  deck.GetMidiProcessor()->SetPost([&](UINT message, WPARAM w, LPARAM l) {
    if (message == CMidiProcessor::kVideoNoteOn) window.push_back({w, l});
  });
  rig.controller->SetKeyboardVelocity(127);
  // Target 1, channel 0, note 47: the button with its source playing.
  ASSERT_EQ(rig.controller->RouteMidiEvent(1, 0x7F2F90, rig.engine->GetSampleTime()), 0);
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window[0].wParam, static_cast<WPARAM>(CTessoSetup::kVideoSlot1 << 16));
  rig.controller->PassVideoNote(LOWORD(window[0].wParam), HIWORD(window[0].wParam),
                                static_cast<DWORD>(window[0].lParam), TRUE);
  EXPECT_EQ(songslot::GetInt(clip.header, songslot::kNoteHeld), 1);
  EXPECT_EQ(songslot::GetInt(clip.header, songslot::kStoredNote), 47);
  // Note 60 has no track on the deck: the deck drops it.
  window.clear();
  rig.controller->RouteMidiEvent(1, 0x7F3C91, rig.engine->GetSampleTime());
  EXPECT_TRUE(window.empty());
}

// The album plays from a chosen entry: whatever the tables held goes, the
// played marks start afresh, and table A plays that entry.
TEST_F(PlaylistPlayer, TheAlbumStartsAtItsEntryOnEmptiedTables) {
  Open(true);
  EXPECT_FALSE(rig.playlist->StartPlayback(0)) << "an empty album plays nothing";
  const std::string a = rig.Tone("first.wav", 440, 1), b = rig.Tone("second.wav", 880, 1);
  rig.Add(a);
  rig.Add(b);
  rig.playlist->SetPlayed(0, TRUE);
  ASSERT_EQ(rig.playlist->SetPosition(0, 1), 1);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 1, rig.engine->GetSampleTime(), TRUE), 1);
  ASSERT_NE(rig.player->GetDeckLoadedFile(1).find("first.wav"), std::string::npos);

  ASSERT_TRUE(rig.playlist->StartPlayback(1));
  EXPECT_NE(rig.player->GetDeckFile(0).find("second.wav"), std::string::npos) << rig.player->GetDeckFile(0);
  EXPECT_EQ(rig.player->GetDeckLoadedFile(1), "") << "table B let go of what it held";
  EXPECT_EQ(rig.controller->GetPlayerList(), CTessoMain::kAlbumList);
  EXPECT_EQ(rig.controller->GetActiveListId(), CTessoMain::kAlbumList);
  EXPECT_FALSE(rig.playlist->IsPlayed(0)) << "the marks were cleared before the start";
  EXPECT_TRUE(rig.playlist->IsPlayed(1));

  EXPECT_TRUE(rig.playlist->StopPlayback());
  EXPECT_EQ(rig.State(0), CMidiSong::kStopped);
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), "");
}

// A loaded album is what the player plays next: its first entries wait on
// the tables, loaded and stopped; an empty album changes nothing.
TEST_F(PlaylistPlayer, ALoadedAlbumWaitsOnTheTablesWithItsFirstEntries) {
  Open(true);
  playlisttest::AnsweringBox box(IDNO);
  rig.controller->SetPlayerList(CTessoMain::kExplorerList);
  rig.controller->PrepareAlbumPlayback();
  EXPECT_EQ(rig.controller->GetPlayerList(), CTessoMain::kExplorerList) << "an empty album takes nothing over";
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), "");

  const std::string first = rig.Tone("first.wav", 440, 1), second = rig.Tone("second.wav", 880, 1);
  const struct {
    const char* album;
    std::vector<std::string> songs;
    const char* onA;
    const char* onB;
    int slotB;
  } rows[] = {{"one.alb", {first}, "first.wav", "", 0}, {"two.alb", {first, second}, "first.wav", "second.wav", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.album);
    rig.playlist->RemoveAllEntries();
    for (const std::string& song : row.songs) rig.Add(song);
    const std::string album = platform::ToDrivePath(rig.dir.file(row.album));
    ASSERT_TRUE(rig.playlist->SaveAlbum(album.c_str(), FALSE));
    rig.playlist->RemoveAllEntries();
    for (int deck = 0; deck < 2; ++deck) rig.player->ReleaseDeck(deck);
    rig.controller->SetPlayerList(CTessoMain::kExplorerList);

    ASSERT_EQ(rig.controller->LoadAlbum(album.c_str()), 1);
    EXPECT_EQ(rig.controller->GetPlayerList(), CTessoMain::kAlbumList);
    EXPECT_EQ(rig.playlist->GetPosition(0), 0);
    EXPECT_EQ(rig.playlist->GetPosition(1), row.slotB);
    const std::string onA = rig.player->GetDeckLoadedFile(0), onB = rig.player->GetDeckLoadedFile(1);
    EXPECT_NE(onA.find(row.onA), std::string::npos) << onA;
    if (*row.onB) EXPECT_NE(onB.find(row.onB), std::string::npos) << onB;
    else EXPECT_EQ(onB, "");
    EXPECT_EQ(rig.State(0), CMidiSong::kStopped) << "loaded, not started";
    EXPECT_EQ(rig.State(1), CMidiSong::kStopped);
  }
}

// A song the user put together on table A and never saved goes beside the
// album when it is saved. (The program lists no song files among its media
// kinds, so the offer to take it into the album inserts nothing.)
TEST_F(PlaylistPlayer, SavingTheAlbumOffersTheChangedTableSetup) {
  Open(true);
  rig.Add(rig.Tone("song.wav", 440, 1));
  CFileInfo sample;
  sample.SetPath(platform::ToDrivePath(rig.Tone("sample.wav", 660, 0.5)).c_str());
  BYTE stored[PlayerFileRecord::Size] = {};
  ASSERT_TRUE(sample.ExportPlayerRecord(stored));
  ASSERT_TRUE(rig.Deck(0)->LoadSlotFile(1, stored, 0, FALSE));
  ASSERT_TRUE(rig.Deck(0)->IsModified());
  const std::string album = rig.dir.file("party.alb");
  const struct {
    const char* what;
    int answer;
    bool saved;
  } rows[] = {{"declined", IDNO, false}, {"accepted", IDYES, true}};
  for (const auto& row : rows) {
    playlisttest::AnsweringBox box(row.answer);
    ASSERT_TRUE(rig.playlist->SaveAlbum(platform::ToDrivePath(album).c_str(), FALSE)) << row.what;
    EXPECT_EQ(box.Count("table A has changed"), 1) << row.what;
    EXPECT_EQ(box.Count("table B"), 0) << "table B holds no song of the user's";
    const bool exists = GetFileAttributes(platform::ToDrivePath(rig.dir.file("party_A.mks")).c_str()) !=
                        INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(exists, row.saved) << row.what;
    EXPECT_EQ(box.Count("include the saved setup"), row.saved ? 1 : 0) << row.what;
  }
  CTessoSetup saved;
  EXPECT_TRUE(saved.LoadSong(platform::ToDrivePath(rig.dir.file("party_A.mks")).c_str(), 0, CTessoSetup::kSlots - 1))
      << "the table's song, readable as a song file";
  EXPECT_FALSE(rig.Deck(0)->IsModified()) << "saved, the table asks no more";
}

// The slideshow-with-music command over an album without pictures: no
// slideshow comes, so music that plays stops and both tables go back to
// the first entry.
TEST_F(PlaylistPlayer, APresentationWithoutSlidesStopsTheMusic) {
  Open(true);
  playlisttest::AnsweringBox box(IDOK);
  rig.Add(rig.Tone("one.wav", 440, 1));
  rig.Add(rig.Tone("two.wav", 660, 1));
  ASSERT_EQ(rig.playlist->SetPosition(1, 0), 1);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  ASSERT_TRUE(rig.player->IsDeckActive(0));

  rig.player->TogglePresentation(CTessoMain::kAlbumList, FALSE);
  EXPECT_FALSE(rig.controller->IsSlideshowRunning());
  EXPECT_FALSE(rig.player->IsDeckActive(0) || rig.player->IsDeckActive(1));
  EXPECT_EQ(rig.player->GetDeckLoadedFile(0), "") << "the tables were emptied";
  EXPECT_EQ(rig.playlist->GetPosition(0), 0);
  EXPECT_EQ(rig.playlist->GetPosition(1), 0);
  EXPECT_EQ(rig.controller->GetActiveListId(), CTessoMain::kAlbumList);
}

// The slideshow-with-music command while nothing plays: the album's music
// starts from its first sound, past the pictures before it; an album of
// pictures only leaves both tables silent.
TEST_F(PlaylistPlayer, APresentationStartsTheMusicFromTheFirstSound) {
  Open(true);
  const std::string one = rig.Tone("one.wav", 440, 1);
  const std::string two = rig.Tone("two.wav", 660, 1);
  ASSERT_FALSE(one.empty() || two.empty());
  const struct {
    const char* what;
    std::vector<std::string> entries;
    std::string plays;
  } rows[] = {
      {"pictures first", {"C:\\p\\cover.jpg", platform::ToDrivePath(one), platform::ToDrivePath(two)}, "one.wav"},
      {"pictures only", {"C:\\p\\cover.jpg", "C:\\p\\back.jpg"}, ""},
  };
  for (const auto& row : rows) {
    rig.playlist->Clear();
    for (const std::string& entry : row.entries) playlisttest::Add(*rig.playlist, entry);
    rig.player->TogglePresentation(CTessoMain::kAlbumList, FALSE);
    const std::string file = rig.player->GetDeckFile(0);
    const std::string name = file.substr(file.find_last_of('\\') + 1);
    EXPECT_EQ(name, row.plays) << row.what << ": table A plays \"" << file << "\"";
    EXPECT_EQ(rig.player->IsDeckActive(0), !row.plays.empty()) << row.what;
    EXPECT_FALSE(rig.player->IsDeckActive(1)) << row.what;
    rig.player->StopDeck(0, -1);
    if (IControllerSlideshowPlayer* slides = rig.controller->GetSlideshowPlayer(); slides && slides->IsRunning())
      slides->Stop();
  }
}

}  // namespace

// A load sets the decks' buses afresh: whatever moved the engine's
// crossfader meanwhile, the controller's position holds once a deck loads.
TEST_F(PlaylistPlayer, ALoadPutsTheCrossfaderBackWhereTheControllerHoldsIt) {
  Open(true);
  rig.Add(rig.Tone("a.wav", 440, 1));
  const struct {
    int held;
    int bus0, bus1;
  } cases[] = {{0, 32767, 0}, {126, 0, 32767}, {64, 32767 * 124 / 126, 32767}};
  for (const auto& c : cases) {
    rig.controller->SetCrossfader(c.held);
    // Moved by an event the controller did not see.
    rig.engine->SetCrossfade(126 - c.held);
    rig.player->ReleaseDeck(0);
    ASSERT_EQ(rig.player->LoadDeckEntry(0), 1) << c.held;
    EXPECT_EQ(rig.engine->GetBus(0)->m_targetVolume, c.bus0) << c.held;
    EXPECT_EQ(rig.engine->GetBus(1)->m_targetVolume, c.bus1) << c.held;
  }
}

// An MPEG file listed before its streams were read carries the type of its
// extension, which the decks take for a film: the load reads the streams,
// so that a sound-only ".mpg" plays as the song it is.
TEST_F(PlaylistPlayer, ASoundOnlyMpegFileLoadsAsASong) {
  if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  Open(true);
  const std::string path = rig.dir.file("sound.mpg");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440", "-c:a", "mp2",
                            "-t", "2", "-f", "mpeg", path},
                           &code);
  ASSERT_EQ(code, 0);
  rig.Add(path);
  CFileInfo* listed = rig.playlist->GetEntry(0)->GetFileInfo(TRUE);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->GetType(), 18u) << "as its extension says";
  rig.playlist->SetPosition(0, 0);
  ASSERT_EQ(rig.player->LoadDeckEntry(0), 1);
  EXPECT_FALSE(rig.player->IsDeckVideo(0));
  EXPECT_NE(rig.player->GetDeckLoadedFile(0).find("sound.mpg"), std::string::npos);
  ASSERT_EQ(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 1);
  std::vector<float> mix;
  for (int block = 0; block < 20; ++block) rig.Step(441, &mix);
  EXPECT_GT(*std::max_element(mix.begin(), mix.end()), 0.1f) << "the tone sounds";
}
