/*
 * Alternates DoPortion with checks on the clock until the job is done, cancelled or over budget.
 * Once the feedback delay has passed, Run on the GUI thread hands the loop to a modal dialog whose
 * timer calls DoPortion; on a worker it keeps looping and shares a counted dialog through
 * m_feedback. OnInvoke creates and destroys that shared window, and Run waits on m_feedbackClosed
 * before it drops its own reference.
 */
#include "app/progress/CPortionedTodo.h"

#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

namespace ids = progress_ids;

CPortionedTodo::CPortionedTodo(DWORD budget, DWORD feedbackDelay)
    : m_budget(budget), m_feedbackDelay(feedbackDelay), m_start(GetTickCount()) {}

CPortionedTodo::~CPortionedTodo() {
  Detach();
  if (m_feedback) m_feedback->Release();
}

DWORD CPortionedTodo::Elapsed() const { return GetTickCount() - m_start; }

DWORD CPortionedTodo::GetPercentDone() {
  const DWORD budget = m_budget <= 1 ? 1 : m_budget;
  // Each product may wrap, but their unsigned difference is still 100 times the elapsed time while
  // that fits 32 bits, about 11.9 hours. Start 1000, now 1500 and budget 2000 give 50000 / 2000 =
  // 25.
  return (GetTickCount() * 100u - m_start * 100u) / budget;
}

void CPortionedTodo::Run() {
  m_start = GetTickCount();
  for (;;) {
    DoPortion();
    if (Elapsed() > m_feedbackDelay) {
      if (m_feedback) {
        m_feedback->SetPercentFromWorker(static_cast<int>(GetPercentDone()));
        if (m_feedback->IsCancelled()) break;
      } else if (IsGuiThread()) {
        // Lives on the stack with a count of 0; Release could delete it, so it is never
        // reference-counted here.
        CFeedBackDlg dialog(this);
        dialog.DoModal();
        if (dialog.IsCancelled()) break;
      } else {
        auto* feedback = new CFeedBackDlg(nullptr);
        // The count starts at 0; this reference is Run's and keeps the object alive after the
        // window is gone.
        feedback->AddRef();
        feedback->SetPercentFromWorker(static_cast<int>(GetPercentDone()));
        m_feedback = feedback;
        // Queued after m_feedback is set, because OnInvoke returns at once when it finds null.
        Queue(kShowFeedback, 0);
      }
    }
    if (IsDone()) break;
    if (Elapsed() > m_budget) break;
  }
  // A cancelled job is undone too, so Cancel can also lead here.
  if (!IsDone() && Elapsed() > m_feedbackDelay) OnGiveUp();
  if (m_feedback) {
    // The window goes on the GUI thread, before Run returns. The done
    // signal may still stand from the showing, so wait for the closing
    // itself.
    m_feedbackClosed = false;
    Queue(kCloseFeedback, 0);
    while (!m_feedbackClosed.load()) Wait(static_cast<int>(INFINITE));
    m_feedback->Release();
    m_feedback = nullptr;
  }
}

void CPortionedTodo::OnInvoke(int id) {
  CFeedBackDlg* feedback = m_feedback;
  if (!feedback) return;
  if (id == kShowFeedback && !feedback->GetSafeHwnd()) {
    // The GUI thread's reference lasts as long as the window.
    feedback->AddRef();
    if (!feedback->Create(ids::kMessage, GetProgressMainWindow())) feedback->Release();
  } else if (id == kCloseFeedback) {
    if (feedback->GetSafeHwnd()) {
      feedback->DestroyWindow();
      feedback->Release();
    }
    // Set even when no window was ever created; otherwise Run would go on waiting.
    m_feedbackClosed = true;
  }
}

void CPortionedTodo::OnInvokeDone(bool) {}

// ---- the feedback window -----------------------------------------------------------

CPortionedTodo::CFeedBackDlg::CFeedBackDlg(CPortionedTodo* job)
    : CProgressMessageDlg(ids::kMessage, AfxGetMainWnd()), m_job(job) {}

CPortionedTodo::CFeedBackDlg::~CFeedBackDlg() = default;

LONG CPortionedTodo::CFeedBackDlg::AddRef() { return ++m_refs; }

LONG CPortionedTodo::CFeedBackDlg::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

BOOL CPortionedTodo::CFeedBackDlg::OnInitDialog() {
  const BOOL result = CProgressMessageDlg::OnInitDialog();
  CWnd* main = GetProgressMainWindow();
  if (!main) main = AfxGetMainWnd();
  if (main) CenterWindow(main);
  ShowWindow(SW_SHOW);
  ModifyStyle(WS_POPUP, WS_CHILD);
  EnableCancel(TRUE);
  ShowCancel(SW_SHOW);
  SetTextById(kBackgroundStoppingText);
  m_ending = false;
  m_timer = SetTimer(kTimerId, kTimerPeriod, nullptr);
  return result;
}

void CPortionedTodo::CFeedBackDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerId || m_ending) return;
  if (!m_job) {
    SetSubPos(m_workerPercent.load());
    return;
  }
  m_job->DoPortion();
  if (!m_job->IsDone() && m_job->Elapsed() <= m_job->GetBudget() && !IsCancelled()) {
    SetSubPos(static_cast<int>(m_job->GetPercentDone()));
    return;
  }
  // Ticks that come before the OK is handled run no more portions.
  m_ending = true;
  // Posted rather than sent, so the command is handled after this tick has returned.
  PostMessage(WM_COMMAND, IDOK, 0);
}

LRESULT CPortionedTodo::CFeedBackDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 0;
  }
  if (message == WM_DESTROY && m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  return CProgressMessageDlg::WindowProc(message, wParam, lParam);
}
