#pragma once
// Start-up work not needed for the main window's first paint, done five
// seconds later on an idle-priority thread: opening the media database,
// first-start chores (taking over the demo pictures, clearing an old
// cache), preparing the backup reminder and the file-type registration. The
// results go to the main window on the GUI thread, which then shows at most
// one of the prompts that may be due.
//
// The main window makes the object on the heap at the end of its own start,
// saying whether it already showed a prompt; the object deletes itself on
// the GUI thread after its invocation. The thread holds the delayed-start
// lock for the whole of its work; the main window takes it (with a time-out)
// before it tears down.

#include <atomic>
#include <mutex>

#include "app/sync/CThreadSynchronizer.h"
#include "foundation/threads/CRVTessoThread.h"

class CFileInfo;

class CDelayedInitialization : public CRVTessoThread, public CThreadSynchronizer {
 public:
  static constexpr DWORD kDelayMilliseconds = 5000;

  explicit CDelayedInitialization(int promptShown);

  void OnInvoke(int id) override;
  // Deletes the object once its invocation queue is empty.
  void OnInvokeDone(bool last) override;

  // Read by the main window's completion handler.
  bool IsBackupReminderDue() const { return m_backupReminder; }
  CFileInfo* GetDemoPictures() const { return m_demoPictures; }
  LONGLONG GetUserDirectoriesSize() const { return m_userDirectoriesSize; }
  int GetPromptShown() const { return m_promptShown; }
  void* GetWatcher() const { return m_watcher; }

 protected:
  ~CDelayedInitialization() override;

 private:
  static UINT Body(LPVOID self);
  void Work();
  void RunSteps();

  // The delay counts from here: an idle thread may start late.
  DWORD m_started;
  bool m_backupReminder = false;
  CFileInfo* m_demoPictures = nullptr;
  void* m_watcher = nullptr;
  LONGLONG m_userDirectoriesSize = 0;
  int m_promptShown;
};

// The lock the thread holds while it works.
std::timed_mutex& DelayedStartLock();
// The main window is going: a delayed work that has not started its steps
// skips them, one that has ends after the step in progress, and neither
// touches the application any more.
void CancelDelayedInitialization();
