#pragma once
// The rendering thread "VideoEngine": it makes the one engine, answers the
// main window's handshake (1347) by building the effect catalogue, and then
// renders on the ticks of a 33 ms multimedia timer. The timer rests after a
// second in which no output window wanted a frame, until a window that
// becomes active wakes the thread (1044). 1042 and 1043 hold and
// release it around the main window's re-creation; WM_QUIT ends it. The
// application object drives it through IRenderingEngine.

#include <memory>

#include "app/core/IRenderingEngine.h"
#include "platform/base/WinTypes.h"

class CRVTessoThread;
class CVideoEngine;

class CVideoEngineThread : public IRenderingEngine {
 public:
  static constexpr UINT kHoldMessage = 1042;
  static constexpr UINT kReleaseMessage = 1043;
  static constexpr UINT kHandshakeMessage = 1347;
  // An output window became active: the resting frame timer starts again.
  static constexpr UINT kWakeMessage = 1044;
  static constexpr int kIdleTicksBeforeRest = 30;
  static constexpr UINT kPeriodMs = 33;
  static constexpr UINT kResolutionMs = 2;
  static constexpr LONG kMaxPendingTicks = 100;
  static constexpr DWORD kHoldWaitMs = 10000;
  static constexpr DWORD kEndWaitMs = 10000;

  CVideoEngineThread();
  ~CVideoEngineThread() override;
  CVideoEngineThread(const CVideoEngineThread&) = delete;
  CVideoEngineThread& operator=(const CVideoEngineThread&) = delete;

  bool Start() override;
  bool WaitUntilReady(DWORD timeoutMs) override;
  void ResumeRendering() override;
  void PauseRendering() override;
  void Stop() override;
  DWORD GetThreadId() override;

  // The engine, or null before the thread made it and after it ended.
  static CVideoEngine* GetEngine();
  // Whether the caller runs on the engine's thread.
  static bool IsEngineThread();
  // Non-zero: a due tick renders into the targets even while nothing plays.
  static void SetRenderAlways(LONG value);
  static LONG GetRenderAlways();
  // Ticks posted and not yet consumed (0-100).
  static LONG GetPendingTicks();
  // Starts the frame timer again when it rests; any thread.
  static void Wake();
  // Whether the handshake built the effect catalogue in this run.
  static bool IsCatalogueBuilt();
  HANDLE GetThreadEndedEvent() const { return m_ended; }
  HANDLE GetHoldEvent() const { return m_hold; }

 private:
  void Release();

  std::unique_ptr<CRVTessoThread> m_thread;
  HANDLE m_start = nullptr;
  HANDLE m_hold = nullptr;
  HANDLE m_ended = nullptr;
  bool m_running = false;
};
