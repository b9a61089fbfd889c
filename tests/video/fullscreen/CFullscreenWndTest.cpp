// The full-screen view and its bars on the headless display, built from the
// program's skin, on the test clock: the tool bars come in at the edges and
// leave after the pause, the first full screen starts with them shown, and
// the audio console serves only the shown song.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/settings/CRegInt.h"
#include "app/mode/IMainWindowHost.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/base/ResourceStrings.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "playback/service/IPlaybackWindow.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "ui/dialogs/IDialogApplication.h"
#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenTopWnd.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenSettings.h"
#include "video/fullscreen/IFullscreenWndMouseMove.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/monitor/MonitorLayout.h"

namespace {

using lumira::test::TempDir;
namespace settings = fullscreen_settings;

// Only `skin` carries a real answer here. The fixture fills it in SetUp before it registers the
// host, and TearDown takes the registration back while the host still exists.
class SkinHost : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

// Installs the clock for as long as the scope lives and puts nullptr back afterwards, so no test
// leaves a pointer to its own clock behind.
class ClockScope {
 public:
  explicit ClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~ClockScope() { platform::Clock::Install(nullptr); }
};

// The main window's part: it receives the keys.
class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr); }
  // The window is destroyed here, while the object is still an Owner, so that its last messages
  // still reach the WindowProc below. In the base destructor the override would no longer be in
  // force.
  ~Owner() override { DestroyWindow(); }
  UINT lastKey = 0;
  std::vector<UINT> commands;

 protected:
  // Notes the message first and then lets CWnd handle it as usual. Keys overwrite each other, so
  // `lastKey` is the latest one, while commands pile up so that a test can count repeats.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) lastKey = static_cast<UINT>(wParam);
    // The low word of wParam is the command id. The high word, the notification code, is dropped,
    // so a command counts the same whether a button or a menu sent it.
    if (message == WM_COMMAND) commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The owner stands as the window the bars send their main commands to.
class OwnerAsPlaybackWindow : public IPlaybackWindow {
 public:
  // Registers itself for its own lifetime, and holds the owner by reference, so the owner must
  // outlive it. In the fixture it does: the owner goes only in TearDown, after the test's locals.
  explicit OwnerAsPlaybackWindow(Owner& owner) : m_owner(owner) { playback::SetWindow(this); }
  ~OwnerAsPlaybackWindow() override { playback::SetWindow(nullptr); }
  CWnd* GetOwner() override { return &m_owner; }
  HWND GetHandle() override { return m_owner.GetSafeHwnd(); }
  bool IsFullscreen() override { return true; }
  HWND GetFullscreenWindow() override { return nullptr; }
  void RefreshVideoMonitor() override {}
  void ToggleSlideshow() override {}
  void UpdateSlideshowButton() override {}
  void ClearFullscreenRequest() override {}
  bool ShowPathInExplorer(const char*) override { return false; }

 private:
  Owner& m_owner;
};

bool Same(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

// Empties the queue without waiting. Messages that a handler posts meanwhile are dispatched in the
// same loop. Keys are not translated, so no WM_CHAR arises from them.
void PumpMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Stores whether a full screen has already shown its bars. With 1 the next Open starts with the
// bars hidden, with 0 it starts with them shown, as on a first run.
void SetShownOnce(int value) {
  CRegInt setting("Setup", "FullscreenToolbarShown", 0, 0);
  setting = value;
  setting.Save();
}

class Fullscreen : public testing::Test {
 protected:
  // The order counts: the skin must exist before its path is handed out, and both the display and
  // the dialog application must stand before the first window is created.
  void SetUp() override {
    int code = -1;
    lumira::test::RunProgram({LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default")}, &code);
    ASSERT_EQ(code, 0);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The host answers with a drive path that ends in a backslash, so a file name can be appended
    // to it directly.
    host.skin = (platform::ToDrivePath(dir.file("Skins/Default")) + "\\").c_str();
    SetDialogApplication(&host);
    owner = std::make_unique<Owner>();
    // Most tests want to see the bars arrive, so they start hidden. A test about the first full
    // screen stores 0 itself before it calls Open.
    SetShownOnce(1);
    // These are set anew for every test because some tests change them and do not put them back,
    // such as the ones for the click and for the bars that stay.
    settings::Set(settings::kEnableToolbarMoving, 1);
    settings::Set(settings::kNeedClickForToolbar, 0);
    settings::Set(settings::kMouseTargetSize, 2);
  }
  void TearDown() override {
    // The view goes before the owner it was opened with, and what both have left in the queue is
    // dispatched before the display stops.
    view.reset();
    owner.reset();
    PumpMessages();
    SetDialogApplication(nullptr);
    lumira::display::StopDisplay();
  }
  // The view over the display, as the main window opens it.
  void Open() {
    // The view object is kept after Close, so a second Open in the same test checks that one
    // object can build its windows again.
    if (!view) view = std::make_unique<CFullscreenWnd>();
    view->SetupScreen(owner.get(), 1);
    // The 800 by 600 rectangle does not decide the size: the view is expected to cover the whole
    // display, which TheViewCoversTheDisplay checks.
    ASSERT_TRUE(view->CreateView(owner.get(), RECT{0, 0, 800, 600}));
    view->ActivateScreen();
    PumpMessages();
    ASSERT_TRUE(view->AreToolbarsCreated());
    ASSERT_NE(view->GetTopBar(), nullptr);
    ASSERT_NE(view->GetBottomBar(), nullptr);
  }
  // Goes forward in steps of 10 ms and dispatches messages after each, so that timers and slides
  // run at their own moments instead of all at the end. Advance(900) makes 90 steps, and a value
  // between two tens is rounded up.
  void Advance(int ms) {
    for (int t = 0; t < ms; t += 10) {
      clock.AdvanceMilliseconds(10);
      PumpMessages();
    }
  }
  // Hands the move straight to the view's handler, in the view's coordinates. No real pointer is
  // moved: y = 0 is the top edge and y = height - 1 the bottom edge.
  void MouseAt(int x, int y) { view->OnScreenMouse(WM_MOUSEMOVE, 0, POINT{x, y}); }
  // These three compare with the end states of a slide. While a bar is moving, TopShown and
  // TopHidden are both false, so tests run the clock past the slide before they ask.
  bool TopShown() { return view->GetTopMover().GetState() == CWindowMover::kShown; }
  bool BottomShown() { return view->GetBottomMover().GetState() == CWindowMover::kShown; }
  bool TopHidden() { return view->GetTopMover().GetState() == CWindowMover::kHidden; }
  RECT ScreenRect() {
    RECT rect{};
    view->GetScreen().GetWindowRect(&rect);
    return rect;
  }

  TempDir dir;
  SkinHost host;
  CRVGUIUtils gui;
  platform::TestClock clock{100000};
  // Declared after the clock, so it is destroyed first and the clock is uninstalled before it
  // goes.
  ClockScope scope{clock};
  std::unique_ptr<Owner> owner;
  std::unique_ptr<CFullscreenWnd> view;
  // The size the headless display is expected to have. Mouse positions and the picture's limits
  // are reckoned from it.
  const int width = 1024, height = 768;
};

TEST_F(Fullscreen, TheViewCoversTheDisplayAndOutranksThePreviews) {
  Open();
  RECT rect{};
  view->GetWindowRect(&rect);
  EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(view->GetScreen().GetPriority(), 30);
  EXPECT_TRUE(view->GetScreen().IsActive() || !view->GetScreen().GetSafeHwnd());
  EXPECT_TRUE(Same(rect, ScreenRect())) << "the picture takes the whole view";
  // Close destroys the windows but not the object, so the getters can still be called afterwards
  // and must answer that nothing is there.
  EXPECT_EQ(view->Close(), 0);
  EXPECT_FALSE(view->GetSafeHwnd());
  EXPECT_FALSE(view->AreToolbarsCreated());
  EXPECT_EQ(view->GetTransportBar(), nullptr) << "no console without the window";
}

// Slow, about 13 s on two processors under the sanitizers: the test clock steps through the bars'
// 5.6 s in 10 ms steps, each painting the full screen.
TEST_F(Fullscreen, OnlyTheFirstFullScreenStartsWithTheBarsShown) {
  // SetUp has stored 1, so the first run has to be restored before Open reads the value.
  SetShownOnce(0);
  Open();
  EXPECT_TRUE(TopShown());
  EXPECT_TRUE(BottomShown());
  EXPECT_EQ(settings::GetToolbarShownOnce(), 1);
  // The pause of 5000 ms and the slide of 400 ms end at 5400 ms, which leaves 200 ms to spare.
  Advance(5600);
  EXPECT_TRUE(TopHidden()) << "they leave after 5 s without activity and a 400 ms slide";
  view->Close();
  // Nothing resets the stored value in between, so this Open finds the 1 that the first one wrote.
  Open();
  EXPECT_TRUE(TopHidden()) << "later full screens start with them hidden";
}

// Asks the bars for their rectangles in a client area of 800 by 600, apart from the display's real
// size. The strip that calls a bar is as high as the setting, but never higher than the bar: 2
// stays 2, and 100 becomes 40 for the top bar.
TEST_F(Fullscreen, TheBarsTellTheirPlaces) {
  Open();
  const RECT client{0, 0, 800, 600};
  const struct {
    int targetSize, trigger;
    const char* what;
  } rows[] = {
      {2, 2, "the 2-pixel strip"},
      {100, 40, "at most the bar's 40 pixels"},
  };
  for (const auto& row : rows) {
    // The bars already exist when the setting changes, so GetRects must read it at each call and
    // not keep a value from creation.
    settings::Set(settings::kMouseTargetSize, row.targetSize);
    RECT hidden, shown, trigger;
    view->GetTopBar()->GetRects(client, hidden, shown, trigger);
    EXPECT_EQ(view->GetTopBar()->GetHeight(), 40);
    EXPECT_TRUE(Same(hidden, RECT{0, -40, 800, 0})) << row.what;
    EXPECT_TRUE(Same(shown, RECT{0, 0, 800, 40})) << row.what;
    EXPECT_TRUE(Same(trigger, RECT{0, 0, 800, row.trigger})) << row.what;
    CFullscreenBottomWnd& bottom = *view->GetBottomBar();
    bottom.GetRects(client, hidden, shown, trigger);
    const int h = bottom.GetHeight();
    // The two bars hide differently. The top bar keeps its 40 pixels and lies above the client
    // area, while the bottom bar's hidden rectangle is empty, with top and bottom both at 600.
    EXPECT_TRUE(Same(hidden, RECT{0, 600, 800, 600})) << row.what;
    EXPECT_TRUE(Same(shown, RECT{0, 600 - h, 800, 600})) << row.what;
    // With the setting at 2 the strip runs from 598 to 600, along the lower edge.
    EXPECT_TRUE(Same(trigger, RECT{0, 600 - std::min(row.targetSize, h), 800, 600})) << row.what;
  }
}

TEST_F(Fullscreen, TheTopEdgeBringsTheBarsAfterTheWaitAndThePauseTakesThem) {
  Open();
  MouseAt(width / 2, 0);
  Advance(200);
  EXPECT_TRUE(TopHidden()) << "before WaitForToolbarMoving";
  // 900 ms after the move both the wait and the slide that follows it must be over.
  Advance(700);
  EXPECT_TRUE(TopShown());
  EXPECT_TRUE(BottomShown()) << "both bars come";
  EXPECT_TRUE(view->AreToolbarsShown());
  // This move is the last activity, so the pause counts from here. After 4000 ms the bars must
  // still stand, and after 5600 ms they have had the 5000 ms pause and the 400 ms slide.
  MouseAt(width / 2, height / 2);
  Advance(4000);
  EXPECT_TRUE(TopShown()) << "less than 5 s";
  Advance(1600);
  EXPECT_TRUE(TopHidden());
  EXPECT_FALSE(view->AreToolbarsShown());
}

// Bars that left while the last activity is recent (the picture took them
// from under the mouse, or they slid away while the pointer came to the
// edge) still come when the mouse rests at an edge or keeps moving there.
TEST_F(Fullscreen, AnEdgeBringsTheBarsBackSoonAfterTheyLeft) {
  const struct {
    int y;
    bool moving;
    const char* what;
  } rows[] = {
      {0, false, "resting at the top edge"},
      {height - 1, false, "resting at the bottom edge"},
      {0, true, "moving along the top edge"},
  };
  for (const auto& row : rows) {
    Open();
    // The bars are shown and hidden by direct calls, so that the last activity is only about a
    // second old when the mouse reaches the edge. Each 500 ms covers one slide of 400 ms.
    view->ShowToolbars(CFullscreenWnd::kAll);
    Advance(500);
    ASSERT_TRUE(TopShown()) << row.what;
    view->HideToolbars(CFullscreenWnd::kAll);
    Advance(500);
    ASSERT_TRUE(TopHidden()) << row.what;
    for (int step = 0; step < 10; ++step) {
      // A resting mouse sends one move, at step 0. A moving one sends ten, each 100 ms and one
      // pixel after the last, so x also changes and no move repeats a position.
      if (step == 0 || row.moving) MouseAt(width / 2 + step, row.y);
      Advance(100);
    }
    Advance(500);
    EXPECT_TRUE(TopShown()) << row.what;
    EXPECT_TRUE(BottomShown()) << row.what;
    // Closing makes the next row start with fresh, hidden bars instead of those this row brought
    // in.
    view->Close();
  }
}

// The bars lie over the view, so a mouse at the edge over a shown bar is
// heard by the bar: it keeps the bars past the pause, as at the view's
// edge.
TEST_F(Fullscreen, AMouseRestingOnABarAtTheEdgeKeepsTheBars) {
  Open();
  view->ShowToolbars(CFullscreenWnd::kAll);
  Advance(500);
  ASSERT_TRUE(BottomShown());
  // The message goes to the bar in the bar's own coordinates. Its last row, GetHeight() - 1, lies
  // on the display's last row while the bar is shown, so it counts as the bottom edge.
  CFullscreenBottomWnd& bottom = *view->GetBottomBar();
  ::SendMessage(bottom.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(width / 2, bottom.GetHeight() - 1));
  Advance(6000);
  EXPECT_TRUE(BottomShown()) << "the mouse rests on the bottom edge";
  EXPECT_TRUE(TopShown());
  ::SendMessage(bottom.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(width / 2, 0));
  // Row 0 is the bar's upper border, well above the display's last row. The mouse is no longer at
  // an edge, and 6000 ms outlast the 5400 ms of pause and slide.
  Advance(6000);
  EXPECT_FALSE(BottomShown()) << "over the bar but off the edge, the pause takes them";
}

// A window over the view (an optimisation strip) hands its mouse moves on:
// its point at its top edge is the view's top edge.
TEST_F(Fullscreen, AWindowOverTheViewForwardsItsMovesOnlyWhileAttached) {
  Open();
  CWnd strip;
  ASSERT_TRUE(strip.CreateEx(0, nullptr, "strip", WS_POPUP | WS_VISIBLE, 300, 0, 200, 50, nullptr, nullptr));
  IFullscreenWndMouseMove forwarder;
  // The point is in the strip's coordinates. The strip stands at 300, 0, so 10, 0 in it is 310, 0
  // on the display, which is on the view's top edge.
  const MSG atTop{strip.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 0), 0, {}};
  forwarder.ForwardMouseMessage(atTop);
  // The same 900 ms bring the bars below once a view is attached, so here the hidden bar shows
  // that the message was dropped and not merely late.
  Advance(900);
  EXPECT_TRUE(TopHidden()) << "nothing is forwarded without a view";
  forwarder.SetFullscreenWnd(view.get());
  forwarder.ForwardMouseMessage(atTop);
  Advance(900);
  EXPECT_TRUE(TopShown());
  strip.DestroyWindow();
}

TEST_F(Fullscreen, AMouseThatLeavesTheEdgeInTimeBringsNothing) {
  Open();
  MouseAt(width / 2, height - 1);
  // 100 ms is shorter than the wait, so the move to the middle must cancel the pending arrival.
  // Without that the bars would come within the following 1000 ms.
  Advance(100);
  MouseAt(width / 2, height / 2);
  Advance(1000);
  EXPECT_EQ(view->GetBottomMover().GetState(), CWindowMover::kHidden);
}

// The engine's tools that own the mouse at the edges keep the bars away.
TEST_F(Fullscreen, TheEnginesEdgeToolsKeepTheBarsAway) {
  CVideoEngineThread engineThread;
  ASSERT_TRUE(engineThread.Start());
  // The engine comes into being on its own thread, so the pointer is polled until it is there
  // before it is taken.
  ASSERT_TRUE(lumira::test::WaitUntil([] { return CVideoEngineThread::GetEngine() != nullptr; }));
  CVideoEngine& engine = *CVideoEngineThread::GetEngine();
  const struct {
    int mode;
    // Only mode 1 lets the bars come. The row with it also proves that 900 ms suffice, without
    // which the hidden bars of the other rows would say nothing.
    bool comes;
  } rows[] = {{1, true}, {2, false}, {3, false}, {5, false}, {6, false}, {7, false}};
  for (const auto& row : rows) {
    engine.SetEditMode(row.mode);
    ASSERT_EQ(engine.GetEditModeId(), row.mode) << "the engine has mode " << row.mode;
    Open();
    MouseAt(width / 2, 0);
    Advance(900);
    EXPECT_EQ(TopShown(), row.comes) << "mode " << row.mode;
    view->Close();
  }
  // The mode is put back while the thread still runs, since the reference to the engine is not to
  // be used after Stop.
  engine.SetEditMode(1);
  engineThread.Stop();
}

TEST_F(Fullscreen, NeedClickForToolbarWaitsForAClick) {
  settings::Set(settings::kNeedClickForToolbar, 1);
  Open();
  // With a target size of 2 the strip covers rows 0 and 1, so y = 1 is just inside it. The click
  // below hits the same point, and only the kind of message differs.
  MouseAt(width / 2, 1);
  Advance(1000);
  EXPECT_TRUE(TopHidden()) << "a move alone";
  view->OnScreenMouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{width / 2, 1});
  Advance(1000);
  EXPECT_TRUE(TopShown()) << "a click in the strip";
}

TEST_F(Fullscreen, BarsThatAlwaysShowKeepThePictureBetweenThem) {
  settings::Set(settings::kEnableToolbarMoving, 0);
  Open();
  Advance(500);
  // The stored first-run value is 1 here, so the bars stand because of the setting and not because
  // this is a first full screen.
  ASSERT_TRUE(TopShown());
  const int bottom = view->GetBottomBar()->GetHeight();
  RECT picture = ScreenRect();
  // The picture keeps 2 pixels clear of each bar: it begins at 42 below the 40-pixel top bar and
  // ends 2 above the bottom bar.
  EXPECT_EQ(picture.top, 40 + 2);
  EXPECT_EQ(picture.bottom, height - bottom - 2);
  Advance(6000);
  EXPECT_TRUE(TopShown()) << "they never leave";
  // The toggle must both store the setting and lay out the picture before it returns: the
  // rectangle is read again with no messages dispatched in between.
  view->ToggleToolbarMoving();
  EXPECT_EQ(settings::Get(settings::kEnableToolbarMoving), 1);
  picture = ScreenRect();
  EXPECT_EQ(picture.top, 0) << "moving again, the picture takes the full height";
  EXPECT_EQ(picture.bottom, height);
}

TEST_F(Fullscreen, KeysGoToTheMainWindow) {
  Open();
  // SendMessage returns only after the view has handled the key, so the owner must have it already
  // and no pumping is needed.
  view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(owner->lastKey, static_cast<UINT>(VK_ESCAPE));
  view->GetScreen().SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(owner->lastKey, static_cast<UINT>(VK_RIGHT)) << "also from the picture";
}

TEST_F(Fullscreen, AClickOnPlayTogglesTheSlideshowOnce) {
  // Two toggles for one click would stop the slideshow it just started.
  OwnerAsPlaybackWindow playbackWindow(*owner);
  // The playback window is registered before the bars exist and stays so until the test ends, so
  // the click finds its target.
  Open();
  view->GetBottomBar()->GetSlideshowButton().SimulateClick();
  PumpMessages();
  PumpMessages();
  // Only this id is counted, so other commands the owner may receive do not disturb the result.
  // Both 0 and 2 would fail.
  EXPECT_EQ(std::count(owner->commands.begin(), owner->commands.end(), UINT{CFullscreenBottomWnd::kSignalSlideshowId}), 1);
}

class ConsoleHost : public ITransportBarHost {
 public:
  void HideConsole() override { ++hidden; }
  int hidden = 0;
};

TEST_F(Fullscreen, TheConsoleServesOnlyTheShownSong) {
  ConsoleHost consoleHost;
  // The console is built here without a view. The host takes the view's part and only counts how
  // often it is asked to hide it.
  CTransportBarKDTFullscreenWnd bar(owner.get(), &consoleHost);
  ASSERT_TRUE(bar.CreateBar(owner.get(), "FullscreenAudio", 2984));
  ASSERT_TRUE(bar.GetSongInfo().GetSafeHwnd());
  EXPECT_EQ(CTransportBarWnd::CurrentSong(), 0) << "without a player song 0 is shown";
  bar.SetSongInfoText(0, "Song");
  bar.SetSongInfoText(1, "Other");
  bar.SetTimeText(1, "0:09", TRUE);
  EXPECT_EQ(bar.GetSongInfo().GetText(), CString("Song")) << "song 1 changes nothing";
  // The empty text shows that the time was never written, since song 1 is the only one that has
  // sent a time so far.
  EXPECT_EQ(bar.GetTime().GetText(), CString()) << "song 1 changes nothing";
  bar.SetTimeText(0, "0:01", FALSE);
  EXPECT_EQ(bar.GetTime().GetText(), CString("0:01"));

  EXPECT_EQ(bar.GetControl(CTransportBarWnd::kPlayPosId), bar.GetControl(CTransportBarWnd::kVideoMonitorPlayPosId));
  // Two missing controls would also compare equal above, so this makes sure that there is one
  // behind the two ids.
  EXPECT_NE(bar.GetControl(CTransportBarWnd::kPlayPosId), nullptr);
  EXPECT_EQ(bar.GetControl(1), nullptr);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(CTransportBarKDTWnd::kCloseId, 0), 0);
  EXPECT_EQ(consoleHost.hidden, 1) << "Close asks the view to hide its console";
}

// The bottom bar's switch pins the console; the console's own Close hides
// it and turns the switch off again.
TEST_F(Fullscreen, TheConsolesCloseTurnsItsSwitchOff) {
  Open();
  ASSERT_NE(view->GetAudioBar(), nullptr);
  CFullscreenBottomWnd& bottom = *view->GetBottomBar();
  ASSERT_TRUE(bottom.GetAudioButton().GetSafeHwnd());
  // The command carries no check state, so the switch is set first and the command sent after it,
  // as a click would leave them.
  bottom.GetAudioButton().SetCheck(TRUE, TRUE);
  bottom.SendMessage(WM_COMMAND, MAKEWPARAM(CFullscreenBottomWnd::kToggleAVConsoleId, BN_CLICKED), 0);
  Advance(500);
  EXPECT_EQ(view->GetAudioMover().GetState(), CWindowMover::kShown) << "the switch brings the console";
  // The request passes from the console to the view, which slides the console out and clears the
  // switch in the bottom bar.
  view->GetAudioBar()->SendMessage(WM_COMMAND, MAKEWPARAM(CTransportBarKDTWnd::kCloseId, BN_CLICKED), 0);
  Advance(500);
  EXPECT_EQ(view->GetAudioMover().GetState(), CWindowMover::kHidden) << "Close takes it away";
  EXPECT_FALSE(bottom.GetAudioButton().GetCheck()) << "and the switch shows it gone";
}

// The tool bars hear every change the engine reports while they live.
TEST_F(Fullscreen, TheBarsHearTheEnginesRefreshesWhileTheyLive) {
  // Set before the application is constructed and removed after the inner block has destroyed it,
  // so the variable holds for the application's whole life.
  setenv("LUMIRA_COMMON_DIR", dir.file("common").c_str(), 1);
  {
    CKestruneApp app;
    // The skin made by the test, not the program's.
    SetDialogApplication(&host);
    CVideoRefreshListenerAccu& refreshes = app.GetVideoRefreshListeners();
    Open();
    // Kept as interface pointers because the list holds listeners. After Close the test only looks
    // them up and does not call through them.
    IVideoRefreshListener* top = view->GetTopBar();
    IVideoRefreshListener* bottom = view->GetBottomBar();
    EXPECT_TRUE(refreshes.Contains(top));
    EXPECT_TRUE(refreshes.Contains(bottom));
    refreshes.NotifyVideoRefresh(2);
    // The list belongs to the application, so the view has to close inside this block, while there
    // is still a list to leave.
    view->Close();
    EXPECT_FALSE(refreshes.Contains(top)) << "gone with the view's window";
    EXPECT_FALSE(refreshes.Contains(bottom));
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

TEST_F(Fullscreen, TheConsoleSlidesInFromTheLeftAboveTheBottomBar) {
  CTransportBarKDTFullscreenWnd bar(owner.get(), nullptr);
  ASSERT_TRUE(bar.CreateBar(owner.get(), "FullscreenAudio", 2984));
  const int h = bar.GetBarHeight();
  ASSERT_GT(h, 1);
  RECT client{};
  bar.GetClientRect(&client);
  const int w = client.right;
  const struct {
    // The expected right edge is the smaller of the bar's width and the visible width: 2000 leaves
    // the bar's own w, and 300 cuts it to 300.
    int visibleWidth, right;
    const char* what;
  } rows[] = {{2000, w, "wide enough"}, {300, 300, "cut to the visible width"}};
  for (const auto& row : rows) {
    RECT hidden, shown, visible;
    bar.GetSlideRects(hidden, shown, visible, RECT{0, 0, 1024, 700}, row.visibleWidth);
    // The bar hides a full width to the left, from -w to 0, at the same height at which it is
    // shown. The visible width shortens only the third rectangle, not the shown place.
    EXPECT_TRUE(Same(hidden, RECT{-w, 700 - h, 0, 700})) << row.what;
    EXPECT_TRUE(Same(shown, RECT{0, 700 - h, w, 700})) << row.what;
    EXPECT_TRUE(Same(visible, RECT{0, 700 - h, row.right, 700})) << row.what;
  }
}

}  // namespace

namespace {

COLORREF PixelOf(CWnd& window, int x, int y) {
  HDC dc = ::GetDC(window.GetSafeHwnd());
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(window.GetSafeHwnd(), dc);
  return colour;
}

// With the program's own texts, the bars' caption buttons (the menus and
// Optimize, which have no picture of their own) say what they do.
TEST_F(Fullscreen, TheCaptionButtonsOfTheBarsAreLabelled) {
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  // The path is changed before Open, because the buttons get their captions while the bars are
  // created. The object is shared by the whole program, so the old path is put back at the end.
  ResourceStrings::Instance().SetPath(LUMIRA_PROGRAM_STRINGS);
  Open();
  const struct {
    CWnd* bar;
    UINT id;
    const char* label;
  } rows[] = {
      {view->GetTopBar(), CFullscreenTopWnd::kFileMenuId, "File"},
      {view->GetTopBar(), CFullscreenTopWnd::kEditMenuId, "Edit"},
      {view->GetTopBar(), CFullscreenTopWnd::kViewMenuId, "View"},
      {view->GetBottomBar(), CFullscreenBottomWnd::kOptimizeId, "Optimize"},
  };
  for (const auto& row : rows) {
    CWnd* button = row.bar->GetDlgItem(static_cast<int>(row.id));
    ASSERT_NE(button, nullptr) << row.label;
    CString text;
    button->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), row.label);
  }
  ResourceStrings::Instance().SetPath(oldStrings);
}

// The bars' information lines (the photo's name, its size, the zoom, the
// slide show's pace) are written in a light colour: the default skin's bars
// are dark.
TEST_F(Fullscreen, TheInformationLinesStandOutOfTheirBars) {
  Open();
  // The cast gives null for a missing control as well as for one of another type, and the check in
  // the loop catches both.
  const struct {
    const CRV_Static* label;
    const char* what;
  } rows[] = {
      {dynamic_cast<CRV_Static*>(view->GetTopBar()->GetDlgItem(CFullscreenTopWnd::kFilenameId)), "the name"},
      {dynamic_cast<CRV_Static*>(view->GetTopBar()->GetDlgItem(CFullscreenTopWnd::kFileInfoId)), "the size"},
      {dynamic_cast<CRV_Static*>(view->GetTopBar()->GetDlgItem(CFullscreenTopWnd::kZoomInfoId)), "the zoom"},
      {&view->GetBottomBar()->GetSpeedDisplay(), "the slide show's pace"},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.label, nullptr) << row.what;
    const RGBAColor<short> text = row.label->GetForegroundColor();
    // Three channels of 255 make 765, so 600 asks for an average of 200 per channel, whatever the
    // exact colour.
    EXPECT_GE(text.red + text.green + text.blue, 600) << row.what;
  }
}

TEST_F(Fullscreen, TheBarsAreDrawnFromTheSkinsPictures) {
  // A first full screen starts with its bars in place, so they can be painted without any mouse
  // move or slide.
  SetShownOnce(0);
  Open();
  Advance(100);
  const struct {
    CWnd* bar;
    const char* what;
  } rows[] = {{view->GetTopBar(), "top"}, {view->GetBottomBar(), "bottom"}};
  for (const auto& row : rows) {
    ::UpdateWindow(row.bar->GetSafeHwnd());
    // The point lies near the right end of the 1024-pixel bar and, in the top bar, half way down
    // its 40 rows.
    const COLORREF colour = PixelOf(*row.bar, 1000, 20);
    EXPECT_GT(GetRValue(colour) + GetGValue(colour) + GetBValue(colour), 60) << row.what << " bar, not black";
  }
}

}  // namespace

namespace {

// The View menu of the top bar: nothing without a video monitor; with one
// its sizes (only "Fullscreen" checked), then the click mode and the
// always-visible switch, checked as their settings are.
TEST_F(Fullscreen, TheViewMenuNeedsAVideoMonitor) {
  CRV_Menu none;
  EXPECT_FALSE(CFullscreenTopWnd::BuildViewMenu(none)) << "no monitor, no View menu";

  CVideoMonitorDlg monitor(nullptr);
  // The menu reads the monitor through this registration, so it is withdrawn at the end, before
  // the local dialog goes.
  SetVideoMonitorWindow(&monitor);
  const struct {
    const char* what;
    int toolbarMoving;
    bool alwaysVisibleChecked;
    int inPlace;
  } cases[] = {
      {"bars that slide, the dialog docked", 1, false, 1},
      {"bars that stay, the dialog floating", 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings::Set(settings::kEnableToolbarMoving, c.toolbarMoving);
    settings::Set(settings::kInPlaceOptiDlg, c.inPlace);
    CRV_Menu menu;
    ASSERT_TRUE(CFullscreenTopWnd::BuildViewMenu(menu));
    const auto checked = [&menu](UINT id) { return (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    int checks = 0;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      const UINT id = menu.GetMenuItemID(static_cast<int>(i));
      // Separators have id 0 and submenus answer -1. The three switches have checks of their own,
      // tested below, so what is left to count is the sizes.
      if (id != 0 && id != static_cast<UINT>(-1) && id != CFullscreenTopWnd::kToolbarAlwaysVisibleCommand &&
          id != IAnimateWndContextMenu::kClickModeCommand && id != IAnimateWndContextMenu::kWholePictureCommand &&
          checked(id))
        ++checks;
    }
    EXPECT_TRUE(checked(video_monitor::kSizeFullscreen));
    EXPECT_EQ(checks, 1) << "among the sizes only Fullscreen is checked";
    // A missing id answers -1, in which the checked bit is set too. The entry's presence is
    // therefore tested on its own, besides its check.
    EXPECT_NE(menu.GetMenuState(IAnimateWndContextMenu::kClickModeCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(checked(IAnimateWndContextMenu::kClickModeCommand), IAnimateWndContextMenu::GetClickModeSetting());
    EXPECT_EQ(checked(CFullscreenTopWnd::kToolbarAlwaysVisibleCommand), c.alwaysVisibleChecked);
    EXPECT_EQ(checked(IAnimateWndContextMenu::kWholePictureCommand), c.inPlace == 0)
        << "the whole picture switch is checked while the dialog floats";
    const UINT last = menu.GetMenuItemID(static_cast<int>(menu.GetMenuItemCount()) - 1);
    EXPECT_EQ(last, static_cast<UINT>(CFullscreenTopWnd::kToolbarAlwaysVisibleCommand));
  }
  // SetUp does not set this value, so it is put back here for the tests that follow.
  settings::Set(settings::kInPlaceOptiDlg, 1);
  SetVideoMonitorWindow(nullptr);
}

// The main window's mode, the one thing the context menu asks of it.
class ModeHost : public IMainWindowHost {
 public:
  void SetSplashText(const char*) override {}
  void CloseSplash() override {}
  CString GetCaption() override { return "Lumira"; }
  void SetNextMode(int) override {}
  // The tests change `mode` between two menus, and the view has to ask again each time.
  int GetCurrentMode() override { return mode; }
  int GetSettingInt(const char*, const char*, int value) override { return value; }
  void WriteSettingInt(const char*, const char*, int) override {}
  void SetTransportBarSetting(int) override {}
  int GetTransportBarSetting() override { return 0; }
  int mode = 0;
};

// In mode 8 the context menu offers no optimisation; in others its three
// entries stay, "Optimize shows whole picture" checked while the dialog
// is not docked.
TEST_F(Fullscreen, ModeEightLeavesTheOptimisationOutOfTheContextMenu) {
  Open();
  // This local host hides the fixture's member of the same name, which goes on serving the skin.
  ModeHost host;
  SetMainWindowHost(&host);
  settings::Set(settings::kInPlaceOptiDlg, 0);
  for (const int mode : {8, 0, 7}) {
    host.mode = mode;
    CRV_Menu menu;
    menu.CreatePopupMenu();
    // AddMenuItems is given a menu that already holds the entries. It has to remove the three in
    // mode 8 and check one in the other modes. 35231 stands for an entry that it must leave alone.
    for (UINT id : {UINT{IAnimateWndContextMenu::kOptimizeCommand}, UINT{IAnimateWndContextMenu::kWholePictureCommand},
                    UINT{IAnimateWndContextMenu::kOptimizeInMonitorCommand}, 35231u})
      menu.AppendMenu(MF_STRING, id, "entry");
    view->AddMenuItems(menu);
    const auto has = [&menu](UINT id) { return menu.GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1); };
    EXPECT_EQ(has(IAnimateWndContextMenu::kOptimizeCommand), mode != 8) << mode;
    EXPECT_EQ(has(IAnimateWndContextMenu::kWholePictureCommand), mode != 8) << mode;
    EXPECT_EQ(has(IAnimateWndContextMenu::kOptimizeInMonitorCommand), mode != 8) << mode;
    EXPECT_TRUE(has(35231u)) << "the other entries stay";
    if (mode != 8)
      EXPECT_TRUE(menu.GetMenuState(IAnimateWndContextMenu::kWholePictureCommand, MF_BYCOMMAND) & MF_CHECKED) << mode;
  }
  SetMainWindowHost(nullptr);
}

}  // namespace
