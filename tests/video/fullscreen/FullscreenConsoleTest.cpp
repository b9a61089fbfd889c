// The full-screen view of a headless main window, with its real console and
// bottom bar: the console's buttons and faders are the main window's (Play,
// Stop, the equaliser, the master volume, the song's position), its
// equaliser switch and volume knob start as the program stands, its Close
// without an owner asks the main window; the bottom bar's speed fader sets
// the slideshow's time and its displays follow the slideshow.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "playback/service/IMasterSound.h"
#include "playback/service/IPlaybackServices.h"
#include "app/events/MainWindowMessages.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/support/TempDir.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"
#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/transport/CTransportBarKDTFullscreenWnd.h"
#include "video/transport/CTransportBarKDTVidMon.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;
using lumira::test::TempDir;

// Empties the thread's message queue, for whichever window a message is meant. The tests call it
// after a step so that whatever the step posted has been handled before the expectations look at
// the result.
void PumpConsole() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// The state that the fakes below share with the tests. Each fake keeps a reference to the one log
// in ConsolePlayback, so a test that changes a field changes the answer the program gets on its
// next query.
struct ConsoleLog {
  // Seeks and volume changes, written as text in the order they arrive. The tests compare the
  // whole list, so an extra or a repeated call fails them too.
  std::vector<std::string> calls;
  // The master volume as a fraction. On the knob's scale of 126 this is 31.5, which the tests
  // expect to be shown as 32.
  float volume = 0.25f;
  // The time of one picture in sample frames, 44100 to the second: 7 * 44100 = 308700 frames are 7
  // s.
  long long slideSamples = 7 * 44100;
  bool running = false;
  // The state reported for every deck: 0 is stopped, 1 is playing and 2 is paused, as the table in
  // the full bar's test uses them.
  int transport = 1;
  BOOL repeat = FALSE;
  // Whether the decks hold songs.
  bool active = true;
};

class ConsolePlaylist : public ISetupPlaylist {
 public:
  explicit ConsolePlaylist(ConsoleLog& log) : m_log(log) {}
  int GetListId() const override { return 2951; }
  BOOL GetRepeat() const override { return m_log.repeat; }

 private:
  ConsoleLog& m_log;
};

// A song of 200 s that can be sought, on deck 0.
class ConsolePlayer : public IControllerPlaylistPlayer {
 public:
  explicit ConsolePlayer(ConsoleLog& log) : m_log(log) {}
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int) override { return m_log.active; }
  void SetCrossfadeTime(int) override {}
  bool IsDeckBusy(int) override { return false; }
  int GetDeckTransport(int) override { return m_log.transport; }
  // Gives the same answer for every deck: 200000 ms long, standing at the start and open to
  // seeking. Without the seekable flag and a length there would be no position to drag.
  bool GetDeckTimes(int, TDeckTimes& times) override {
    times.lengthMs = 200000;
    times.positionMs = 0;
    times.seekable = true;
    return true;
  }
  void SeekDeck(int deck, float fraction) override {
    // The fraction is written as a whole percentage, with 0.5 added so that the cast rounds
    // instead of cutting off. Position 100 of 400 is 0.25, logged as "seek 0 25%".
    m_log.calls.push_back("seek " + std::to_string(deck) + " " + std::to_string(static_cast<int>(fraction * 100 + 0.5f)) + "%");
  }

 private:
  ConsoleLog& m_log;
};

// A slideshow that plays nothing. Start and Stop report success but leave the log's running flag
// alone; a test sets that flag itself to say whether the slideshow runs.
class ConsoleSlides : public IControllerSlideshowPlayer {
 public:
  explicit ConsoleSlides(ConsoleLog& log) : m_log(log) {}
  void OnAudioBlock(int) override {}
  int Start(bool, bool, bool, bool, const char*) override { return 1; }
  int Stop() override { return 1; }
  HRESULT NextSlide() override { return S_OK; }
  bool IsRunning() const override { return m_log.running; }
  int64_t GetDefaultDuration() const override { return m_log.slideSamples; }
  // Writes to the same field that GetDefaultDuration reads, so a time set by a fader is what the
  // next refresh shows.
  void SetDefaultDuration(int64_t frames, bool) override { m_log.slideSamples = frames; }

 private:
  ConsoleLog& m_log;
};

// The master sound with an equaliser of fixed answers and no presets. The volume is the part the
// tests look at.
class ConsoleSound : public IMasterSound {
 public:
  explicit ConsoleSound(ConsoleLog& log) : m_log(log) {}
  int GetBand(int) override { return 63; }
  float GetBandFrequency(int) override { return 0.0f; }
  void SetBand(int, int) override {}
  int GetPresetCount() override { return 0; }
  std::string GetPresetName(int) override { return {}; }
  int GetMatchingPreset() override { return -1; }
  bool ApplyPreset(int) override { return false; }
  void SetMonitorVolume(float volume) override {
    // Turns the fraction back into a knob step of 0 to 126, rounded, so a knob turned to 100 is
    // logged as "volume 100" in spite of the float division on the way. The log's own volume stays
    // as it was, so GetMonitorVolume goes on answering with the starting value.
    m_log.calls.push_back("volume " + std::to_string(static_cast<int>(volume * 126 + 0.5f)));
  }
  float GetMonitorVolume() override { return m_log.volume; }

 private:
  ConsoleLog& m_log;
};

// Registers itself as the program's playback for as long as it lives. The players and playlists it
// hands out refer to its log, so they must not be used after it is gone.
class ConsolePlayback : public IPlaybackServices {
 public:
  ConsolePlayback() { SetPlaybackServices(this); }
  ~ConsolePlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return std::make_unique<ConsolePlaylist>(log); }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    return std::make_unique<ConsolePlayer>(log);
  }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController&) override {
    return std::make_unique<ConsoleSlides>(log);
  }
  IMasterSound* GetMasterSound() override { return &sound; }

  ConsoleLog log;
  // The sound keeps a reference to the log, which is declared before it and is therefore built
  // first and destroyed last.
  ConsoleSound sound{log};
};

// The main window that counts its Play and the commands it was given.
class ConsoleWindow : public CTessoGUI_Vistorb {
 public:
  // Counts the call and reports success without starting the real playback.
  int Play() override {
    ++plays;
    return 1;
  }
  std::vector<UINT> commands;
  int plays = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Notes the command's number, the low word, before the base class handles it, so a command is
    // seen whatever the base class does with it. The notification code in the high word is
    // dropped.
    if (message == WM_COMMAND) commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CTessoGUI_Vistorb::WindowProc(message, wParam, lParam);
  }
};

// Makes the view the program's full-screen view for the length of its own life, so that no pointer
// to the view is left registered after a test.
class ViewRegistered {
 public:
  explicit ViewRegistered(IFullscreenView* view) { SetFullscreenView(view); }
  ~ViewRegistered() { SetFullscreenView(nullptr); }
};

class FullscreenConsole : public MainWindow {
 protected:
  // The controller makes its players when it is made.
  void OpenWithPlayback() {
    // An instance made before the playback was registered would not have its players. Deleting it
    // makes the next GetInstance build a new one, and controller_ is set again because the old
    // pointer is no longer valid.
    CTessoMain::DeleteInstance();
    controller_ = CTessoMain::GetInstance();
    Open<ConsoleWindow>();
    // The two bars are looked for after this step and the pump that follows it, since they belong
    // to the full-screen view.
    window_->SetFullscreen(1, 0);
    PumpConsole();
    ASSERT_TRUE(window_->IsFullscreen());
    ASSERT_NE(view.GetAudioBar(), nullptr);
    ASSERT_NE(view.GetBottomBar(), nullptr);
  }
  // Leaves full screen if the window is still in it and lets the messages of that change run out
  // while the view is still registered.
  void Close() {
    if (window_->IsFullscreen()) window_->SetFullscreen(0, 0);
    PumpConsole();
  }
  // The cast holds because the tests that use it open the main window as a ConsoleWindow. It must
  // not be called before that.
  ConsoleWindow& Window() { return static_cast<ConsoleWindow&>(*window_); }
  // Searches the commands noted since the window was opened or since the test last cleared the
  // list.
  bool Received(UINT id) {
    for (UINT command : Window().commands)
      if (command == id) return true;
    return false;
  }

  ConsolePlayback playback;
  CFullscreenWnd view;
  // Members are destroyed in reverse order: the registration goes first, then the view, and the
  // playback last. Moving this line above the view would leave the program pointing at a destroyed
  // view for a moment.
  ViewRegistered registered{&view};
};

TEST_F(FullscreenConsole, TheConsolesButtonsAndFadersAreTheMainWindows) {
  OpenWithPlayback();
  CTransportBarKDTFullscreenWnd& bar = *view.GetAudioBar();
  EXPECT_EQ(bar.GetVolumeKnob().GetPos(), 32) << "the knob starts at the master volume, a quarter of 126";
  EXPECT_FALSE(bar.GetEqualizerButton().GetCheck()) << "the equaliser is closed";

  // Sends the bar what a click on one of its buttons would send. The button itself is passed over,
  // so a check mark that changes afterwards was set by the program and not by the click.
  const auto press = [&bar](UINT id) { bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  press(CTransportBarWnd::kPlayId);
  PumpConsole();
  EXPECT_EQ(Window().plays, 1) << "Play plays";
  press(CTransportBarWnd::kStopId);
  PumpConsole();
  EXPECT_TRUE(Received(CTransportBarWnd::kStopId)) << "Stop reaches the main window";
  press(CTransportBarWnd::kMasterEqId);
  PumpConsole();
  EXPECT_TRUE(window_->IsEqualizerShown()) << "the equaliser opens";
  EXPECT_TRUE(bar.GetEqualizerButton().GetCheck()) << "and the switch shows it";
  press(CTransportBarWnd::kMasterEqId);
  PumpConsole();
  EXPECT_FALSE(window_->IsEqualizerShown()) << "and closes again";

  // The knob reports its value to the bar as it turns.
  bar.SendMessage(kEmbeddedParentNotify, CTransportBarWnd::kMainVolumeId, 100);
  // The fader of a 400-step song let go at its first quarter.
  CRV_KnobFader& position = bar.GetPositionKnob();
  ASSERT_NE(position.GetWindow(), nullptr);
  // The range is set by hand so that the fraction is easy to follow: 100 of 400 steps is a quarter
  // of the song.
  position.SetRange(0, 400, 0);
  // No message is sent by hand here; with true the fader reports its new position itself, and the
  // seek follows from that.
  position.SetPos(100, true);
  PumpConsole();
  // The list holds the whole test's calls, so it also shows that opening the bar, Play, Stop and
  // the equaliser neither moved the song nor touched the volume.
  EXPECT_EQ(playback.log.calls, (std::vector<std::string>{"volume 100", "seek 0 25%"}));
  Close();
}

TEST_F(FullscreenConsole, TheEqualiserOpenBeforeFullScreenChecksTheSwitch) {
  // The steps of OpenWithPlayback are written out because that helper goes to full screen at once,
  // while here the equaliser has to be open before the bar is shown.
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open<ConsoleWindow>();
  window_->ToggleEqualizer();
  ASSERT_TRUE(window_->IsEqualizerShown());
  window_->SetFullscreen(1, 0);
  PumpConsole();
  ASSERT_NE(view.GetAudioBar(), nullptr);
  EXPECT_TRUE(view.GetAudioBar()->GetEqualizerButton().GetCheck());
  window_->ToggleEqualizer();
  Close();
}

// The speed fader runs over 0 to 30 for 1 to 31 seconds; a refresh shows the
// slideshow's own time and whether it runs.
TEST_F(FullscreenConsole, TheSpeedFaderSetsTheSlideshowsTimeAndFollowsIt) {
  OpenWithPlayback();
  CFullscreenBottomWnd& bottom = *view.GetBottomBar();
  ASSERT_NE(bottom.GetSpeedFader().GetWindow(), nullptr);
  // The position is the seconds less one, as the range starts at 1 s: 7 s stands at 6.
  EXPECT_EQ(bottom.GetSpeedFader().GetPos(), 6) << "the first refresh shows the 7 s of the slideshow";
  EXPECT_EQ(bottom.GetSpeedDisplay().GetText(), CString("7 s"));
  EXPECT_FALSE(bottom.GetSlideshowButton().GetCheck());

  bottom.GetSpeedFader().SetPos(4, true);
  PumpConsole();
  // Position 4 plus one gives 5 s, which is 220500 frames in the log.
  EXPECT_EQ(playback.log.slideSamples, 5 * 44100) << "position 4 is 5 s a picture";
  EXPECT_EQ(bottom.GetSpeedDisplay().GetText(), CString("5 s"));

  // The time is changed behind the bar's back, as another control would do it. The bar learns of
  // it at the next refresh, which is called directly here: 12 s moves the fader to 11.
  playback.log.slideSamples = 12 * 44100;
  playback.log.running = true;
  bottom.OnVideoRefresh(0);
  EXPECT_EQ(bottom.GetSpeedFader().GetPos(), 11);
  EXPECT_EQ(bottom.GetSpeedDisplay().GetText(), CString("12 s"));
  EXPECT_TRUE(bottom.GetSlideshowButton().GetCheck()) << "the slideshow runs";
  playback.log.running = false;
  bottom.OnVideoRefresh(0);
  EXPECT_FALSE(bottom.GetSlideshowButton().GetCheck());
  Close();
}

// The bar of the whole family, placed by a skin section of its own: its
// master section has the peak meters and shows the album's play modes, each
// build is counted, Pause follows a paused deck, and the main window's
// value text is its bitrate.
TEST_F(FullscreenConsole, TheFullBarBuildsItsMasterSectionAndFollowsTheDeck) {
  // Added to the end of the skin's file before the main window opens. The leading line break keeps
  // the new section off a last line that has none, and the unnamed stream is closed at the end of
  // the statement, so the whole text is on disk when the skin is read.
  std::ofstream(dir_.file("Skins/Default/surface.ini"), std::ios::app)
      << "\n[Base_TRANSPORT]\nPlay=8,6,38,36\nPause=42,6,72,36\n"
         "[Base_TRANSPORT_DISPLAYS]\nBitrate=610,6,660,24\n"
         "[Base_TRANSPORT_MASTERSECTION]\nLoop=8,38,30,54\nShuffle=42,38,64,54\n"
         "MainPeak=100,38,200,44\nMainPeak_R=100,46,200,52\n";
  // Set before the bar is made, because the Loop button is checked straight after the build, with
  // no refresh in between.
  playback.log.repeat = TRUE;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open<ConsoleWindow>();
  CCRMInt& rebuilds = NamedUsageCounter(9, "TransportBar_Rebuild");
  // The counter belongs to the whole program and may already have counted other bars, so the test
  // compares with the count before its own build.
  const UINT before = rebuilds.GetCount();
  CTransportBarWnd bar(window_.get());
  // The name "Base" picks the sections written above, whose names begin with it.
  ASSERT_TRUE(bar.CreateBar(window_.get(), "Base", 2990));
  EXPECT_EQ(rebuilds.GetCount(), before + 1) << "one build, one count";
  EXPECT_NE(bar.GetControl(CTransportBarWnd::kMainPeakId), nullptr);
  EXPECT_NE(bar.GetControl(CTransportBarWnd::kMainPeakRightId), nullptr);
  ASSERT_TRUE(bar.GetLoopButton().GetSafeHwnd());
  EXPECT_TRUE(bar.GetLoopButton().GetCheck()) << "the album repeats";
  EXPECT_FALSE(bar.GetShuffleButton().GetCheck());

  ASSERT_TRUE(bar.GetPauseButton().GetSafeHwnd());
  const struct {
    int transport;
    bool play, pause;
    const char* what;
  } rows[] = {
      {0, false, false, "a stopped deck leaves both"},
      {1, true, false, "a playing deck checks Play"},
      {2, true, true, "a paused deck checks Play and Pause"},
  };
  for (const auto& row : rows) {
    // Both buttons are cleared before each row, so a check mark found afterwards was set by
    // UpdatePlayState and is not left from the row before.
    bar.GetPlayButton().SetCheck(FALSE, TRUE);
    bar.GetPauseButton().SetCheck(FALSE, TRUE);
    playback.log.transport = row.transport;
    bar.UpdatePlayState(0);
    EXPECT_EQ(bar.GetPlayButton().GetCheck() != 0, row.play) << row.what;
    EXPECT_EQ(bar.GetPauseButton().GetCheck() != 0, row.pause) << row.what;
  }
  bar.GetPlayButton().SetCheck(FALSE, TRUE);
  // The transport is still 2 from the last row, which checked Play for song 0. The same state
  // asked for song 1 must leave the button as it is.
  bar.UpdatePlayState(1);
  EXPECT_FALSE(bar.GetPlayButton().GetCheck()) << "song 1 is not the shown one";

  window_->SetFullscreen(1, 0);
  PumpConsole();
  ASSERT_NE(view.GetAudioBar(), nullptr);
  window_->SetValueText(0, "192");
  EXPECT_EQ(view.GetAudioBar()->GetBitrate().GetText(), CString("192")) << "the value display is the bitrate";
  Close();
}

// A console of no window of its own asks the main window to hide it.
TEST_F(MainWindow, AConsoleWithoutAnOwnerClosesThroughTheMainWindow) {
  Open<ConsoleWindow>();
  // The bar has no owner, yet its window is a child of the main window. With no owner to turn to,
  // its Close has to arrive at the main window as the command that toggles the console.
  CTransportBarKDTWnd bar(nullptr);
  ASSERT_TRUE(bar.CreateBar(window_.get(), "FullscreenAudio", 2984));
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(CTransportBarKDTWnd::kCloseId, BN_CLICKED), 0);
  PumpConsole();
  const auto& commands = static_cast<ConsoleWindow&>(*window_).commands;
  EXPECT_NE(std::find(commands.begin(), commands.end(), CTransportBarKDTWnd::kToggleConsoleCommand), commands.end());
}

// The video monitor's console, docked under the real monitor of the same
// main window: its switch and the songs decide whether it is there, it
// moves and hides with the monitor, it is the bar the main window feeds,
// and its buttons and faders are the main window's.
class MonitorRegistered {
 public:
  // Does for the monitor what ViewRegistered does for the full-screen view: registered while this
  // object lives and taken back when it goes.
  explicit MonitorRegistered(IVideoMonitorWindow* monitor) { SetVideoMonitorWindow(monitor); }
  ~MonitorRegistered() { SetVideoMonitorWindow(nullptr); }
};

class MonitorConsole : public FullscreenConsole {
 protected:
  void OpenMonitor() {
    // The monitor's buttons are cut from the application's monitor pictures.
    setenv("LUMIRA_COMMON_DIR", dir_.file("common").c_str(), 1);
    app = std::make_unique<CKestruneApp>();
    // The skin made by the test, not the program's.
    SetDialogApplication(&host_);
    // This and the line before come after the application object is made, so that the test's own
    // host and calls are in force whatever its constructor has set.
    SetApplicationObject(&calls_);
    // The pictures have to be there before the monitor's window is made, since its buttons are cut
    // from them. The folder is given as a drive path with a closing backslash.
    ASSERT_TRUE(app->LoadSkinVideoBitmaps((platform::ToDrivePath(dir_.file("Skins/Default")) + "\\").c_str()));
    CTessoMain::DeleteInstance();
    controller_ = CTessoMain::GetInstance();
    Open<ConsoleWindow>();
    window_->ShowVideoMonitorWindow(1, 1);
    PumpConsole();
    ASSERT_TRUE(::IsWindowVisible(monitor.GetSafeHwnd()));
    toggle = monitor.FindButton(CVideoMonitorDlg::kToggleAVConsoleId);
    ASSERT_NE(toggle, nullptr) << "the default skin has the console's switch";
  }
  // The command goes straight to the monitor and does not pass through the button, so the check
  // mark a real click would have changed is set first.
  void Switch(bool on) {
    toggle->SetCheck(on ? TRUE : FALSE, TRUE);
    monitor.SendMessage(WM_COMMAND, MAKEWPARAM(CVideoMonitorDlg::kToggleAVConsoleId, 0), 0);
    PumpConsole();
  }
  // Tells the monitor that the decks' contents may have changed. Changing the log's active flag
  // has no effect on the console until this message makes the monitor ask again.
  void SetupChanged() {
    monitor.SendMessage(IVideoMonitorWindow::kRefreshMessage, 0, 0);
    PumpConsole();
  }
  void TearDown() override {
    // The monitor goes first, while the main window is still there to take its last messages. The
    // application goes last, because the monitor's buttons were cut from its pictures.
    monitor.DestroyMonitor();
    PumpConsole();
    FullscreenConsole::TearDown();
    app.reset();
  }

  // The test's default skin, the monitor's keys matching `drop` left out
  // and `extra` written at the top of the monitor's section.
  void EditSkin(const char* drop, const std::string& extra = std::string(), const char* skin = "Skins/Default") {
    const std::string ini = dir_.file(std::string(skin) + "/surface.ini");
    std::string text = TempDir::read(ini);
    if (drop) {
      // The brackets make the "=" belong to every name in the list. The whole line must match, so
      // "Help" leaves "Help_MOUSEOVER" alone. The optional "\r" is needed because "." does not
      // match it and the file's lines end in "\r\n".
      const std::regex dropped(std::string("(") + drop + ")=.*\r?");
      std::string kept;
      bool inMonitor = false;
      for (size_t at = 0; at < text.size();) {
        // The last line may have no line break; find then gives npos, and min turns it into the
        // text's length. The next start lies past the end, which stops the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        // Any section heading decides anew whether the lines after it are the monitor's, so a key
        // of the same name in another section is kept.
        if (!line.empty() && line[0] == '[') inMonitor = line.rfind("[VIDEOMONITOR]", 0) == 0;
        if (!inMonitor || !std::regex_match(line, dropped)) kept += line + (end < text.size() ? "\n" : "");
        at = end + 1;
      }
      text = kept;
    }
    const size_t section = text.find("[VIDEOMONITOR]\r\n");
    ASSERT_NE(section, std::string::npos);
    // 16 is the length of the heading: 14 characters and its "\r\n". The new keys thus stand
    // directly under it, ahead of the section's own.
    text.insert(section + 16, extra);
    // Binary mode keeps the "\r\n" line ends as they were read.
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
  }
  // The monitor's window region, in window coordinates.
  struct Outline {
    bool shaped = false;
    // The right and bottom edges lie one past the last point inside: a box that ends at 399, 282
    // can still hold the point 398, 281.
    RECT box{0, 0, 0, 0};
    std::vector<std::pair<POINT, bool>> probes;
  };
  Outline OutlineOf(const std::vector<POINT>& points) {
    Outline outline;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made above.
    // It returns ERROR for a window without a region; the box then stays empty and every probe is
    // false.
    outline.shaped = ::GetWindowRgn(monitor.GetSafeHwnd(), region) != ERROR;
    if (outline.shaped) ::GetRgnBox(region, &outline.box);
    for (POINT p : points) outline.probes.emplace_back(p, outline.shaped && ::PtInRegion(region, p.x, p.y));
    ::DeleteObject(region);
    return outline;
  }
  SIZE WindowSize() {
    RECT r{};
    monitor.GetWindowRect(&r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  std::unique_ptr<CKestruneApp> app;
  CVideoMonitorDlg monitor{nullptr};
  // Declared after the monitor, so the registration is taken back before the monitor is destroyed.
  MonitorRegistered monitorRegistered{&monitor};
  // Found by OpenMonitor and owned by the monitor. It belongs to that one window and is not to be
  // used once the monitor has been destroyed or made again.
  CRV_UniButton* toggle = nullptr;
};

TEST_F(MonitorConsole, TheConsoleFollowsItsSwitchAndTheSongsDockedUnderTheMonitor) {
  // An ASSERT that fails inside a helper ends the helper but not the test. The wrapper stops the
  // test here, before it uses a monitor that did not open.
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  EXPECT_EQ(monitor.GetAVConsole(), nullptr) << "no console at first";
  EXPECT_EQ(window_->FindTransportBar(), nullptr);
  // With both songs empty, the switch is the one thing left that can bring the console.
  playback.log.active = false;
  Switch(true);
  CTransportBarKDTVidMon* bar = monitor.GetAVConsole();
  ASSERT_NE(bar, nullptr) << "the switch brings it with both songs empty";
  RECT shown{}, docked{};
  monitor.GetWindowRect(&shown);
  bar->GetWindowRect(&docked);
  EXPECT_EQ(docked.left, shown.left);
  EXPECT_EQ(docked.top, shown.bottom) << "under the monitor's bottom edge";
  // The console is as wide as the monitor but no wider than 720. The default monitor is 416 wide,
  // so here it gets 416.
  EXPECT_EQ(docked.right - docked.left, std::min<LONG>(shown.right - shown.left, 720));
  EXPECT_EQ(docked.bottom - docked.top, bar->GetBarHeight());
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  // The cast compares the pointers as the interface's, which is the type FindTransportBar returns.
  EXPECT_EQ(window_->FindTransportBar(), static_cast<ITransportBar*>(bar)) << "the bar the main window feeds";

  monitor.MoveWindow(60, 40, shown.right - shown.left, shown.bottom - shown.top, TRUE);
  PumpConsole();
  bar->GetWindowRect(&docked);
  EXPECT_EQ(docked.left, 60) << "it moves with the monitor";
  EXPECT_EQ(docked.top, 40 + shown.bottom - shown.top);

  // The rows build on each other, so their order matters. In the last one the switch goes off
  // while the song of the row before is still there; the console leaves when the songs are emptied
  // and the monitor is told.
  const struct {
    const char* what;
    bool on, songs, console;
  } rows[] = {
      {"on, both songs empty: it stays", true, false, true},
      {"off, both songs empty: it goes", false, false, false},
      {"off, a song has content: it comes", false, true, true},
      {"on, a song: it stays", true, true, true},
      {"off again, the songs empty: it goes", false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The switch is used just where the wanted state differs. Row three needs no click: the
    // console comes by the song alone.
    if (monitor.IsAVConsoleWanted() != row.on) Switch(row.on);
    playback.log.active = row.songs;
    SetupChanged();
    EXPECT_EQ(monitor.GetAVConsole() != nullptr, row.console);
    EXPECT_EQ(monitor.IsAVConsoleWanted(), row.on);
    // The check mark follows the console and not the wish: in row three the console is not wanted,
    // yet it is there and the switch is checked.
    EXPECT_EQ(toggle->GetCheck() != 0, row.console) << "the switch shows a console that came";
  }

  playback.log.active = true;
  SetupChanged();
  ASSERT_NE(monitor.GetAVConsole(), nullptr);
  window_->ShowVideoMonitorWindow(0, 0);
  PumpConsole();
  EXPECT_FALSE(::IsWindowVisible(monitor.GetAVConsole()->GetSafeHwnd())) << "hidden with the monitor";
  EXPECT_EQ(window_->FindTransportBar(), nullptr) << "a hidden monitor's console is fed no more";
  window_->ShowVideoMonitorWindow(1, 1);
  PumpConsole();
  EXPECT_TRUE(::IsWindowVisible(monitor.GetAVConsole()->GetSafeHwnd())) << "and shown with it";

  // Its own Close puts it away and turns the switch off.
  Switch(true);
  // A song still has content, and Close puts the console away all the same. The console is asked
  // for anew because it has gone and come back since `bar` was fetched.
  monitor.GetAVConsole()->SendMessage(WM_COMMAND, MAKEWPARAM(CTransportBarKDTWnd::kCloseId, BN_CLICKED), 0);
  PumpConsole();
  EXPECT_EQ(monitor.GetAVConsole(), nullptr);
  EXPECT_FALSE(toggle->GetCheck());
  EXPECT_FALSE(monitor.IsAVConsoleWanted());
}

TEST_F(MonitorConsole, TheConsolesButtonsAndFadersAreTheMainWindows) {
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  Switch(true);
  CTransportBarKDTVidMon* bar = monitor.GetAVConsole();
  ASSERT_NE(bar, nullptr);
  const auto press = [bar](UINT id) { bar->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  press(CTransportBarWnd::kStopId);
  PumpConsole();
  EXPECT_TRUE(Received(CTransportBarWnd::kStopId)) << "Stop reaches the main window";
  // Stop is cleared from the list so that what is counted next comes from the skip button alone.
  Window().commands.clear();
  press(CTransportBarWnd::kSkipForId);
  PumpConsole();
  // Counted and not just looked for, since a command passed on twice would skip two titles.
  EXPECT_EQ(std::count(Window().commands.begin(), Window().commands.end(), CTransportBarWnd::kSkipForId), 1)
      << "the next title once";
  bar->SendMessage(kEmbeddedParentNotify, CTransportBarWnd::kMainVolumeId, 100);
  CRV_KnobFader& position = bar->GetPositionKnob();
  ASSERT_NE(position.GetWindow(), nullptr);
  position.SetRange(0, 400, 0);
  position.SetPos(100, true);
  PumpConsole();
  EXPECT_EQ(playback.log.calls, (std::vector<std::string>{"volume 100", "seek 0 25%"}));
}

// The monitor's slide-time knob is the main window's slide time, the one
// the full-screen bar and the options use.
TEST_F(MonitorConsole, TheSpeedKnobShowsAndSetsTheMainWindowsSlideTime) {
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  CRV_KnobFader* knob = monitor.GetSpeedSlider();
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->GetPos(), 6) << "the slideshow's 7 s";
  // With false the knob moves without reporting it, and the test sends the scroll message itself:
  // the position 4 in the high word and the knob's window as the sender. Position 4 stands for 5
  // s.
  knob->SetPos(4, false);
  monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), reinterpret_cast<LPARAM>(knob->GetWindow()));
  EXPECT_EQ(playback.log.slideSamples, 5 * 44100);
  playback.log.slideSamples = 12 * 44100;
  monitor.RefreshPictureDisplays();
  EXPECT_EQ(knob->GetPos(), 11);
}

// A skin that moves a movable button ("Pos") and gives a button and a
// label places in the compact monitor ("NEPos"): each control stands there
// in its state, and the handle moves them between the states.
TEST_F(MonitorConsole, MovableControlsStandWhereTheSkinPutsThemInEachState) {
  const std::string ini = dir_.file("Skins/Default/surface.ini");
  std::string text = TempDir::read(ini);
  const size_t section = text.find("[VIDEOMONITOR]\r\n");
  ASSERT_NE(section, std::string::npos);
  // PresetUp gets a corner alone and keeps its own size of 24 by 24, so 300,9 becomes
  // 300,9,324,33. The label gets all four edges. These keys must be in the file before OpenMonitor
  // reads it.
  text.insert(section + 16, "EditMenuPos=80,476,148,500\r\nPresetUpNEPos=300,9\r\nPresetTypeNEPos=100,9,160,27\r\n");
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  // The control's place in the monitor's client coordinates. A control that does not exist gives
  // four zeros, which match none of the places expected below.
  const auto place = [this](UINT id) {
    RECT r{};
    if (CWnd* control = monitor.GetDlgItem(static_cast<int>(id))) {
      control->GetWindowRect(&r);
      monitor.ScreenToClient(&r);
    }
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  const auto shown = [this](UINT id) {
    CWnd* control = monitor.GetDlgItem(static_cast<int>(id));
    return control && control->IsWindowVisible();
  };
  const struct {
    const char* what;
    std::vector<LONG> presetUp, presetType, editMenu;
    bool editMenuShown;
  } states[] = {
      {"compact", {300, 9, 324, 33}, {100, 9, 160, 27}, {80, 476, 148, 500}, false},
      {"extended", {144, 444, 168, 468}, {8, 415, 62, 433}, {80, 476, 148, 500}, true},
      {"compact again", {300, 9, 324, 33}, {100, 9, 160, 27}, {80, 476, 148, 500}, false},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.what);
    // The first row takes the monitor as it opens; the others use the handle because their state
    // differs. The third shows that the compact places come back after the panel was open.
    if (state.editMenuShown != monitor.IsEditPanelShown()) monitor.ToggleEditPanel();
    PumpConsole();
    EXPECT_EQ(place(CVideoMonitorDlg::kPresetUpId), state.presetUp);
    EXPECT_TRUE(shown(CVideoMonitorDlg::kPresetUpId));
    EXPECT_EQ(place(CVideoMonitorDlg::kPresetTypeLabelId), state.presetType);
    EXPECT_TRUE(shown(CVideoMonitorDlg::kPresetTypeLabelId));
    EXPECT_EQ(place(CVideoMonitorDlg::kEditMenuId), state.editMenu) << "moved by its Pos key";
    // The button keeps its place while hidden, so its position is checked in all the rows and its
    // visibility separately.
    EXPECT_EQ(shown(CVideoMonitorDlg::kEditMenuId), state.editMenuShown) << "a panel button without a compact place";
  }
}

// The default skin's outlines: the frame with cut corners alone, and with
// the panel under it; the outline grows with the frame around a larger
// picture.
TEST_F(MonitorConsole, TheWindowTakesTheSkinsOutlineInEachState) {
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  const struct {
    const char* what;
    bool extended;
    UINT size;
    SIZE window;
  } states[] = {
      {"compact", false, 0, {416, 342}},
      {"extended", true, 0, {416, 510}},
      {"compact again", false, 0, {416, 342}},
      {"compact at 640 x 480", false, video_monitor::kSize640, {656, 522}},
      {"extended at 640 x 480", true, 0, {656, 690}},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.what);
    // A size of 0 leaves the picture as it is, so the last row still has the 640 x 480 of the row
    // before. The frame adds 16 and 42 to the picture, giving 656 x 522, and the open panel adds
    // 168 below: 690.
    if (state.size) monitor.OnSizeCommand(state.size);
    if (state.extended != monitor.IsEditPanelShown()) monitor.ToggleEditPanel();
    PumpConsole();
    const SIZE window = WindowSize();
    EXPECT_EQ(window.cx, state.window.cx);
    EXPECT_EQ(window.cy, state.window.cy);
    const LONG w = window.cx, h = window.cy;
    // The four corners, which are cut off, then the middles of the top and left edges and two
    // points close to a corner. The last two show that the cut is small: 3,3 is already inside.
    const Outline outline = OutlineOf({{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {w / 2, 0}, {0, h / 2}, {w - 1, h - 4}, {3, 3}});
    ASSERT_TRUE(outline.shaped);
    EXPECT_EQ(std::vector<LONG>({outline.box.left, outline.box.top, outline.box.right, outline.box.bottom}),
              std::vector<LONG>({0, 0, w, h}));
    const bool expected[] = {false, false, false, false, true, true, true, true};
    for (size_t i = 0; i < outline.probes.size(); ++i)
      EXPECT_EQ(outline.probes[i].second, expected[i]) << "at " << outline.probes[i].first.x << "," << outline.probes[i].first.y;
  }
}

// A skin that names no outlines: the window stays rectangular until the
// handle toggles the panel, which shapes it by the built-in outlines.
TEST_F(MonitorConsole, ASkinWithoutOutlinesGetsTheBuiltInOnesWhenThePanelToggles) {
  // Both keys are dropped before the monitor reads the skin, so it finds no outline for either
  // state.
  ASSERT_NO_FATAL_FAILURE(EditSkin("RegionEdit|RegionNoEdit"));
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  EXPECT_FALSE(OutlineOf({}).shaped) << "rectangular at first";
  const struct {
    const char* what;
    RECT box;
    std::vector<std::pair<POINT, bool>> probes;
  } states[] = {
      {"extended", {0, 0, 399, 399}, {{{10, 300}, false}, {{30, 390}, true}, {{390, 300}, false}, {{390, 200}, true}}},
      {"compact", {0, 0, 399, 282}, {{{10, 100}, true}, {{10, 300}, false}, {{398, 281}, true}}},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.what);
    // Toggled in every pass with no test of the state: the monitor opens compact, so the first
    // pass opens the panel and the second closes it.
    monitor.ToggleEditPanel();
    PumpConsole();
    std::vector<POINT> points;
    for (const auto& probe : state.probes) points.push_back(probe.first);
    const Outline outline = OutlineOf(points);
    ASSERT_TRUE(outline.shaped);
    EXPECT_EQ(std::vector<LONG>({outline.box.left, outline.box.top, outline.box.right, outline.box.bottom}),
              std::vector<LONG>({state.box.left, state.box.top, state.box.right, state.box.bottom}));
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_EQ(outline.probes[i].second, state.probes[i].second) << "at " << points[i].x << "," << points[i].y;
  }
}

// A skin change destroys the monitor and makes its window again: the new
// window holds the new skin's controls and outline only, and lays them
// out and toggles its panel without the old skin's controls, pictures or
// rounded corners.
TEST_F(MonitorConsole, AMonitorMadeAgainForAnotherSkinHoldsOnlyThatSkinsControls) {
  ASSERT_NO_FATAL_FAILURE(EditSkin(nullptr, "RoundRectRgn=40,40\r\n"));
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  // Kept to compare with the window made for the second skin.
  const size_t first = monitor.GetPlacedControlCount();
  ASSERT_GT(first, 10u);
  ASSERT_NE(monitor.GetZoomSlider(), nullptr);
  ASSERT_NE(monitor.FindButton(CVideoMonitorDlg::kHelpId), nullptr);
  // With a corner ellipse of 40 by 40 the curve has a radius of 20 about the point 20,20. The
  // point 5,5 is about 21.2 away from it and so lies outside.
  EXPECT_FALSE(OutlineOf({{5, 5}}).probes[0].second) << "a rounded corner";

  window_->ShowVideoMonitorWindow(0, 0);
  // The old window and its messages are done with before the skin is changed, as its controls
  // still use the old skin's pictures.
  monitor.DestroyMonitor();
  PumpConsole();
  // The other skin: the same less the rounded corners, Help and the zoom
  // slider.
  std::filesystem::copy(dir_.file("Skins/Default"), dir_.file("Skins/Other"), std::filesystem::copy_options::recursive);
  // The copy took over the RoundRectRgn line added at the start, so it is dropped here too. Every
  // key is named in full, because a name does not match longer ones that begin with it.
  ASSERT_NO_FATAL_FAILURE(EditSkin("RoundRectRgn|Help|Help_MOUSEOVER|ZoomSlider|ZoomSliderThumb", "", "Skins/Other"));
  const std::string other = platform::ToDrivePath(dir_.file("Skins/Other")) + "\\";
  calls_.skinFolder = other;
  host_.skin = other.c_str();
  // Its pictures replace the old ones, which the old controls were cut
  // from.
  ASSERT_TRUE(app->LoadSkinVideoBitmaps(other.c_str()));
  window_->ShowVideoMonitorWindow(1, 1);
  PumpConsole();
  ASSERT_TRUE(::IsWindowVisible(monitor.GetSafeHwnd()));
  // Help is the one placed control that is missing. The zoom slider is gone as well but is not
  // part of this count, which is why it is checked on its own below.
  EXPECT_EQ(monitor.GetPlacedControlCount(), first - 1) << "the old window's controls are gone, and Help with its skin";
  EXPECT_EQ(monitor.FindButton(CVideoMonitorDlg::kHelpId), nullptr);
  EXPECT_EQ(monitor.GetZoomSlider(), nullptr) << "the old skin's slider is gone";
  const Outline outline = OutlineOf({{5, 5}, {0, 0}});
  ASSERT_TRUE(outline.shaped);
  EXPECT_TRUE(outline.probes[0].second) << "no rounded corners: the skin's outline";
  EXPECT_FALSE(outline.probes[1].second) << "its cut corner";

  // A larger picture and two toggles make the new window lay itself out several times and end
  // compact again. A control left over from the old window would be moved along here.
  monitor.OnSizeCommand(video_monitor::kSize640);
  monitor.ToggleEditPanel();
  monitor.ToggleEditPanel();
  PumpConsole();
  CRV_UniButton* exit = monitor.FindButton(CVideoMonitorDlg::kExitId);
  ASSERT_NE(exit, nullptr);
  RECT client{}, button{};
  monitor.GetClientRect(&client);
  exit->GetWindowRect(&button);
  monitor.ScreenToClient(&button);
  EXPECT_EQ(button.right, client.right - 8) << "Exit moved with the grown frame's right edge";
}

// Without "PresetInfo" the AVI buttons take 3308 and 3309 and the
// numbered controls after them follow; a command of such a number is
// that control's.
TEST_F(MonitorConsole, ASkinWithoutPresetInfoNumbersTheAviButtonsFrom3308) {
  ASSERT_NO_FATAL_FAILURE(EditSkin("PresetInfo"));
  ASSERT_NO_FATAL_FAILURE(OpenMonitor());
  // The number the control's window really has, or 0 if the monitor has no such button.
  const auto number = [this](UINT control) {
    CRV_UniButton* button = monitor.FindButton(control);
    return button ? static_cast<UINT>(::GetDlgCtrlID(button->GetSafeHwnd())) : 0u;
  };
  EXPECT_EQ(number(CVideoMonitorDlg::kAviAId), 3308u);
  EXPECT_EQ(number(CVideoMonitorDlg::kAviBId), 3309u);
  // The two AVI buttons take 3308 and 3309 and the labels 3310 and 3311, so the next button starts
  // at 3312.
  EXPECT_EQ(number(CVideoMonitorDlg::kStreamingAId), 3312u) << "after the two source labels' numbers";
  EXPECT_EQ(number(CVideoMonitorDlg::kSetRectangleId), 3318u);
  CRV_Static* name = monitor.GetInfoLabel(CVideoMonitorDlg::kFileNameLabelId);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(name->GetSafeHwnd()), 3320);
  const struct {
    UINT number, control;
  } commands[] = {{3308, CVideoMonitorDlg::kAviAId},
                  {3309, CVideoMonitorDlg::kAviBId},
                  {3310, 0},
                  {3318, CVideoMonitorDlg::kSetRectangleId},
                  {CVideoMonitorDlg::kExitId, CVideoMonitorDlg::kExitId}};
  // The way back from a window's number to the control it stands for. 3310 is a label and gives 0,
  // while Exit, which is outside the shifted numbers, is its own number.
  for (const auto& c : commands) EXPECT_EQ(monitor.ControlOfNumber(c.number), c.control) << c.number;
}

}  // namespace
