// The slideshow player on the audio clock: the countdown's edge cases, and
// a slideshow of an album over the headless engine while the album's song
// plays on a deck of the real play engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "effects/crossfade/IVideoCrossfade.h"
#include "engine/core/CVideoEngine.h"
#include "engine/setup/PhotoSetup.h"
#include "files/arrays/CFileInfoArray.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CThreadManager.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "playback/player/CSlideshowPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "tests/playback/player/PlayerTestSupport.h"

namespace {

constexpr int kSecond = 44100;

// Keeps what the player asked of the program; pictures go to `engine` when
// one is given, which renders a frame of each.
class RecordingHost : public ISlideshowHost {
 public:
  int GetActiveListId() override { return activeList; }
  CSetupPlaylist* GetPlaylist(int listId) override { return listId == CSlideshowPlayer::kAlbumList ? album : nullptr; }
  bool CollectListItems(int listId, CFileInfoArray& items, std::vector<bool>& selected) override {
    if (listId != CSlideshowPlayer::kExplorerList || !listbox) return false;
    for (const std::string& path : *listbox) items.Add(playlisttest::Record(path));
    selected.assign(static_cast<size_t>(items.GetCount()), false);
    return true;
  }
  bool ShowSlide(const char* path, int, const char* next, const CSlideshowParameter& parameter) override {
    shown.push_back(path);
    nexts.push_back(next);
    parameters.push_back(parameter);
    if (!engine) return true;
    CVideoEngine::SlideLook look;
    look.fade = parameter.FadeBetweenBitmaps != 0;
    look.fadeMs = parameter.FadeTime;
    look.crossfadeId = parameter.SelectedCrossfadeID;
    engine->ShowSlideFile(path, next, look);
    engine->SetRedraw();
    std::vector<BYTE> a(40 + static_cast<size_t>(DibStride(160, 24)) * 120), b(a.size());
    engine->RenderFrame(nullptr, 160, 120, a.data(), b.data(), 1, nullptr);
    engineShown.push_back(engine->GetShownPicture());
    return true;
  }
  std::optional<int> GetMotionRunTimeMs(const char* path) override {
    return engine ? engine->GetMotionRunTimeMs(path) : std::nullopt;
  }
  VideoStart PlayVideoSlide(const char* path, int) override {
    videos.push_back(path);
    return videoStart;
  }
  bool IsVideoSlideLoading() override { return videoLoading; }
  void ResumeDecks() override {}
  void EndVideo() override {}
  void ShowText(UINT id, const char*, UINT milliseconds) override {
    texts.push_back(id);
    EXPECT_EQ(milliseconds, 1500u);
  }
  bool StartClock() override { return true; }
  void PostNextSlide() override { ++posted; }
  void SlideshowChanged() override {}
  void SelectStoppedSlide(const char* path, int listId) override { stoppedOn.emplace_back(path, listId); }
  void OfferPictureChoice() override { ++offers; }

  int activeList = CSlideshowPlayer::kAlbumList;
  CSetupPlaylist* album = nullptr;
  const std::vector<std::string>* listbox = nullptr;
  CVideoEngine* engine = nullptr;
  std::vector<std::string> shown, nexts, videos, engineShown;
  std::vector<CSlideshowParameter> parameters;
  std::vector<UINT> texts;
  std::vector<std::pair<std::string, int>> stoppedOn;
  int posted = 0, offers = 0;
  VideoStart videoStart = VideoStart::kPlays;
  bool videoLoading = false;
};

// An album of pictures (and whatever else) that need not exist.
struct Album {
  explicit Album(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) playlisttest::Add(list, path);
    host.album = &list;
  }
  CSetupPlaylist list{CSlideshowPlayer::kAlbumList};
  RecordingHost host;
};

class Slideshow : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = CSlideshowParameter::Default();
    savedLoop = CSlideshowParameter::Loop();
    CSlideshowParameter::Loop() = false;
  }
  void TearDown() override {
    CSlideshowParameter::Default() = saved;
    CSlideshowParameter::Loop() = savedLoop;
    // The engine queues the preview of each photo it showed without one
    // on the image job thread: those loads end with the test, as they end
    // before the program's own end, and never run into the exit.
    DestroyThreadManager();
  }
  CSlideshowParameter saved;
  bool savedLoop = true;
};

TEST_F(Slideshow, CountdownAsksForTheNextSlideOncePerRunOut) {
  // Entries take the default record's settings when they are added.
  CSlideshowParameter::Default().DurationInSamples = 1000;
  Album album({"C:\\p\\a.jpg", "C:\\p\\b.jpg", "C:\\p\\c.mp4"});
  CSlideshowPlayer player(album.host);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  // 1,000 frames in blocks of 400: the third block (old value 200) asks.
  std::vector<int> postedAfter;
  for (int block = 0; block < 5; ++block) {
    player.OnAudioBlock(400);
    postedAfter.push_back(album.host.posted);
  }
  EXPECT_EQ(postedAfter, (std::vector<int>{0, 0, 1, 1, 1}));
  struct Case {
    const char* what;
    int32_t before;   // the countdown when the next slide arms
    int64_t duration;
    int32_t expected;
  };
  const Case cases[] = {
      {"an overrun of 300 is taken off the next slide", -300, 308700, 308400},
      {"a slide armed in time keeps its duration", 5, 88200, 88200},
      {"an overrun longer than the next slide gives up whole slides of it", -250000, 176400, 102800},
      {"an overrun of two whole slides leaves the next one whole", -176400, 88200, 88200},
      {"a slide without time gives way at the next block", -300, 0, 0},
  };
  for (const Case& c : cases) {
    player.AddToCountdown(static_cast<int64_t>(c.before) - player.GetCountdown());
    CSlideshowParameter parameter;
    parameter.DurationInSamples = c.duration;
    ASSERT_EQ(player.ShowPicture("C:\\p\\a.jpg", 0, parameter), 1);
    EXPECT_EQ(player.GetCountdown(), c.expected) << c.what;
  }
  // A video slide has no limit until its deck ends.
  ASSERT_EQ(player.NextSlide(), S_OK);
  ASSERT_EQ(player.NextSlide(), S_OK);
  ASSERT_EQ(album.host.videos, (std::vector<std::string>{"C:\\p\\c.mp4"}));
  const int before = album.host.posted;
  for (int block = 0; block < 100; ++block) player.OnAudioBlock(44100);
  EXPECT_EQ(player.GetCountdown(), CSlideshowPlayer::kNoLimit - 100 * 44100);
  EXPECT_EQ(album.host.posted, before);
  player.RequestNextSlide();
  EXPECT_EQ(album.host.posted, before + 1) << "the deck's end asks";
}

// A film slide whose deck still loads in the background waits for the
// load, however long, and then plays: the pump's first block after the load
// asks once for the slide again, and that change shows the film, not the
// photo after it. A change asked for meanwhile (a key) passes over it.
TEST_F(Slideshow, AFilmSlideWaitsForItsDecksLoad) {
  CSlideshowParameter::Default().DurationInSamples = kSecond;
  const struct {
    const char* what;
    bool keyWhileLoading;
    std::vector<std::string> videos, shown;
  } rows[] = {
      {"the load ends", false, {"C:\\p\\b.mp4", "C:\\p\\b.mp4"}, {"C:\\p\\a.jpg"}},
      {"a key while it loads", true, {"C:\\p\\b.mp4"}, {"C:\\p\\a.jpg", "C:\\p\\c.jpg"}},
  };
  for (const auto& row : rows) {
    Album album({"C:\\p\\a.jpg", "C:\\p\\b.mp4", "C:\\p\\c.jpg"});
    CSlideshowPlayer player(album.host);
    ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1) << row.what;
    album.host.videoStart = ISlideshowHost::VideoStart::kLoading;
    album.host.videoLoading = true;
    ASSERT_EQ(player.NextSlide(), S_OK);
    const int before = album.host.posted;
    // Seconds of blocks while the deck loads: the film neither gives way
    // nor is asked for again.
    for (int block = 0; block < 100; ++block) player.OnAudioBlock(4410);
    EXPECT_EQ(album.host.posted, before) << row.what;
    if (row.keyWhileLoading) ASSERT_EQ(player.NextSlide(), S_OK);
    album.host.videoStart = ISlideshowHost::VideoStart::kPlays;
    album.host.videoLoading = false;
    for (int block = 0; block < 3; ++block) player.OnAudioBlock(441);
    EXPECT_EQ(album.host.posted, before + (row.keyWhileLoading ? 0 : 1)) << row.what << ": asked once";
    if (!row.keyWhileLoading) ASSERT_EQ(player.NextSlide(), S_OK);
    EXPECT_EQ(album.host.videos, row.videos) << row.what;
    EXPECT_EQ(album.host.shown, row.shown) << row.what;
    if (!row.keyWhileLoading) EXPECT_EQ(player.GetCountdown(), CSlideshowPlayer::kNoLimit) << "the film ends it";
  }
}

// The window's thread may answer a run-out seconds late (making the
// full-screen view on a loaded machine) while the pump goes on counting:
// the next slide still runs out, on the beat of the slides before it.
TEST_F(Slideshow, AChangeLaterThanAWholeSlideStillRunsOut) {
  CSlideshowParameter::Loop() = true;
  CSlideshowParameter::Default().DurationInSamples = 4 * kSecond;
  Album album({"C:\\p\\blue.jpg", "C:\\p\\green.jpg"});
  CSlideshowPlayer player(album.host);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  // Blocks of 441 frames; the first request is answered at 10 s, the
  // second at once.
  std::vector<double> askedAt;
  for (int frames = 441; frames <= 20 * kSecond && askedAt.size() < 3; frames += 441) {
    const int before = album.host.posted;
    player.OnAudioBlock(441);
    if (album.host.posted != before) askedAt.push_back(static_cast<double>(frames) / kSecond);
    if (frames == 10 * kSecond || (album.host.posted != before && askedAt.size() > 1)) player.NextSlide();
  }
  ASSERT_EQ(askedAt.size(), 3u) << "the slide after the late change ran out";
  EXPECT_NEAR(askedAt[0], 4.0, 0.011);
  EXPECT_NEAR(askedAt[1], 12.0, 0.011) << "8 s late: whole slides let go, the beat kept";
  EXPECT_NEAR(askedAt[2], 16.0, 0.011);
  EXPECT_EQ(album.host.shown, (std::vector<std::string>{"C:\\p\\blue.jpg", "C:\\p\\green.jpg",
                                                        "C:\\p\\blue.jpg", "C:\\p\\green.jpg"}));
}

TEST_F(Slideshow, ChangingTheDefaultDuration) {
  CSlideshowParameter::Default().DurationInSamples = 10 * kSecond;
  Album album({"C:\\p\\a.jpg", "C:\\p\\b.jpg"});
  CSlideshowPlayer player(album.host);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  // Six seconds have passed: a default of five asks for the next slide now.
  player.OnAudioBlock(6 * kSecond);
  ASSERT_EQ(album.host.posted, 0);
  player.SetDefaultDuration(5 * kSecond, false);
  EXPECT_EQ(album.host.posted, 1);
  EXPECT_EQ(player.GetCountdown(), -1 * kSecond);
  EXPECT_EQ(player.GetDefaultDuration(), 5 * kSecond);
}

// Every road to the slides' time (the monitor's knob, the full-screen
// bar's fader, the options) ends here, and the next start keeps it.
TEST_F(Slideshow, ANewDefaultDurationIsKeptForTheNextStart) {
  CKestruneApp app;
  const CSlideshowParameter kept = CSlideshowParameter::Default();
  Album album({"C:\\p\\a.jpg"});
  CSlideshowPlayer player(album.host);
  for (int seconds : {9, 4}) {
    player.SetDefaultDuration(seconds * kSecond, false);
    CSlideshowParameter next;
    next.LoadSettings(&app, "Slideshow");
    EXPECT_EQ(next.DurationInSamples, seconds * kSecond) << seconds;
  }
  CSlideshowParameter::Default() = kept;
  CSlideshowParameter::StoreDefault();
}

TEST_F(Slideshow, ApplyToAllGivesEachPictureTheLargerOfItsOwnAndTheNew) {
  CSlideshowParameter::Default().DurationInSamples = 3 * kSecond;
  Album album({});
  playlisttest::Add(album.list, "C:\\p\\short.jpg", -1, 3000);
  playlisttest::Add(album.list, "C:\\p\\long.jpg", -1, 12000);
  playlisttest::Add(album.list, "C:\\p\\after.jpg", -1, 3000);
  CSlideshowPlayer player(album.host);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  const int32_t countdown = player.GetCountdown();
  player.SetDefaultDuration(5 * kSecond, true);
  std::vector<int64_t> seconds;
  for (int i = 0; i < album.list.Count(); ++i)
    seconds.push_back(album.list.GetEntry(i)->GetSlideshowParameter()->DurationInSamples / kSecond);
  EXPECT_EQ(seconds, (std::vector<int64_t>{5, 12, 5})) << "no picture's length carries over to the next";
  EXPECT_EQ(album.list.GetEntry(1)->GetFileInfo(TRUE)->GetLengthMs(), 12000);
  EXPECT_EQ(player.GetCountdown(), countdown + 2 * kSecond) << "the running slide changes by new - old";
}

TEST_F(Slideshow, ListsAndTheirEnds) {
  struct Case {
    const char* what;
    int activeList;
    bool loop;
    std::vector<std::string> album, listbox;
    std::vector<std::string> shown;  // after Start and three changes
    bool running;
  };
  const Case cases[] = {
      {"Loop off: after the last the next change stops", CSlideshowPlayer::kAlbumList, false,
       {"C:\\a\\1.jpg", "C:\\a\\song.mp3", "C:\\a\\2.jpg"}, {}, {"C:\\a\\1.jpg", "C:\\a\\2.jpg"}, false},
      {"Loop on: the first comes again", CSlideshowPlayer::kAlbumList, true, {"C:\\a\\1.jpg", "C:\\a\\2.jpg"}, {},
       {"C:\\a\\1.jpg", "C:\\a\\2.jpg", "C:\\a\\1.jpg", "C:\\a\\2.jpg"}, true},
      {"the explorer's pictures, in list order", CSlideshowPlayer::kExplorerList, false, {},
       {"C:\\e\\x.jpg", "C:\\e\\notes.txt", "C:\\e\\y.jpg"}, {"C:\\e\\x.jpg", "C:\\e\\y.jpg"}, false},
      {"nothing in the explorer: the album", CSlideshowPlayer::kExplorerList, false, {"C:\\a\\1.jpg"},
       {"C:\\e\\notes.txt"}, {"C:\\a\\1.jpg"}, false},
  };
  for (const Case& c : cases) {
    CSlideshowParameter::Loop() = c.loop;
    Album album(c.album);
    album.host.activeList = c.activeList;
    album.host.listbox = &c.listbox;
    CSlideshowPlayer player(album.host);
    ASSERT_EQ(player.Start(true, false, true, false, nullptr), 1) << c.what;
    for (int change = 0; change < 3; ++change) player.NextSlide();
    EXPECT_EQ(album.host.shown, c.shown) << c.what;
    EXPECT_EQ(player.IsRunning(), c.running) << c.what;
    EXPECT_EQ(album.host.texts.front(), CSlideshowPlayer::kStartedText) << c.what;
    if (!c.running) EXPECT_EQ(album.host.texts.back(), CSlideshowPlayer::kStoppedText) << c.what;
    // "Final photo..." comes with the change to the last picture.
    if (!c.running && c.shown.size() > 1) {
      EXPECT_NE(std::find(album.host.texts.begin(), album.host.texts.end(), CSlideshowPlayer::kFinalText),
                album.host.texts.end())
          << c.what;
    }
  }
  // No list yields a slide: nothing starts and the user is asked.
  Album empty({"C:\\a\\song.mp3"});
  CSlideshowPlayer player(empty.host);
  EXPECT_EQ(player.Start(true, false, true, false, nullptr), 0);
  EXPECT_FALSE(player.IsRunning());
  EXPECT_EQ(empty.host.offers, 1);
}

// The list a slideshow ran over selects the slide it stopped on, so that
// an arrow key steps on from the picture the user saw last.
TEST_F(Slideshow, AStopSelectsTheLastSlideInItsList) {
  struct Case {
    const char* what;
    int activeList;
    std::vector<std::string> album, listbox;
    int changes;
    bool stopByUser;
    std::vector<std::pair<std::string, int>> selected;
  };
  const Case cases[] = {
      {"stopped after one change: the explorer's second picture", CSlideshowPlayer::kExplorerList, {},
       {"C:\\e\\x.jpg", "C:\\e\\notes.txt", "C:\\e\\y.jpg", "C:\\e\\z.jpg"}, 1, true,
       {{"C:\\e\\y.jpg", CSlideshowPlayer::kExplorerList}}},
      {"stopped at once: the first", CSlideshowPlayer::kExplorerList, {}, {"C:\\e\\x.jpg", "C:\\e\\y.jpg"}, 0,
       true, {{"C:\\e\\x.jpg", CSlideshowPlayer::kExplorerList}}},
      {"the album's run past its last picture ends on it", CSlideshowPlayer::kAlbumList,
       {"C:\\a\\1.jpg", "C:\\a\\2.jpg"}, {}, 3, false, {{"C:\\a\\2.jpg", CSlideshowPlayer::kAlbumList}}},
  };
  for (const Case& c : cases) {
    Album album(c.album);
    album.host.activeList = c.activeList;
    album.host.listbox = &c.listbox;
    CSlideshowPlayer player(album.host);
    ASSERT_EQ(player.Start(true, false, true, false, nullptr), 1) << c.what;
    for (int change = 0; change < c.changes; ++change) player.NextSlide();
    if (c.stopByUser) player.Stop();
    EXPECT_FALSE(player.IsRunning()) << c.what;
    EXPECT_EQ(album.host.stoppedOn, c.selected) << c.what;
    // A second stop finds nothing running and selects nothing more.
    player.Stop();
    EXPECT_EQ(album.host.stoppedOn, c.selected) << c.what;
  }
}

// A panorama stays until the engine's pan has crossed it once; the slides
// around it keep their own time.
TEST_F(Slideshow, APanoramaSlideLastsOnePassOfThePan) {
  namespace fs = std::filesystem;
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "VazazOR" / "SlideShow");
  ASSERT_TRUE(photosetup::WritePhotoSetup(platform::ToDrivePath(dir.file("VazazOR/SlideShow/Photo.vis")).c_str()));
  CVideoEngine::SetDataFolder((platform::ToDrivePath(dir.path().string()) + "\\").c_str());
  CSlideshowParameter::Default().DurationInSamples = 2 * kSecond;
  ASSERT_TRUE(imaging_test::WriteJpeg(dir.file("plain.jpg"), 96, 64));
  ASSERT_TRUE(imaging_test::WriteJpeg(dir.file("wide.jpg"), 800, 100));
  std::ofstream(dir.file("wide.jpx")) << "[ViewSettings]\nPanoramaScrolling=2\n";
  const std::string plain = platform::ToDrivePath(dir.file("plain.jpg"));
  const std::string wide = platform::ToDrivePath(dir.file("wide.jpg"));
  Album album({plain, wide, plain});
  CVideoEngine engine;
  album.host.engine = &engine;
  CSlideshowPlayer player(album.host);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  EXPECT_EQ(player.GetCountdown(), 2 * kSecond);
  // The host's frames are 160 x 120: at that height the pan moves 2 pixels
  // a frame, 30 frames a second, across the 960 pixels of the picture so
  // scaled less the frame's 160.
  const int passMs = (960 - 160) * 1000 / (2 * 30);
  ASSERT_EQ(engine.GetMotionRunTimeMs(wide.c_str()), passMs);
  ASSERT_EQ(player.NextSlide(), S_OK);
  ASSERT_EQ(album.host.shown.back(), wide);
  EXPECT_EQ(player.GetCountdown(), passMs * 441 / 10) << "the panorama's length in samples";
  ASSERT_EQ(player.NextSlide(), S_OK);
  EXPECT_EQ(player.GetCountdown(), 2 * kSecond) << "the next photo has its own time again";
  ASSERT_EQ(player.JumpToFile(wide.c_str(), CSlideshowPlayer::kAlbumList), 1);
  EXPECT_EQ(player.GetCountdown(), passMs * 441 / 10) << "a jump to the panorama arms the same";
  CVideoEngine::SetDataFolder(nullptr);
}

TEST_F(Slideshow, AnAlbumShowsOnTheEngineWhileItsSongPlays) {
  if (!lumira::test::HaveProgram("sox") || !lumira::test::HaveProgram("convert")) GTEST_SKIP() << "sox or convert";
  playertest::PlayerRig rig;
  ASSERT_TRUE(rig.Open(true));
  // Three plasma photos and the engine's photo setup in a data folder.
  namespace fs = std::filesystem;
  const fs::path data = rig.dir.path() / "data";
  fs::create_directories(data / "VazazOR" / "SlideShow");
  ASSERT_TRUE(photosetup::WritePhotoSetup(platform::ToDrivePath((data / "VazazOR/SlideShow/Photo.vis").string()).c_str()));
  CVideoEngine::SetDataFolder((platform::ToDrivePath(data.string()) + "\\").c_str());
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  defaults.DurationInSamples = 2 * kSecond;
  defaults.FadeBetweenBitmaps = 1;
  defaults.FadeTime = 500;
  defaults.SelectedCrossfadeID = 1;
  std::vector<std::string> photos;
  for (int i = 1; i <= 3; ++i) {
    const std::string path = rig.dir.file("P" + std::to_string(i) + ".jpg");
    int status = -1;
    lumira::test::RunProgram({"convert", "-size", "96x64", "-seed", std::to_string(i), "plasma:fractal", path}, &status);
    ASSERT_EQ(status, 0);
    photos.push_back(platform::ToDrivePath(path));
    rig.Add(path);
  }
  const std::string song = rig.Tone("song.wav", 440, 8.0);
  ASSERT_FALSE(song.empty());
  rig.Add(song);

  CVideoEngine engine;
  RecordingHost host;
  host.album = rig.playlist;
  host.engine = &engine;
  CSlideshowPlayer player(host);
  // Deck 0 takes the album's first entry that is not a picture: the song.
  ASSERT_NE(rig.player->PlayEntryOnDeck(0, 0, rig.engine->GetSampleTime(), TRUE), 0);
  ASSERT_EQ(player.Start(false, false, false, false, nullptr), 1);
  // The pump: the controller's step, the slideshow's, then the render; each
  // request is answered as the main window answers 1362.
  std::vector<double> askedAt;
  bool songPlayed = true;
  for (int frames = 441; frames <= 5 * kSecond; frames += 441) {
    rig.Step(441);
    const int before = host.posted;
    player.OnAudioBlock(441);
    songPlayed = songPlayed && rig.player->IsDeckActive(0);
    if (host.posted == before) continue;
    askedAt.push_back(static_cast<double>(frames) / kSecond);
    player.NextSlide();
  }
  ASSERT_EQ(askedAt.size(), 2u);
  EXPECT_NEAR(askedAt[0], 2.0, 0.011);
  EXPECT_NEAR(askedAt[1], 4.0, 0.011);
  EXPECT_EQ(host.engineShown, photos) << "P1, then P2 and P3 on the engine";
  for (const CSlideshowParameter& parameter : host.parameters) {
    EXPECT_EQ(parameter.FadeTime, 500);
    EXPECT_EQ(parameter.DurationInSamples, 2 * kSecond);
  }
  EXPECT_EQ(host.nexts, (std::vector<std::string>{photos[1], photos[2], ""})) << "the next picture loads ahead";
  ASSERT_NE(engine.GetSlideCrossfade(), nullptr);
  EXPECT_EQ(engine.GetSlideCrossfade()->GetID(), 1) << "X_Fade";
  EXPECT_EQ(host.texts.back(), CSlideshowPlayer::kFinalText);
  EXPECT_TRUE(songPlayed) << "the song's deck played throughout";
  player.NextSlide();
  EXPECT_FALSE(player.IsRunning()) << "the change after the last stops";
  EXPECT_EQ(host.texts.back(), CSlideshowPlayer::kStoppedText);
}

}  // namespace
