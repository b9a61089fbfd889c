#include "browser/explorer/CYVExplorerAsyncWork.h"

#include "app/perf/CAsynchPerformanceMeter.h"
#include "browser/explorer/CAsyncCleanCache.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/IExplorerFolderCache.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

// Still a row of this list: a job may report back for a row the list
// dropped meanwhile.
bool IsRowOf(CExplorerListBox* list, CYVTessoItem* item) {
  return item->element != nullptr && item->listWindow == list->GetSafeHwnd();
}

}  // namespace

CYVExplorerAsyncWork::CYVExplorerAsyncWork(CTessoBaseListbox* list) : CYVListboxAsyncWork(list) {}

CExplorerListBox* CYVExplorerAsyncWork::Explorer() { return dynamic_cast<CExplorerListBox*>(GetListbox()); }

int CYVExplorerAsyncWork::KickWork(BOOL highPriority, BOOL onlyIfVisible) {
  CAsynchPerformanceMeter& meter = GetCheckItemsForAsyncWorkMeter();
  meter.Start();
  CExplorerListBox* explorer = Explorer();
  if (!explorer) {
    meter.Stop();
    return 1;
  }
  // The shared per-folder cache locks its files for folders of a drive,
  // which other processes may use at the same time.
  const bool local = explorer->IsLocalFolderView();
  if (IExplorerFolderCache* cache = GetExplorerFolderCache()) cache->SetLocalFolderAccess(local ? TRUE : FALSE);
  // The path is taken before the kick: a listing it may start is served
  // by its own kicks.
  const CString path = explorer->GetCurrentPath();
  int result = CYVListboxAsyncWork::KickWork(highPriority, onlyIfVisible);
  if (result == 0) {
    if (local && path != m_lastCleaned) {
      m_lastCleaned = path;
      StartCleaning(path);
    } else if (!local) {
      m_lastCleaned.Empty();
    }
    result = 1;
  }
  meter.Stop();
  return result;
}

bool CYVExplorerAsyncWork::StartCleaning(const char* folder) {
  auto* job = new CAsyncCleanCache(RvOSAL::RvPath(folder));
  if (job->Start(CAsyncCleanCache::kCleanValue, CAsyncCleanCache::kPriority)) return true;
  job->Release();
  return false;
}

void CYVExplorerAsyncWork::OnWorkDone(CYVItemAsyncWorker* worker, CYVTessoItem* item) {
  CExplorerListBox* explorer = Explorer();
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  if (explorer && record && (record->m_stateA & CFileInfo::A3_Private) && !CExplorerListBox::AreHiddenFilesShown() &&
      IsRowOf(explorer, item)) {
    // The work found the file hidden: it joins the hidden-files node of
    // its parent instead of keeping a row.
    record->AddRef();
    item->AddRef();
    CRV_RVTLCViewItem* parent = explorer->GetParentItem(item);
    explorer->DeleteItem(item);
    explorer->AddFileInfo(record, parent, TRUE);
    record->Release();
    CYVListboxAsyncWork::OnWorkDone(worker, item);
    item->Release();
    return;
  }
  CYVListboxAsyncWork::OnWorkDone(worker, item);
}

CAsynchPerformanceMeter& GetCheckItemsForAsyncWorkMeter() {
  static CAsynchPerformanceMeter meter("CheckItemsForAsyncWork", 100, "Explorer", nullptr, 0);
  return meter;
}
