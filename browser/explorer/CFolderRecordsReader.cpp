#include "browser/explorer/CFolderRecordsReader.h"

#include <utility>

#include "browser/items/RecordRefresh.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/threads/CRVTessoThread.h"
#include "mediadb/listing/CDBDirDirs.h"
#include "mediadb/listing/CDBDirInfos.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"
#include "rvdba/write/IRVDBWrite.h"

CFolderRecordsReader::CFolderRecordsReader(const CTessoPath& folder, Lister lister, Receiver receiver)
    : m_folder(folder), m_lister(std::move(lister)), m_receiver(std::move(receiver)) {}

CFolderRecordsReader::~CFolderRecordsReader() {
  Stop();
  DropReady();
}

bool CFolderRecordsReader::Start() {
  if (m_thread) return false;
  m_thread.reset(BeginTessoThread(&CFolderRecordsReader::ThreadProc, this, "FolderRecords"));
  return m_thread != nullptr;
}

void CFolderRecordsReader::Stop() {
  m_stop = true;
  if (m_thread) {
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
  }
  // A batch queued but not yet run must not reach the receiver.
  CThreadSynchronizer::Detach();
  m_delivered = true;
}

UINT CFolderRecordsReader::ThreadProc(LPVOID parameter) {
  static_cast<CFolderRecordsReader*>(parameter)->Read();
  return 0;
}

void CFolderRecordsReader::Read() {
  std::vector<CFileInfo*> batch;
  StaleRecordsWrite stale;
  if (!m_stop) {
    CDBDirInfos known(m_folder);
    // The folder rows are asked for only where the folder has sub-folders.
    std::unique_ptr<CDBDirDirs> knownFolders;
    m_takenAt = GetTickCount();
    m_lister([&](const WIN32_FIND_DATA& entry) {
      if (m_stop) return false;
      CFileInfo* record = nullptr;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!knownFolders) knownFolders = std::make_unique<CDBDirDirs>(m_folder.GetFullPathString());
        record = knownFolders->GetFolderInfo(entry);
      } else {
        bool stored = false;
        record = known.GetFileInfo(entry, &stored);
        // Only a file already in the catalogue: a new one's write would
        // make its folder's and volume's rows too, which the rows' own
        // jobs then meet uncommitted; they store new files themselves.
        if (record && stored && !(record->m_stateA & CFileInfo::A9_UpToDate)) stale.Refresh(*record);
      }
      if (!record) return true;
      // The listing's cache lets its own references go when it ends here.
      record->AddRef();
      batch.push_back(record);
      if (!m_handOverQueued && GetTickCount() - m_takenAt >= kBatchMilliseconds) {
        stale.End();
        HandOver(batch, false);
      }
      return true;
    });
  }
  stale.End();
  HandOver(batch, true);
}

CFolderRecordsReader::StaleRecordsWrite::~StaleRecordsWrite() { End(); }

void CFolderRecordsReader::StaleRecordsWrite::Refresh(CFileInfo& record) {
  // Other threads' writes of the same rows wait for this one: it is ended
  // after a batch's time even while the GUI thread has not yet taken the
  // last batch, which under load can be seconds.
  if (m_writer && GetTickCount() - m_openedAt >= kBatchMilliseconds) End();
  if (!m_writer) {
    // The GUI thread opened the catalogue before the reader started; one
    // that is not open leaves the rows to be read again when shown.
    IDatabaseHandler* database = GetDatabaseHandler();
    if (!database || !database->IsOpen() || rvdba::RVDBCreateWrite(&m_writer) != 0 || !m_writer) {
      m_writer = nullptr;
      return;
    }
    m_openedAt = GetTickCount();
  }
  RefreshStaleRecord(record, m_writer);
}

void CFolderRecordsReader::StaleRecordsWrite::End() {
  if (!m_writer) return;
  m_writer->Release();
  m_writer = nullptr;
}

void CFolderRecordsReader::HandOver(std::vector<CFileInfo*>& batch, bool done) {
  bool queue = false;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // One invocation takes whatever has gathered by the time it runs.
    queue = m_ready.empty() || done;
    m_ready.insert(m_ready.end(), batch.begin(), batch.end());
    m_readAll = done;
  }
  batch.clear();
  if (queue && !m_stop) {
    m_handOverQueued = true;
    Queue(0, 0);
  }
}

void CFolderRecordsReader::OnInvoke(int) {
  if (m_delivered) return;
  std::vector<CFileInfo*> records;
  bool done = false;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    records.swap(m_ready);
    done = m_readAll;
  }
  if (records.empty() && !done) {
    m_handOverQueued = false;
    return;
  }
  if (done) m_delivered = true;
  m_delivering = true;
  m_receiver(records, done);
  m_delivering = false;
  m_takenAt = GetTickCount();
  m_handOverQueued = false;
  // Whatever the receiver left is not listed.
  for (CFileInfo* record : records) record->Release();
}

void CFolderRecordsReader::DropReady() {
  std::lock_guard<std::mutex> hold(m_lock);
  for (CFileInfo* record : m_ready) record->Release();
  m_ready.clear();
}
