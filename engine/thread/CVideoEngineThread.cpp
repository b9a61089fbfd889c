/*
 * Runs one engine on its own thread and paces its frames by a periodic timer whose callback only
 * counts and posts messages. The class's methods act from other threads by posting to that
 * thread's queue and waiting on events, while file-level atomics and handles carry the shared
 * state. The thread makes its engine and message queue, signals the start event, waits for the
 * handshake that builds the catalogue, then loops until WM_QUIT. Callers therefore go through
 * Start, WaitUntilReady and the handshake before they pause, resume or stop.
 */
#include "engine/thread/CVideoEngineThread.h"

#include <atomic>
#include <mutex>
#include <string>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/shortcuts/IVideoEngineShortcuts.h"
#include "effects/catalogue/EffectCatalogue.h"
#include "engine/core/CEngineOverlays.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "foundation/settings/PhotoEditMode.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Kernel.h"

namespace {

// The thread's process-wide state: one engine thread runs at a time.
std::atomic<CVideoEngine*> g_engine{nullptr};
// Guards g_pendingTicks, which the timer callback raises and the engine thread clears.
std::mutex g_tickLock;
LONG g_pendingTicks = 0;
// 1 until the handshake arrives and again once the thread should end; the frame loop runs only
// while it is 0.
std::atomic<LONG> g_endFlag{1};
std::atomic<LONG> g_renderAlways{1};
// Outlives the engine, so the aspect mode of one run is handed to the engine of the next.
std::atomic<int> g_savedAspectMode{0};
std::atomic<bool> g_catalogueBuilt{false};
// Set once the message queue exists and cleared when the frame loop ends; while it is 0, Wake
// posts nothing.
std::atomic<DWORD> g_threadId{0};
// Copies of the handles that the started instance owns, for use by the thread procedure.
HANDLE g_holdEvent = nullptr;
HANDLE g_endedEvent = nullptr;

// Times each rendering step for the performance window.
CAsynchPerformanceMeter& VideoCalcMeter() {
  static CAsynchPerformanceMeter meter("VideoCalc", 25, "VideoEngine", nullptr, 0);
  return meter;
}

// The engine's operations that shortcuts reach, on the engine that runs.
class CEngineShortcuts final : public IVideoEngineShortcuts {
 public:
  void ToggleDescription() override {
    if (CVideoEngine* engine = g_engine.load())
      engine->SetOverlayFlags(engine->GetOverlayFlags() ^ CEngineOverlays::kDescriptor);
  }
  // The zoomed view is moved by the edit modes, which the engine does not
  // have yet.
  void MoveZoom(int, int, int, int) override {}
};
CEngineShortcuts g_shortcuts;

void VideoEngineThreadLog(const char* text) {
  OutputDebugString("VideoEngine: ");
  OutputDebugString(text);
  OutputDebugString("\n");
}

void ResetPendingTicks() {
  std::lock_guard guard(g_tickLock);
  g_pendingTicks = 0;
}

// Runs outside the engine thread, so it renders nothing and only posts WM_TIMER to the thread id
// given as user data. At 100 unconsumed ticks it stops posting, which keeps a stalled thread's
// queue from filling with ticks.
void CALLBACK OnTimerTick(UINT, UINT, DWORD_PTR threadId, DWORD_PTR, DWORD_PTR) {
  bool post = false;
  {
    std::lock_guard guard(g_tickLock);
    if (g_pendingTicks < CVideoEngineThread::kMaxPendingTicks) {
      ++g_pendingTicks;
      post = true;
    }
  }
  if (post) PostThreadMessage(static_cast<DWORD>(threadId), WM_TIMER, 0, 0);
}

void BuildCatalogue() {
  BuildEffectCatalogue();
  g_catalogueBuilt = true;
  const size_t skipped = SkippedCatalogueEntries().size();
  if (skipped) VideoEngineThreadLog((std::to_string(skipped) + " catalogue entries left out: their effects are not built").c_str());
}

// The engine goes first: it renders with the effects being torn down.
void DestroyEngineAndCatalogue() {
  // Exchanged for null before the delete, so GetEngine and the shortcuts no longer hand out the
  // pointer once destruction begins.
  CVideoEngine* engine = g_engine.exchange(nullptr);
  delete engine;
  DestroyEffectCatalogue();
}

// False when no output window wanted a frame.
bool RenderStep() {
  MSG message;
  // A slow frame is followed by one frame, never by a burst.
  while (PeekMessage(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
  VideoCalcMeter().Start();
  const EngineServices& services = engine::GetServices();
  bool voicePlays = false;
  // Without a playEngine service the step counts as online with no voice playing, and
  // g_renderAlways alone decides between rendering and repainting.
  const bool online = !services.playEngine || services.playEngine(&voicePlays);
  const bool plays = voicePlays || g_renderAlways.load() != 0;
  CVideoEngine* engine = g_engine.load();
  // This exit and the next return true although nothing is drawn, so they reset the idle count and
  // the timer keeps running.
  if (!online || !engine || !engine->IsRenderingEnabled()) return true;
  if (!engine->GetMainWindow()) return true;
  IVideoTargetRegistry* targets = services.targets ? services.targets() : nullptr;
  if (!targets) return false;
  if (!targets->AnyTargetActive()) {
    // With edits written into the photos the queue holds nothing worth
    // loading ahead.
    if (EditsKeptBesideThePhotos()) engine->AdvancePictureQueue();
    return false;
  }
  if (plays)
    targets->RenderToTargets(*engine);
  else
    targets->RepaintAll();
  return true;
}

UINT StartFrameTimer() {
  const UINT timer = timeSetEvent(CVideoEngineThread::kPeriodMs, CVideoEngineThread::kResolutionMs, OnTimerTick,
                                  GetCurrentThreadId(), TIME_PERIODIC);
  if (!timer) VideoEngineThreadLog("the frame timer could not be started");
  return timer;
}

UINT VideoEngineThreadProc(LPVOID parameter) {
  const HANDLE start = static_cast<HANDLE>(parameter);
  g_engine = new CVideoEngine;
  g_engine.load()->SetAspectMode(g_savedAspectMode);
  MSG message;
  // Makes Windows create this thread's message queue. Before that, a PostThreadMessage from the
  // timer or another thread would fail.
  PeekMessage(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  ResetPendingTicks();
  // Frames go only to output windows: without their registry every tick
  // would find nothing to do, and an idle program must not wake 30 times a
  // second for that.
  UINT timer = 0;
  if (engine::GetServices().targets)
    timer = StartFrameTimer();
  else
    VideoEngineThreadLog("no video output windows: the frame timer stays off");
  g_threadId = GetCurrentThreadId();
  SetEvent(start);

  g_endFlag = 1;
  HANDLE handshake = nullptr;
  for (;;) {
    // WM_QUIT before the handshake leaves g_endFlag at 1, so no catalogue is built and the frame
    // loop is skipped.
    if (!GetMessage(&message, nullptr, 0, 0)) break;
    if (message.message == WM_TIMER) {
      ResetPendingTicks();
    } else if (message.message == CVideoEngineThread::kHandshakeMessage) {
      g_endFlag = 0;
      handshake = reinterpret_cast<HANDLE>(message.wParam);
      break;
    }
  }
  if (g_endFlag == 0) {
    BuildCatalogue();
    if (CVideoEngine* engine = g_engine.load()) engine->CreateInteractiveEffects();
    VideoEngineThreadLog("effect catalogue built");
  }
  // Signalled only after the catalogue is built, so the sender of the handshake can wait on this
  // event for the effects.
  if (handshake) SetEvent(handshake);

  // While held, ticks still set renderDue, so the release message itself can lead to a frame
  // without waiting for the next tick.
  int hold = 0;
  bool renderDue = false;
  // Ticks in a row that found no window wanting a frame: after a second of
  // them the timer rests until a window wakes the thread.
  int idleTicks = 0;
  while (g_endFlag == 0) {
    bool mayRender = true;
    if (!GetMessage(&message, nullptr, 0, 0)) {
      g_endFlag = 1;
    } else if (message.message == WM_TIMER) {
      ResetPendingTicks();
      renderDue = true;
    } else if (message.message == CVideoEngineThread::kHoldMessage) {
      hold = 1;
      SetEvent(g_holdEvent);
      mayRender = false;
    } else if (message.message == CVideoEngineThread::kReleaseMessage) {
      ResetEvent(g_holdEvent);
      hold = 0;
    } else if (message.message == CVideoEngineThread::kWakeMessage) {
      idleTicks = 0;
      if (!timer && engine::GetServices().targets) timer = StartFrameTimer();
    }
    if (mayRender) {
      if (hold) {
        // The GUI thread may be waiting for the hold.
        SetEvent(g_holdEvent);
      } else if (renderDue && g_endFlag == 0) {
        idleTicks = RenderStep() ? 0 : idleTicks + 1;
        renderDue = false;
        // 30 idle ticks of 33 ms make 990 ms. Ticks during a hold do not count, since RenderStep
        // is not called then.
        if (timer && idleTicks >= CVideoEngineThread::kIdleTicksBeforeRest) {
          timeKillEvent(timer);
          timer = 0;
        }
      }
    }
    ResetPendingTicks();
    VideoCalcMeter().Stop();
  }

  g_threadId = 0;
  if (timer) timeKillEvent(timer);
  if (CVideoEngine* engine = g_engine.load()) g_savedAspectMode = engine->GetAspectMode();
  // Frees a PauseRendering call that is still waiting, since its hold message will no longer be
  // read.
  SetEvent(g_holdEvent);
  DestroyEngineAndCatalogue();
  // Comes after the teardown, so a Stop that sees this event knows the engine and the catalogue
  // are gone.
  SetEvent(g_endedEvent);
  return 0;
}

}  // namespace

CVideoEngineThread::CVideoEngineThread() = default;

CVideoEngineThread::~CVideoEngineThread() {
  if (m_running) Stop();
  Release();
}

// Start calls this too, to drop the handles of an earlier run or of a start that failed halfway.
void CVideoEngineThread::Release() {
  for (HANDLE* handle : {&m_start, &m_hold, &m_ended}) {
    if (*handle) CloseHandle(*handle);
    *handle = nullptr;
  }
}

bool CVideoEngineThread::Start() {
  if (m_running) return true;
  Release();
  // Auto-reset: one successful WaitUntilReady uses the signal up. The hold and ended events are
  // manual-reset and stay signalled until they are reset.
  m_start = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_hold = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_ended = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!m_start || !m_hold || !m_ended) return false;
  g_holdEvent = m_hold;
  g_endedEvent = m_ended;
  g_catalogueBuilt = false;
  g_endFlag = 1;
  m_thread.reset(BeginTessoThread(VideoEngineThreadProc, m_start, "VideoEngine", THREAD_PRIORITY_BELOW_NORMAL));
  m_running = m_thread != nullptr;
  if (m_running) {
    VideoEngineThreadLog("started");
    IVideoEngineShortcuts::s_current = &g_shortcuts;
  }
  return m_running;
}

bool CVideoEngineThread::WaitUntilReady(DWORD timeoutMs) {
  return m_start && WaitForSingleObject(m_start, timeoutMs) == WAIT_OBJECT_0;
}

DWORD CVideoEngineThread::GetThreadId() { return m_thread ? m_thread->m_nThreadID : 0; }

void CVideoEngineThread::ResumeRendering() {
  if (m_running) PostThreadMessage(GetThreadId(), kReleaseMessage, 0, 0);
}

// Blocks until the engine thread confirms the hold, for at most 10 s. After a timeout it only logs
// and returns, so the caller cannot tell that rendering may still be going on.
void CVideoEngineThread::PauseRendering() {
  if (!m_running) return;
  PostThreadMessage(GetThreadId(), kHoldMessage, 0, 0);
  if (WaitForSingleObject(m_hold, kHoldWaitMs) != WAIT_OBJECT_0) VideoEngineThreadLog("the hold was not confirmed within 10 s");
}

void CVideoEngineThread::Stop() {
  if (!m_running) return;
  m_running = false;
  if (IVideoEngineShortcuts::s_current == &g_shortcuts) IVideoEngineShortcuts::s_current = nullptr;
  PostThreadMessage(GetThreadId(), WM_QUIT, 0, 0);
  g_endFlag = 1;
  if (WaitForSingleObject(m_ended, kEndWaitMs) != WAIT_OBJECT_0) {
    // The thread still runs: it keeps its object, and the shutdown goes on.
    VideoEngineThreadLog("VideoEngine did not end within 10 s");
    (void)m_thread.release();
    // Dropped without being closed, because the thread that still runs will signal the hold and
    // ended events later.
    m_hold = m_ended = m_start = nullptr;
    return;
  }
  // The ended event is set shortly before the procedure returns, so the thread itself is awaited
  // before its object is deleted.
  WaitForSingleObject(m_thread->m_hThread, INFINITE);
  m_thread.reset();
  VideoEngineThreadLog("ended");
}

CVideoEngine* CVideoEngineThread::GetEngine() { return g_engine.load(); }

bool CVideoEngineThread::IsEngineThread() {
  const DWORD id = g_threadId.load();
  return id != 0 && id == GetCurrentThreadId();
}
void CVideoEngineThread::SetRenderAlways(LONG value) { g_renderAlways = value; }
LONG CVideoEngineThread::GetRenderAlways() { return g_renderAlways; }

LONG CVideoEngineThread::GetPendingTicks() {
  std::lock_guard guard(g_tickLock);
  return g_pendingTicks;
}

bool CVideoEngineThread::IsCatalogueBuilt() { return g_catalogueBuilt; }

void CVideoEngineThread::Wake() {
  if (const DWORD id = g_threadId.load()) PostThreadMessage(id, kWakeMessage, 0, 0);
}
