#include "mediadb/scan/MediascanProgress.h"

#include <memory>

#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/CMediascanProgressDlg.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"

namespace {

std::unique_ptr<CMediascanProgressDlg>& Dialog() {
  static std::unique_ptr<CMediascanProgressDlg> dialog;
  return dialog;
}

bool IsProgramInForeground() {
  HWND foreground = ::GetForegroundWindow();
  if (!foreground) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(foreground, &process);
  return process == ::GetCurrentProcessId();
}

}  // namespace

CMediascanProgressDlg* GetMediascanProgressDlg() { return Dialog().get(); }

BOOL ShowMediascanProgress(CMediaScanMessage* job) {
  if (!job) return 0;
  // Held for the call: a job handed over without a reference of its own and
  // refused is freed here instead of being lost.
  job->AddRef();
  const BOOL shown = job->WantsProgress() ? PostScanJob(job, job->GetPriority()) : 0;
  job->Release();
  return shown;
}

BOOL PostScanJob(CMediaScanMessage* job, int priority) {
  auto& dialog = Dialog();
  if (dialog)
    dialog->PostJob(job, priority);
  else
    dialog = std::make_unique<CMediascanProgressDlg>(job, priority, nullptr);
  ShowMediascanProgressDialog();
  return dialog != nullptr;
}

void ShowMediascanProgressDialog() {
  CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  if (!dialog || !dialog->GetEngine() || !IsProgramInForeground()) return;
  if (!dialog->m_hWnd) {
    dialog->CreateWindowOnce(AfxGetMainWnd());
    return;
  }
  dialog->Reappear();
}

void ResumeUnfinishedScan() {
  if (CMediaScanEngine::HasUnfinishedScanJobs() != 0) PostScanJob(nullptr, 0);
}

void ShutDownMediaScan() {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  // The window is a child of the main window that is going away, so it
  // goes with it; a later job makes a new one.
  Dialog().reset();
  CMediaScanEngine::WaitForEnginesToEnd();
  ::SetCursor(previous);
}

BOOL IsMediaScanRunning() {
  const CMediascanProgressDlg* dialog = GetMediascanProgressDlg();
  return dialog && dialog->GetEngine();
}

void ToggleMediascanProgress() {
  if (CMediascanProgressDlg* dialog = GetMediascanProgressDlg()) dialog->Toggle();
}
