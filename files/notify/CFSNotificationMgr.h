#pragma once
// Watches folders for changes with one thread for all of them: the thread
// waits on every change handle at once and calls the listeners with the item
// whose handle fired. Listeners run on that thread while it holds the
// manager's lock and the listener list's lock (in that order), so a
// listener takes at most one further lock and never waits for a thread that
// could need either. Watched paths stay until the manager ends.
//
// AddItem takes only a lock of its own, below every other: the drive
// manager registers a drive while it holds that drive's lock, and a
// listener call holds the manager's lock while it takes a drive's lock.

#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "files/notify/CFSNotificationItem.h"
#include "files/notify/IFSNotificationMgr.h"
#include "foundation/config/CSingleton.h"
#include "foundation/listeners/CListenerAccu.h"

class CRVTessoThread;

class CFSNotificationMgr : public CListenerAccu<IFSNotificationMgr>, public CSingleton<CFSNotificationMgr> {
 public:
  // A wait takes at most 64 handles; two are the manager's own.
  static constexpr size_t MaxItems = 62;

  CFSNotificationMgr();
  ~CFSNotificationMgr() override;

  // Starts watching the item's path and writes the handle into the item.
  // False for a path already watched (compared ignoring case), a path that
  // cannot be watched, or beyond MaxItems paths.
  bool AddItem(CFSNotificationItem& item);
  size_t GetWatchedCount();

 private:
  static UINT ThreadProc(LPVOID self);
  UINT Run();
  // With m_mutex held.
  void RebuildHandles();
  void CloseItems();

  std::recursive_mutex m_mutex;
  std::list<CFSNotificationItem> m_active;
  // Items added and not yet taken over by the thread, and every path
  // watched; guarded by m_addLock.
  std::mutex m_addLock;
  std::list<CFSNotificationItem> m_added;
  size_t m_watchedCount = 0;
  std::list<CFSNotificationItem> m_toClose;
  std::unique_ptr<CRVTessoThread> m_thread;
  HANDLE m_hStop = nullptr;
  HANDLE m_hListChanged = nullptr;
  std::vector<HANDLE> m_handles;
};

// The process-wide manager; the application's factory makes it when it has one.
CFSNotificationMgr* GetFSNotificationMgr();
