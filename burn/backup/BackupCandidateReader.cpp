/*
 * Reads backup candidates from the media database on a worker thread and queues them in pages for
 * another thread to take. Run calls Read, which executes the query, lets Judge decide on each
 * fetched row and passes the accepted ones to Hand; TakePage removes the pages in the same order.
 * m_lock guards the queue together with each change of the event, while atomics carry the stop
 * request, the progress and the failures.
 */
#include "burn/backup/BackupCandidateReader.h"

#include <utility>

#include "foundation/threads/ThreadDatabaseRelease.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/files/ShellPath.h"
#include "platform/kernel/Synch.h"
#include "rvdba/backup/RVDBBackupSize.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

namespace {

// Pictures and audio.
constexpr int kBackupCandidateReaderBackupMediaTypes = 12;

}  // namespace

// The event is manual-reset and starts unsignalled: a wait does not consume the signal, only
// TakePage clears it.
BackupCandidateReader::BackupCandidateReader(int limits)
    : m_limits(limits), m_ready(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

BackupCandidateReader::~BackupCandidateReader() {
  Stop();
  // The join has to come before CloseHandle, because the thread still signals m_ready as it ends.
  if (m_thread.joinable()) m_thread.join();
  if (m_ready) CloseHandle(m_ready);
}

bool BackupCandidateReader::Start() {
  // The thread is joined only in the destructor, so a reader that was started stays joinable and a
  // second Start returns false.
  if (!m_ready || m_thread.joinable()) return false;
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (...) {
    return false;
  }
  return true;
}

void BackupCandidateReader::Stop() { m_stop = true; }

bool BackupCandidateReader::TakePage(std::vector<Candidate>& page) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_pages.empty()) return false;
  page = std::move(m_pages.front());
  m_pages.pop_front();
  // The event stays set for the reading's end and for pages still waiting.
  if (m_pages.empty() && !m_finished) ResetEvent(m_ready);
  return true;
}

void BackupCandidateReader::Hand(std::vector<Candidate>& page) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!page.empty()) m_pages.push_back(std::move(page));
  // A moved-from vector has no specified content, so it is cleared before Read fills it with the
  // next page.
  page.clear();
  SetEvent(m_ready);
}

void BackupCandidateReader::Run() {
  Read();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Set under the lock that TakePage holds while it tests the flag; otherwise TakePage could
    // reset the event just after the end was signalled, and a waiting thread would miss it.
    m_finished = true;
    SetEvent(m_ready);
  }
  // The thread's own connection goes with it.
  ReleaseThreadDatabaseAccess();
}

bool BackupCandidateReader::Judge(rvdba::IRVDBDataSet* row, CompanionSizeCache& beside, Candidate& candidate) {
  candidate = Candidate{CBackupStatus(row, &beside), DbRef<CFileInfo>()};
  if (!candidate.status.NeedsBackup() || candidate.status.GetExistence() == CBackupStatus::kMissing) return false;
  auto* record = new CFileInfo;
  record->AddRef();
  candidate.record = DbRef<CFileInfo>(record);
  // The status has asked the drives for the row's path already, and the
  // folder listing it made for the side files knows which names are
  // folders.
  CDatabaseHandler::RowKnowledge known;
  known.typeOfPath = [&beside](const char* path) { return beside.FileTypeOfPath(path ? path : ""); };
  // A file on a medium in no drive has no drive letter: it cannot be
  // burned now.
  known.path = candidate.status.GetPath().IsEmpty() ? nullptr : &candidate.status.GetPath();
  return CBackupStatus::Database().LookUpFileInfoFromSet(record, row, known) &&
         GetPathDriveNumber(record->GetPath()) >= 0;
}

void BackupCandidateReader::Read() {
  DbRef<rvdba::IRVDBCondition> types;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateMediatypeCondition(types.Put(), kBackupCandidateReaderBackupMediaTypes)) || !types ||
      DbFailed(rvdba::RVDBCreateBackupableRead(read.Put(), m_limits, types.get())) || !read) {
    m_unreadable = true;
    return;
  }
  int rows = 0;
  read->GetCount(&rows);
  m_rowCount = rows;
  const rvdba::CRVDBCol columns =
      CDatabaseHandler::GetFileInfoColumns() | rvdba::RVDBF_C_BackupTime | rvdba::RVDBF_C_JpxLastWrite;
  uint32_t code = read->AddColumnOfInterest(columns, 0);
  // The query runs only if the columns were accepted, so code holds the first failure of the two
  // steps.
  if (!DbFailed(code)) code = read->Execute(-1);
  if (DbFailed(code)) {
    m_queryFailure = code;
    return;
  }
  std::vector<Candidate> page;
  int judged = 0;
  while (!m_stop) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (read->Fetch(row.Put()) != rvdba::RVDB_OK || !row) break;
    Candidate candidate;
    if (Judge(row.get(), m_beside, candidate)) page.push_back(std::move(candidate));
    // Rejected rows count too, so the figure can be compared with RowCount.
    m_rowsRead = ++judged;
    // Pages are cut by rows judged, not by candidates found: with 250 rows Hand runs after 100 and
    // 200, and a page holds only those of its 100 rows that passed.
    if (judged % kPageRows == 0) Hand(page);
  }
  // Hands over the remainder, such as the last 50 of 250 rows, also when Stop ended the loop.
  Hand(page);
}
