#include "browser/work/CYVListboxAsyncWork.h"

#include <algorithm>
#include <new>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/work/CYVItemAsyncWorker.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"

CYVListboxAsyncWork::CYVListboxAsyncWork(CTessoBaseListbox* list) : m_list(list) {}

CYVListboxAsyncWork::~CYVListboxAsyncWork() {
  std::multimap<int, CYVItemAsyncWorker*> pool;
  pool.swap(m_pool);
  for (auto& entry : pool) {
    entry.second->SetOwner(nullptr);
    entry.second->Release();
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
  m_pool.emplace(worker->GetJobKind(), worker);
  return TRUE;
}

void CYVListboxAsyncWork::Detach() {
  // Idle workers hold the scheduler through their owner field only while
  // they are offered; clearing it here breaks no job that is out.
  std::multimap<int, CYVItemAsyncWorker*> pool;
  pool.swap(m_pool);
  m_list = nullptr;
  for (auto& entry : pool) {
    entry.second->SetOwner(nullptr);
    entry.second->Release();
  }
}

LONG CYVListboxAsyncWork::GetMemoryBalance() { return GetItemMemoryExcess(); }

int CYVListboxAsyncWork::OfferWorker(int kind, CYVTessoItem* item) {
  auto it = m_pool.find(kind);
  if (it == m_pool.end()) return 1;
  if (!item) return 0;
  CYVItemAsyncWorker* worker = it->second;
  worker->SetExtent(m_extent);
  worker->SetOwner(this);
  if (!item->UpdateDisplayState(worker)) {
    worker->SetOwner(nullptr);
    return 0;
  }
  // The pool's reference goes out with the worker and comes back with it.
  m_pool.erase(it);
  return m_pool.find(kind) == m_pool.end() ? 1 : 0;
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
  for (CRV_RVTLCViewItem* item = Anchor(); item; item = m_list->GetNextItem(item)) {
    if (OfferWorker(0, AsTessoRow(item))) return 1;
    if (!m_list) return 0;
  }
  return 0;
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
  if (m_pool.find(3) == m_pool.end()) return 1;
  CRV_RVTLCViewItem* anchor = Anchor();
  if (!anchor) return 0;
  CRV_RVTLCViewItem* before = m_list->GetPrevItem(anchor);
  const LONG balance = GetMemoryBalance();
  RECT window{};
  if (CWnd* control = m_list->GetControlWindow()) control->GetWindowRect(&window);
  const int extent = std::max(window.right - window.left, window.bottom - window.top);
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
    if (OfferAroundAnchor(forward, backward, 0, 0, 3)) return 1;
  } else {
    if (OfferQuickAroundView(anchor, far, back)) return 1;
    if (balance > 0 && TrimFarEnds(far, back)) return 1;
  }
  return OfferKindZeroToAll();
}

int ItemAsyncWorkerCount(int kind) { return kind <= 1 ? GetAsyncPoolThreadCount() : 2; }

bool InstallItemAsyncWork(CTessoBaseListbox* list, CYVListboxAsyncWork* work,
                          const std::function<CYVTessoItem*()>& makeScratch) {
  return InstallItemAsyncWork(list, work, makeScratch, [](CYVTessoItem* scratch, int kind, int offset) {
    return new (std::nothrow) CYVItemAsyncWorker(scratch, kind, offset);
  });
}

bool InstallItemAsyncWork(
    CTessoBaseListbox* list, CYVListboxAsyncWork* work, const std::function<CYVTessoItem*()>& makeScratch,
    const std::function<CYVItemAsyncWorker*(CYVTessoItem* scratch, int kind, int offset)>& makeWorker) {
  if (!work) return false;
  work->AddRef();
  for (int kind = 0; kind < CYVListboxAsyncWork::kKinds; ++kind) {
    for (int offset = 0; offset < ItemAsyncWorkerCount(kind); ++offset) {
      CYVTessoItem* scratch = makeScratch ? makeScratch() : nullptr;
      if (!scratch) {
        work->Release();
        return false;
      }
      scratch->AddRef();
      CYVItemAsyncWorker* worker = makeWorker(scratch, kind, offset);
      scratch->Release();
      if (!worker || !work->AddWork(worker)) {
        work->Release();
        return false;
      }
    }
  }
  list->SetAsyncWork(work);
  work->Release();
  return true;
}
