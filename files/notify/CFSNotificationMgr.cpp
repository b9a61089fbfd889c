/*
 * Runs one thread that waits on the watched folders together and tells the listeners which one
 * changed. AddItem puts an item on the active list under the lock and signals an event; the thread
 * then rebuilds its array of wait handles, whose first two slots are the stop and the list-changed
 * event. While the thread runs it alone touches that array, so adding a folder does not alter an
 * array being waited on. The destructor ends the thread before it closes the handles.
 */
#include "files/notify/CFSNotificationMgr.h"

#include "foundation/threads/CRVTessoThread.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

CFSNotificationMgr* GetFSNotificationMgr() { return CSingleton<CFSNotificationMgr>::GetInstance(); }

CFSNotificationMgr::CFSNotificationMgr() {
  m_hStop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_hListChanged = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  {
    std::lock_guard lock(m_mutex);
    RebuildHandles();
  }
  // Started suspended so that auto-delete is off before the thread can run and end: the manager
  // owns the object through m_thread and still needs its handle to wait on.
  m_thread.reset(BeginTessoThread(&CFSNotificationMgr::ThreadProc, this, nullptr, 0, 0, CREATE_SUSPENDED));
  if (m_thread) {
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
  }
}

CFSNotificationMgr::~CFSNotificationMgr() {
  // The lock is not held during the wait, because Run takes it after a wake-up and could otherwise
  // never get back to see the stop event.
  SetEvent(m_hStop);
  if (m_thread) {
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
  }
  CloseHandle(m_hStop);
  CloseHandle(m_hListChanged);
  std::lock_guard lock(m_mutex);
  m_toClose.splice(m_toClose.end(), m_active);
  CloseItems();
  m_handles.clear();
}

bool CFSNotificationMgr::AddItem(CFSNotificationItem& item) {
  std::lock_guard lock(m_mutex);
  if (m_active.size() >= MaxItems) return false;
  for (const CFSNotificationItem& active : m_active)
    if (active.m_path.CompareNoCase(item.m_path) == 0) return false;
  HANDLE h = FindFirstChangeNotificationA(item.m_path, item.m_watchSubtree, item.m_filter);
  if (h == INVALID_HANDLE_VALUE || !h) return false;
  item.m_hChange = h;
  m_active.push_back(item);
  SetEvent(m_hListChanged);
  return true;
}

size_t CFSNotificationMgr::GetWatchedCount() {
  std::lock_guard lock(m_mutex);
  return m_active.size();
}

void CFSNotificationMgr::RebuildHandles() {
  // Run reads the wait result as an index into this order, so the stop event must stay first and
  // the list event second.
  m_handles.assign(1, m_hStop);
  m_handles.push_back(m_hListChanged);
  for (const CFSNotificationItem& item : m_active) m_handles.push_back(item.m_hChange);
}

void CFSNotificationMgr::CloseItems() {
  for (CFSNotificationItem& item : m_toClose) {
    if (item.m_hChange) FindCloseChangeNotification(item.m_hChange);
    item.m_hChange = nullptr;
  }
  m_toClose.clear();
}

UINT CFSNotificationMgr::ThreadProc(LPVOID self) { return static_cast<CFSNotificationMgr*>(self)->Run(); }

UINT CFSNotificationMgr::Run() {
  // Only this thread changes the array after construction, so it can wait
  // on it without the lock.
  for (;;) {
    const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(m_handles.size()), m_handles.data(), FALSE, INFINITE);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED || r == WAIT_TIMEOUT || r == WAIT_FAILED) return 0;
    std::lock_guard lock(m_mutex);
    if (r == WAIT_OBJECT_0 + 1) {
      RebuildHandles();
      CloseItems();
      continue;
    }
    const size_t index = r - WAIT_OBJECT_0;
    if (index >= m_handles.size() || !m_handles[index]) continue;
    for (CFSNotificationItem& item : m_active) {
      if (item.m_hChange != m_handles[index]) continue;
      ForEachLocked([&item](IFSNotificationMgr* listener) { listener->OnFSNotification(&item); });
      // Re-arms the handle; without this it would stay signalled and the next wait would return at
      // once for the same change.
      FindNextChangeNotification(item.m_hChange);
      break;
    }
  }
}
