// Where the main window sends the video output: until the separate monitor
// was shown the output goes full screen, and full screen keeps it there;
// once the monitor was shown it takes the output; hiding ends whichever
// shows. A photo without the window's own preview takes the same way. The
// monitor's event buttons send their slot's note through the controller.
#include <memory>
#include <vector>

#include "playback/service/IPlaybackServices.h"
#include "playback/service/ITessoMainListener.h"
#include "app/events/MainWindowMessages.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "video/clips/IVideoSetupEditor.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/mainwnd/window/VideoOutputStandIns.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// Dispatches until the queue is empty, so effects the window posts to itself are finished before a
// check reads them.
void ModesPump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

using ModesMonitor = mainwnd_test::PopupMonitor;
using ModesView = mainwnd_test::PopupFullscreenView;

class ModesRegistered {
 public:
  ModesRegistered(IVideoMonitorWindow* monitor, IFullscreenView* view) {
    SetVideoMonitorWindow(monitor);
    SetFullscreenView(view);
    CKestruneDlg::SetVideoMonitorMode(CKestruneDlg::kMonitorModeStart);
  }
  ~ModesRegistered() {
    SetVideoMonitorWindow(nullptr);
    SetFullscreenView(nullptr);
    CKestruneDlg::SetVideoMonitorMode(CKestruneDlg::kMonitorModeStart);
  }
};

// The steps form one sequence, each starting from the window state and mode the step before it
// left, so they cannot be reordered. The first show turns the start mode into the full-screen
// mode; after that hiding changes what is visible but not the mode, which is why the next show
// goes full screen again.
TEST_F(MainWindow, TheVideoOutputGoesWhereTheMonitorModeSays) {
  ModesMonitor monitor;
  ModesView view;
  ModesRegistered registered(&monitor, &view);
  RegisteredPictureView pictures;  // makes no panel: photos take the output
  Open();
  enum Call { kShow, kHide, kPhoto, kHideOutput };
  const struct {
    const char* what;
    Call call;
    int result;
    bool fullscreen, monitorShown;
    int modeAfter;
  } steps[] = {
      {"at first the output is full screen", kShow, 1, true, false, CKestruneDlg::kMonitorModeFullscreen},
      {"hiding leaves full screen", kHide, 1, false, false, CKestruneDlg::kMonitorModeFullscreen},
      {"a photo without a preview goes full screen", kPhoto, 1, true, false, CKestruneDlg::kMonitorModeFullscreen},
      {"the output going leaves full screen", kHideOutput, 1, false, false, CKestruneDlg::kMonitorModeFullscreen},
      {"full screen keeps the output", kShow, 1, true, false, CKestruneDlg::kMonitorModeFullscreen},
      {"hidden again", kHide, 1, false, false, CKestruneDlg::kMonitorModeFullscreen},
  };
  for (const auto& step : steps) {
    // No call is expected to return -1, so a step that set no result would fail.
    int result = -1;
    switch (step.call) {
      case kShow: result = window_->ShowVideoMonitor(1, 1); break;
      case kHide: result = window_->ShowVideoMonitor(0, 1); break;
      case kPhoto: result = window_->ShowPictureOutput(); break;
      // This call's result is not used; the 1 only satisfies the table's column.
      case kHideOutput: window_->HideVideoOutput(); result = 1; break;
    }
    ModesPump();
    EXPECT_EQ(result, step.result) << step.what;
    EXPECT_EQ(window_->IsFullscreen(), step.fullscreen) << step.what;
    EXPECT_EQ(monitor.IsShown(), step.monitorShown) << step.what;
    EXPECT_EQ(CKestruneDlg::GetVideoMonitorMode(), step.modeAfter) << step.what;
  }

  // The monitor shown once takes the output from then on, full screen stays
  // off, and a minimised window comes back.
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  EXPECT_EQ(CKestruneDlg::GetVideoMonitorMode(), CKestruneDlg::kMonitorModeWindow);
  // Hidden first, so that the monitor being shown further down can only come from the next show
  // call. That call picks the monitor again, so hiding did not change the mode.
  window_->ShowVideoMonitor(0, 0);
  ModesPump();
  EXPECT_FALSE(monitor.IsShown());
  window_->ShowWindow(SW_MINIMIZE);
  EXPECT_EQ(window_->ShowVideoMonitor(1, 1), 1);
  ModesPump();
  EXPECT_TRUE(monitor.IsShown());
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(::IsIconic(window_->GetSafeHwnd())) << "a minimised window is shown again";
  EXPECT_EQ(window_->ShowPictureOutput(), 1);
  ModesPump();
  EXPECT_FALSE(window_->IsFullscreen()) << "a photo shows in the monitor now";
  // Full screen used again makes it the output's place once more.
  window_->SetFullscreen(1, 0);
  // Going full screen hides the monitor and switches the mode in the same call; no messages are
  // pumped in between.
  EXPECT_FALSE(monitor.IsShown());
  EXPECT_EQ(CKestruneDlg::GetVideoMonitorMode(), CKestruneDlg::kMonitorModeFullscreen);
  window_->ShowVideoMonitor(0, 1);
  ModesPump();
  EXPECT_FALSE(window_->IsFullscreen());

  // A mode no one sets shows nothing.
  CKestruneDlg::SetVideoMonitorMode(5);
  // The window is out of full screen and the monitor hidden before this call, so the two checks
  // after it show that an unknown mode turns neither on. The 0 tells the caller that nothing was
  // shown.
  EXPECT_EQ(window_->ShowVideoMonitor(1, 1), 0);
  ModesPump();
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(monitor.IsShown());
}

// Hears the events the controller routed.
class ModesMidiListener : public ITessoMainListener {
 public:
  void OnFastForward(int, BOOL) override {}
  void OnNextTitle(int) override {}
  void OnRewind(int, BOOL) override {}
  void OnPreviousTitle(int) override {}
  void OnSetupRateChanged(int, DWORD) override {}
  void OnCrossfadeLengthChanged(IPlaybackController*) override {}
  // Keeps the packed message and the setup it was routed to; the last argument is dropped, and the
  // other notifications are ignored.
  void OnMidiEvent(DWORD event, int setup, BOOL) override { events.push_back({event, setup}); }
  struct Heard {
    DWORD event;
    int setup;
  };
  std::vector<Heard> events;
};

class ModesPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int) override { return false; }
  void SetCrossfadeTime(int) override {}
  // The setup number the event test expects with each event it hears.
  int GetCurrentDeck() override { return 1; }
};

// Registers itself as the playback services for its own lifetime, so it has to be constructed
// before the controller that is to use it and must outlive the calls made through it.
class ModesPlayback : public IPlaybackServices {
 public:
  ModesPlayback() { SetPlaybackServices(this); }
  ~ModesPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    return std::make_unique<ModesPlayer>();
  }
  mainwnd_test::StillPlayEngine engine;
};

// A button click becomes a packed note message: status in the low byte, then note, then velocity.
// 0x7F2F90 is status 0x90, note 0x2F = 47 and velocity 0x7F = 127. Whether the slot is playing
// decides between note-on and note-off, the button decides the note, and an engine rendering
// offline stops the event altogether.
TEST_F(MainWindow, TheEventButtonsSendTheirSlotsNoteByThePlayButton) {
  ModesPlayback playback;
  // The old controller is dropped and a new one made only after the playback services are
  // registered, so that the new one finds this test's player and engine.
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  ModesMonitor monitor;
  ModesRegistered registered(&monitor, nullptr);
  Open();
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  ModesMidiListener listener;
  controller_->AddListener(&listener);
  const struct {
    const char* what;
    UINT button;
    bool playing, offline;
    bool sent;
    DWORD event;
  } rows[] = {
      {"the first, its slot playing: note-on 47", IVideoSetupEditor::kFirstEventButton, true, false, true, 0x7F2F90},
      {"the first, not playing: note-off 47, velocity 0", IVideoSetupEditor::kFirstEventButton, false, false, true,
       0x002F80},
      {"the second, playing: note-on 83", IVideoSetupEditor::kSecondEventButton, true, false, true, 0x7F5390},
      {"the second, not playing: note-off 83", IVideoSetupEditor::kSecondEventButton, false, false, true, 0x005380},
      {"an engine rendering offline gets nothing", IVideoSetupEditor::kFirstEventButton, true, true, false, 0},
  };
  for (const auto& row : rows) {
    // The listener lives through all rows, so the events of the row before have to go for the
    // count below to hold.
    listener.events.clear();
    playback.engine.offline = row.offline;
    // Both slots get the same state, so within a row the button alone accounts for the note.
    monitor.playing[0] = monitor.playing[1] = row.playing;
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(row.button, BN_CLICKED), 0);
    ModesPump();
    ASSERT_EQ(listener.events.size(), row.sent ? 1u : 0u) << row.what;
    if (!row.sent) continue;
    // The controller plays a note-on at the keyboard's velocity; the
    // note-off keeps 0.
    const DWORD expected = (row.event & 0xF0) == 0x90 ? (row.event & 0xFFFF) | (100u << 16) : row.event;
    // For a note-on the low 16 bits stay and the velocity byte becomes 100 = 0x64: 0x7F2F90 is
    // heard as 0x642F90. A note-off such as 0x002F80 arrives unchanged.
    EXPECT_EQ(listener.events[0].event, expected) << row.what;
    EXPECT_EQ(listener.events[0].setup, 1) << row.what << ": the player's current setup";
  }
  // The controller holds a pointer to a local object, so it has to be removed before the test
  // ends.
  controller_->RemoveListener(&listener);
  window_->ShowVideoMonitorWindow(0, 0);
}

// Keeps the video notes the main window hands to a song.
class ModesVideoSong : public IMidiEventDispatch {
 public:
  void DispatchMidiEvent(int, DWORD, LONGLONG) override {}
  // Records each note with the slot, the song and the on flag, so the test can see how the window
  // split the message's parameters.
  void OnVideoNote(DWORD message, int slot, int song, BOOL on) override { notes.push_back({message, slot, song, on}); }
  struct Note {
    DWORD message;
    int slot, song;
    BOOL on;
  };
  std::vector<Note> notes;
};

// The route is kept per song number, so of the three messages only the two that name song 1
// arrive. MAKEWPARAM(1, 17) reaches the song as song 1, slot 17, and the packed note is passed on
// as it was sent, its velocity still 0x7F.
TEST_F(MainWindow, AVideoSlotsNoteGoesToItsSong) {
  ModesPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  ModesVideoSong song;
  controller_->SetSongEventRoute(1, &song);
  // The low word names the song, the high word the slot.
  window_->SendMessage(mainmsg::kMidiNoteOn, MAKEWPARAM(1, 17), 0x7F5390);
  window_->SendMessage(mainmsg::kMidiNoteOff, MAKEWPARAM(1, 16), 0x002F80);
  window_->SendMessage(mainmsg::kMidiNoteOn, MAKEWPARAM(0, 16), 0x7F2F90);
  // Cleared before the assertions: one that failed would return at once and leave the controller
  // pointing to a song that no longer exists.
  controller_->SetSongEventRoute(1, nullptr);
  ASSERT_EQ(song.notes.size(), 2u) << "song 0 has no route here";
  EXPECT_EQ(song.notes[0].message, 0x7F5390u);
  EXPECT_EQ(song.notes[0].slot, 17);
  EXPECT_EQ(song.notes[0].song, 1);
  EXPECT_TRUE(song.notes[0].on);
  EXPECT_EQ(song.notes[1].slot, 16);
  // The flag follows from which message was sent: kMidiNoteOn gives true and kMidiNoteOff false.
  EXPECT_FALSE(song.notes[1].on);
}

}  // namespace
