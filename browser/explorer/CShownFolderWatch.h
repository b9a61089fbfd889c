#pragma once
// Follows the folder the main explorer list shows: what another program
// adds, removes, renames or rewrites there reaches the lists and the
// catalogue as the change notifications the program's own file operations
// post (created: no old path; removed: no new path; rewritten: the same
// path twice), within a fraction of a second. A rename is seen as a removal
// and an addition. Only folders and the media files the explorer lists
// count.
//
// One worker thread waits on the folder's change handle. When it fires,
// the worker lets a burst of changes settle briefly, lists the folder and
// reports the differences from the listing before. A folder that is gone
// is reported gone itself, so that the list moves up.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "browser/explorer/IExplorerListboxListener.h"
#include "platform/base/WinTypes.h"

class CRVTessoThread;

class CShownFolderWatch : public IExplorerListboxListener {
 public:
  // Receives each difference on the worker thread.
  using Report = std::function<void(const char* oldPath, const char* newPath)>;

  // Without a report, the differences are posted to the main window.
  explicit CShownFolderWatch(Report report = {});
  ~CShownFolderWatch() override;
  CShownFolderWatch(const CShownFolderWatch&) = delete;
  CShownFolderWatch& operator=(const CShownFolderWatch&) = delete;

  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;
  // Watches `folder` (drive form); a place that is no folder on a drive, or
  // an empty text, ends the watch. Returns once the folder's present
  // entries are known, so that what changes afterwards is reported.
  void Watch(const std::string& folder);

  // A listing larger than this is cut: the watch of a huge folder stays
  // bounded in memory and time.
  static constexpr size_t kMaxEntries = 100000;

 private:
  struct Entry {
    bool folder = false;
    uint64_t size = 0;
    FILETIME written{};
  };
  using Listing = std::map<std::string, Entry>;

  static UINT ThreadProc(LPVOID self);
  UINT Run();
  // On the worker: opens the pending folder's handle and lists it.
  void Retarget();
  // On the worker: lists the folder again and reports what differs.
  void Rescan();
  bool ListFolder(Listing& listing) const;
  void Tell(const char* oldPath, const char* newPath);

  Report m_report;
  std::unique_ptr<CRVTessoThread> m_thread;
  HANDLE m_stop = nullptr;
  HANDLE m_retarget = nullptr;
  HANDLE m_retargeted = nullptr;
  std::mutex m_lock;
  std::string m_pending;  // guarded by m_lock
  // The worker's own.
  std::string m_folder;  // with a trailing backslash; empty: none watched
  HANDLE m_change = nullptr;
  Listing m_listing;
};
