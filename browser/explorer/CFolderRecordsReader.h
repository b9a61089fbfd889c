#pragma once
// Reads the records of a folder's files on a worker thread and hands them
// to the GUI thread in batches, so that a folder of tens of thousands of
// files neither freezes the window nor keeps it from ending: the listing
// of the files and sub-folders, the database queries of the folder and the
// record of every entry (stat, and the file's own data where no stored row
// is current) run on the worker; the rows are made on the GUI thread as
// each batch arrives.
//
// The GUI thread owns the reader. Destroying it (or Stop) ends the worker
// at its next file and drops the records not yet handed over; the receiver
// is never called after that.
//
// A stored record that no longer matches its file is read again and
// written on the worker too, one write for each batch, committed before
// the batch is handed over and within a batch's time.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/sync/CThreadSynchronizer.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"

class CFileInfo;
class CRVTessoThread;
namespace rvdba {
class IRVDBWrite;
}

class CFolderRecordsReader : private CThreadSynchronizer {
 public:
  // A batch is handed over once the GUI thread has been free of the last
  // one for this long: whatever the worker read meanwhile goes at once.
  // Handed over as soon as read, the batches of a large folder kept the
  // GUI thread's queue from ever running empty, and a window is painted
  // only then.
  static constexpr DWORD kBatchMilliseconds = 150;

  // On the GUI thread: the records in listing order, each with one
  // reference the receiver takes over, and whether the folder is done.
  using Receiver = std::function<void(std::vector<CFileInfo*>& records, bool done)>;

  // Run on the worker: hands each file and sub-folder to read to `take`,
  // in listing order, as it is listed, until `take` answers false (the
  // reader was stopped), so that a stop never waits for the whole listing.
  using Take = std::function<bool(const WIN32_FIND_DATA&)>;
  using Lister = std::function<void(const Take& take)>;

  CFolderRecordsReader(const CTessoPath& folder, Lister lister, Receiver receiver);
  ~CFolderRecordsReader() override;
  CFolderRecordsReader(const CFolderRecordsReader&) = delete;
  CFolderRecordsReader& operator=(const CFolderRecordsReader&) = delete;

  // False when no thread could start; the caller then reads the folder
  // itself.
  bool Start();
  void Stop();
  // Until the last batch has been handed over.
  bool IsRunning() const { return !m_delivered; }
  // While the receiver runs: the reader must then not be destroyed.
  bool IsDelivering() const { return m_delivering; }

 private:
  // On the worker: one write for the stale records of a batch.
  class StaleRecordsWrite {
   public:
    StaleRecordsWrite() = default;
    ~StaleRecordsWrite();
    StaleRecordsWrite(const StaleRecordsWrite&) = delete;
    StaleRecordsWrite& operator=(const StaleRecordsWrite&) = delete;
    void Refresh(CFileInfo& record);
    // Commits what was written.
    void End();

   private:
    rvdba::IRVDBWrite* m_writer = nullptr;
    DWORD m_openedAt = 0;
  };

  static UINT ThreadProc(LPVOID parameter);
  void Read();
  void HandOver(std::vector<CFileInfo*>& batch, bool done);
  void OnInvoke(int id) override;
  void DropReady();

  CTessoPath m_folder;
  Lister m_lister;
  Receiver m_receiver;
  std::atomic<bool> m_stop{false};
  // A hand-over queued and not yet taken, and when the last one was done.
  std::atomic<bool> m_handOverQueued{false};
  std::atomic<DWORD> m_takenAt{0};
  bool m_delivered = false;
  bool m_delivering = false;
  std::mutex m_lock;
  std::vector<CFileInfo*> m_ready;  // guarded by m_lock
  bool m_readAll = false;           // guarded by m_lock
  std::unique_ptr<CRVTessoThread> m_thread;
};
