// The main window's full-screen switch and picture choice as the video
// monitor and the full-screen view hear of them: without a monitor the view
// starts at 800 x 600 at (0, 0), maximised; with one it starts from the
// monitor's rectangle; leaving full screen hands the picture back to the
// monitor (1345, 1367); the picture choice (2806) asks the monitor for the
// photos (1348); the engine's video change (1345) updates the monitor's
// displays; the full-screen console's equaliser button follows the
// equaliser window; the engine listeners hear of every pause state.
#include <array>
#include <memory>
#include <vector>

#include "foundation/threads/CBkgActivityController.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/IEngineListener.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/transport/ITransportBar.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/mfc/CWnd.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// A real window that keeps the private messages it gets.
class Monitor : public CWnd, public IVideoMonitorWindow {
 public:
  bool CreateMonitor(CWnd*) override {
    return CreateEx(0, AfxRegisterWndClass(0), "monitor", WS_POPUP, 40, 30, 336, 282, nullptr, nullptr) != FALSE;
  }
  HWND GetSafeHwnd() override { return CWnd::GetSafeHwnd(); }
  void HideMonitor() override { ShowWindow(SW_HIDE); }
  void AttachMonitor() override {}
  void DestroyMonitor() override { DestroyWindow(); }
  void UpdateCaption() override { ++captionUpdates; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> heard;
  int captionUpdates = 0;
};

// A console that keeps its equaliser, Play and Pause buttons' states (-1:
// never set).
class EqualizerConsole : public ITransportBar {
 public:
  void SetPositionRange(int) override {}
  void UpdatePosition(int, BOOL) override {}
  void SetPlayChecked(int song, int state) override { play[song] = state; }
  void SetPauseChecked(int song, int state) override { pause[song] = state; }
  void SetPlayEnabled(int, BOOL) override {}
  void UpdatePlayState(int) override {}
  void SetTimeText(int, const char*, BOOL) override {}
  void SetLengthText(int, const char*) override {}
  void SetBitrateText(int, const char*) override {}
  void SetSongInfoText(int, const char*) override {}
  void ShowLoadingMessage(int, UINT) override {}
  void SetEqualizerChecked(BOOL state) override { equalizer = state ? 1 : 0; }
  void SetPlayModesChecked(BOOL, BOOL) override {}
  int equalizer = -1;
  int play[2] = {-1, -1};
  int pause[2] = {-1, -1};
};

// The view makes a real popup where it is asked to.
class View : public IFullscreenView {
 public:
  void SetupScreen(CWnd*, int) override {}
  bool CreateView(CWnd*, const RECT& rect) override {
    created.push_back(rect);
    return window.CreateEx(0, AfxRegisterWndClass(0), "Fullscreen", WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr) != FALSE;
  }
  void ActivateScreen() override {}
  void DeactivateScreen() override {}
  LRESULT Close() override {
    window.DestroyWindow();
    return 0;
  }
  HWND GetSafeHwnd() override { return window.GetSafeHwnd(); }
  ITransportBar* GetTransportBar() override { return console; }
  void ToggleOptimize() override {}
  CWnd window;
  ITransportBar* console = nullptr;
  std::vector<RECT> created;
};

class Registered {
 public:
  Registered(IVideoMonitorWindow* monitor, IFullscreenView* view) {
    SetVideoMonitorWindow(monitor);
    SetFullscreenView(view);
  }
  ~Registered() {
    SetVideoMonitorWindow(nullptr);
    SetFullscreenView(nullptr);
  }
};

bool Heard(const Monitor& monitor, UINT message) {
  for (UINT m : monitor.heard)
    if (m == message) return true;
  return false;
}

TEST_F(MainWindow, FullScreenStartsFromTheMonitorAndHandsThePictureBack) {
  Monitor monitor;
  View view;
  Registered registered(&monitor, &view);
  Open();

  // Without a monitor window the classic 800 x 600 at the origin.
  window_->SetFullscreen(1, 0);
  ASSERT_EQ(view.created.size(), 1u);
  EXPECT_EQ(view.created[0].left, 0);
  EXPECT_EQ(view.created[0].top, 0);
  EXPECT_EQ(view.created[0].right, 800);
  EXPECT_EQ(view.created[0].bottom, 600);
  EXPECT_NE(::GetWindowLong(view.GetSafeHwnd(), GWL_STYLE) & WS_MAXIMIZE, 0);
  EXPECT_TRUE(window_->IsFullscreen());
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(window_->IsFullscreen());

  // With one, its rectangle; leaving full screen refreshes it.
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  ASSERT_NE(monitor.GetSafeHwnd(), nullptr);
  window_->SetFullscreen(1, 0);
  ASSERT_EQ(view.created.size(), 2u);
  EXPECT_EQ(view.created[1].left, 40);
  EXPECT_EQ(view.created[1].top, 30);
  EXPECT_EQ(view.created[1].right, 376);
  EXPECT_EQ(view.created[1].bottom, 312);
  EXPECT_FALSE(::IsWindowVisible(monitor.GetSafeHwnd())) << "the view takes the picture from the monitor";
  monitor.heard.clear();
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kRefreshMessage));
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kFullscreenEndedMessage));

  // Switching off while off tells the monitor nothing.
  monitor.heard.clear();
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(Heard(monitor, IVideoMonitorWindow::kRefreshMessage));
  EXPECT_FALSE(Heard(monitor, IVideoMonitorWindow::kFullscreenEndedMessage));
}

TEST_F(MainWindow, TheFullScreenConsoleShowsWhetherTheEqualiserIsOpen) {
  View view;
  EqualizerConsole console;
  view.console = &console;
  Registered registered(nullptr, &view);
  Open();
  window_->ToggleEqualizer();
  window_->ToggleEqualizer();
  EXPECT_EQ(console.equalizer, -1) << "outside full screen no console is found";
  window_->SetFullscreen(1, 0);
  ASSERT_TRUE(window_->IsFullscreen());
  window_->ToggleEqualizer();
  EXPECT_TRUE(window_->IsEqualizerShown());
  EXPECT_EQ(console.equalizer, 1);
  window_->ToggleEqualizer();
  EXPECT_FALSE(window_->IsEqualizerShown());
  EXPECT_EQ(console.equalizer, 0);
  window_->SetFullscreen(0, 0);
  Pump();
}

// A player whose decks stand as the test sets them (0 stopped, 1 playing,
// 2 paused).
class StandingPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int deck) override { return transport[deck] != 0; }
  void SetCrossfadeTime(int) override {}
  int GetDeckTransport(int deck) override { return transport[deck]; }
  void PauseResumeDeck(int deck) override {
    if (transport[deck] != 0) transport[deck] = transport[deck] == 1 ? 2 : 1;
  }
  int transport[2] = {0, 0};
};

class StandingPlayback : public IPlaybackServices {
 public:
  StandingPlayback() { SetPlaybackServices(this); }
  ~StandingPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    auto made = std::make_unique<StandingPlayer>();
    player = made.get();
    return made;
  }
  mainwnd_test::StillPlayEngine engine;
  StandingPlayer* player = nullptr;
};

// Keeps the last state it was told of.
class StateListener : public IEngineListener {
 public:
  void OnEngineState(int playingSetup, int reserved, int contentState, bool bothEmpty, int listId) override {
    ++calls;
    last = {playingSetup, reserved, contentState, bothEmpty ? 1 : 0, listId};
  }
  int calls = 0;
  std::array<int, 5> last{};
};

// Play stays down while a deck plays or pauses and Pause while it pauses,
// after the setup displays' refresh (1259), a deck's time display (1254, as
// a stop or an end sends it) and Pause (2503).
TEST_F(MainWindow, TheConsolesPlayAndPauseFollowTheDeck) {
  StandingPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  View view;
  EqualizerConsole console;
  view.console = &console;
  Registered registered(nullptr, &view);
  Open();
  window_->SetFullscreen(1, 0);
  ASSERT_TRUE(window_->IsFullscreen());
  ASSERT_NE(playback.player, nullptr);
  StateListener listener;
  window_->GetEngineListeners().AddListener(&listener);
  const struct {
    int transport;
    UINT message;
    int play, pause;
    const char* what;
  } rows[] = {
      {1, CKestruneDlg::kRefreshSetupMessage, 1, 0, "playing, on a refresh"},
      {2, CKestruneDlg::kRefreshSetupMessage, 1, 1, "paused"},
      {0, 1254, 0, 0, "stopped, on its time display"},
      {1, 1254, 1, 0, "playing again"},
  };
  for (const auto& row : rows) {
    playback.player->transport[1] = row.transport;
    window_->SendMessage(row.message, 0, 1);
    EXPECT_EQ(console.play[1], row.play) << row.what;
    EXPECT_EQ(console.pause[1], row.pause) << row.what;
    // The listeners hear of the setup that plays (0 here, the player's
    // current deck) with every pause state, whichever setup it was.
    const int playing = controller_->GetPlayingSetup();
    const std::array<int, 5> expected{playing, 0, playback.player->transport[playing] != 0 ? 1 : 0,
                                      row.transport == 0 ? 1 : 0, -1};
    EXPECT_EQ(listener.last, expected) << row.what;
  }
  const int heard = listener.calls;
  EXPECT_GE(heard, 4);
  window_->GetEngineListeners().RemoveListener(&listener);
  window_->SendMessage(CKestruneDlg::kRefreshSetupMessage, 0, 1);
  EXPECT_EQ(listener.calls, heard) << "a removed listener hears nothing";
  playback.player->transport[0] = 1;
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(2503, 0), 0);
  EXPECT_EQ(console.play[0], 1) << "Pause of the playing deck 0";
  EXPECT_EQ(console.pause[0], 1) << "Pause of the playing deck 0";
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(2503, 0), 0);
  EXPECT_EQ(console.pause[0], 0) << "Pause again resumes it";
  window_->SetFullscreen(0, 0);
  Pump();
}

// While the engine renders offline (an export) full screen does not come
// on, by the call or by its key; switching it off still works.
TEST_F(MainWindow, FullScreenStaysOffWhileTheEngineRendersOffline) {
  StandingPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  View view;
  Registered registered(nullptr, &view);
  Open();
  const struct {
    const char* what;
    bool offline;
    bool onBefore;
    int on;  // -1: the key (3225)
    bool onAfter;
  } rows[] = {
      {"on while offline", true, false, 1, false},
      {"the key while offline", true, false, -1, false},
      {"off while offline", true, true, 0, false},
      {"on while live", false, false, 1, true},
      {"the key while live", false, false, -1, true},
  };
  for (const auto& row : rows) {
    playback.engine.offline = false;
    window_->SetFullscreen(row.onBefore ? 1 : 0, 0);
    Pump();
    ASSERT_EQ(window_->IsFullscreen(), row.onBefore) << row.what;
    playback.engine.offline = row.offline;
    const size_t made = view.created.size();
    if (row.on < 0)
      window_->SendMessage(WM_COMMAND, CKestruneDlg::kToggleFullscreenCommand, 0);
    else
      EXPECT_EQ(window_->SetFullscreen(row.on, 0), 0) << row.what;
    EXPECT_EQ(window_->IsFullscreen(), row.onAfter) << row.what;
    EXPECT_EQ(view.created.size(), made + (!row.onBefore && row.onAfter ? 1 : 0)) << row.what;
    EXPECT_EQ(view.GetSafeHwnd() != nullptr, row.onAfter) << row.what;
  }
  playback.engine.offline = false;
  window_->SetFullscreen(0, 0);
  Pump();
}

// The view's picture, a child window, counting its paints.
class Picture : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT paint;
    ::BeginPaint(GetSafeHwnd(), &paint);
    ::EndPaint(GetSafeHwnd(), &paint);
    ++paints;
    return 0;
  }
  int paints = 0;
};

// A film that starts or ends takes the picture from the engine or gives it
// back: the full-screen picture paints at once, not with the engine's next
// frame.
TEST_F(MainWindow, TheFullScreenPicturePaintsWhenADeckTakesOrGivesBackThePicture) {
  View view;
  Registered registered(nullptr, &view);
  Open();
  window_->SetFullscreen(1, 0);
  ASSERT_NE(view.GetSafeHwnd(), nullptr);
  Picture picture;
  ASSERT_TRUE(picture.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                               view.GetSafeHwnd(), nullptr));
  Pump();
  for (const bool on : {false, true}) {
    const int before = picture.paints;
    CKestruneDlg::SetEngineOutput(on);
    Pump();
    EXPECT_GT(picture.paints, before) << (on ? "the engine takes the picture back" : "a deck's film takes it");
  }
  picture.DestroyWindow();
  window_->SetFullscreen(0, 0);
  Pump();
}

// Covered means the window, less 3 pixels on every side, lies inside the
// full-screen view; the background workers rest only then (or keep level 1
// while a presentation runs), keep level 1 beside the view and run fully
// without it.
TEST_F(MainWindow, TheWindowIsCoveredOnlyWhereItLiesInsideTheFullScreenView) {
  View view;
  Registered registered(nullptr, &view);
  Open();
  CBkgActivityController& background = *CBkgActivityController::GetInstance();
  EXPECT_FALSE(window_->IsCoveredByFullscreen()) << "no full screen";
  window_->SetFullscreen(1, 0);
  ASSERT_TRUE(window_->IsFullscreen());
  view.window.MoveWindow(0, 0, 1000, 800);
  const struct {
    const char* what;
    RECT window;
    int presentation;
    bool covered;
    int level;
  } rows[] = {
      {"well inside", {100, 100, 700, 600}, 0, true, 0},
      {"out by 2 pixels all round", {-2, -2, 1002, 802}, 0, true, 0},
      {"out by 4 on the left", {-4, 100, 600, 600}, 0, false, 1},
      {"out by 4 at the bottom", {100, 100, 600, 804}, 0, false, 1},
      {"half beside the view", {500, 300, 1200, 900}, 0, false, 1},
      {"inside, while a presentation runs", {100, 100, 700, 600}, 1, true, 1},
  };
  for (const auto& row : rows) {
    const RECT& r = row.window;
    window_->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    RECT placed{};
    window_->GetWindowRect(&placed);
    ASSERT_TRUE(placed.left == r.left && placed.top == r.top && placed.right == r.right && placed.bottom == r.bottom)
        << row.what;
    window_->SetPresentationFlag(row.presentation);
    EXPECT_EQ(window_->IsCoveredByFullscreen(), row.covered) << row.what;
    window_->UpdateBackgroundLevel();
    EXPECT_EQ(background.GetLevel(), row.level) << row.what;
  }
  window_->SetPresentationFlag(0);
  window_->MoveWindow(100, 100, 600, 500);
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(window_->IsCoveredByFullscreen());
  EXPECT_EQ(background.GetLevel(), 2);
  // The exclusive output window covers the display on its own word.
  window_->SetFullscreenState(true);
  EXPECT_EQ(background.GetLevel(), 0);
  window_->SetFullscreenState(false);
  EXPECT_EQ(background.GetLevel(), 2);
}

// The engine's "video changed" (1345) reaches the monitor's displays while
// the monitor has a window.
TEST_F(MainWindow, TheEnginesVideoChangeUpdatesTheMonitorsDisplays) {
  Monitor monitor;
  View view;
  Registered registered(&monitor, &view);
  Open();
  window_->SendMessage(IVideoMonitorWindow::kRefreshMessage, 1, 0);
  EXPECT_EQ(monitor.captionUpdates, 0) << "no window yet";
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  window_->SendMessage(IVideoMonitorWindow::kRefreshMessage, 1, 0);
  EXPECT_EQ(monitor.captionUpdates, 1);
  window_->ShowVideoMonitorWindow(0, 0);
}

TEST_F(MainWindow, ThePictureChoiceAsksTheMonitorForThePhotos) {
  Monitor monitor;
  View view;
  Registered registered(&monitor, &view);
  Open();
  // Before the monitor has a window the command reaches nobody.
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(CKestruneDlg::kPictureChoiceCommand, 0), 0);
  Pump();
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  monitor.heard.clear();
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(CKestruneDlg::kPictureChoiceCommand, 0), 0);
  Pump();
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kShowPhotosMessage));
  window_->ShowVideoMonitorWindow(0, 0);
}

}  // namespace
