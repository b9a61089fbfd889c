#pragma once
// One reusable background job of a list. Its work runs on a shared worker
// thread against a private scratch row, never against a row a list shows;
// the result is handed to the list's row on the GUI thread through the
// synchronizer. Kinds 0 and 1 (file information and final thumbnails) run
// on the second worker, kinds 2 and 3 (quick thumbnails) on the first.
//
// References: the pool holds one while the worker is idle, and the same
// one travels with it while it is out on a job; the job takes one more
// from the moment its GUI part is queued until that part has run.

#include "app/sync/CThreadSynchronizer.h"
#include "browser/items/CYVItemAsyncWork.h"
#include "foundation/threads/CAsyncWorking.h"

class CYVListboxAsyncWork;
class CYVTessoItem;

class CYVItemAsyncWorker : public CYVItemAsyncWork, public CAsyncWorking, public CThreadSynchronizer {
 public:
  // Takes a reference on `scratch`, which may be null (such a worker is
  // never accepted). Starts with one reference for its creator.
  CYVItemAsyncWorker(CYVTessoItem* scratch, int kind, int priorityOffset);

  int GetJobKind() const override { return m_kind; }
  // GUI thread. Queues the job for `item`; 0 when the item has no record,
  // the worker no scratch row, or the job queue refuses it.
  int Assign(CYVTessoItem* item, DWORD flags, int priority) override;

  // Worker thread: the scratch row's work, then the GUI part is queued.
  void Execute(LONG flags) override;
  // GUI thread: the results move into the target row.
  void OnInvoke(int flags) override;
  void OnInvokeDone(bool last) override;

  // GUI thread. The owner is counted; null releases it.
  void SetOwner(CYVListboxAsyncWork* owner);
  CYVListboxAsyncWork* GetOwner() const { return m_owner; }
  void SetExtent(int extent) { m_extent = extent; }
  int GetExtent() const { return m_extent; }
  CYVTessoItem* GetTarget() const { return m_target; }
  CYVTessoItem* GetScratch() const { return m_scratch; }
  int GetPriorityOffset() const { return m_priorityOffset; }
  // A worker kept for work ahead goes back to that part of the pool.
  void KeepForWorkAhead() { m_forWorkAhead = true; }
  bool IsForWorkAhead() const { return m_forWorkAhead; }

 protected:
  ~CYVItemAsyncWorker() override;
  // The job on the worker thread: the scratch row's work with `flags`,
  // then the GUI part is queued. Nothing of the worker may be touched
  // after it returns.
  void RunJob(DWORD flags);

 private:
  CYVTessoItem* m_target = nullptr;
  CYVTessoItem* m_scratch = nullptr;
  CYVListboxAsyncWork* m_owner = nullptr;
  int m_extent = 0;
  const int m_kind;
  const int m_priorityOffset;
  bool m_forWorkAhead = false;
};
