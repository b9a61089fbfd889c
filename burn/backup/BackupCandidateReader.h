#pragma once
// The backup tree's reading of the media database on a thread of its own.
// The read over the files that may need a backup runs there, each row is
// judged there (which may look at the disk: the side file, the spoken
// comment) and the candidates come back in pages, so the list's thread only
// places rows and keeps answering its windows. That thread must keep
// dispatching messages while it waits: the database handler hands the
// questions a worker's look-up raises (a volume used for the first time) to
// it and the worker waits for the answer.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CompanionSizeCache.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/WinTypes.h"

namespace rvdba {
class IRVDBDataSet;
}

class BackupCandidateReader {
 public:
  struct Candidate {
    CBackupStatus status;
    // One reference, the taker's.
    DbRef<CFileInfo> record;
  };
  // Rows judged between two pages.
  static constexpr int kPageRows = 100;

  // The reading's judgment of one fetched row: true, with `candidate`
  // filled, for a file that needs a backup, is not known to be missing and
  // lies on a volume in a drive now. `beside` keeps the listings of the
  // folders that earlier rows looked at.
  static bool Judge(rvdba::IRVDBDataSet* row, CompanionSizeCache& beside, Candidate& candidate);

  // `limits` is the "Limits" setting: which files count.
  explicit BackupCandidateReader(int limits);
  // Stops the reading and waits for its thread.
  ~BackupCandidateReader();
  BackupCandidateReader(const BackupCandidateReader&) = delete;
  BackupCandidateReader& operator=(const BackupCandidateReader&) = delete;

  bool Start();
  // The reading ends after the row at hand; pages already made stay.
  void Stop();
  // Moves the oldest waiting page into `page`; false when none waits.
  bool TakePage(std::vector<Candidate>& page);
  // Signalled while a page waits or once the reading has ended.
  HANDLE ReadyEvent() const { return m_ready; }
  // True once the thread has handed over its last page.
  bool Finished() const { return m_finished.load(); }
  // The read's row count (known once the query ran) and the rows judged.
  int RowCount() const { return m_rowCount.load(); }
  int RowsRead() const { return m_rowsRead.load(); }
  // The read could not be made (no database, no such read).
  bool Unreadable() const { return m_unreadable.load(); }
  // The database's code when the query failed, else 0.
  uint32_t QueryFailure() const { return m_queryFailure.load(); }

 private:
  void Run();
  void Read();
  void Hand(std::vector<Candidate>& page);

  const int m_limits;
  // The reading thread's alone.
  CompanionSizeCache m_beside;
  HANDLE m_ready = nullptr;
  std::thread m_thread;
  std::mutex m_lock;
  std::deque<std::vector<Candidate>> m_pages;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_unreadable{false};
  std::atomic<uint32_t> m_queryFailure{0};
  std::atomic<int> m_rowCount{0};
  std::atomic<int> m_rowsRead{0};
};
