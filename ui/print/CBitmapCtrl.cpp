/*
 * Draws the print page on a worker thread into an off-screen bitmap, which painting copies to the
 * window. SetSource stores the source and the page and resizes the control; StartDrawing then
 * makes the bitmap and starts Worker, which runs both passes in Draw. m_drawingLock keeps painting
 * and drawing apart, and m_stateLock guards the running flag. Source and page set-up are held as
 * bare pointers, so both must outlive the worker. WaitForWorker joins the thread and has to come
 * before anything the worker uses is freed.
 */
#include "ui/print/CBitmapCtrl.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "foundation/threads/CRVThread.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr double kDefaultRatio = 4.0 / 3.0;

}  // namespace

CBitmapCtrl::CBitmapCtrl() = default;

CBitmapCtrl::~CBitmapCtrl() {
  // Needed besides the wait in ReleaseOffscreen, which returns early when there is no bitmap.
  WaitForWorker();
  ReleaseOffscreen();
}

void CBitmapCtrl::SetSource(IPrintPreviewSource* source, const PrintPageSetup* page, const BYTE* parameters) {
  m_source = source;
  m_page = page;
  // Null leaves the bytes of the previous call in place.
  if (parameters) std::memcpy(m_parameters.data(), parameters, m_parameters.size());
  FitToPage();
}

void CBitmapCtrl::FitToPage() {
  if (!m_page || !m_hWnd) return;
  double ratio = kDefaultRatio;
  if (m_page->printerDC) {
    const int width = GetDeviceCaps(m_page->printerDC, HORZSIZE);
    const int height = GetDeviceCaps(m_page->printerDC, VERTSIZE);
    if (width > 0 && height > 0) ratio = static_cast<double>(width) / height;
  } else if (SIZE size{}; m_source && m_source->GetPageSize(*m_page, size) && size.cx > 0 && size.cy > 0) {
    ratio = static_cast<double>(size.cx) / size.cy;
  }
  CRect window;
  GetWindowRect(&window);
  // The place is measured once. Later fits start from this rectangle and not from the shrunken
  // window, so the control can grow again when the page changes shape.
  if (!m_layoutRectTaken) {
    CRect inParent = window;
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&inParent);
    m_layoutRect = inParent;
    m_layoutRectTaken = TRUE;
  }
  CRect fit(m_layoutRect);
  const int w = fit.Width(), h = fit.Height();
  if (w <= 0 || h <= 0) return;
  // A place too wide for the page keeps its height and is narrowed around its centre. For a 400 x
  // 300 place and a 210 x 297 page the ratio is 0.707, so the width becomes 212 and the left edge
  // moves by 94.
  if (static_cast<double>(w) / h > ratio) {
    const int width = static_cast<int>(h * ratio);
    fit.left += (w - width) / 2;
    fit.right = fit.left + width;
  } else {
    const int height = static_cast<int>(w / ratio);
    fit.top += (h - height) / 2;
    fit.bottom = fit.top + height;
  }
  if (fit.Width() == window.Width() && fit.Height() == window.Height()) return;
  MoveWindow(&fit);
}

bool CBitmapCtrl::CreateOffscreen() {
  if (m_offscreenReady) return true;
  if (!m_hWnd) return false;
  CRect client;
  GetClientRect(&client);
  CClientDC screen(this);
  auto dc = std::make_unique<CDC>();
  auto bitmap = std::make_unique<CBitmap>();
  if (!dc->CreateCompatibleDC(&screen) ||
      !bitmap->CreateCompatibleBitmap(&screen, std::max(1, client.Width()), std::max(1, client.Height())))
    return false;
  std::lock_guard lock(m_drawingLock);
  // The DC's first bitmap is kept because ReleaseOffscreen must select it back before it deletes
  // ours.
  m_previousBitmap = ::SelectObject(dc->GetSafeHdc(), static_cast<HBITMAP>(*bitmap));
  m_memoryDC = std::move(dc);
  m_bitmap = std::move(bitmap);
  m_offscreenReady = 1;
  return true;
}

void CBitmapCtrl::WaitForWorker() {
  if (!m_worker) return;
  SetStopRequest(1);
  while (IsRunning()) std::this_thread::sleep_for(kPollInterval);
  // The running flag drops shortly before the thread function returns, so the thread's handle is
  // waited for as well.
  if (m_worker->m_hThread) WaitForSingleObject(m_worker->m_hThread, INFINITE);
  m_worker.reset();
  // Left set, the request would stop the next worker at its start.
  SetStopRequest(0);
}

void CBitmapCtrl::StartDrawing() {
  if (IsRunning()) {
    if (m_keepRunning) return;
    WaitForWorker();
  }
  if (!CreateOffscreen()) return;
  // A worker that ended on its own is joined before the next one starts.
  WaitForWorker();
  // Set before the thread exists, so that it cannot overwrite the worker's own clearing of the
  // flag. The thread starts suspended, which lets m_worker be stored before Draw runs.
  SetRunning(1);
  auto thread = std::make_unique<CRVThread>(&CBitmapCtrl::Worker, this, "PrintPreview");
  if (!thread->Start(nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr, nullptr)) {
    SetRunning(0);
    return;
  }
  m_worker = std::move(thread);
  m_worker->ResumeThread();
}

UINT CBitmapCtrl::Worker(LPVOID self) {
  static_cast<CBitmapCtrl*>(self)->Draw();
  return 0;
}

// Messages are posted, not sent: the receiving thread may be blocked in WaitForWorker, and a send
// would then deadlock.
void CBitmapCtrl::Post(HWND window, UINT message) {
  if (window && ::IsWindow(window)) ::PostMessage(window, message, 0, 0);
}

void CBitmapCtrl::Draw() {
  const HWND control = m_hWnd;
  const HWND owner = m_owner ? m_owner->m_hWnd : nullptr;
  if (control) Post(owner, kDrawingStarted);
  CRect client;
  if (control) ::GetClientRect(control, &client);
  if (m_drawingLock.try_lock_for(std::chrono::milliseconds(m_lockTimeout))) {
    if (m_memoryDC) {
      HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
      ::FillRect(m_memoryDC->GetSafeHdc(), &client, white);
    }
    // Released before DrawPreview, which takes this lock itself; a timed_mutex cannot be locked
    // twice by one thread.
    m_drawingLock.unlock();
  }
  if (m_source && m_memoryDC) {
    const PrintPageSetup page = m_page ? *m_page : PrintPageSetup{};
    m_source->DrawPreview(m_memoryDC->GetSafeHdc(), page, m_stopRequest, client, m_drawingLock, m_lockTimeout, TRUE,
                          m_parameters.data(), 1, this);
    Post(owner, kFirstPassDone);
    m_source->DrawPreview(m_memoryDC->GetSafeHdc(), page, m_stopRequest, client, m_drawingLock, m_lockTimeout, FALSE,
                          m_parameters.data(), 1, this);
  }
  if (control) {
    Post(control, kDrawingStarted);
    Post(owner, kDrawingFinished);
  }
  SetStopRequest(0);
  // The last touch of this object: whoever waits for "not running" may
  // destroy it next. Cleared even when the window has gone, or the waiter
  // would wait for ever.
  SetRunning(0);
  // Uses only local handles and a static method, so it is valid even if the control has just been
  // destroyed.
  if (control) Post(owner, WM_SETCURSOR);
}

void CBitmapCtrl::OnPaint(HDC given) {
  PAINTSTRUCT paint{};
  HDC dc = given ? given : ::BeginPaint(m_hWnd, &paint);
  CreateOffscreen();
  // When the worker holds the lock too long, this paint copies nothing; the repaint that Draw
  // posts at its end makes up for it.
  if (m_memoryDC && m_drawingLock.try_lock_for(std::chrono::milliseconds(m_lockTimeout))) {
    CRect client;
    GetClientRect(&client);
    ::BitBlt(dc, 0, 0, client.Width(), client.Height(), m_memoryDC->GetSafeHdc(), 0, 0, SRCCOPY);
    m_drawingLock.unlock();
  }
  if (!given) ::EndPaint(m_hWnd, &paint);
}

void CBitmapCtrl::ReleaseOffscreen() {
  if (!m_memoryDC || !m_bitmap || !m_previousBitmap) return;
  WaitForWorker();
  std::lock_guard lock(m_drawingLock);
  ::SelectObject(m_memoryDC->GetSafeHdc(), m_previousBitmap);
  m_bitmap.reset();
  m_memoryDC.reset();
  m_previousBitmap = nullptr;
  m_offscreenReady = 0;
}

BOOL CBitmapCtrl::IsRunning() {
  if (!m_stateLock.try_lock_for(std::chrono::milliseconds(m_lockTimeout))) return TRUE;
  const BOOL running = m_running;
  m_stateLock.unlock();
  return running;
}

void CBitmapCtrl::SetRunning(BYTE running) {
  if (!m_stateLock.try_lock_for(std::chrono::milliseconds(m_lockTimeout))) return;
  m_running = running;
  m_stateLock.unlock();
}

void CBitmapCtrl::SetStopRequest(BYTE stop) {
  if (!m_stopLock.try_lock_for(std::chrono::milliseconds(m_lockTimeout))) return;
  m_stopRequest = stop;
  m_stopLock.unlock();
}

LRESULT CBitmapCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint(reinterpret_cast<HDC>(wParam));
      return 0;
    case kDrawingStarted:
      InvalidateRect(nullptr, TRUE);
      return 0;
    default:
      return CStatic::WindowProc(message, wParam, lParam);
  }
}
