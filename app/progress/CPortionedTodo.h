#pragma once
// Work done in many short portions within a time budget: portions run one
// after the other until the job is done or the budget is spent. When the
// job takes longer than its feedback delay, a small progress window shows
// how much of the budget has passed and lets the user cancel; a job that
// ends undone after that delay is told so (OnGiveUp).
//
// On the GUI thread the window is modal and runs the portions itself from a
// 2 ms timer, so the program stays responsive. On a worker thread the
// portions stay on the worker; the window is shown and closed on the GUI
// thread through the synchronizer, the worker hands it the percentage and
// reads its Cancel, and it never outlives Run. Run waits for the GUI thread
// to close it, so the GUI thread must not wait for such a worker.
//
// All times are tick counts compared by their unsigned difference, so a
// wrap of the tick count does no harm.

#include <atomic>

#include "app/sync/CThreadSynchronizer.h"
#include "ui/progress/CProgressMessageDlg.h"

class CPortionedTodo : public CThreadSynchronizer {
 public:
  static constexpr UINT kBackgroundStoppingText = 64634;

  class CFeedBackDlg : public CProgressMessageDlg {
   public:
    static constexpr UINT_PTR kTimerId = 123;
    static constexpr UINT kTimerPeriod = 2;

    // `job` null: a window that only shows what a worker hands it.
    explicit CFeedBackDlg(CPortionedTodo* job);
    ~CFeedBackDlg() override;

    BOOL OnInitDialog() override;
    virtual void OnTimer(UINT_PTR id);
    virtual LONG AddRef();
    // Deletes the object when the count reaches 0.
    virtual LONG Release();
    // From a worker: the percentage the bar shows at the next tick.
    void SetPercentFromWorker(int percent) { m_workerPercent.store(percent); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CPortionedTodo* m_job;
    UINT_PTR m_timer = 0;
    bool m_ending = false;
    std::atomic<LONG> m_refs{0};
    std::atomic<int> m_workerPercent{0};
  };

  // `budget` and `feedbackDelay` in milliseconds; (DWORD)-1 as budget means
  // no limit in practice.
  CPortionedTodo(DWORD budget, DWORD feedbackDelay);
  ~CPortionedTodo() override;

  void Run();

  // GUI thread: shows (0) or closes (1) a worker's feedback window.
  void OnInvoke(int id) override;
  void OnInvokeDone(bool last) override;
  // Share of the budget passed, in percent; over 100 after the budget.
  virtual DWORD GetPercentDone();
  virtual void DoPortion() = 0;
  virtual BOOL IsDone() = 0;
  virtual void OnGiveUp() {}

  DWORD GetBudget() const { return m_budget; }

 protected:
  DWORD Elapsed() const;

 private:
  enum Invocation { kShowFeedback = 0, kCloseFeedback = 1 };

  DWORD m_budget;
  DWORD m_feedbackDelay;
  DWORD m_start;
  // A worker's feedback window; null on the GUI thread.
  CFeedBackDlg* m_feedback = nullptr;
  std::atomic<bool> m_feedbackClosed{false};
};
