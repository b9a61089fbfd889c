#pragma once
// The page preview of the photo print dialog: a static control that keeps
// the printer page's aspect ratio inside the place it was laid out at, and
// shows a picture that a worker thread draws off-screen in two passes. The
// owner hears of the progress through posted messages; painting only copies
// the finished picture and never waits longer than the lock timeout.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/mfc/CStatic.h"
#include "ui/print/IPrintPreviewSource.h"

class CBitmap;
class CDC;
class CRVThread;

class CBitmapCtrl : public CStatic {
 public:
  // Posted to the owner (and 1025 to the control itself, to repaint).
  static constexpr UINT kDrawingStarted = 1025;
  static constexpr UINT kFirstPassDone = 1026;
  static constexpr UINT kDrawingFinished = 1027;
  static constexpr DWORD kLockTimeoutMs = 1000;

  CBitmapCtrl();
  ~CBitmapCtrl() override;

  void SetOwner(CWnd* owner) { m_owner = owner; }
  void SetKeepRunning(BYTE keepRunning) { m_keepRunning = keepRunning; }
  // Fits the control to the page; `parameters` (56 bytes) may be null.
  void SetSource(IPrintPreviewSource* source, const PrintPageSetup* page, const BYTE* parameters);
  void StartDrawing();
  void ReleaseOffscreen();
  CDC* GetMemoryDC() const { return m_memoryDC.get(); }

  // TRUE also when the state could not be read in time.
  BOOL IsRunning();
  void SetRunning(BYTE running);
  void SetStopRequest(BYTE stop);
  BYTE GetStopRequest() const { return m_stopRequest.load(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static UINT Worker(LPVOID self);
  void Draw();
  void FitToPage();
  bool CreateOffscreen();
  void OnPaint(HDC given);
  // Asks the worker to stop and waits until its thread has ended.
  void WaitForWorker();
  static void Post(HWND window, UINT message);

  IPrintPreviewSource* m_source = nullptr;
  const PrintPageSetup* m_page = nullptr;
  std::array<BYTE, kPrintLayoutParameterSize> m_parameters{};
  RECT m_layoutRect{};
  BOOL m_layoutRectTaken = FALSE;
  BYTE m_offscreenReady = 0;
  BYTE m_keepRunning = 0;
  std::atomic<BYTE> m_stopRequest{0};
  BYTE m_running = 0;
  DWORD m_lockTimeout = kLockTimeoutMs;
  std::unique_ptr<CBitmap> m_bitmap;
  HGDIOBJ m_previousBitmap = nullptr;
  std::timed_mutex m_drawingLock;
  std::timed_mutex m_stopLock;
  std::timed_mutex m_stateLock;
  std::unique_ptr<CDC> m_memoryDC;
  CWnd* m_owner = nullptr;
  // The drawing thread, kept until it has been joined: the worker's last
  // steps still touch this control.
  std::unique_ptr<CRVThread> m_worker;
};
