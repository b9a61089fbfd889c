/*
 * Runs one video player on a GUI thread of its own and lets other threads drive it through
 * blocking calls. A call on CThreadSyncDirectVideo passes through CDirectVideoThread to the
 * dialog, which wraps it in a CTask and sends it to its window; the window procedure runs it on
 * the player's thread, then adjusts the repaint timer. The thread starts with the first user and
 * outlives the last one, whose departure only closes the film; Shutdown ends it. The player and
 * the dialog's fields need no lock because tasks and window messages are handled on that one
 * thread.
 */
#include "video/directshow/CDirectVideoThread.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "foundation/settings/CRegInt.h"
#include "foundation/threads/WaitWithMessages.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"
#include "video/directshow/CDirectVideo.h"
#include "video/streams/IRVVideoStream.h"

namespace {

constexpr const char* kClassName = "LumiraDirectVideoDlg";
constexpr UINT kRecreateMessage = 1026;
constexpr DWORD kThreadEndWaitMs = 10000;

std::mutex g_threadLock;
CDirectVideoThread* g_thread = nullptr;
std::function<HWND()> g_mainWindow;
// Guards only the user count, apart from g_threadLock, so counting never waits for a thread that
// is still starting.
std::mutex g_usersLock;
int g_users = 0;

// The player's settings of the program ("Setup"), read when the player is
// made.
int DirectVideoSetting(const char* key, int defaultValue) {
  CRegInt setting("Setup", key, defaultValue, 0);
  setting.Load();
  return setting;
}

}  // namespace

// Only the pointer to the name is kept, so the name must outlive the task; the callers here pass
// string literals.
CTask::CTask(const char* name, std::function<void(CDirectVideo*)> execute)
    : m_name(name), m_execute(std::move(execute)), m_done(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}

CTask::~CTask() { CloseHandle(m_done); }

// ---- the dialog --------------------------------------------------------------

CDirectVideoDlg::~CDirectVideoDlg() { Destroy(); }

// Must run on the thread that is to own the window, since Windows delivers a window's messages to
// its creating thread. When the window cannot be made, m_player stays null as well, and later
// calls return their default results.
bool CDirectVideoDlg::Create(HWND parent) {
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASSEX windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &CDirectVideoDlg::WindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClassEx(&windowClass);
  });
  m_parent = parent;
  const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN;
  // The style lacks WS_VISIBLE, so the window starts hidden; the small rectangle is a placeholder
  // until PlaceOverPicture sizes it.
  m_window = CreateWindowEx(0, kClassName, "", style, -100, -100, 10, 10, parent, nullptr, nullptr, this);
  if (!m_window) return false;
  // WindowProc finds the object through this slot. Messages sent while CreateWindowEx is still
  // running arrive before it is filled and get default handling.
  SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_player = new CDirectVideo(m_window, DirectVideoSetting("DSCorrectAspectRatio", 1) != 0,
                              DirectVideoSetting("PreferredDVResolution", 0));
  // The dialog holds its own reference, which Destroy gives back.
  m_player->AddRef();
  return true;
}

// May be called twice: ExitInstance calls it on the window's thread, and the destructor's later
// call then finds both pointers null. The window goes before the player, so messages handled
// during DestroyWindow still find a valid m_player.
void CDirectVideoDlg::Destroy() {
  if (m_window) {
    StopFrameTimer();
    DestroyWindow(m_window);
    m_window = nullptr;
  }
  if (m_player) {
    m_player->Release();
    m_player = nullptr;
  }
}

// SendMessage returns only after Handle has processed the message, which is why callers can keep
// the task and its results on their stack and capture them by reference. Called on the dialog's
// own thread it enters the window procedure directly, so a nested call does not wait for itself.
// Without a window the task is not run and the caller's preset result stands.
void CDirectVideoDlg::Run(CTask& task) {
  if (!m_window) return;
  SendMessage(m_window, kTaskMessage, reinterpret_cast<WPARAM>(&task), 0);
}

LRESULT CALLBACK CDirectVideoDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CDirectVideoDlg*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (!self) return DefWindowProc(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

HWND CDirectVideoDlg::InputTarget() const {
  if (m_host) return m_host;
  return g_mainWindow ? g_mainWindow() : nullptr;
}

void CDirectVideoDlg::OnTask(CTask& task) {
  // The caller waits for the event, however the task ends.
  struct Signal {
    HANDLE event;
    ~Signal() { SetEvent(event); }
  } signal{task.GetEvent()};
  const std::string name = task.GetName();
  task.Execute(m_player);
  // The task's name selects this step, so these strings must match those given in InitVideoStream
  // and ReleaseVideoStream.
  if (name == "InitVideoStream") ShowWindow(m_window, SW_SHOW);
  if (name == "ReleaseVideoStream") ShowWindow(m_window, SW_HIDE);
  // Any task may start, stop, move or speed up the picture.
  FollowPicture();
}

// Called after each task and on each timer tick; every pass either sets the timer again or stops
// it. For example, if frame 41 was drawn and the thread was then busy until frame 44 was due, the
// next pass sees 44, asks for one repaint and skips 42 and 43.
void CDirectVideoDlg::FollowPicture() {
  if (!m_window || !m_player || !IsWindowVisible(m_window) || !m_player->IsMoving()) {
    StopFrameTimer();
    return;
  }
  const int64_t frame = m_player->GetCurrentFrame();
  // A tick can come before the frame has changed; then nothing is redrawn and only the timer is
  // set again.
  if (frame != m_timedFrame) {
    m_timedFrame = frame;
    // FALSE leaves the background alone, so the black brush does not flash between two frames.
    InvalidateRect(m_window, nullptr, FALSE);
  }
  // Armed for the next frame's time, not at a fixed beat: frames the
  // clock passed while this thread was busy are left out, so the picture
  // keeps up with the sound.
  SetTimer(m_window, kTimerId, m_player->GetMillisecondsToNextFrame(), nullptr);
  m_timerArmed = true;
}

void CDirectVideoDlg::StopFrameTimer() {
  if (m_timerArmed && m_window) KillTimer(m_window, kTimerId);
  m_timerArmed = false;
  // Forgetting the frame makes the next run repaint at once, even if the film resumes on the same
  // frame.
  m_timedFrame = -1;
}

LRESULT CDirectVideoDlg::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTaskMessage:
      if (auto* task = reinterpret_cast<CTask*>(wParam)) OnTask(*task);
      return 0;
    case WM_KEYDOWN:
      m_keyDown = true;
      // Posted rather than sent, so the player's thread does not wait for the thread that owns the
      // target window.
      PostMessage(InputTarget(), message, wParam, lParam);
      return 0;
    case WM_KEYUP:
      // A key up whose key down went elsewhere still reaches the host whole.
      if (!m_keyDown) PostMessage(InputTarget(), WM_KEYDOWN, wParam, 1);
      // Cleared on every key up, so the next key up without a key down seen here gets one made for
      // it.
      m_keyDown = false;
      PostMessage(InputTarget(), message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      PostMessage(InputTarget(), message, wParam, lParam);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(m_window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // Nonzero tells Windows that the background has been erased.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint run even without a player: they validate the dirty area, and
      // without that Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(m_window, &paint);
      if (m_player) m_player->Paint(dc);
      EndPaint(m_window, &paint);
      return 0;
    }
    case WM_SHOWWINDOW: {
      InvalidateRect(m_window, nullptr, TRUE);
      const LRESULT result = DefWindowProc(m_window, message, wParam, lParam);
      // Shown, the running picture moves again (looked at once the window
      // is visible, which it becomes after this message); hidden, it costs
      // nothing.
      if (wParam) {
        SetTimer(m_window, kTimerId, 1, nullptr);
        m_timerArmed = true;
      } else {
        StopFrameTimer();
      }
      return result;
    }
    case WM_SIZE:
      return 0;
    case 1125:
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId) FollowPicture();
      return 0;
    default:
      break;
  }
  return DefWindowProc(m_window, message, wParam, lParam);
}

// A null path is passed on as an empty one. E_FAIL remains the result when there is no window or
// no player to run the task.
HRESULT CDirectVideoDlg::InitVideoStream(const char* path) {
  HRESULT result = E_FAIL;
  const std::string name = path ? path : "";
  CTask task("InitVideoStream", [&](CDirectVideo* player) {
    if (player) result = player->OpenWithFormat(name.c_str(), MEDIASUBTYPE_RGB24, 0);
  });
  Run(task);
  return result;
}

HRESULT CDirectVideoDlg::GetStreamInfo(RVVideoStreamInfo* info) {
  HRESULT result = E_FAIL;
  CTask task("GetStreamInfo", [&](CDirectVideo* player) {
    if (player) result = player->GetStreamInfo(info);
  });
  Run(task);
  return result;
}

std::string CDirectVideoDlg::GetVideofilePath() {
  std::string path;
  CTask task("GetVideofilePath", [&](CDirectVideo* player) {
    if (player) path = player->GetPath();
  });
  Run(task);
  return path;
}

// The window is hidden while it changes parent and size, so it is not seen at its old place in the
// new host. A null host returns it to the original parent with zero size and leaves it hidden.
int CDirectVideoDlg::SetHwnd(HWND host) {
  CTask task("SetHwnd", [&](CDirectVideo*) {
    if (host != m_host) {
      char line[64];
      std::snprintf(line, sizeof line, "video player: shows in %p\n", static_cast<void*>(host));
      OutputDebugString(line);
    }
    m_host = host;
    ShowWindow(m_window, SW_HIDE);
    SetParent(m_window, host ? host : m_parent);
    PlaceOverPicture(host);
    if (host) ShowWindow(m_window, SW_SHOW);
  });
  Run(task);
  return 0;
}

// Works in two passes. The dialog first fills the host so that the player can lay out its picture
// for the full area, then shrinks to that picture. With an 800 by 600 host and a reported picture
// from (0,75) to (800,525), the dialog moves to (0,75) with size 800 by 450, leaving bars of 75
// pixels above and below.
void CDirectVideoDlg::PlaceOverPicture(HWND host) {
  RECT client{};
  if (host) GetClientRect(host, &client);
  MoveWindow(m_window, 0, 0, client.right - client.left, client.bottom - client.top, FALSE);
  // Cleared before the early returns, so bars of an earlier host or film are not reported for this
  // one.
  m_hostBars[0] = m_hostBars[1] = RECT{};
  if (!m_player) return;
  m_player->SetHostWindow(m_window);
  RECT bars[2] = {};
  const RECT picture = m_player->GetPictureRect();
  // Without a film's size the picture is the whole area.
  if (!host || !m_player->GetUnusedBorders(&bars[0], &bars[1]) || IsRectEmpty(&picture) || EqualRect(&picture, &client))
    return;
  m_hostBars[0] = bars[0];
  m_hostBars[1] = bars[1];
  MoveWindow(m_window, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top, FALSE);
  // The window's size has changed since the first call, so the player is given it again.
  m_player->SetHostWindow(m_window);
}

// Returns the bars saved by the last PlaceOverPicture, not a fresh measurement. Either pointer may
// be null; the result is TRUE when at least one bar has an area.
BOOL CDirectVideoDlg::GetUnusedBorders(RECT* first, RECT* second) {
  BOOL any = FALSE;
  CTask task("GetUnusedBorders", [&](CDirectVideo*) {
    if (first) *first = m_hostBars[0];
    if (second) *second = m_hostBars[1];
    any = !IsRectEmpty(&m_hostBars[0]) || !IsRectEmpty(&m_hostBars[1]);
  });
  Run(task);
  return any;
}

HWND CDirectVideoDlg::GetHwnd() {
  HWND host = nullptr;
  CTask task("GetHwnd", [&](CDirectVideo*) { host = m_host; });
  Run(task);
  return host;
}

// Defines a dialog method that runs one player call as a task. Call is pasted after "player->", so
// its argument names must be those declared in Method. Default is what the caller gets without a
// window or a player.
#define LUMIRA_PLAYER_TASK(Result, Method, Name, Call, Default)          \
  Result CDirectVideoDlg::Method {                                       \
    Result result = Default;                                             \
    CTask task(Name, [&](CDirectVideo* player) {                         \
      if (player) result = player->Call;                                 \
    });                                                                  \
    Run(task);                                                           \
    return result;                                                       \
  }

// Some names differ from the player's: Start calls Run, Stop calls StopPlayback and
// ReleaseVideoStream calls Close.
LUMIRA_PLAYER_TASK(BOOL, Start(), "Start", Run(), FALSE)
LUMIRA_PLAYER_TASK(BOOL, Pause(), "Pause", Pause(), FALSE)
LUMIRA_PLAYER_TASK(BOOL, Stop(), "Stop", StopPlayback(), FALSE)
LUMIRA_PLAYER_TASK(BOOL, SetPosition(LONGLONG milliseconds), "SetPosition", SetPosition(milliseconds), FALSE)
LUMIRA_PLAYER_TASK(BOOL, SetFastPlay(int mode), "SetFastPlay", SetFastPlay(mode), FALSE)
LUMIRA_PLAYER_TASK(BOOL, SetPlaybackRate(double rate), "SetPlaybackRate", SetPlaybackRate(rate), FALSE)
LUMIRA_PLAYER_TASK(double, GetCurrentPositionInPercent(), "GetCurrentPositionInPercent",
                   GetCurrentPositionInPercent(), 0.0)
LUMIRA_PLAYER_TASK(BOOL, SetPositions(LONGLONG startMs, LONGLONG stopMs), "SetPositions",
                   SetPositions(startMs, stopMs), FALSE)
LUMIRA_PLAYER_TASK(LONGLONG, GetFileLenInSamples(), "GetFileLenInSamples", GetFileLenInSamples(), 0)
LUMIRA_PLAYER_TASK(HRESULT, ReleaseVideoStream(), "ReleaseVideoStream", Close(), E_FAIL)

#undef LUMIRA_PLAYER_TASK

bool CDirectVideoDlg::IsFrameTimerArmed() {
  bool armed = false;
  // Reads the state from before this task's own FollowPicture, which OnTask runs afterwards.
  CTask task("IsFrameTimerArmed", [&](CDirectVideo*) { armed = m_timerArmed; });
  Run(task);
  return armed;
}

void CDirectVideoDlg::SetVolume(float factor) {
  CTask task("SetVolume", [&](CDirectVideo* player) {
    if (player) player->SetVolume(factor);
  });
  Run(task);
}

// ---- the thread --------------------------------------------------------------

CDirectVideoThread::CDirectVideoThread()
    : CRVGuiThread("GUIDirectVideoThread"), m_ready(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
  // The object must outlive its thread, because Shutdown waits on its handle and then deletes it.
  m_bAutoDelete = FALSE;
}

CDirectVideoThread::~CDirectVideoThread() { CloseHandle(m_ready); }

// The lock is held until the new thread reports ready, so callers arriving together share one
// thread and none sees it before its window has been attempted. A thread whose window failed is
// still returned; its calls yield the defaults.
CDirectVideoThread* CDirectVideoThread::GetDirectVideoThread() {
  std::lock_guard hold(g_threadLock);
  if (g_thread) return g_thread;
  auto* thread = new CDirectVideoThread;
  if (!thread->StartGui(THREAD_PRIORITY_NORMAL, 0, 0, nullptr, nullptr, nullptr)) {
    delete thread;
    return nullptr;
  }
  // The caller's windows keep answering; keys pressed meanwhile wait for
  // its own loop.
  WaitLeavingInputQueued(thread->m_ready);
  g_thread = thread;
  return g_thread;
}

// The pointer is taken out under the lock, but the wait happens outside it. WM_QUIT ends the
// message loop, and ExitInstance then destroys the window on its own thread. Users keep a raw
// pointer to the thread, so they must be gone before this is called.
void CDirectVideoThread::Shutdown() {
  CDirectVideoThread* thread = nullptr;
  {
    std::lock_guard hold(g_threadLock);
    thread = g_thread;
    g_thread = nullptr;
  }
  if (!thread) return;
  PostThreadMessage(thread->m_nThreadID, WM_QUIT, 0, 0);
  WaitForSingleObject(thread->m_hThread, kThreadEndWaitMs);
  delete thread;
}

// Call this before the first user appears: InitInstance reads the source as the thread starts, and
// no lock guards it.
void CDirectVideoThread::SetMainWindowSource(std::function<HWND()> source) { g_mainWindow = std::move(source); }

bool CDirectVideoThread::Exists() {
  std::lock_guard hold(g_threadLock);
  return g_thread != nullptr;
}

BOOL CDirectVideoThread::InitInstance() {
  m_dialog.Create(g_mainWindow ? g_mainWindow() : nullptr);
  // Set even when Create failed, or GetDirectVideoThread would wait forever.
  SetEvent(m_ready);
  return TRUE;
}

int CDirectVideoThread::ExitInstance(int quitCode) {
  // Done here because DestroyWindow works only on the thread that created the window.
  m_dialog.Destroy();
  return quitCode;
}

void CDirectVideoThread::DispatchThreadMessage(const MSG& message) {
  // A message posted to the thread has no window, so DispatchMessage could not deliver it; it has
  // to be caught here.
  if (!message.hwnd && message.message == kRecreateMessage) {
    if (!m_dialog.GetWindow()) m_dialog.Create(g_mainWindow ? g_mainWindow() : nullptr);
    SetEvent(m_ready);
    return;
  }
  TranslateMessage(&message);
  DispatchMessage(&message);
}

void ShowDirectVideoWindow(BOOL show) {
  // Held across ShowWindow, so Shutdown cannot detach and delete the thread in between.
  std::lock_guard hold(g_threadLock);
  if (g_thread && g_thread->GetDialogWindow()) ShowWindow(g_thread->GetDialogWindow(), show ? SW_SHOW : SW_HIDE);
}

// ---- the users -----------------------------------------------------------------

CThreadSyncDirectVideo::CThreadSyncDirectVideo() : m_thread(CDirectVideoThread::GetDirectVideoThread()) {
  std::lock_guard hold(g_usersLock);
  // Counted even if the thread could not start, which keeps the count balanced with the
  // destructor.
  ++g_users;
}

CThreadSyncDirectVideo::~CThreadSyncDirectVideo() {
  bool last = false;
  {
    std::lock_guard hold(g_usersLock);
    last = --g_users == 0;
  }
  // Done after the users' lock is released, since this call blocks until the player's thread has
  // closed the film.
  if (last && m_thread) m_thread->GetDialog().ReleaseVideoStream();
}

int CThreadSyncDirectVideo::GetUserCount() {
  std::lock_guard hold(g_usersLock);
  return g_users;
}

// m_thread is null when the thread could not start; this and the following calls then return the
// same defaults the dialog gives without a player.
HRESULT CThreadSyncDirectVideo::InitVideoStream(const char* path) {
  return m_thread ? m_thread->InitVideoStream(path) : E_FAIL;
}
HRESULT CThreadSyncDirectVideo::GetStreamInfo(RVVideoStreamInfo* info) {
  return m_thread ? m_thread->GetStreamInfo(info) : E_FAIL;
}
std::string CThreadSyncDirectVideo::GetVideofilePath() { return m_thread ? m_thread->GetVideofilePath() : ""; }
int CThreadSyncDirectVideo::SetHwnd(HWND host) { return m_thread ? m_thread->SetHwnd(host) : 0; }
HWND CThreadSyncDirectVideo::GetHwnd() { return m_thread ? m_thread->GetHwnd() : nullptr; }
BOOL CThreadSyncDirectVideo::Start() { return m_thread ? m_thread->Start() : FALSE; }
BOOL CThreadSyncDirectVideo::Pause() { return m_thread ? m_thread->Pause() : FALSE; }
BOOL CThreadSyncDirectVideo::Stop() { return m_thread ? m_thread->Stop() : FALSE; }
BOOL CThreadSyncDirectVideo::SetPosition(LONGLONG milliseconds) {
  return m_thread ? m_thread->SetPosition(milliseconds) : FALSE;
}
BOOL CThreadSyncDirectVideo::SetFastPlay(int mode) { return m_thread ? m_thread->SetFastPlay(mode) : FALSE; }
BOOL CThreadSyncDirectVideo::SetPlaybackRate(double rate) { return m_thread ? m_thread->SetPlaybackRate(rate) : FALSE; }
double CThreadSyncDirectVideo::GetCurrentPositionInPercent() {
  return m_thread ? m_thread->GetCurrentPositionInPercent() : 0.0;
}
void CThreadSyncDirectVideo::SetVolume(float factor) {
  if (m_thread) m_thread->SetVolume(factor);
}
BOOL CThreadSyncDirectVideo::SetPositions(LONGLONG startMs, LONGLONG stopMs) {
  return m_thread ? m_thread->SetPositions(startMs, stopMs) : FALSE;
}
LONGLONG CThreadSyncDirectVideo::GetFileLenInSamples() { return m_thread ? m_thread->GetFileLenInSamples() : 0; }
BOOL CThreadSyncDirectVideo::GetUnusedBorders(RECT* first, RECT* second) {
  return m_thread ? m_thread->GetUnusedBorders(first, second) : FALSE;
}
