/*
 * Runs the full-screen picture view: a maximised popup that holds the engine's video screen, three
 * tool bars that slide over it, and an optional optimising dialog docked at the left. The first
 * paint or mouse move builds the screen and bars through CreateToolbars, and OnDestroy takes them
 * down again, so one object can serve several windows in turn. Mouse input goes through
 * TriggerTest, which starts the hover timer at an edge; a slide timer then moves the bars and
 * hides them after idle time. Bar rectangles and mouse points are compared in screen coordinates,
 * while the picture and dialog are placed in client coordinates. Toolbar and dialog choices live
 * in the settings store, so several methods must read them before another changes them.
 */
#include "video/fullscreen/CFullscreenWnd.h"

#include <algorithm>

#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "app/core/CAppSettingsRecord.h"
#include "app/core/CKestruneApp.h"
#include "app/mode/IMainWindowHost.h"
#include "playback/service/IPlaybackController.h"
#include "app/skin/SurfaceIni.h"
#include "app/events/MainWindowMessages.h"
#include "video/targets/IVideoMainWindow.h"
#include "app/events/MainWindowCommands.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "playback/setup/CTessoSetup.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"
#include "ui/info/InfoMessageBox.h"
#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenOptimizeDlg.h"
#include "video/fullscreen/CFullscreenTopWnd.h"
#include "video/fullscreen/FullscreenSettings.h"

namespace {

namespace settings = fullscreen_settings;

LPCSTR ViewClass() {
  // Registered without a background brush, so Windows paints nothing by itself; OnPaint fills
  // whatever the picture leaves free.
  static const LPCSTR name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return name;
}

constexpr UINT kVideoOnlyText = 59626;
// To the main window: refresh the song displays (lParam the setup, -1 the
// playing one).
constexpr UINT kRefreshDisplaysMessage = IPlaybackController::kRefreshSetupMessage;

// The engine's interactive modes that own the mouse at the edges (the
// crop, the red-eye and horizon tools and their kin).
bool EditModeBlocksToolbars() {
  // Without an engine there is no edit mode, so the bars stay available.
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return false;
  switch (engine->GetEditModeId()) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
      return true;
    default:
      return false;
  }
}

// A setup that holds a song, played or not; the setup mask only marks
// those that show video.
bool IsSetupLoaded() {
  IPlaybackController* controller = playback::GetController();
  // No controller counts as nothing loaded, which keeps the audio bar away unless it is pinned.
  return controller && !controller->AreSetupsEmpty();
}

constexpr unsigned kToolbarUsageCategory = 9, kOptimizeUsageCategory = 21;
// The application mode that offers no optimisation.
constexpr int kNoOptimizationMode = 8;
// Between the docked dialog and the picture.
constexpr int kDockGap = 3;

int ApplicationMode() {
  IMainWindowHost* host = GetMainWindowHost();
  // Without a host the mode reads 0, which differs from kNoOptimizationMode, so the optimising
  // menu items stay.
  return host ? host->GetCurrentMode() : 0;
}

// "PhotoFX"/"FullscreenOptimization" of the program's settings record.
CAppSettingsRecord* ProgramSettings() {
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  return app ? &app->GetSettingsRecord() : nullptr;
}
constexpr char kOptimizeInMonitorSection[] = "PhotoFX", kOptimizeInMonitorKey[] = "FullscreenOptimization";

bool OptimizeInMonitor() {
  CAppSettingsRecord* record = ProgramSettings();
  return record && record->GetInt(kOptimizeInMonitorSection, kOptimizeInMonitorKey) != 0;
}

void ToggleOptimizeInMonitor() {
  // Stores exactly 0 or 1, so any non-zero value flips to 0. Without a settings record nothing is
  // written and OptimizeInMonitor keeps answering false.
  if (CAppSettingsRecord* record = ProgramSettings())
    record->SetInt(kOptimizeInMonitorSection, kOptimizeInMonitorKey, OptimizeInMonitor() ? 0 : 1);
}

IVideoMainWindow* FullscreenWndMain() {
  IVideoMainWindow* main = video::MainWindow();
  return main && main->GetSafeHwnd() ? main : nullptr;
}

bool IsVideoLoaded() {
  // Either of the two decks is enough: a video on one and a photo on the other still counts as
  // video and bars the optimising dialog.
  for (int song = 0; song < 2; ++song)
    if (CTessoSetup* deck = CTransportBarWnd::Deck(song); deck && deck->HasVideo()) return true;
  return false;
}

}  // namespace

CFullscreenWnd::CFullscreenWnd() : m_screen(*this) {}

CFullscreenWnd::~CFullscreenWnd() {
  // The window has to go while this class's WindowProc is still the active override. Left to the
  // base destructor, WM_DESTROY would no longer reach OnDestroy, and the bars, timers and movers
  // would not be taken down in order.
  if (CWnd::GetSafeHwnd()) DestroyWindow();
}

// ---- the main window's side ---------------------------------------------------------

void CFullscreenWnd::SetupScreen(CWnd* owner, int renderMode) {
  // Keyboard messages are passed to this owner first; GetParent is the fallback when it is null.
  m_owner = owner;
  m_screen.Attach(owner, renderMode);
}

bool CFullscreenWnd::CreateView(CWnd* parent, const RECT& rect) {
  // An existing window counts as success and keeps its place; the rectangle is used just for a new
  // one.
  if (CWnd::GetSafeHwnd()) return true;
  if (!CreateEx(0, ViewClass(), "Fullscreen", WS_POPUP | WS_CLIPCHILDREN, rect, parent, 0)) return false;
  // Maximised, a popup without a frame covers the display exactly.
  ShowWindow(SW_MAXIMIZE);
  // Forces the first WM_PAINT now instead of later from the queue; OnPaint then creates the video
  // screen and the bars.
  UpdateWindow();
  return true;
}

void CFullscreenWnd::ActivateScreen() {
  m_screen.Activate();
  m_screen.UpdateVisibility();
  // The engine draws its picture again, now into the new screen.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    // The redraw request is set before the wake-up, so the engine thread finds it when it runs.
    engine->SetRedraw();
    CVideoEngineThread::Wake();
  }
}
void CFullscreenWnd::DeactivateScreen() { m_screen.Deactivate(); }

// Sent rather than posted, so the close has been processed when this returns. Without a window the
// answer is 0.
LRESULT CFullscreenWnd::Close() { return CWnd::GetSafeHwnd() ? SendMessage(WM_CLOSE, 0, 0) : 0; }

ITransportBar* CFullscreenWnd::GetTransportBar() {
  return m_audio && m_audio->GetSafeHwnd() ? m_audio.get() : nullptr;
}

// Opening can be refused, for example while a video is loaded, and closing can be put off by a
// modal question. The button's check mark is therefore taken from m_optimising afterwards and not
// from what was asked for.
void CFullscreenWnd::ToggleOptimize() {
  if (m_optimising)
    CloseOptimizeDialog();
  else
    OpenOptimizeDialog();
  if (m_bottom) m_bottom->SetOptimizeChecked(m_optimising);
}

bool CFullscreenWnd::HasDockedDialog() const {
  return m_optimising && settings::Get(settings::kInPlaceOptiDlg) == 1 && m_optimizeDlg &&
         m_optimizeDlg->GetSafeHwnd();
}

// Call it after HasDockedDialog has returned true, since the dialog is used without a null test.
// Left edge and width stay as they are; a bottom at or above the top, say 40 against 60, gives
// height 0 instead of a negative one.
void CFullscreenWnd::PlaceDockedDialog(int top, int bottom) {
  RECT dialog{};
  m_optimizeDlg->GetWindowRect(&dialog);
  ScreenToClient(&dialog);
  m_optimizeDlg->MoveWindow(dialog.left, top, dialog.right - dialog.left, bottom > top ? bottom - top : 0, TRUE);
}

void CFullscreenWnd::OpenOptimizeDialog() {
  // Tested before anything is created, so a refusal leaves the bars, the dialog and m_optimising
  // untouched.
  if (IsVideoLoaded()) {
    InfoMessageBox(ProgramText(kVideoOnlyText, "Editing is only available for photos"), 0, MB_OK | MB_ICONINFORMATION,
                   -1, this, nullptr);
    return;
  }
  EnsureToolbars();
  // The docking choice is fixed when the dialog object is made; an existing object keeps its old
  // one. ToggleWholePicture therefore destroys the dialog before it opens it again.
  const bool docked = settings::Get(settings::kInPlaceOptiDlg) == 1;
  if (!m_optimizeDlg) m_optimizeDlg = std::make_unique<CFullscreenOptimizeDlg>(*this, docked);
  // Without the navigator's strips there is nothing to host.
  if (!m_optimizeDlg->GetSafeHwnd() && !m_optimizeDlg->CreateDialog()) {
    // Dropping the object lets the next attempt start from scratch, perhaps with a different
    // docking choice.
    m_optimizeDlg.reset();
    return;
  }
  m_optimizeDlg->ShowWindow(SW_SHOW);
  m_optimizeDlg->BringWindowToTop();
  m_optimizeDlg->SetFocus();
  m_optimising = true;
  ++NamedUsageCounter(kOptimizeUsageCategory, "OptimizeFullScreen");
  // What follows is layout for the docked form; a floating dialog leaves the picture where it is.
  if (!m_screen.GetSafeHwnd() || !m_optimizeDlg->IsDocked()) return;
  RECT dialog{}, picture{}, client{};
  m_optimizeDlg->GetWindowRect(&dialog);
  m_screen.GetWindowRect(&picture);
  ScreenToClient(&picture);
  GetClientRect(&client);
  const int width = dialog.right - dialog.left;
  // The picture gives up the left column and the gap. With a dialog 300 wide and a client area
  // 1920 wide it starts at 303 and is 1617 wide; its top and height stay.
  m_screen.MoveWindow(width + kDockGap, picture.top, client.right - width - kDockGap, picture.bottom - picture.top,
                      TRUE);
  RECT bar{};
  // The dialog gets the full height, less the room taken by bars that are visible right now. The
  // clamps matter while a bar is partly outside: a top bar whose lower edge is at -10 gives top 0.
  int top = 0, bottom = client.bottom;
  if (m_top && m_top->GetSafeHwnd() && m_top->IsWindowVisible()) {
    m_top->GetWindowRect(&bar);
    ScreenToClient(&bar);
    top = std::max<int>(0, bar.bottom);
  }
  if (m_bottom && m_bottom->GetSafeHwnd() && m_bottom->IsWindowVisible()) {
    m_bottom->GetWindowRect(&bar);
    ScreenToClient(&bar);
    bottom = std::min<int>(client.bottom, bar.top);
  }
  RECT at{client.left, top, client.left + width, bottom};
  m_optimizeDlg->MoveWindow(&at, TRUE);
}

void CFullscreenWnd::CloseOptimizeDialog() {
  // Stays true unless the dialog is in a modal question. In that case just the question ends,
  // m_optimising stays set and the picture keeps its narrowed place.
  bool closed = true;
  if (m_optimizeDlg && m_optimizeDlg->GetSafeHwnd()) {
    if (m_optimizeDlg->IsRunningModal()) {
      // Its own question or name box ends first; optimising goes on.
      m_optimizeDlg->EndModal();
      closed = false;
    } else {
      m_optimizeDlg->ShowWindow(SW_HIDE);
      m_optimising = false;
    }
  } else {
    m_optimising = false;
  }
  if (closed && m_screen.GetSafeHwnd() && settings::Get(settings::kInPlaceOptiDlg) == 1) {
    RECT client{};
    GetClientRect(&client);
    // Gives the left column back to the picture. With fixed bars FitScreen then cuts top and
    // bottom, so it has to come second.
    m_screen.MoveWindow(&client, TRUE);
    if (!settings::Get(settings::kEnableToolbarMoving)) FitScreen(false);
  }
  if (m_bottom) m_bottom->SetOptimizeChecked(m_optimising);
}

void CFullscreenWnd::DestroyOptimizeDialog() {
  // Leaves m_optimising alone: OnDestroy still has to save that flag after this call.
  if (!m_optimizeDlg) return;
  if (m_optimizeDlg->GetSafeHwnd()) m_optimizeDlg->DestroyWindow();
  m_optimizeDlg.reset();
}

void CFullscreenWnd::ToggleWholePicture() {
  // Remembered first, because closing clears m_optimising.
  const bool wasOpen = m_optimising;
  CloseOptimizeDialog();
  DestroyOptimizeDialog();
  // Changed after the close on purpose: CloseOptimizeDialog widens the picture again only while
  // the setting still reads 1. Going from docked to floating, the picture first regains the full
  // client area, then the setting becomes 0 and the dialog opens without docking.
  settings::Set(settings::kInPlaceOptiDlg, settings::Get(settings::kInPlaceOptiDlg) == 1 ? 0 : 1);
  if (wasOpen) OpenOptimizeDialog();
  if (m_bottom) m_bottom->SetOptimizeChecked(m_optimising);
}

double CFullscreenWnd::GetCurrentZoom() const {
  // A photo fitted to the screen stands at its fit, not at 100 %.
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // Outside the slideshow source, or without an engine, the zoom counts as 1.0; so does a view
  // zoom of zero or less.
  if (!engine || engine->GetSourceMode() != CSetupList::kSlideshow) return 1.0;
  const double zoom = engine->GetViewZoom();
  return zoom > 0 ? zoom : 1.0;
}

// ---- tool bars ------------------------------------------------------------------------

RECT CFullscreenWnd::ToScreen(RECT rect) const {
  // Only the two corners are converted. The movers are fed screen rectangles because TriggerTest
  // compares their trigger areas with a screen point.
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::ClientToScreen(const_cast<CFullscreenWnd*>(this)->GetSafeHwnd(), &corners[0]);
  ::ClientToScreen(const_cast<CFullscreenWnd*>(this)->GetSafeHwnd(), &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Takes client rectangles and converts them itself; passing screen coordinates would shift them
// twice. The mover keeps the bar's address, so it must be reset before the bar is deleted.
void CFullscreenWnd::SetUpMover(CWindowMover& mover, CWnd& bar, RECT hidden, RECT shown, RECT trigger) {
  // The bars lie over the picture, which was made first.
  ::SetWindowPos(bar.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const RECT trig = ToScreen(trigger);
  mover.SetUp(&bar, ToScreen(hidden), ToScreen(shown), kSlideMs, &trig);
}

bool CFullscreenWnd::IsAudioBarWanted() const { return m_audioPinned || IsSetupLoaded(); }

void CFullscreenWnd::EnsureToolbars() {
  // Does nothing before the window exists or once the bars stand, so callers may use it freely.
  if (!m_toolbarsCreated && CWnd::GetSafeHwnd()) CreateToolbars();
}

// Works in two stages, the screen and then the bars, each guarded by its own test. If the screen
// cannot be created it returns with both stages open, and a later call tries again.
void CFullscreenWnd::CreateToolbars() {
  RECT client{};
  GetClientRect(&client);
  if (!m_screen.GetSafeHwnd()) {
    // The picture never draws over the tool bars that slide over it.
    if (!m_screen.CreateEx(0, ViewClass(), "IntegratedVideoScreen", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client,
                           this, kScreenId))
      return;
    // Above every preview of priority 0: the engine renders here while
    // the view is active and the others get the frame passed on.
    m_screen.SetPriority(CIntegratedVideoScreen::kPriority);
    // Paired with m_screenCreated, which OnDestroy checks before removing the listeners. The audio
    // mover is not listened to.
    m_topMover.AddListener(this);
    m_bottomMover.AddListener(this);
    m_screenCreated = 1;
    // Opening the dialog here re-enters this method through EnsureToolbars, as m_toolbarsCreated
    // is still false. The inner pass finds the screen made and builds the bars; back in the outer
    // pass the flag is set and the bar stage is skipped. If a loaded video refuses the dialog, the
    // outer pass builds them.
    if (m_optimising || (settings::Get(settings::kSaveOptiMode) && settings::Get(settings::kOptiMode)))
      OpenOptimizeDialog();
  }
  if (!m_toolbarsCreated) {
    // Read before SetToolbarShownOnce below changes the answer. The bars stand open the first time
    // and start hidden after that.
    const bool shownBefore = settings::GetToolbarShownOnce() != 0;
    RECT hidden, shown, trigger;
    auto top = std::make_unique<CFullscreenTopWnd>(*this);
    if (top->CreateBar("FullscreenTop", kTopId)) {
      m_top = std::move(top);
      m_top->GetRects(client, hidden, shown, trigger);
      SetUpMover(m_topMover, *m_top, hidden, shown, trigger);
      shownBefore ? m_topMover.Hide() : m_topMover.Show();
      m_top->OnRefresh(0xFFFF);
    }
    auto bottom = std::make_unique<CFullscreenBottomWnd>(*this);
    if (bottom->CreateBar("FullscreenBottom", kBottomId)) {
      m_bottom = std::move(bottom);
      m_bottom->GetRects(client, hidden, shown, trigger);
      // Needed before the audio bar is placed, which sits on top of this one. If the bottom bar
      // could not be made the height stays 0 and the audio bar goes down to the edge.
      m_bottomHeight = m_bottom->GetHeight();
      SetUpMover(m_bottomMover, *m_bottom, hidden, shown, trigger);
      shownBefore ? m_bottomMover.Hide() : m_bottomMover.Show();
      m_bottom->OnRefresh(0xFFFF);
    }
    auto audio = std::make_unique<CTransportBarKDTFullscreenWnd>(this, this);
    if (audio->CreateBar(this, "FullscreenAudio", kAudioId)) {
      m_audio = std::move(audio);
      RECT above = client;
      // With a client bottom of 1080 and a bottom bar 80 high, the audio bar is laid out above
      // 1000.
      above.bottom -= m_bottomHeight;
      RECT visible;
      m_audio->GetSlideRects(hidden, shown, visible, above, client.right - client.left);
      // The visible rectangle serves both as the place to slide to and as the trigger area, so the
      // pointer calls the bar from where it will stand.
      SetUpMover(m_audioMover, *m_audio, hidden, visible, visible);
      if (IsAudioBarWanted() && !shownBefore)
        m_audioMover.Show();
      else
        m_audioMover.Hide();
      if (IVideoMainWindow* main = video::MainWindow(); main && main->GetSafeHwnd())
        main->PostMessage(kRefreshDisplaysMessage, 0, -1);
    }
    // Set even if a bar could not be created, which is why other methods still test m_top,
    // m_bottom and m_audio for null.
    m_toolbarsCreated = true;
    m_slideTimer = SetTimer(kSlideTimer, kSlideTimerMs);
    // Zero stands for activity long past, so bars that start hidden are not held by the idle
    // limit; a first showing gets the full idle time.
    m_lastActivity = shownBefore ? 0 : ::GetTickCount();
    settings::SetToolbarShownOnce();
    if (!settings::Get(settings::kEnableToolbarMoving)) ShowToolbars(kAll);
  }
  SetFocus();
}

void CFullscreenWnd::Slide(int which, CWindowMover::Direction direction) {
  const bool top = which == kAll || which == kTop;
  const bool bottom = which == kAll || which == kBottom;
  const bool audio = which == kAll || which == kAudio;
  if (top) m_topMover.Slide(direction);
  if (bottom) m_bottomMover.Slide(direction);
  // The audio bar may always be hidden, but it is shown only when pinned or when a song is loaded.
  if (audio && (direction == CWindowMover::kHide || IsAudioBarWanted())) m_audioMover.Slide(direction);
}

void CFullscreenWnd::ShowToolbars(int which) {
  EnsureToolbars();
  // Restarts the idle time, otherwise the next slide timer message could send the bars straight
  // out again.
  m_lastActivity = ::GetTickCount();
  Slide(which, CWindowMover::kShow);
}

void CFullscreenWnd::HideToolbars(int which) {
  // Fixed bars ignore every hide request that comes through here, including the idle one.
  if (!settings::Get(settings::kEnableToolbarMoving)) return;
  Slide(which, CWindowMover::kHide);
}

void CFullscreenWnd::HideConsole() {
  SetAudioBarPinned(false);
  if (m_bottom) m_bottom->SetAudioChecked(false);
}

void CFullscreenWnd::OnConsoleVolume(int value) {
  if (m_audio) m_audio->SendVolumeToMain(value);
}

void CFullscreenWnd::OnConsolePosition(UINT code) {
  if (m_audio) m_audio->SendPositionToMain(code);
}

void CFullscreenWnd::SetAudioBarPinned(bool pinned) {
  // Must be set before ShowToolbars, because Slide asks IsAudioBarWanted and would skip the bar
  // when no song is loaded. Unpinning goes straight to the mover, past the check in HideToolbars,
  // so the bar also leaves when bars are fixed.
  m_audioPinned = pinned;
  if (pinned)
    ShowToolbars(kAudio);
  else
    m_audioMover.Slide(CWindowMover::kHide);
}

void CFullscreenWnd::BeginToolbarUse() {
  m_screen.RestoreCursor();
  // While the count is above zero OnSlideTimer does not hide the bars for idleness, so they stay
  // behind an open menu.
  ++m_holdCount;
}

void CFullscreenWnd::EndToolbarUse() {
  if (--m_holdCount != 0) m_holdCount = 0;
  // The time spent in the menu must not count as idle, or the bars would leave as soon as it
  // closes.
  m_lastActivity = ::GetTickCount();
}

void CFullscreenWnd::ToggleToolbarMoving() {
  ++NamedUsageCounter(kToolbarUsageCategory, "VM_Toolbars_Moving_Switch");
  const bool moving = !settings::Get(settings::kEnableToolbarMoving);
  settings::Set(settings::kEnableToolbarMoving, moving ? 1 : 0);
  // Fixed bars take room from the picture, so it is fitted between them. Moving bars slide over
  // it, so it gets the whole height back.
  if (!moving) {
    if (m_slideTimer) KillTimer(kSlideTimer);
    m_slideTimer = 0;
    FitScreen(false);
  } else {
    m_slideTimer = SetTimer(kSlideTimer, kSlideTimerMs);
    FitScreen(true);
  }
}

void CFullscreenWnd::FitScreen(bool fullHeight) {
  if (!m_toolbarsCreated || !m_screen.GetSafeHwnd()) return;
  RECT client{}, at{};
  GetClientRect(&client);
  // Starts from the present place and changes just top and bottom, so the column kept free for a
  // docked dialog survives.
  m_screen.GetWindowRect(&at);
  ScreenToClient(&at);
  if (fullHeight) {
    at.top = client.top;
    at.bottom = client.bottom;
  } else {
    at.top = (m_top ? m_top->GetHeight() : 0) + kFitMargin;
    at.bottom = client.bottom - (m_bottom ? m_bottom->GetHeight() : 0) - kFitMargin;
  }
  m_screen.MoveWindow(&at, TRUE);
}

RECT CFullscreenWnd::InnerRect() const {
  RECT inner{};
  const_cast<CFullscreenWnd*>(this)->GetClientRect(&inner);
  // The area clear of the bars, used to decide that the pointer has left the edges. With a client
  // height of 1080, a top bar of 60, a bottom bar of 80 and a pinned audio bar of 50 it runs from
  // 60 to 950. An unpinned audio bar is not deducted.
  inner.top += m_top ? m_top->GetHeight() : 0;
  inner.bottom -= m_bottomHeight;
  if (m_audioPinned && m_audio) inner.bottom -= m_audio->GetBarHeight();
  return inner;
}

void CFullscreenWnd::OnShown() {
  const bool fixed = !settings::Get(settings::kEnableToolbarMoving);
  // A repeated report for bars already marked as shown just refits the picture when bars are
  // fixed.
  if (m_toolbarsShown) {
    if (fixed) FitScreen(false);
    return;
  }
  if (m_screenCreated && fixed) FitScreen(false);
  if (HasDockedDialog()) {
    RECT client{};
    GetClientRect(&client);
    // The docked dialog shrinks to the space between the bars; OnHidden gives it the full height
    // again.
    PlaceDockedDialog(m_top ? m_top->GetHeight() : 0, client.bottom - m_bottomHeight);
  }
  m_toolbarsShown = 1;
  // From here on the bars leave after the idle time, no longer as soon as the pointer is back in
  // the inner area.
  m_shownByHover = 0;
  // The console ticks after the bars, in the same timer message.
  OutputDebugString("full screen: the tool bars stand\n");
}

void CFullscreenWnd::OnHidden() {
  if (!m_toolbarsShown) return;
  if (!settings::Get(settings::kEnableToolbarMoving)) FitScreen(false);
  if (HasDockedDialog()) {
    RECT client{};
    GetClientRect(&client);
    PlaceDockedDialog(client.top, client.bottom);
  }
  m_toolbarsShown = 0;
  OutputDebugString("full screen: the tool bars left\n");
}

// ---- the mouse --------------------------------------------------------------------------

void CFullscreenWnd::TriggerTest(POINT at, bool needClick) {
  // Returns before m_mouseInTrigger is touched, so the last known state stays while an edit tool
  // owns the mouse.
  if (EditModeBlocksToolbars()) return;
  POINT screen = at;
  ::ClientToScreen(GetSafeHwnd(), &screen);
  bool hit = ::PtInRect(&m_topMover.GetTriggerRect(), screen) || ::PtInRect(&m_bottomMover.GetTriggerRect(), screen);
  // The audio bar's area counts only when that bar would be shown; otherwise the pointer would
  // call the bars from a place where none appears.
  if (m_audio && IsAudioBarWanted() && ::PtInRect(&m_audioMover.GetTriggerRect(), screen)) hit = true;
  if (!hit) {
    m_mouseInTrigger = false;
    return;
  }
  // With the click setting on, plain movement stops here. Button messages pass false, so a click
  // at the edge always goes on.
  if (needClick) return;
  const DWORD now = ::GetTickCount();
  // Recent activity keeps bars that stand or come; bars that left or are
  // leaving come back after the wait, however recent the last activity.
  const auto staying = [](const CWindowMover& mover) {
    return mover.IsMoving() ? mover.GetDirection() == CWindowMover::kShow : mover.IsShownWindowVisible();
  };
  // Unsigned subtraction stays right when the tick count wraps: now 100 and a last activity of
  // 4294967196 give 200 ms. The hover timer is started only if none is running, so moving along
  // the edge does not prolong the wait.
  if (now - m_lastActivity < kAutoHideMs && (staying(m_topMover) || staying(m_bottomMover)))
    m_lastActivity = now;
  else if (!m_hoverTimer)
    m_hoverTimer = SetTimer(kHoverTimer, static_cast<UINT>(settings::Get(settings::kWaitForToolbarMoving)));
  m_mouseInTrigger = true;
}

void CFullscreenWnd::OnMouseMoveAt(UINT, POINT at) {
  EnsureToolbars();
  TriggerTest(at, settings::Get(settings::kNeedClickForToolbar) != 0);
  // The position is read by the two timer handlers alone, so it is kept just while one of the
  // timers runs.
  if (m_slideTimer || m_hoverTimer) m_lastMouse = at;
}

void CFullscreenWnd::OnScreenMouse(UINT message, UINT flags, POINT at) {
  const LPARAM value = MAKELPARAM(at.x, at.y);
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMoveAt(flags, at);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (message == WM_LBUTTONDOWN)
        OnLeftButtonDown(this, value);
      else
        OnLeftButtonUp(this, value);
      if (m_slideTimer || m_hoverTimer) m_lastMouse = at;
      TriggerTest(at, false);
      break;
    case WM_RBUTTONDOWN:
      OnRightButtonDown(this, value, CWnd::GetSafeHwnd());
      break;
    case WM_RBUTTONUP:
      OnRightButtonUp(this, value, CWnd::GetSafeHwnd());
      break;
    default:
      break;
  }
}

// ---- the context menu ----------------------------------------------------------------

void CFullscreenWnd::OnClickCommand(CWnd* window, LPARAM value) {
  m_screen.RestoreCursor();
  // The hold spans the whole menu, so the slide timer cannot take the bars away beneath it.
  BeginToolbarUse();
  ShowContextMenu(POINT{GET_X_LPARAM(value), GET_Y_LPARAM(value)}, window ? window : this);
  EndToolbarUse();
}

void CFullscreenWnd::AddMenuItems(CRV_Menu& menu) {
  if (ApplicationMode() == kNoOptimizationMode) {
    // The three optimising entries are removed together, and no check marks are needed then.
    for (UINT id : {kOptimizeCommand, kWholePictureCommand, kOptimizeInMonitorCommand})
      menu.RemoveMenu(id, MF_BYCOMMAND);
    return;
  }
  const auto check = [&menu](UINT id, bool on) { menu.CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
  check(kOptimizeCommand, m_optimising);
  // The mark is the inverse of the docking setting: a stored 1 means docked and unchecked,
  // anything else checked.
  check(kWholePictureCommand, settings::Get(settings::kInPlaceOptiDlg) != 1);
  check(kOptimizeInMonitorCommand, OptimizeInMonitor());
}

// ---- timers ------------------------------------------------------------------------------

void CFullscreenWnd::OnSlideTimer() {
  const RECT inner = InnerRect();
  const DWORD now = ::GetTickCount();
  // Idle hiding needs all three: the pointer away from the trigger areas, no menu holding the
  // bars, and more than kAutoHideMs since the last activity.
  if (!m_mouseInTrigger && m_holdCount == 0 && now - m_lastActivity > kAutoHideMs) HideToolbars(kAll);
  if (::PtInRect(&inner, m_lastMouse) && m_shownByHover) {
    HideToolbars(kAll);
    m_shownByHover = 0;
    // Puts the last activity just past the limit: the difference becomes kAutoHideMs + 1, so
    // TriggerTest does not take it for recent use.
    m_lastActivity = now - kAutoHideMs - 1;
  }
  // The movers advance after the hide decisions, so a slide begun above already moves within this
  // message.
  m_topMover.Tick();
  m_bottomMover.Tick();
  m_audioMover.Tick();
}

void CFullscreenWnd::OnHoverTimer() {
  // Makes the timer fire once; clearing m_hoverTimer lets TriggerTest start another wait.
  KillTimer(kHoverTimer);
  m_hoverTimer = 0;
  const RECT inner = InnerRect();
  // The mouse left the edge before the wait was over.
  if (::PtInRect(&inner, m_lastMouse)) return;
  // Over the docked dialog's column the edge belongs to the dialog.
  if (!settings::Get(settings::kShowToolbarWhileOptimizing) && HasDockedDialog()) {
    RECT dialog{};
    m_optimizeDlg->GetWindowRect(&dialog);
    ScreenToClient(&dialog);
    if (m_lastMouse.x < dialog.right) return;
  }
  ShowToolbars(kAll);
  // Set after ShowToolbars, as OnShown clears the mark and could otherwise wipe it out.
  m_shownByHover = 1;
}

// ---- the window ----------------------------------------------------------------------------

void CFullscreenWnd::OnPaint() {
  // Created on demand here, so the view is complete after its first paint.
  if (!m_screen.GetSafeHwnd()) CreateToolbars();
  CPaintDC dc(this);
  RECT client{}, screen{};
  GetClientRect(&client);
  if (m_screen.GetSafeHwnd()) {
    m_screen.GetWindowRect(&screen);
    ScreenToClient(&screen);
  }
  HBRUSH brush = ::CreateSolidBrush(m_background);
  // An empty rectangle means there is no picture yet, and the whole client area is filled.
  if (::IsRectEmpty(&screen)) {
    ::FillRect(dc.GetSafeHdc(), &client, brush);
  } else {
    // Four bands around the picture, so the fill never touches it and cannot flicker over it. With
    // a client of 1920 by 1080 and a picture from 303 to the right edge at full height, only the
    // left band, 303 wide, is painted; the other three are empty.
    const RECT bands[4] = {{client.left, screen.top, screen.left, screen.bottom},
                           {screen.right, screen.top, client.right, screen.bottom},
                           {client.left, client.top, client.right, screen.top},
                           {client.left, screen.bottom, client.right, client.bottom}};
    for (const RECT& band : bands)
      if (!::IsRectEmpty(&band)) ::FillRect(dc.GetSafeHdc(), &band, brush);
  }
  ::DeleteObject(brush);
}

void CFullscreenWnd::OnDestroy() {
  if (m_slideTimer) KillTimer(kSlideTimer);
  if (m_hoverTimer) KillTimer(kHoverTimer);
  m_slideTimer = m_hoverTimer = 0;
  // The movers let go before the bars are deleted, since they hold the bars' addresses.
  m_topMover.Reset();
  m_bottomMover.Reset();
  // The audio mover lets go of its bar too: the bar is deleted next.
  m_audioMover.Reset();
  m_top.reset();
  m_bottom.reset();
  m_audio.reset();
  DestroyOptimizeDialog();
  // Saved before m_optimising is cleared below; afterwards the stored mode would always be off.
  if (settings::Get(settings::kSaveOptiMode) && !m_keepOptiMode) settings::Set(settings::kOptiMode, m_optimising);
  m_optimising = false;
  if (m_screenCreated) {
    m_screen.RestoreCursor();
    if (m_screen.GetSafeHwnd()) m_screen.DestroyWindow();
    m_screenCreated = 0;
    m_topMover.RemoveListener(this);
    m_bottomMover.RemoveListener(this);
  }
  // These resets let CreateView build a fresh window with the same object. A leftover
  // m_toolbarsCreated would keep the bars from being made again.
  m_toolbarsCreated = false;
  m_toolbarsShown = 0;
  m_shownByHover = 0;
  m_mouseInTrigger = false;
  m_bottomHeight = 0;
}

BOOL CFullscreenWnd::PreTranslateMessage(MSG* message) {
  // While the dialog asks something of its own, keys and moves wait.
  if (message && m_optimizeDlg && m_optimizeDlg->IsRunningModal() &&
      (message->message == WM_KEYDOWN || message->message == WM_KEYUP || message->message == WM_MOUSEMOVE))
    return TRUE;
  return CWnd::PreTranslateMessage(message);
}

LRESULT CFullscreenWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      int rgb[4] = {};
      // If the skin gives no colour, m_background keeps its earlier value.
      if (GetSurfaceInts("Video", "BackgroundColor", rgb)) m_background = RGB(rgb[0], rgb[1], rgb[2]);
      break;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case kVideoNoteOn:
    case kVideoNoteOff:
      InvalidateRect(nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; OnPaint does the filling.
      return 1;
    case WM_GETMINMAXINFO:
      return 0;
    case WM_MOUSEMOVE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnMouseMoveAt(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // A click in a trigger area counts whatever the click setting says.
      TriggerTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
      return result;
    }
    case WM_TIMER:
      if (wParam == kHoldTimer) {
        IAnimateWndContextMenu::OnTimer(wParam, CWnd::GetSafeHwnd());
        return 0;
      }
      if (wParam == kSlideTimer) {
        OnSlideTimer();
        return 0;
      }
      if (wParam == kHoverTimer) {
        OnHoverTimer();
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (m_audio && m_audio->IsPositionFader(lParam)) {
        OnConsolePosition(LOWORD(static_cast<DWORD>(wParam)));
        return 0;
      }
      break;
    case kEmbeddedParentNotify:
      if (wParam == CTransportBarWnd::kMainVolumeId) {
        OnConsoleVolume(static_cast<int>(lParam));
        return 0;
      }
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Keys go to the owner's window, which can act on them, and then still get the default
      // handling below.
      if (CWnd* parent = m_owner ? m_owner : GetParent(); parent && parent->GetSafeHwnd())
        parent->SendMessage(message, wParam, lParam);
      break;
    case WM_COMMAND:
      switch (LOWORD(static_cast<DWORD>(wParam))) {
        case kOptimizeCommand:
          ToggleOptimize();
          return 0;
        case kWholePictureCommand:
          ToggleWholePicture();
          return 0;
        case kOptimizeInMonitorCommand:
          ToggleOptimizeInMonitor();
          return 0;
        case kCloseMonitorCommand:
          // Posted, so this command handler has returned before the main window acts on it.
          if (IVideoMainWindow* main = video::MainWindow(); main && main->GetSafeHwnd())
            main->PostMessage(mainmsg::kSetFullscreen, 0, 0);
          return 0;
        case kNextImageCommand:
          SendNextPicture();
          return 0;
        case kPreviousImageCommand:
          SendPreviousPicture();
          return 0;
        case kClickModeCommand:
          ToggleClickMode();
          return 0;
        case kTextOptionsCommand:
          if (CVazazORShortcutManager* executor = CVazazORShortcutManager::GetInstance()) executor->OpenTextOptions();
          return 0;
        // The console's buttons are the main window's: repeat and random
        // set the album's modes, Play and Stop the songs, and the
        // equaliser opens or closes.
        case maincmd::kRepeat:
        case maincmd::kRandom:
        case CTransportBarWnd::kPlayId:
        case CTransportBarWnd::kStopId:
        case maincmd::kToggleEqualizer:
          // Only the command id is passed on. With the notification code and control handle
          // dropped, it reaches the main window in the form of a menu command.
          if (IVideoMainWindow* main = FullscreenWndMain()) main->SendMessage(WM_COMMAND, LOWORD(static_cast<DWORD>(wParam)), 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_DESTROY:
      // Runs before the base class sees the message, while the window handle is still good for
      // stopping timers and destroying children.
      OnDestroy();
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void RegisterFullscreenView(bool on) {
  static CFullscreenWnd* view = nullptr;
  if (on) {
    // Switching on twice keeps the same view.
    if (!view) view = new CFullscreenWnd;
    SetFullscreenView(view);
    return;
  }
  // The global pointer is cleared only if it still names this view, so a view registered by
  // someone else stays. It is cleared before the delete, so no caller can fetch a dead object.
  if (GetFullscreenView() == view) SetFullscreenView(nullptr);
  delete view;
  // Allows a later call with true to create a new view, and makes a second call with false
  // harmless.
  view = nullptr;
}
