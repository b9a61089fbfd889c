#pragma once
// The scheduler of one list's background work. It owns a fixed pool of
// workers per job kind and offers idle ones to the rows near the view:
// first the rows shown, then outwards, the quickest kinds first, then the
// next views ahead, then the rest of the list as work ahead at idle
// priority (rows that make their thumbnails into the cache, and keep them
// in memory only within a bounded band past the views ahead). Work ahead
// has workers of its own, twice as many as the pool has threads, so that
// every thread finds its next job queued and never waits for a paint or
// for the GUI thread to hand the last result over; the list's own workers
// stay free for the rows shown and painted, whose jobs overtake the queued
// work ahead. Under the item memory budget it lets the rows far from the
// view give their thumbnails back (shrunk to placeholders) before handing
// out new work.
// Everything here runs on the GUI thread; workers out on a job report back
// through OnWorkDone.
//
// Lifetime: the list box holds one reference, every worker out on a job
// one more. After Detach no work is handed out and returning workers are
// dropped, so a destroyed list frees its workers as their jobs finish.

#include <functional>
#include <map>
#include <vector>

#include "browser/lists/IListboxAsyncWork.h"

class CAsynchPerformanceMeter;
class CRV_RVTLCViewItem;
class CTessoBaseListbox;
class CYVItemAsyncWorker;
class CYVTessoItem;

class CYVListboxAsyncWork : public IListboxAsyncWork {
 public:
  static constexpr int kKinds = 4;
  // Balances of the item memory (bytes over the budget): below the first
  // every kind is handed out around the view; trimming goes on while the
  // balance stays above the second.
  static constexpr LONG kPlentyOfMemory = -100000, kTrimmedEnough = -150000;
  // With plenty of memory, the rows this many views (window extents) past
  // the fully served zone get all their work before they are shown.
  static constexpr int kViewsAhead = 2;
  // While jobs are out, a kick looks at no more rows than this in each walk
  // that may reach the ends of the list (work ahead, and the quick
  // thumbnails and the slow kind for the rest of the list); the next kick
  // goes on from there.
  static constexpr int kAheadRowsPerKick = 512;
  // Work ahead keeps its thumbnails in the rows (not only in the cache)
  // over a band past the views ahead, on each side, that holds this many
  // pixels of thumbnails: about 32 MB, whatever their size, however much of
  // the list a row takes beside its thumbnail. The pool then makes
  // the next views' thumbnails ready to draw, where a row made only into
  // the cache costs a round through the GUI thread when it is shown.
  static constexpr long kKeepAheadArea = 8000000;

  // Starts with no reference; the list box takes the first.
  explicit CYVListboxAsyncWork(CTessoBaseListbox* list);

  LONG AddRef() override;
  LONG Release() override;
  void Detach() override;
  int ScheduleVisibleItems(BOOL highPriority, BOOL onlyWhenVisible) override {
    return KickWork(highPriority, onlyWhenVisible);
  }
  void OnItemDrawn(CYVTessoItem* item) override;

  // 1 when scheduling stopped early (a kind had no idle worker, or both
  // ends of the list already lie in the keep zone); 0 otherwise, and for a
  // hidden or detached list.
  virtual int KickWork(BOOL highPriority, BOOL onlyIfVisible);
  virtual void OnWorkDone(CYVItemAsyncWorker* worker, CYVTessoItem* item);

  // Takes over the creator's reference on the worker; false for null. A
  // worker kept for work ahead joins that part of the pool.
  BOOL AddWork(CYVItemAsyncWorker* worker);
  // Lists whose workers make thumbnails offer work ahead (off at first).
  void AllowWorkAhead(bool allowed) { m_workAhead = allowed; }

  // Every idle worker; of a kind, the list's own.
  int GetIdleCount() const { return static_cast<int>(m_pool.size() + m_aheadPool.size()); }
  int GetIdleCount(int kind) const { return static_cast<int>(m_pool.count(kind)); }
  int GetIdleAheadCount() const { return static_cast<int>(m_aheadPool.size()); }
  int GetExtent() const { return m_extent; }
  CTessoBaseListbox* GetListbox() const { return m_list; }

 protected:
  ~CYVListboxAsyncWork() override;
  // Bytes of thumbnails and rows in memory minus the budget.
  virtual LONG GetMemoryBalance();
  // In square pixels; see kKeepAheadArea.
  virtual long GetKeepAheadArea() const { return kKeepAheadArea; }

 private:
  // 1 when the kind has no idle worker left after the offer. `ahead`
  // offers work ahead, with the workers kept for it; `keep` lets the row
  // keep what that work makes.
  int OfferWorker(int kind, CYVTessoItem* item, bool ahead = false, bool keep = false);
  bool HasIdle(int kind, bool ahead) const;
  void ReleaseIdleWorkers();
  // A walk towards the ends of the list that a kick may leave part-way:
  // the row it goes on from (counted), its direction, and the top row
  // shown when it was left there (compared only).
  struct Walk {
    CYVTessoItem* cursor = nullptr;
    bool backward = false;
    CRV_RVTLCViewItem* anchor = nullptr;
  };
  // Offers workers of `kind` (or those kept for work ahead) along `walk`:
  // from `start(false)` to the end of the list, then, with `both`, from
  // `start(true)` to its beginning. While jobs are out it looks at no more
  // than kAheadRowsPerKick rows; it starts again when the view moved, the
  // row was dropped or the walk came to its end. 1 when the workers ran out.
  // Work ahead asks `keep` for each row whether it keeps its thumbnail.
  int OfferAlong(Walk& walk, int kind, bool ahead, CRV_RVTLCViewItem* anchor,
                 const std::function<CRV_RVTLCViewItem*(bool backward)>& start, bool both,
                 const std::function<bool(CRV_RVTLCViewItem* row, bool backward)>& keep = nullptr);
  void SetCursor(Walk& walk, CRV_RVTLCViewItem* row, bool backward, CRV_RVTLCViewItem* anchor);
  void ResetWalks();
  // Work ahead from past the next views outwards to both ends of the list.
  int OfferWorkAhead();
  // The first row past the zone served in full, forward or backward.
  CRV_RVTLCViewItem* FirstRowAhead(CRV_RVTLCViewItem* anchor, bool backward);
  // The limits of that zone against the view, below and above it.
  void ZoneServedInFull(int* farAhead, int* back);
  // The passes near the view, with the item memory balance of the kick.
  int ScheduleAroundView(LONG balance);
  // The larger side of the list's window.
  int ViewExtent();
  int OfferKindZeroToAll();
  int ScheduleNearView();
  int OfferAroundAnchor(CRV_RVTLCViewItem*& forward, CRV_RVTLCViewItem*& backward, int far, int back, int kind);
  // Four passes over the rows shown around the anchor with the quickest kind.
  int OfferQuickAroundView(CRV_RVTLCViewItem* anchor, int far, int back);
  int TrimFarEnds(int far, int back);
  CRV_RVTLCViewItem* Anchor();
  RECT ItemRect(CRV_RVTLCViewItem* item);

  int m_extent = 0;
  CTessoBaseListbox* m_list;
  std::multimap<int, CYVItemAsyncWorker*> m_pool;
  std::vector<CYVItemAsyncWorker*> m_aheadPool;
  LONG m_references = 0;
  bool m_workAhead = false;
  // Workers added, out on a job or idle.
  int m_workers = 0;
  Walk m_aheadWalk;
  // Past the views ahead: the quick thumbnails, and the slow kind (0) from
  // the view to the end.
  Walk m_quickWalk;
  Walk m_slowWalk;
};

// Times every kick that hands out work, for the performance window.
CAsynchPerformanceMeter& GetCheckItemsMeter();
// Workers of a kind in each list's pool: the kinds of the second queue
// (0 and 1) one per thread serving it, the quick kinds two.
int ItemAsyncWorkerCount(int kind);
// Workers kept for work ahead besides: two per thread of the second queue,
// at most half the jobs the program may have pending.
int ItemAsyncAheadWorkerCount();
// Fills `work` (a new scheduler for `list`, no reference yet) with the
// usual pool, ItemAsyncWorkerCount workers per kind with priority offsets
// 0, 1, ..., each around a scratch row from `makeScratch`, and the workers
// kept for work ahead, allows work ahead and installs it in `list`.
// False when a scratch row or worker cannot be made: the scheduler is then
// deleted and the list runs without background work.
bool InstallItemAsyncWork(CTessoBaseListbox* list, CYVListboxAsyncWork* work,
                          const std::function<CYVTessoItem*()>& makeScratch);
// The same with workers of a list's own kind: `makeWorker` (scratch row,
// job kind, priority offset) returns a new worker with one reference.
// Work ahead only with `workAhead`, for workers that make thumbnails.
bool InstallItemAsyncWork(
    CTessoBaseListbox* list, CYVListboxAsyncWork* work, const std::function<CYVTessoItem*()>& makeScratch,
    const std::function<CYVItemAsyncWorker*(CYVTessoItem* scratch, int kind, int offset)>& makeWorker,
    bool workAhead = false);
