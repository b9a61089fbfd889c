#pragma once
// The explorer's scheduler: besides serving the rows it moves a finished
// row whose file turned out hidden into the hidden-files node, and once a
// folder of a drive has all its rows served it starts one job that tidies
// that folder's cache files. The folder cleaned last is not cleaned again
// until another one was; any other place forgets it.

#include "browser/work/CYVListboxAsyncWork.h"
#include "platform/base/CString.h"

class CAsynchPerformanceMeter;
class CExplorerListBox;

class CYVExplorerAsyncWork : public CYVListboxAsyncWork {
 public:
  explicit CYVExplorerAsyncWork(CTessoBaseListbox* list);

  int KickWork(BOOL highPriority, BOOL onlyIfVisible) override;
  void OnWorkDone(CYVItemAsyncWorker* worker, CYVTessoItem* item) override;

  const CString& GetLastCleanedFolder() const { return m_lastCleaned; }

 protected:
  ~CYVExplorerAsyncWork() override = default;
  // Queues the cleaning of `folder`; false when it could not be queued.
  virtual bool StartCleaning(const char* folder);

 private:
  CExplorerListBox* Explorer();

  CString m_lastCleaned;
};

// Times the explorer's kicks, for the performance window.
CAsynchPerformanceMeter& GetCheckItemsForAsyncWorkMeter();
