#include "browser/work/CYVListboxAsyncWork.h"

#include <algorithm>
#include <new>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/work/CYVItemAsyncWorker.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"

CYVListboxAsyncWork::CYVListboxAsyncWork(CTessoBaseListbox* list) : m_list(list) {}

CYVListboxAsyncWork::~CYVListboxAsyncWork() {
  ReleaseIdleWorkers();
  ResetWalks();
}

void CYVListboxAsyncWork::ReleaseIdleWorkers() {
  std::multimap<int, CYVItemAsyncWorker*> pool;
  pool.swap(m_pool);
  std::vector<CYVItemAsyncWorker*> ahead;
  ahead.swap(m_aheadPool);
  for (auto& entry : pool) ahead.push_back(entry.second);
  for (CYVItemAsyncWorker* worker : ahead) {
    worker->SetOwner(nullptr);
    worker->Release();
  }
}

LONG CYVListboxAsyncWork::AddRef() { return InterlockedIncrement(&m_references); }

LONG CYVListboxAsyncWork::Release() {
  const LONG count = InterlockedDecrement(&m_references);
  if (count == 0) delete this;
  return count;
}

BOOL CYVListboxAsyncWork::AddWork(CYVItemAsyncWorker* worker) {
  if (!worker) return FALSE;
  ++m_workers;
  if (worker->IsForWorkAhead())
    m_aheadPool.push_back(worker);
  else
    m_pool.emplace(worker->GetJobKind(), worker);
  return TRUE;
}

void CYVListboxAsyncWork::Detach() {
  // Idle workers hold the scheduler through their owner field only while
  // they are offered; clearing it here breaks no job that is out.
  m_list = nullptr;
  ReleaseIdleWorkers();
  ResetWalks();
}

LONG CYVListboxAsyncWork::GetMemoryBalance() { return GetItemMemoryExcess(); }

bool CYVListboxAsyncWork::HasIdle(int kind, bool ahead) const {
  return ahead ? !m_aheadPool.empty() : m_pool.find(kind) != m_pool.end();
}

int CYVListboxAsyncWork::OfferWorker(int kind, CYVTessoItem* item, bool ahead, bool keep) {
  if (!HasIdle(kind, ahead)) return 1;
  if (!item) return 0;
  auto it = m_pool.find(kind);
  CYVItemAsyncWorker* worker = ahead ? m_aheadPool.back() : it->second;
  worker->SetExtent(m_extent);
  worker->SetOwner(this);
  if (!(ahead ? item->TakeWorkAhead(worker, keep) : item->UpdateDisplayState(worker))) {
    worker->SetOwner(nullptr);
    return 0;
  }
  // The pool's reference goes out with the worker and comes back with it.
  if (ahead)
    m_aheadPool.pop_back();
  else
    m_pool.erase(it);
  return HasIdle(kind, ahead) ? 0 : 1;
}

void CYVListboxAsyncWork::OnItemDrawn(CYVTessoItem* item) {
  if (!m_list || !item) return;
  int kind = 0;
  if (!item->GetThumbnailState(&kind) || kind < 0 || kind >= kKinds) return;
  OfferWorker(kind, item);
}

void CYVListboxAsyncWork::OnWorkDone(CYVItemAsyncWorker* worker, CYVTessoItem* item) {
  AddRef();
  worker->SetOwner(nullptr);
  if (m_list) {
    if (worker->IsForWorkAhead())
      m_aheadPool.push_back(worker);
    else
      m_pool.emplace(worker->GetJobKind(), worker);
    m_list->RedrawItem(item);
    KickWork(TRUE, TRUE);
  } else {
    worker->Release();
  }
  Release();
}

int CYVListboxAsyncWork::KickWork(BOOL highPriority, BOOL onlyIfVisible) {
  if (!m_list) return 0;
  if (onlyIfVisible && !m_list->IsViewVisible()) return 0;
  const SIZE tile = m_list->GetTileSize();
  if (m_list->GetViewType() == CTessoBaseListbox::kStrip) {
    RECT view{};
    if (CWnd* control = m_list->GetControlWindow()) control->GetClientRect(&view);
    m_extent = view.bottom - view.top - 1;
  } else {
    m_extent = std::max(tile.cx, tile.cy);
  }
  CAsynchPerformanceMeter& meter = GetCheckItemsMeter();
  meter.Start();
  const int result = highPriority ? ScheduleNearView() : OfferKindZeroToAll();
  meter.Stop();
  return result;
}

CAsynchPerformanceMeter& GetCheckItemsMeter() {
  static CAsynchPerformanceMeter meter("CheckItems", 100, "Explorer", nullptr, 0);
  return meter;
}

CRV_RVTLCViewItem* CYVListboxAsyncWork::Anchor() {
  CRV_RVTLCViewItem* anchor = m_list->GetFirstVisibleItem();
  return anchor ? anchor : m_list->GetItemAt(0);
}

RECT CYVListboxAsyncWork::ItemRect(CRV_RVTLCViewItem* item) {
  RECT rect{};
  if (CRV_RVTLCView* view = m_list->GetView()) view->GetItemRect(item, &rect);
  return rect;
}

int CYVListboxAsyncWork::OfferKindZeroToAll() {
  if (m_pool.find(0) == m_pool.end()) return 1;
  CRV_RVTLCViewItem* anchor = Anchor();
  return OfferAlong(m_slowWalk, 0, false, anchor, [anchor](bool) { return anchor; }, false);
}

void CYVListboxAsyncWork::ZoneServedInFull(int* farAhead, int* back) {
  const int extent = ViewExtent();
  *farAhead = static_cast<int>(1.5 * extent) + kViewsAhead * extent;
  *back = static_cast<int>(-0.5 * extent);
}

CRV_RVTLCViewItem* CYVListboxAsyncWork::FirstRowAhead(CRV_RVTLCViewItem* anchor, bool backward) {
  // Past the rows the passes near the view serve in full.
  int farAhead = 0, back = 0;
  ZoneServedInFull(&farAhead, &back);
  if (!backward) {
    CRV_RVTLCViewItem* row = anchor;
    for (; row; row = m_list->GetNextItem(row)) {
      const RECT rect = ItemRect(row);
      if (rect.top > farAhead || rect.left > farAhead) break;
    }
    return row;
  }
  CRV_RVTLCViewItem* row = m_list->GetPrevItem(anchor);
  for (; row; row = m_list->GetPrevItem(row)) {
    const RECT rect = ItemRect(row);
    if (rect.bottom < back || rect.right < back) break;
  }
  return row;
}

void CYVListboxAsyncWork::SetCursor(Walk& walk, CRV_RVTLCViewItem* row, bool backward, CRV_RVTLCViewItem* anchor) {
  CYVTessoItem* next = AsTessoRow(row);
  if (next) next->AddRef();
  if (walk.cursor) walk.cursor->Release();
  walk.cursor = next;
  walk.backward = backward;
  walk.anchor = anchor;
}

void CYVListboxAsyncWork::ResetWalks() {
  for (Walk* walk : {&m_aheadWalk, &m_quickWalk, &m_slowWalk}) SetCursor(*walk, nullptr, false, nullptr);
}

int CYVListboxAsyncWork::OfferAlong(Walk& walk, int kind, bool ahead, CRV_RVTLCViewItem* anchor,
                                    const std::function<CRV_RVTLCViewItem*(bool backward)>& start, bool both,
                                    const std::function<bool(CRV_RVTLCViewItem* row, bool backward)>& keep) {
  if (!HasIdle(kind, ahead)) return 1;
  if (!anchor) return 0;
  // A walk goes on where the last kick left it while the view stands, so
  // that a kick looks at a bounded share of a long list.
  CRV_RVTLCViewItem* row = walk.cursor;
  bool backward = walk.backward;
  if (!walk.cursor || walk.anchor != anchor || !walk.cursor->element ||
      walk.cursor->listWindow != m_list->GetSafeHwnd()) {
    backward = false;
    row = start(false);
  }
  // Only with nothing else out may a walk run to its end at once: no job
  // would report back to go on with it.
  const bool bounded = GetIdleCount() < m_workers;
  int looked = 0;
  int result = 0;
  for (;;) {
    if (!row && !backward && both) {
      backward = true;
      row = start(true);
    }
    if (!row || (bounded && looked >= kAheadRowsPerKick)) break;
    ++looked;
    const int ranOut = OfferWorker(kind, AsTessoRow(row), ahead, keep && keep(row, backward));
    if (!m_list) return 0;
    row = backward ? m_list->GetPrevItem(row) : m_list->GetNextItem(row);
    if (ranOut) {
      result = 1;
      break;
    }
  }
  SetCursor(walk, row, backward, anchor);
  return result;
}

int CYVListboxAsyncWork::OfferWorkAhead() {
  CRV_RVTLCViewItem* anchor = Anchor();
  int farAhead = 0, back = 0;
  ZoneServedInFull(&farAhead, &back);
  // The band holds about the kept area's worth of thumbnails. A row takes
  // more of the list than its thumbnail (its text and margins, or the whole
  // width of a list of one column), so the band is that much deeper; the
  // list is never wider than its extent.
  const RECT shape = anchor ? ItemRect(anchor) : RECT{};
  const double rowArea = std::max(1.0, double(shape.right - shape.left) * double(shape.bottom - shape.top));
  const double thumbnailArea = std::max(1.0, double(m_extent) * double(m_extent));
  const double listArea = double(GetKeepAheadArea()) * std::max(1.0, rowArea / thumbnailArea);
  const int depth = static_cast<int>(std::min(listArea / std::max(1, ViewExtent()), double(1 << 30)));
  const int keepFar = farAhead + depth, keepBack = back - depth;
  // The rows offered lie past the zone served in full, so without a depth
  // none is kept.
  const auto keep = [this, keepFar, keepBack](CRV_RVTLCViewItem* row, bool backward) {
    const RECT rect = ItemRect(row);
    return backward ? rect.bottom >= keepBack && rect.right >= keepBack : rect.top <= keepFar && rect.left <= keepFar;
  };
  return OfferAlong(
      m_aheadWalk, 1, true, anchor, [this, anchor](bool backward) { return FirstRowAhead(anchor, backward); }, true,
      keep);
}

int CYVListboxAsyncWork::OfferAroundAnchor(CRV_RVTLCViewItem*& forward, CRV_RVTLCViewItem*& backward, int far, int back,
                                           int kind) {
  if (m_pool.find(kind) == m_pool.end()) return 1;
  while (forward) {
    if (OfferWorker(kind, AsTessoRow(forward)) && m_pool.find(kind) == m_pool.end()) return 1;
    if (far != 0) {
      const RECT rect = ItemRect(forward);
      if (rect.top > far || rect.left > far) break;
    }
    forward = m_list->GetNextItem(forward);
  }
  while (backward) {
    if (OfferWorker(kind, AsTessoRow(backward)) && m_pool.find(kind) == m_pool.end()) return 1;
    if (back != 0) {
      const RECT rect = ItemRect(backward);
      if (rect.bottom < back || rect.right < back) break;
    }
    backward = m_list->GetPrevItem(backward);
  }
  return 0;
}

int CYVListboxAsyncWork::OfferQuickAroundView(CRV_RVTLCViewItem* anchor, int far, int back) {
  for (int round = 0; round < 2; ++round) {
    for (CRV_RVTLCViewItem* item = anchor; item; item = m_list->GetNextVisibleItem(item)) {
      const RECT rect = ItemRect(item);
      if (rect.top > far || rect.left > far) break;
      if (OfferWorker(3, AsTessoRow(item))) return 1;
    }
    for (CRV_RVTLCViewItem* item = anchor ? m_list->GetPrevVisibleItem(anchor) : nullptr; item;
         item = m_list->GetPrevVisibleItem(item)) {
      const RECT rect = ItemRect(item);
      if (rect.bottom < back || rect.right < back) break;
      if (OfferWorker(3, AsTessoRow(item))) return 1;
    }
  }
  return 0;
}

int CYVListboxAsyncWork::TrimFarEnds(int far, int back) {
  CRV_RVTLCViewItem* first = m_list->GetItemAt(0);
  CRV_RVTLCViewItem* last = m_list->GetLastItem();
  while (first && last) {
    const int d1 = back - ItemRect(first).bottom;
    const int d2 = ItemRect(last).top - far;
    if (d1 <= 0 && d2 <= 0) return 1;
    if (d1 > d2) {
      if (CYVTessoItem* item = AsTessoRow(first)) item->CloneThumbnail();
      if (first == last) break;
      first = m_list->GetNextItem(first);
    } else {
      if (CYVTessoItem* item = AsTessoRow(last)) item->CloneThumbnail();
      if (first == last) break;
      last = m_list->GetPrevItem(last);
    }
    if (GetMemoryBalance() <= kTrimmedEnough) break;
  }
  return 0;
}

int CYVListboxAsyncWork::ScheduleNearView() {
  const LONG balance = GetMemoryBalance();
  const int near = ScheduleAroundView(balance);
  // Work ahead has workers of its own: wherever the passes near the view
  // stopped, for want of workers of theirs or of rows, it goes on past the
  // next views.
  if (!m_list || !m_workAhead || balance > kPlentyOfMemory) return near;
  return OfferWorkAhead() | near;
}

int CYVListboxAsyncWork::ViewExtent() {
  RECT window{};
  if (CWnd* control = m_list->GetControlWindow()) control->GetWindowRect(&window);
  return std::max(window.right - window.left, window.bottom - window.top);
}

int CYVListboxAsyncWork::ScheduleAroundView(LONG balance) {
  if (m_pool.find(3) == m_pool.end()) return 1;
  CRV_RVTLCViewItem* anchor = Anchor();
  if (!anchor) return 0;
  CRV_RVTLCViewItem* before = m_list->GetPrevItem(anchor);
  const int extent = ViewExtent();
  const int far = static_cast<int>(1.5 * extent);
  const int back = static_cast<int>(-0.5 * extent);
  if (balance <= kPlentyOfMemory) {
    CRV_RVTLCViewItem* forward = anchor;
    CRV_RVTLCViewItem* backward = before;
    for (int kind = 3; kind >= 0; --kind) {
      forward = anchor;
      backward = before;
      if (OfferAroundAnchor(forward, backward, far, back, kind)) return 1;
    }
    // The views ahead get every kind too, while the view is still being
    // served: offered only as rows were painted, the workers stood idle
    // at the end of each view until the next one was scrolled to.
    CRV_RVTLCViewItem* const ahead = forward;
    CRV_RVTLCViewItem* const behind = backward;
    const int farAhead = far + kViewsAhead * extent;
    for (int kind = 3; kind >= 0; --kind) {
      forward = ahead;
      backward = behind;
      if (OfferAroundAnchor(forward, backward, farAhead, back, kind)) return 1;
    }
    // What lies beyond the limits gets its quick thumbnails last.
    CRV_RVTLCViewItem* const past = forward;
    CRV_RVTLCViewItem* const earlier = backward;
    const auto start = [past, earlier](bool reverse) { return reverse ? earlier : past; };
    if (OfferAlong(m_quickWalk, 3, false, anchor, start, true)) return 1;
  } else {
    if (OfferQuickAroundView(anchor, far, back)) return 1;
    if (balance > 0 && TrimFarEnds(far, back)) return 1;
  }
  return OfferKindZeroToAll();
}

int ItemAsyncWorkerCount(int kind) { return kind <= 1 ? GetAsyncPoolThreadCount() : 2; }

int ItemAsyncAheadWorkerCount() {
  return std::min(2 * GetAsyncPoolThreadCount(), static_cast<int>(CAsyncWorking::kMaxPending / 2));
}

bool InstallItemAsyncWork(CTessoBaseListbox* list, CYVListboxAsyncWork* work,
                          const std::function<CYVTessoItem*()>& makeScratch) {
  return InstallItemAsyncWork(
      list, work, makeScratch,
      [](CYVTessoItem* scratch, int kind, int offset) {
        return new (std::nothrow) CYVItemAsyncWorker(scratch, kind, offset);
      },
      true);
}

bool InstallItemAsyncWork(
    CTessoBaseListbox* list, CYVListboxAsyncWork* work, const std::function<CYVTessoItem*()>& makeScratch,
    const std::function<CYVItemAsyncWorker*(CYVTessoItem* scratch, int kind, int offset)>& makeWorker,
    bool workAhead) {
  if (!work) return false;
  const auto add = [&](int kind, int offset, bool ahead) {
    CYVTessoItem* scratch = makeScratch ? makeScratch() : nullptr;
    if (!scratch) return false;
    scratch->AddRef();
    CYVItemAsyncWorker* worker = makeWorker(scratch, kind, offset);
    scratch->Release();
    if (worker && ahead) worker->KeepForWorkAhead();
    return worker && work->AddWork(worker);
  };
  work->AddRef();
  for (int kind = 0; kind < CYVListboxAsyncWork::kKinds; ++kind) {
    for (int offset = 0; offset < ItemAsyncWorkerCount(kind); ++offset) {
      if (!add(kind, offset, false)) {
        work->Release();
        return false;
      }
    }
  }
  for (int offset = 0; workAhead && offset < ItemAsyncAheadWorkerCount(); ++offset) {
    if (!add(1, offset, true)) {
      work->Release();
      return false;
    }
  }
  work->AllowWorkAhead(workAhead);
  list->SetAsyncWork(work);
  work->Release();
  return true;
}
