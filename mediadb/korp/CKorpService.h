#pragma once
// The background program's work while it runs: it watches the folders that
// the database marks as watched, brings the files that appear in them into
// the database through the media scan engine, tells the program's file
// watchers that files came in from outside, and takes the requests that
// later starts leave (the watched folders changed, shut down).

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "mediadb/korp/CKorpRequests.h"
#include "platform/base/WinTypes.h"

class CKorpService {
 public:
  // How long a watched folder must stay quiet before it is scanned, so that
  // a file being copied is read once it is complete.
  static constexpr DWORD kSettleMs = 500;

  // `requests` is where later starts leave their requests; those made
  // before `since` were meant for an earlier run. `log` receives the
  // service's own lines.
  CKorpService(const CKorpRequests& requests, unsigned long long since, std::ostream& log);
  ~CKorpService();
  CKorpService(const CKorpService&) = delete;
  CKorpService& operator=(const CKorpService&) = delete;

  // Runs until a shut-down request or Stop; the database is open. Returns
  // the process's exit code: 0 after a shut-down, 1 when nothing can be
  // watched because the request folder cannot be watched.
  int Run();
  // May be called from any thread.
  void Stop() { m_stop = true; }

 private:
  struct Watch {
    std::string folder;  // drive form, trailing backslash
    HANDLE handle = nullptr;
    bool pending = false;
    DWORD changedAt = 0;
  };

  void Log(const std::string& line);
  void LoadWatchedFolders();
  void CloseWatches();
  // Works through the requests left so far; false once one asks to shut down.
  bool TakeRequests();
  // Scans the folders into the database; false when a shut-down came in
  // meanwhile (the unfinished jobs are kept for the next run).
  bool Scan(const std::vector<std::string>& folders);
  bool ShutdownAsked();

  const CKorpRequests& m_requests;
  unsigned long long m_since;
  std::ostream& m_log;
  HANDLE m_requestHandle = nullptr;
  std::vector<Watch> m_watches;
  std::atomic<bool> m_stop{false};
  bool m_shutdownTaken = false;
  // A change of the watched folders that came in during a scan.
  bool m_reloadPending = false;
};
