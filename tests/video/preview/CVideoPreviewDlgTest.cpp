// The navigator's preview page on the headless display, built from the
// program's skin, following the real playlist player on the play engine
// (SDL's dummy driver) with a sox-made tone on deck 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/files/RegisterACMFileReader.h"
#include "files/model/CFileInfo.h"
#include "foundation/records/PlayerFileRecord.h"
#include "mainwnd/controller/CTessoMain.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiSong.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/service/CPlaybackService.h"
#include "playback/setup/CTessoSetup.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "playback/setup/SongSlot.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "ui/dialogs/IDialogApplication.h"
#include "video/directshow/CDirectVideoThread.h"
#include "video/directshow/CSongVideoPlayer.h"
#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenSettings.h"
#include "video/preview/CVideoPreviewDlg.h"
#include "video/transport/CTransportBarKDTFullscreenWnd.h"

namespace {

using lumira::test::TempDir;

// Stands in for the application while the page is built; the folder in skin tells the controls
// where to find the program's skin, and the remaining calls have fixed answers or do nothing.
class PreviewSkinHost : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

// A hidden owner whose window lives exactly as long as the object. In the fixture it is declared
// before the page, so it outlives the page on destruction.
class Parent : public CWnd {
 public:
  Parent() { CreateEx(0, AfxRegisterWndClass(0), "navigator", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr); }
  ~Parent() override { DestroyWindow(); }
};

// Empties the queue of the calling thread. The page follows the player by posted messages, so its
// controls are up to date only after this has run.
void PumpMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST(CVideoPreviewDlg, PreferredHeight) {
  // Traced through the rows: 400 * 100 / 200 = 200 fits under 45 % of 1000; with 300 available the
  // cap is 135; a width of 100 gives 50, raised to the opening height of 100. With 100 available
  // the cap of 45 yields to that height as well. A zero width on either side gives 0 and no
  // division.
  const RECT opening{10, 20, 210, 120};  // 200 × 100
  const struct {
    RECT opening;
    int width, available, height;
    const char* what;
  } rows[] = {
      {opening, 400, 1000, 200, "the opening proportions"},
      {opening, 400, 300, 135, "at most 45 % of the available height"},
      {opening, 100, 1000, 100, "never below the opening height"},
      {opening, 100, 100, 100, "the opening height beats the 45 %"},
      {RECT{5, 5, 5, 105}, 400, 1000, 0, "an opening width of 0"},
      {opening, 0, 1000, 0, "a width of 0"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CVideoPreviewDlg::PreferredHeight(row.opening, row.width, row.available), row.height) << row.what;
}

class PreviewPage : public testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("sox"),
                        "ImageMagick and sox");
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
    ASSERT_EQ(code, 0);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    host.skin = (platform::ToDrivePath(dir.file("Skins/Default")) + "\\").c_str();
    SetDialogApplication(&host);
    // Set before the service is created and the output started, so SDL picks its dummy driver and
    // the tests need no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterACMFileReader();
    // The service works with the fixture's lock, which is declared before it and so outlives it.
    service = std::make_unique<CPlaybackService>(nullptr, lock);
    ASSERT_TRUE(service->Create());
    service->Register();
    engine = service->GetEngine();
    ASSERT_TRUE(engine->StartOutput());
    // From here on the tests render the blocks themselves through Play, so how far a song gets
    // depends on the number of blocks and not on the clock.
    engine->SetOfflineMode(TRUE);
    player = dynamic_cast<CPlaylistPlayer*>(CTessoMain::GetInstance()->GetPlaylistPlayer());
    ASSERT_NE(player, nullptr);
    const std::string tone = dir.file("tone.wav");
    // Four seconds at 44100 Hz: the tests count on this length when they expect one second of play
    // to be a quarter of the slider.
    lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "4", "sine", "440"},
                             &code);
    ASSERT_EQ(code, 0);
    CFileInfo* record = playlisttest::Record(platform::ToDrivePath(tone));
    // The reference is held just for the export. Afterwards the decks load from the bytes in
    // stored, so the record may be let go before LoadMedia.
    record->AddRef();
    BYTE stored[PlayerFileRecord::Size] = {};
    ASSERT_TRUE(record->ExportPlayerRecord(stored));
    record->Release();
    // Both decks get the tone, so a test can also stop or address deck 1 with a song on it.
    for (int deck = 0; deck < 2; ++deck) ASSERT_EQ(player->GetDeck(deck)->LoadMedia(stored), 1);
    // Made last, once the player it follows exists with its decks loaded.
    page = std::make_unique<CVideoPreviewDlg>(&parent);
    ASSERT_TRUE(page->CreatePage(&parent));
  }
  void TearDown() override {
    // Taken down in reverse of SetUp: first the page that follows the player, then the messages
    // still queued, then the controller, and the playback service last.
    page.reset();
    PumpMessages();
    // TearDown also runs when SetUp stopped early, for example without sox. Asking HasInstance
    // first deletes a controller if there is one, and the service below is tested for null for the
    // same reason.
    if (CTessoMain::HasInstance()) CTessoMain::DeleteInstance();
    if (service) service->Unregister();
    service.reset();
    // A video a test opened on a deck closes with the deck.
    songvideo::SetPlayerFactory(nullptr);
    // Comes after the service is gone, because a deck still holding a video closes it on the way
    // down.
    CDirectVideoThread::Shutdown();
    SetDialogApplication(nullptr);
    lumira::display::StopDisplay();
  }
  // Plays `blocks` blocks of the pump.
  void Play(int blocks) {
    for (int i = 0; i < blocks; ++i) {
      // One block is 441 frames, 10 ms at 44100 Hz, so 100 blocks make a second. The tick reports
      // to the controller first, then the engine renders the same span: 441 * 4 = 1764 bytes of
      // 16-bit stereo.
      CTessoMain::GetInstance()->OnAudioTick(441);
      engine->RenderBlockForExport(441 * 4, FALSE);
    }
  }

  TempDir dir;
  PreviewSkinHost host;
  CRVGUIUtils gui;
  std::recursive_mutex lock;
  std::unique_ptr<CPlaybackService> service;
  // Borrowed from the service, as the player below is from the controller; neither may be used
  // after TearDown has deleted its owner.
  CPlayEngine* engine = nullptr;
  CPlaylistPlayer* player = nullptr;
  Parent parent;
  std::unique_ptr<CVideoPreviewDlg> page;
};

TEST_F(PreviewPage, TheLayoutMakesTheMonitorTheSliderAndTheButtons) {
  EXPECT_EQ(page->GetHelpName(), CString("VideoPreview"));
  ASSERT_TRUE(page->GetMonitor().GetSafeHwnd());
  EXPECT_EQ(page->GetMonitor().GetDlgCtrlID(), static_cast<int>(CVideoPreviewDlg::kMonitorId));
  CRV_Fader* slider = page->GetFaderItem(static_cast<int>(CVideoPreviewDlg::kSliderId));
  ASSERT_NE(slider, nullptr) << "the layout's IDC_SLIDER_POS";
  EXPECT_EQ(slider->GetMaximum(), CVideoPreviewDlg::kSliderRange);
  EXPECT_NE(page->GetUniButtonItem(static_cast<int>(CVideoPreviewDlg::kStartId)), nullptr);
  RECT opening{};
  page->GetWindowRect(&opening);
  const int height = opening.bottom - opening.top;
  EXPECT_EQ(page->GetPreferredHeight(0, 1000), 0);
  // With 10000 available the 45 % cap is 4500 and out of reach, so the page's own width must give
  // back its own height.
  EXPECT_EQ(page->GetPreferredHeight(opening.right - opening.left, 10000), height);
}

// The slider follows the deck; the page's own moves do not seek, the
// user's do.
TEST_F(PreviewPage, TheSliderFollowsTheSongAndSeeksOnlyForTheUser) {
  player->ToggleDeckPlay(0, engine->GetSampleTime());
  ASSERT_EQ(player->GetDeck(0)->HasSongContent(), CMidiSong::kPlaying);
  Play(100);  // one second of the four
  // The reports of the blocks wait in the queue; until they are handled the slider still stands at
  // its old place.
  PumpMessages();
  CRV_Fader* slider = page->GetFaderItem(static_cast<int>(CVideoPreviewDlg::kSliderId));
  ASSERT_NE(slider, nullptr);
  CTessoSetup* deck = player->GetDeck(0);
  const LONGLONG before = deck->GetSongPosition();
  EXPECT_NEAR(slider->GetValue(), CVideoPreviewDlg::kSliderRange / 4, 2) << "a quarter of the song";
  EXPECT_EQ(deck->GetSongPosition(), before) << "following the song is no seek";
  // Unlike the moves the page makes while following, this one is taken as the user's and makes the
  // deck jump.
  slider->SetValue(CVideoPreviewDlg::kSliderRange / 2, true, true);
  // Half the slider means half of the play range counted from its start, not half of the file, so
  // the start is added back.
  EXPECT_EQ(deck->GetSongPosition(), deck->GetPlayStart() + (deck->GetPlayEnd() - deck->GetPlayStart()) / 2)
      << "the user's move jumps to half the play range";
}

// The pump reports the position every block; the page keeps one follow
// message in its queue at a time, not one for each report.
TEST_F(PreviewPage, ReportsOfManyBlocksWaitAsOneFollowMessage) {
  player->ToggleDeckPlay(0, engine->GetSampleTime());
  ASSERT_EQ(player->GetDeck(0)->HasSongContent(), CMidiSong::kPlaying);
  // Counts and removes the follow messages of this page alone, without dispatching them. The page
  // therefore does not learn that its message is gone and posts no other until it has handled one.
  const auto queued = [this] {
    int count = 0;
    MSG message;
    while (PeekMessage(&message, page->GetSafeHwnd(), CVideoPreviewDlg::kFollowMessage,
                       CVideoPreviewDlg::kFollowMessage, PM_REMOVE))
      ++count;
    return count;
  };
  // Starting the deck may already have queued messages, so they are handled first and the count
  // below covers the fifty blocks alone.
  PumpMessages();
  Play(50);
  EXPECT_EQ(queued(), 1) << "fifty blocks of reports";
  // The message was taken out unhandled; once the page has handled one, the
  // next report posts again.
  page->SendMessage(CVideoPreviewDlg::kFollowMessage, 0, 0);
  Play(50);
  EXPECT_EQ(queued(), 1) << "after the page followed the song";
  CRV_Fader* slider = page->GetFaderItem(static_cast<int>(CVideoPreviewDlg::kSliderId));
  ASSERT_NE(slider, nullptr);
  page->SendMessage(CVideoPreviewDlg::kFollowMessage, 0, 0);
  // Twice 50 blocks have played, one second of four, and a single message brings the slider to
  // that newest place although many reports were folded into it.
  EXPECT_NEAR(slider->GetValue(), CVideoPreviewDlg::kSliderRange / 4, 2) << "one message brings the newest position";
}

// The start button shows the deck last started; a stop of the other deck
// leaves it checked.
TEST_F(PreviewPage, TheStartButtonFollowsTheDeckLastStarted) {
  // The steps build on each other: deck 1 is stopped while deck 0 plays, so the order of the rows
  // must stay.
  const struct {
    const char* what;
    bool start;
    int deck;
    bool checked;
  } steps[] = {
      {"deck 0 starts", true, 0, true},
      {"deck 1 stops", false, 1, true},
      {"deck 0 stops", false, 0, false},
  };
  for (const auto& step : steps) {
    if (step.start)
      player->ToggleDeckPlay(step.deck, engine->GetSampleTime());
    else
      player->StopDeck(step.deck, -1);
    PumpMessages();
    EXPECT_EQ(page->IsStartChecked(), step.checked) << step.what;
    EXPECT_EQ(page->IsUniButtonItemChecked(static_cast<int>(CVideoPreviewDlg::kStartId)) != 0, step.checked)
        << step.what;
    // Remains 0 even after deck 0 has stopped, since it names the deck last started and not one
    // that sounds at the moment.
    EXPECT_EQ(page->GetPlayingDeck(), 0) << step.what;
  }
}

// A console's Rewind and Fast forward wind the playing song while they are
// held: the press sets the deck's direction, the release clears it, and
// held for half a second fast forward moves the song by seconds.
TEST_F(PreviewPage, AConsolesWindButtonsWindThePlayingSongWhileHeld) {
  player->ToggleDeckPlay(0, engine->GetSampleTime());
  ASSERT_EQ(player->GetDeck(0)->HasSongContent(), CMidiSong::kPlaying);
  CTransportBarKDTFullscreenWnd console(&parent, nullptr);
  ASSERT_TRUE(console.CreateBar(&parent, "FullscreenAudio", 2984));
  // The wind buttons act on the current song, so this has to be deck 0 for the checks of its
  // direction below to mean anything.
  ASSERT_EQ(CTransportBarWnd::CurrentSong(), 0);
  CTessoSetup* deck = player->GetDeck(0);
  // Sends what a button would: its id in the low word and the press or release code in the high
  // word of wParam.
  const auto send = [&console](UINT id, UINT code) {
    console.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
  };
  const struct {
    UINT id;
    int direction;
    const char* what;
  } buttons[] = {{CTransportBarWnd::kFastForwardId, 1, "fast forward"}, {CTransportBarWnd::kRewindId, -1, "rewind"}};
  // No block is rendered between press and release, so these passes check the direction alone and
  // the song does not move.
  for (const auto& button : buttons) {
    send(button.id, CTransportBarWnd::kButtonPressed);
    EXPECT_EQ(deck->GetScrub(), button.direction) << button.what;
    send(button.id, CTransportBarWnd::kButtonReleased);
    EXPECT_EQ(deck->GetScrub(), 0) << button.what << " released";
  }
  Play(10);
  const LONGLONG before = deck->GetSongPosition();
  send(CTransportBarWnd::kFastForwardId, CTransportBarWnd::kButtonPressed);
  Play(50);
  send(CTransportBarWnd::kFastForwardId, CTransportBarWnd::kButtonReleased);
  // Plain playing of 50 blocks covers 50 * 441 = 22050 frames. The limit of 88200 is four times
  // that, so the song can pass it only by winding.
  EXPECT_GT(deck->GetSongPosition() - before, 2 * 44100) << "more than the half second played";
}

// A console whose position fader has no range yet takes the song's length
// first, then stands where the deck's position lies between its markers;
// an update for the other song changes nothing.
TEST_F(PreviewPage, AConsolesPositionWithoutARangeTakesTheSongsFirst) {
  player->ToggleDeckPlay(0, engine->GetSampleTime());
  Play(40);
  CTransportBarKDTFullscreenWnd console(&parent, nullptr);
  ASSERT_TRUE(console.CreateBar(&parent, "FullscreenAudio", 2984));
  CRV_KnobFader& fader = console.GetPositionKnob();
  ASSERT_NE(fader.GetWindow(), nullptr);
  CTessoSetup* deck = player->GetDeck(0);
  // One step of the fader stands for 100 units of the song's length, the scale the range is
  // compared with below.
  const int length = static_cast<int>(deck->GetSongLength() / 100);
  ASSERT_GT(length, 0);
  // Puts the fader back to having no range, so that the update itself must supply one.
  fader.SetRange(0, 0, 0);
  // The other song comes first on purpose: after an update for song 0 the range would be set, and
  // this check could no longer show that song 1 is ignored.
  console.UpdatePosition(1, TRUE);
  EXPECT_EQ(fader.GetMaximum(), 0) << "song 1 is not the shown one";
  console.UpdatePosition(0, TRUE);
  EXPECT_EQ(fader.GetMaximum(), length);
  // Worked out from the deck after the update. No block is rendered in between, so the deck stands
  // still and the two positions must match exactly.
  const int expected =
      CTransportBarWnd::FaderPosition(deck->GetPosition(), deck->GetPlayStart(), deck->GetPlayEnd(), 0, length);
  EXPECT_GT(expected, 0) << "the song has played for a while";
  EXPECT_EQ(fader.GetPos(), expected);
}

// With a song playing on a deck, the full-screen view's bottom edge brings
// the console above the bottom bar along with the tool bars.
TEST_F(PreviewPage, APlayingDeckBringsTheFullScreenConsoleAtTheBottomEdge) {
  player->ToggleDeckPlay(0, engine->GetSampleTime());
  ASSERT_EQ(player->GetDeck(0)->HasSongContent(), CMidiSong::kPlaying);
  namespace settings = fullscreen_settings;
  // These settings reach the view through shared storage and not through a parameter, so they are
  // made before it is set up. Marking the toolbars as already shown makes them start hidden.
  settings::Set(settings::kEnableToolbarMoving, 1);
  settings::Set(settings::kNeedClickForToolbar, 0);
  settings::Set(settings::kMouseTargetSize, 2);
  settings::SetToolbarShownOnce();
  CFullscreenWnd view;
  view.SetupScreen(&parent, 1);
  ASSERT_TRUE(view.CreateView(&parent, RECT{0, 0, 800, 600}));
  view.ActivateScreen();
  PumpMessages();
  ASSERT_NE(view.GetAudioBar(), nullptr);
  EXPECT_EQ(view.GetAudioMover().GetState(), CWindowMover::kHidden) << "later full screens start without bars";
  RECT client{};
  view.GetClientRect(&client);
  // The bottom of a client rectangle is exclusive, so bottom - 1 is the last row of the view,
  // within the target of 2 set above.
  view.OnScreenMouse(WM_MOUSEMOVE, 0, POINT{client.right / 2, client.bottom - 1});
  // The bars slide in over time. Pumping inside the condition lets their messages run while the
  // test waits; both movers must have arrived before the edges are measured.
  EXPECT_TRUE(lumira::test::WaitUntil([&view] {
    PumpMessages();
    return view.GetAudioMover().GetState() == CWindowMover::kShown &&
           view.GetBottomMover().GetState() == CWindowMover::kShown;
  })) << "the console came with the bars";
  RECT console{}, bottom{};
  view.GetAudioBar()->GetWindowRect(&console);
  view.GetBottomBar()->GetWindowRect(&bottom);
  // Rectangle bottoms are exclusive, so equal values mean the two bars touch with neither gap nor
  // overlap.
  EXPECT_EQ(console.bottom, bottom.top) << "above the bottom bar";
  EXPECT_EQ(console.left, 0);
  view.Close();
}

// While a deck holds a video, the full-screen view's optimisation answers
// with an information box and opens nothing.
TEST_F(PreviewPage, AVideoOnADeckKeepsTheFullScreenOptimisationClosed) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  const std::string clip = dir.file("clip.mp4");
  int code = -1;
  // Two frames a second for three seconds, six small frames, keep the clip quick to make.
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=2:duration=3",
                            "-c:v", "mpeg4", "-y", clip},
                           &code);
  ASSERT_EQ(code, 0);
  // The factory must be in place before OpenVideo, as the deck gets its video player from it;
  // TearDown takes it out again.
  songvideo::SetPlayerFactory([]() -> std::unique_ptr<ISongVideoPlayer> { return std::make_unique<CSongVideoPlayer>(); });
  uint8_t record[PlayerFileRecord::Size] = {};
  // Only the path is filled in and the rest of the record stays zero, which is enough for the deck
  // to open the video.
  songslot::SetText(record, PlayerFileRecord::PhysicalPath, PlayerFileRecord::PathSize, platform::ToDrivePath(clip));
  ASSERT_EQ(player->GetDeck(0)->OpenVideo(record), 1);
  ASSERT_TRUE(player->GetDeck(0)->HasVideo());
  {
    // The view lives in a block of its own, so it is gone before TearDown closes the deck's video.
    CFullscreenWnd view;
    view.SetupScreen(&parent, 1);
    ASSERT_TRUE(view.CreateView(&parent, RECT{0, 0, 800, 600}));
    PumpMessages();
    // Must stand ready before the call below: the information box is modal, and without an answer
    // waiting OpenOptimizeDialog would not return.
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Type(0, "", IDOK)});
    view.OpenOptimizeDialog();
    // Exactly one box was answered; together with the two checks that follow, this shows that the
    // refusal was announced and left no dialog behind.
    EXPECT_EQ(answers.answered, 1) << "a box says why";
    EXPECT_FALSE(view.IsOptimising());
    EXPECT_EQ(view.GetOptimizeDialog(), nullptr) << "no dialog was made";
    view.Close();
  }
}

}  // namespace
