/*
 * Runs scan jobs one after another on a single worker thread, taken from a queue ordered by
 * priority. A folder or new-files job passes through twice: the first pass counts its files and
 * posts the job again, the second reads them through ScanFile into the database. Each file shown
 * is handed to the viewer by swapping slots, followed by an event under the listener lock. Pausing
 * and stopping are cooperative: the loops test m_running and call PausePoint between files. Jobs
 * cut short by a stop can be kept, are saved by the destructor and are queued again by the next
 * constructor.
 */
#include "mediadb/scan/CMediaScanEngine.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/threads/CRVTessoThread.h"
#include "foundation/threads/WaitWithMessages.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "mediadb/scan/IScanPictureHandler.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

// Longest path the scan reads; longer ones are skipped silently.
constexpr int kMaxPath = 259;
// ScanFile neither publishes a record of these three types nor checks whether its row was written.
constexpr int kFileTypeUnknown = 0;
constexpr int kFileTypeFolder = 1;
constexpr int kFileTypeNoRecord = 28;
// Directory flags that WalkFolder clears when the user asked for the scan; a background scan
// leaves them set.
constexpr int kClearedOnUserRequest = 0x23;
constexpr int kCountReportInterval = 200;
constexpr DWORD kCommitInterval = 5;
// Names kept of the files whose rows could not be written; the rest are
// counted.
constexpr size_t kMostUnwrittenNamed = 200;

// Engines built and not yet destroyed, and the wake-up of those waiting
// for none to be left. An engine usually ends on its own thread, which
// still tears down its per-thread state afterwards, so its threads are kept
// too: the program's end waits for them as well.
struct EngineRegistry {
  // Guards both the count and the handles; `none` is waited on with it.
  std::mutex lock;
  std::condition_variable none;
  int count = 0;
  // Duplicated handles owned by the registry. They stay valid after a thread object has deleted
  // itself, and whoever takes one out must close it.
  std::vector<HANDLE> threads;
};

// The numbers of the "Msg_<n>" sections of the unfinished jobs below
// `count`, in order.
std::vector<UINT> JobSections(CRVIniFile& file, UINT count) {
  std::vector<UINT> numbers;
  CStringArray names;
  if (!file.GetSectionNames(names)) return numbers;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const std::string name = names[i].GetString();
    // "Msg_" and one to nine digits: the number is at most 999999999, so stoul can neither
    // overflow nor throw. "Msg_" alone and names with ten digits are passed over.
    if (name.size() < 5 || name.size() > 13 || name.compare(0, 4, "Msg_") != 0) continue;
    if (name.find_first_not_of("0123456789", 4) != std::string::npos) continue;
    const UINT number = static_cast<UINT>(std::stoul(name.substr(4)));
    if (number < count) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  // "Msg_1" and "Msg_01" both give 1; without this the same job would be queued twice.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// Built on first use, so an engine created during static initialisation would still find it ready.
EngineRegistry& Engines() {
  static EngineRegistry registry;
  return registry;
}

// Atomic because it is set from outside and read on the worker thread. The pointer is not owned:
// nothing here releases the handler.
std::atomic<IScanPictureHandler*> g_pictureHandler{nullptr};

// Clears the pointer as well, so a slot can be released again by the next file or by the
// destructor without harm.
void ReleaseThumbnail(CMediaScanEngine::Slot& slot) {
  if (slot.thumbnail) slot.thumbnail->Release();
  slot.thumbnail = nullptr;
}

bool IsDotEntry(const char* name) { return !strcmp(name, ".") || !strcmp(name, ".."); }

// "C:\" and "a.mp3" give "C:\a.mp3", "C:\Music" and "a.mp3" give "C:\Music\a.mp3". The length test
// comes first because an empty folder has no last character to look at; it yields "\a.mp3".
CString MediaScanEngineJoin(const CString& folder, const char* name) {
  CString path(folder);
  if (path.GetLength() == 0 || path[path.GetLength() - 1] != '\\') path += '\\';
  path += name;
  return path;
}

// Folder, separator and name fit the longest path the scan reads.
bool Fits(const CString& folder, const char* name) {
  // One separator is always counted, even if the folder already ends in one, so the sum is never
  // below the real length. A folder of 250 characters takes a name of up to 8: 250 + 1 + 8 = 259.
  return folder.GetLength() + 1 + static_cast<int>(strlen(name)) <= kMaxPath;
}

// "D:\Music\Jazz\" gives "Jazz" and "D:\" gives "D:". Trailing separators go first, otherwise the
// part after the last one would be empty.
CString LastComponent(const CString& folder) {
  CString text(folder);
  while (text.GetLength() > 0 && text[text.GetLength() - 1] == '\\') text.Delete(text.GetLength() - 1);
  const int slash = text.ReverseFind('\\');
  return slash < 0 ? text : text.Mid(slash + 1);
}

// The folder comes without its separator, so "D:\a.mp3" splits into "D:" and "a.mp3";
// MediaScanEngineJoin puts the separator back. A path without a backslash is all name.
void SplitPath(const CString& path, CString& folder, CString& name) {
  const int slash = path.ReverseFind('\\');
  folder = slash < 0 ? CString() : path.Left(slash);
  name = slash < 0 ? path : path.Mid(slash + 1);
}

// False also when there is no configuration manager; the callers then go on as if no jobs were
// stored.
bool OpenUnfinishedJobs(CRVIniFile& file) {
  CConfigurationManager* config = GetConfigurationManager();
  if (!config) return false;
  config->OpenDataIniFile(file, CMediaScanEngine::kUnfinishedJobsFile);
  return file.IsOpen();
}

}  // namespace

void SetScanPictureHandler(IScanPictureHandler* handler) { g_pictureHandler = handler; }

IScanPictureHandler* GetScanPictureHandler() { return g_pictureHandler; }

CMediaScanEngine::CMediaScanEngine(IMediaScanEngineListener* listener, CMediaScanMessage* firstJob, int firstPriority)
    : m_listener(listener) {
  InitializeCriticalSection(&m_queueLock);
  InitializeCriticalSection(&m_listenerLock);
  // All four events are manual-reset: they stay signalled until reset by code, so the order of
  // setting and waiting does not matter.
  m_workEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_endedEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_pausedEvent = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  m_resumeEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // Priority 0 is below that of the restored jobs, so the end job is taken after them and
  // EndReached is sent once the real work is through.
  Post(new CMSM_End, 0);
  const auto* asked = dynamic_cast<const CMSM_File*>(firstJob);
  // Must be known before Start, which chooses the thread's priority by it.
  m_userPace = asked && (asked->options & CMSM_File::UserRequest);
  Post(firstJob, firstPriority);
  LoadUnfinishedJobs();
  {
    EngineRegistry& engines = Engines();
    std::lock_guard<std::mutex> lock(engines.lock);
    ++engines.count;
  }
  CBkgActivityController* controller = CBkgActivityController::GetInstance();
  if (controller) {
    controller->AddListener(this);
    OnActivityLevel(controller->GetLevel(), 0);
  }
}

CMediaScanEngine::~CMediaScanEngine() {
  // Has to come before the list is released below, since the jobs are written from it.
  SaveUnfinishedJobs();
  if (CBkgActivityController::HasInstance()) CBkgActivityController::GetInstance()->RemoveListener(this);
  {
    EngineRegistry& engines = Engines();
    std::lock_guard<std::mutex> lock(engines.lock);
    if (--engines.count == 0) engines.none.notify_all();
  }
  {
    std::lock_guard hold(m_unfinishedLock);
    for (CMediaScanMessage* job : m_unfinished) job->Release();
    m_unfinished.clear();
  }
  ReleaseWrite();
  for (Slot& slot : m_slots) {
    if (slot.record) slot.record->Release();
    ReleaseThumbnail(slot);
  }
  // When the last reference was given up by OnThreadEnd, m_thread is already null and this returns
  // at once; otherwise the worker must be gone before the events and locks it uses are destroyed.
  Stop(TRUE, TRUE);
  if (m_thread) {
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    delete m_thread;
  }
  for (Entry& entry : m_queue) entry.job->Release();
  for (HANDLE event : {m_workEvent, m_endedEvent, m_pausedEvent, m_resumeEvent}) CloseHandle(event);
  DeleteCriticalSection(&m_listenerLock);
  DeleteCriticalSection(&m_queueLock);
}

// The queue takes its own reference, given back after the job has run, when Stop discards it, or
// in the destructor. A handler may therefore post the very job it is working on. A null job is
// ignored.
void CMediaScanEngine::Post(CMediaScanMessage* job, int priority) {
  if (!job) return;
  auto lower = [](const Entry& a, const Entry& b) { return a.priority < b.priority; };
  EnterCriticalSection(&m_queueLock);
  job->AddRef();
  // The priority is cut to 16 bits: the 0x7FFFFFFF of a pause becomes 0xFFFF, which is 65535 and
  // the highest value possible.
  m_queue.push_back(Entry{static_cast<WORD>(priority), job});
  std::push_heap(m_queue.begin(), m_queue.end(), lower);
  SetEvent(m_workEvent);
  LeaveCriticalSection(&m_queueLock);
}

// The reference taken here belongs to the worker, which gives it back in OnThreadEnd; the engine
// thus outlives a caller that lets go while the scan runs.
void CMediaScanEngine::Start() {
  AddRef();
  EnterCriticalSection(&m_queueLock);
  if (!m_thread) {
    const int priority = m_userPace ? THREAD_PRIORITY_NORMAL : THREAD_PRIORITY_IDLE;
    m_thread = BeginTessoThread(&CMediaScanEngine::ThreadProc, this, m_name.GetString(), priority);
    if (m_thread) {
      m_thread->SetThreadPriority(priority);
      HANDLE kept = nullptr;
      // The registry needs a handle of its own because the thread object deletes itself at the end
      // and closes the original.
      if (DuplicateHandle(GetCurrentProcess(), m_thread->m_hThread, GetCurrentProcess(), &kept, 0, FALSE,
                          DUPLICATE_SAME_ACCESS)) {
        EngineRegistry& engines = Engines();
        std::lock_guard<std::mutex> lock(engines.lock);
        // Threads that have ended are let go here, so a long run does not
        // gather them.
        std::erase_if(engines.threads, [](HANDLE thread) {
          if (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) return false;
          CloseHandle(thread);
          return true;
        });
        engines.threads.push_back(kept);
      }
    }
  }
  LeaveCriticalSection(&m_queueLock);
}

// The order matters. The listener goes first, so no event follows the stop; the keep choice must
// stand before m_running falls, because the worker consults it as soon as it sees the stop. With
// keep, the queue is left in place and the worker passes each job through Dispatch to the
// unfinished list.
void CMediaScanEngine::StopEngine(BOOL keep) {
  SetListener(nullptr);
  m_keepUnfinished = keep ? 1 : 0;
  m_running = 0;
  Stop(FALSE, !keep);
  while (InterlockedCompareExchange(&m_pauseCount, 0, 0) > 0) Resume();
}

// Without a thread there is nothing to stop and the answer is TRUE. Otherwise m_accepting at 0
// keeps the work event signalled, so the worker empties the queue and then ends. Discarding also
// drops the end job, so EndReached is not sent for it.
BOOL CMediaScanEngine::Stop(BOOL wait, BOOL discard) {
  std::vector<Entry> dropped;
  EnterCriticalSection(&m_queueLock);
  if (!m_workEvent || !m_thread) {
    LeaveCriticalSection(&m_queueLock);
    return TRUE;
  }
  m_accepting = 0;
  if (discard) dropped.swap(m_queue);
  SetEvent(m_workEvent);
  LeaveCriticalSection(&m_queueLock);
  // Released outside the lock, so that no job's destruction runs while the queue is held.
  for (Entry& entry : dropped) entry.job->Release();
  if (!wait) return TRUE;
  return WaitKeepingMessagesMoving(m_endedEvent) == WAIT_OBJECT_0;
}

// Waits for an event being delivered on another thread, so once this returns the old listener is
// no longer called and may be destroyed.
void CMediaScanEngine::SetListener(IMediaScanEngineListener* listener) {
  EnterCriticalSection(&m_listenerLock);
  m_listener = listener;
  LeaveCriticalSection(&m_listenerLock);
}

// Worker, viewer and exchange place each hold a different slot, and swapping pointers hands a
// record over without a lock. The caller may use the slot until its next call. Two calls with no
// new file between them swap the same two slots back, so the second returns the earlier record.
CMediaScanEngine::Slot* CMediaScanEngine::TakeLatestRecord() {
  m_viewerSlot = m_latestSlot.exchange(m_viewerSlot);
  return m_viewerSlot;
}

// Projects the average time per file onto the files left. With 100 files, 25 done and 5000 ms
// spent: 75 * 5000 / 25 = 15000 ms. The 64-bit product avoids overflow, and at least 1 file done
// avoids a division by zero.
int64_t CMediaScanEngine::GetRemainingMs() const {
  const int64_t left = static_cast<int64_t>(m_filesToScan.load()) - static_cast<int64_t>(m_filesDone.load());
  const int64_t done = std::max<int64_t>(m_filesDone.load(), 1);
  return left * static_cast<int64_t>(m_msSpent.load()) / done;
}

// With 5000 ms spent and 15000 ms remaining this is 5000 / 20000 = 0.25; before any time was spent
// it is 0.
double CMediaScanEngine::GetElapsedFraction() const {
  const DWORD spent = m_msSpent.load();
  const DWORD total = static_cast<DWORD>(GetRemainingMs()) + spent;
  return static_cast<double>(spent) / std::max<DWORD>(total, 1);
}

// Pauses nest: only the first one acts, and each needs its own Resume. The result tells whether
// the paused event was signalled within waitMs; after a timeout the request still stands.
BOOL CMediaScanEngine::Pause(DWORD waitMs) {
  if (InterlockedIncrement(&m_pauseCount) == 1) {
    ResetEvent(m_resumeEvent);
    // Wakes a worker that is waiting for work. The dummy does nothing itself, but Process calls
    // PausePoint after it.
    Post(new CMSM_Dummy, 0x7FFFFFFF);
  }
  return WaitForSingleObject(m_pausedEvent, waitMs) == WAIT_OBJECT_0;
}

// TRUE when no pause is left, FALSE while others still hold the engine. The count is lowered only
// if it is still the value just read, so two simultaneous calls cannot take it below zero.
BOOL CMediaScanEngine::Resume() {
  for (;;) {
    const LONG count = InterlockedCompareExchange(&m_pauseCount, 0, 0);
    if (count <= 0) return TRUE;
    if (InterlockedCompareExchange(&m_pauseCount, count - 1, count) != count) continue;
    if (count - 1 != 0) return FALSE;
    ResetEvent(m_pausedEvent);
    SetEvent(m_resumeEvent);
    return TRUE;
  }
}

// Blocks the worker while a pause is in force. The writer is committed and given up before the
// paused event is set, so whoever waited for the pause finds no write of this engine open.
// ScanFile creates a new writer afterwards.
void CMediaScanEngine::PausePoint() {
  if (InterlockedCompareExchange(&m_pauseCount, 0, 0) <= 0) return;
  ReleaseWrite();
  SetEvent(m_pausedEvent);
  WaitForSingleObject(m_resumeEvent, INFINITE);
}

// Level 0 pauses the engine, any other level lets it run. Only a change between the two touches
// the pause count: the levels 2, 0, 0, 1 cause one Pause and one Resume, and the second 0 merely
// waits for the pause to be reached.
bool CMediaScanEngine::OnActivityLevel(int level, DWORD waitMs) {
  EnterCriticalSection(&m_listenerLock);
  bool complied = true;
  if (level != 0) {
    if (m_activityLevel == 0) Resume();
    m_activityLevel = level;
  } else if (m_activityLevel != 0) {
    m_activityLevel = 0;
    complied = Pause(waitMs) != FALSE;
  } else {
    complied = WaitForSingleObject(m_pausedEvent, waitMs) == WAIT_OBJECT_0;
  }
  LeaveCriticalSection(&m_listenerLock);
  return complied;
}

LONG CMediaScanEngine::AddRef() { return InterlockedIncrement(&m_refCount); }

LONG CMediaScanEngine::Release() {
  const LONG count = InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return count;
}

// Returns the count as the file states it, without looking at the sections; LoadUnfinishedJobs is
// the one that checks them.
UINT CMediaScanEngine::HasUnfinishedScanJobs() {
  CRVIniFile file;
  if (!OpenUnfinishedJobs(file)) return 0;
  return file.GetUInt("Common", "NumberOfEntries", 0);
}

// Stops no engine itself: it returns only after each one has ended and its last reference is gone,
// so running scans should be stopped first.
void CMediaScanEngine::WaitForEnginesToEnd() {
  // A worker waiting for a first-use question would wait for this thread.
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (handler) handler->CloseVolumeQuestions(true);
  EngineRegistry& engines = Engines();
  std::vector<HANDLE> threads;
  {
    std::unique_lock<std::mutex> lock(engines.lock);
    engines.none.wait(lock, [&] { return engines.count == 0; });
    // Taken out under the lock but waited for without it, so other users of the registry are not
    // held up by a thread that is still ending.
    threads.swap(engines.threads);
  }
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  if (handler) handler->CloseVolumeQuestions(false);
}

int CMediaScanEngine::GetEngineCount() {
  EngineRegistry& engines = Engines();
  std::lock_guard<std::mutex> lock(engines.lock);
  return engines.count;
}

UINT CMediaScanEngine::ThreadProc(LPVOID parameter) {
  auto* self = static_cast<CMediaScanEngine*>(parameter);
  auto lower = [](const Entry& a, const Entry& b) { return a.priority < b.priority; };
  for (;;) {
    if (WaitForSingleObject(self->m_workEvent, INFINITE) == WAIT_IO_COMPLETION) continue;
    EnterCriticalSection(&self->m_queueLock);
    // The event was signalled yet nothing is queued: this happens only after Stop, and it is how
    // the worker learns to end.
    if (self->m_queue.empty()) {
      LeaveCriticalSection(&self->m_queueLock);
      break;
    }
    std::pop_heap(self->m_queue.begin(), self->m_queue.end(), lower);
    CMediaScanMessage* job = self->m_queue.back().job;
    self->m_queue.pop_back();
    // After a stop the event stays signalled, so the next round finds the empty queue and leaves
    // instead of waiting forever.
    if (self->m_queue.empty() && self->m_accepting) ResetEvent(self->m_workEvent);
    LeaveCriticalSection(&self->m_queueLock);
    self->Process(job);
    job->Release();
  }
  self->OnThreadEnd();
  return 0;
}

void CMediaScanEngine::OnThreadEnd() {
  ReleaseWrite();
  EnterCriticalSection(&m_queueLock);
  // The thread object deletes itself once this procedure has returned: the
  // last Release below may delete the engine on this very thread.
  if (m_thread) {
    m_thread->m_bAutoDelete = TRUE;
    m_thread = nullptr;
  }
  // Signalled while this thread still holds its reference, since the Release below may close the
  // event. The lock is left first for the same reason, and no member may be touched after that
  // Release.
  SetEvent(m_endedEvent);
  LeaveCriticalSection(&m_queueLock);
  Release();
}

void CMediaScanEngine::Process(CMediaScanMessage* job) {
  {
    // A play list the job's files lead to is read under the engine's eye.
    const CLoadPlaylistProgressScope scope(this);
    Dispatch(job);
  }
  // Reached after every job, including the dummy posted by Pause, so an idle engine can be paused
  // too.
  PausePoint();
}

// Replaces the total, where the jobs add to it; a negative count becomes 0.
void CMediaScanEngine::SetTotal(int count) {
  m_filesToScan = static_cast<DWORD>(std::max(count, 0));
  SendEvent(IMediaScanEngineListener::FilesCounted, 0);
}

void CMediaScanEngine::OnTitlesImported(int count) { SendEvent(IMediaScanEngineListener::TitlesImported, count); }

// The value carries no hint of its source, so m_progressMode decides which event it becomes. In
// any other mode it is dropped.
HRESULT CMediaScanEngine::SetPos(int value) {
  switch (m_progressMode.load()) {
    case kSimilarityMode: OnSimilarityProgress(value); break;
    case kTempoMode: OnTempoProgress(value); break;
    case kVolumeMode: OnVolumeProgress(value); break;
    default: break;
  }
  return S_OK;
}

void CMediaScanEngine::OnSimilarityProgress(int value) { SendEvent(IMediaScanEngineListener::SimilarityProgress, value); }

void CMediaScanEngine::OnTempoProgress(int value) { SendEvent(IMediaScanEngineListener::TempoProgress, value); }

// Under the listener lock like every other event: a listener cleared by a
// stop on another thread is never called.
void CMediaScanEngine::OnVolumeProgress(int value) { SendEvent(IMediaScanEngineListener::VolumeProgress, value); }

void CMediaScanEngine::Dispatch(CMediaScanMessage* job) {
  // Tested before m_running, as is the end job, so neither lands in the unfinished list; the
  // constructor posts a fresh end job anyway.
  if (dynamic_cast<CMSM_Dummy*>(job)) return;
  if (dynamic_cast<CMSM_End*>(job)) {
    ReleaseWrite();
    SendEvent(IMediaScanEngineListener::EndReached, 0);
    return;
  }
  if (!m_running) {
    KeepUnfinished(job);
    return;
  }
  if (m_userPace) {
    const auto* asked = dynamic_cast<const CMSM_File*>(job);
    if (!asked || !(asked->options & CMSM_File::UserRequest)) {
      // The first job the user did not ask for lowers the thread to idle for good: nothing sets
      // m_userPace again.
      m_userPace = false;
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
    }
  }
  if (auto* dir = dynamic_cast<CMSM_Dir*>(job)) {
    HandleDirectory(dir);
  } else if (auto* file = dynamic_cast<CMSM_File*>(job)) {
    HandleFile(file);
  } else if (auto* newFiles = dynamic_cast<CMSM_NewFiles*>(job)) {
    HandleNewFiles(newFiles);
  } else if (dynamic_cast<CMSM_DBForLocSonvex*>(job)) {
    if (m_running) {
      SendEvent(IMediaScanEngineListener::JobBegun, 0);
      job->SetDone();
    }
  }
  // The stop came while the job ran. It is kept whole and starts over next time, as no position
  // within it is recorded.
  if (!m_running) KeepUnfinished(job);
}

// Takes a reference of its own, because ThreadProc releases the job right after; the destructor
// gives it back. Without the keep choice the job is simply forgotten.
void CMediaScanEngine::KeepUnfinished(CMediaScanMessage* job) {
  if (!m_keepUnfinished) return;
  job->AddRef();
  std::lock_guard hold(m_unfinishedLock);
  m_unfinished.push_back(job);
}

// The lock is held during the call. A listener must therefore not wait for another thread that is
// itself entering SetListener or OnActivityLevel.
void CMediaScanEngine::SendEvent(int event, int value) {
  EnterCriticalSection(&m_listenerLock);
  if (m_listener) m_listener->OnScanEvent(event, value);
  LeaveCriticalSection(&m_listenerLock);
}

void CMediaScanEngine::LoadUnfinishedJobs() {
  CRVIniFile file;
  if (!OpenUnfinishedJobs(file)) return;
  // The count is only what the file claims: the jobs are the sections it
  // holds, so a damaged count costs nothing.
  for (const UINT i : JobSections(file, file.GetUInt("Common", "NumberOfEntries", 0))) {
    CString section;
    section.Format("Msg_%i", static_cast<int>(i));
    const UINT type = file.GetUInt(section, "Type", 0);
    switch (type) {
      case CMediaScanMessage::TypeNewFiles:
        Post(new CMSM_NewFiles, 15);
        break;
      case CMediaScanMessage::TypeFile: {
        auto* job = new CMSM_File(file.GetString(section, "Path", ""), file.GetUInt(section, "Options", 0), 0);
        m_filesToScan += 1;
        Post(job, 9);
        break;
      }
      case CMediaScanMessage::TypeDir: {
        auto* job = new CMSM_Dir(file.GetString(section, "Path", ""), file.GetUInt(section, "Options", 0), 0);
        job->filesToScan = static_cast<int>(file.GetUInt(section, "FilesToScan", 0));
        m_filesToScan += static_cast<DWORD>(job->filesToScan);
        // A folder not yet counted goes before the counted ones, so the total is known early:
        // FilesToScan 0 gives priority 15, 250 gives 9.
        Post(job, job->filesToScan < 1 ? 15 : 9);
        break;
      }
      case CMediaScanMessage::TypeDBForLocSonvex:
        Post(new CMSM_DBForLocSonvex, 11);
        break;
      default:
        break;
    }
  }
  // The jobs now live in the queue; left in place, the file would offer them again to the next
  // engine.
  file.DeleteFile();
}

void CMediaScanEngine::SaveUnfinishedJobs() {
  CRVIniFile file;
  if (!OpenUnfinishedJobs(file)) return;
  int written = 0;
  std::lock_guard hold(m_unfinishedLock);
  for (CMediaScanMessage* job : m_unfinished) {
    CString section;
    section.Format("Msg_%i", written);
    // The number advances only for a job that was written, so the sections have no gaps. If the
    // second of three jobs writes nothing, the others become Msg_0 and Msg_1 with a count of 2,
    // which fits the "below count" rule of JobSections.
    if (job->SaveToIni(section, file)) ++written;
  }
  file.WriteUInt("Common", "NumberOfEntries", static_cast<UINT>(written));
  file.Flush();
}

void CMediaScanEngine::HandleDirectory(CMSM_Dir* job) {
  SendEvent(IMediaScanEngineListener::JobBegun, 0);
  // Set on both passes, since another folder job with a different option may run between them.
  m_recurse = (job->options & CMSM_File::ScanSubfolders) ? 1 : 0;
  if (job->filesToScan == 0) {
    int counter = 0;
    CountFolder(job->path, counter);
    m_filesToScan += static_cast<DWORD>(counter);
    // A count broken off by a stop is not stored in the job, so a kept job is counted afresh. A
    // folder without files gets no second pass.
    if (counter > 0 && m_running) {
      job->filesToScan = counter;
      Post(job, 10);
    }
    return;
  }
  if (auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler())) handler->RememberVolume(job->path);
  WalkFolder(job->path, job->options);
  if (m_running) job->SetDone();
}

void CMediaScanEngine::HandleFile(CMSM_File* job) {
  // Set for a job whose file is not yet part of the total.
  if (job->counted) m_filesToScan += 1;
  CString folder, name;
  SplitPath(job->path, folder, name);
  ScanFile(folder, name, job->options | CMSM_File::UserRequest);
  if (m_running) job->SetDone();
}

// Works in two passes like a folder: newFileCount 0 means count the rows and post the job again,
// any other value means read them. With no rows the job is done at once.
void CMediaScanEngine::HandleNewFiles(CMSM_NewFiles* job) {
  DbRef<rvdba::IRVDBCondition> condition;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateColumnConditionInt(condition.Put(), &rvdba::RVDBF_C_FACFlags, 0, 0)) ||
      DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())))
    return;
  if (job->newFileCount == 0) {
    int count = 0;
    if (DbFailed(read->GetCount(&count)) || count <= 0) {
      job->SetDone();
      return;
    }
    job->newFileCount = count;
    m_filesToScan += static_cast<DWORD>(count);
    Post(job, 9);
    return;
  }
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!handler || DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) ||
      DbFailed(read->Execute(-1)))
    return;
  for (;;) {
    // Leaves without SetDone, and Dispatch then keeps the job.
    if (!m_running) return;
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    CFileInfo* record = new CFileInfo;
    record->AddRef();
    if (handler->LookUpFileInfoFromSet(record, row.get())) {
      // No reading is needed, but the row was part of the count, so it is booked as done here; for
      // the others ScanFile does that.
      if (record->IsUpToDate()) {
        m_filesDone += 1;
      } else {
        CString folder, name;
        SplitPath(record->GetPath(), folder, name);
        ScanFile(folder, name, CMSM_File::AnalyseSound);
      }
    }
    record->Release();
  }
  job->SetDone();
}

// Follows the same rules as WalkFolder on recycler, links and subfolders; a change to one must be
// made in the other or the total no longer matches the files visited.
void CMediaScanEngine::CountFolder(const CString& folder, int& counter) {
  if (IsRecyclerPath(folder)) return;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(MediaScanEngineJoin(folder, "*.*"), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!m_running) break;
    // A link stands for a file or folder that has a path of its own.
    if (IsLinkEntry(found)) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!IsDotEntry(found.cFileName) && m_recurse && Fits(folder, found.cFileName))
        CountFolder(MediaScanEngineJoin(folder, found.cFileName), counter);
      continue;
    }
    PausePoint();
    ++counter;
    // The counter is shared by the whole recursion, so a tree of 450 files reports at 200 and 400,
    // wherever its folders begin.
    if (counter % kCountReportInterval == 0) SendEvent(IMediaScanEngineListener::FilesCounted, counter);
  } while (FindNextFile(find, &found));
  FindClose(find);
}

void CMediaScanEngine::WalkFolder(const CString& folder, UINT options) {
  if (IsRecyclerPath(folder)) return;
  DbRef<rvdba::IRVDBDirectory> directory;
  if (!DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), folder)) && directory) {
    int flags = 0;
    // The flags are read first so that a folder with none of them set costs no write.
    if ((options & CMSM_File::UserRequest) && !DbFailed(directory->GetDirectoryFlags(&flags)) &&
        (flags & kClearedOnUserRequest) && !DbFailed(directory->ClearFlags(kClearedOnUserRequest)))
      directory->Commit();
  }
  if (options & CMSM_File::UserRequest)
    if (IScanPictureHandler* pictures = GetScanPictureHandler()) pictures->CheckFolderCache(folder);
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(MediaScanEngineJoin(folder, "*.*"), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // Breaks rather than returns, so the search handle is still closed and the rows written so
      // far are committed.
      if (!m_running) break;
      if (IsLinkEntry(found)) continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!IsDotEntry(found.cFileName) && m_recurse && Fits(folder, found.cFileName))
          WalkFolder(MediaScanEngineJoin(folder, found.cFileName), options);
        continue;
      }
      ScanFile(folder, found.cFileName, options);
    } while (FindNextFile(find, &found));
    // The folder's last rows are committed before the notification below, so those who react to it
    // can read them.
    CommitWrite();
    PausePoint();
    FindClose(find);
  }
  PostFileChangeNotification(folder, folder, 4);
}

// Returns 0 only if no writer could be created or the path is too long; a file that could not be
// read still gives 1.
int CMediaScanEngine::ScanFile(const CString& folder, const CString& name, UINT options) {
  // Counted before any test, because CountFolder counted this file too: skipped files must also
  // bring the done figure up to the total.
  const DWORD filesDone = ++m_filesDone;
  const DWORD started = GetTickCount();
  if (!m_write && DbFailed(rvdba::RVDBCreateWrite(&m_write))) {
    m_write = nullptr;
    return 0;
  }
  if (!Fits(folder, name)) return 0;
  const CString path = MediaScanEngineJoin(folder, name);
  m_workerSlot->folderName = LastComponent(folder);
  // A fresh record for every file, so that nothing of the previous one
  // stays in it.
  if (m_workerSlot->record) m_workerSlot->record->Release();
  m_workerSlot->record = new CFileInfo;
  m_workerSlot->record->AddRef();
  CFileInfo* record = m_workerSlot->record;
  // The reader writes even a current row again when asked to unhide it, so
  // a user's scan asks for that only where the row is hidden: an unchanged
  // file costs no write.
  if (GetTavikQZ()->GetFileInfo(path, record, FALSE, m_write, FALSE, TRUE)) {
    if ((options & CMSM_File::UserRequest) &&
        (record->m_stateA & (CDatabaseHandler::A2_FileFlag1 | CDatabaseHandler::A3_Hidden)))
      if (IDatabaseHandler* database = GetDatabaseHandler())
        database->WriteFileInfo(record, m_write, TRUE, FALSE, nullptr);
    const int type = static_cast<int>(record->GetType());
    if (type != kFileTypeUnknown && type != kFileTypeFolder && type != kFileTypeNoRecord) {
      NoteIfUnwritten(path, record);
      // The slot comes back from the exchange with the thumbnail of an earlier file, which must
      // not appear beside this record.
      ReleaseThumbnail(*m_workerSlot);
      IScanPictureHandler* pictures = GetScanPictureHandler();
      if (pictures && record->GetMediaClass() == MediaClassPicture) {
        m_workerSlot->thumbnail = pictures->CreateThumbnail(record, m_thumbEdge);
        pictures->ExaminePicture(path);
      }
      // Publishes the record, and only then is the event sent, so a listener that calls
      // TakeLatestRecord finds it. From here on `record` may belong to the viewer and must not be
      // touched.
      m_workerSlot = m_latestSlot.exchange(m_workerSlot);
      SendEvent(IMediaScanEngineListener::FileRead, 0);
      // Commits at files 5, 10, 15 and so on. If that file was not shown, its turn is missed and
      // the rows wait for the next multiple or the end of the folder.
      if (filesDone % kCommitInterval == 0) CommitWrite();
    }
  }
  // Added before PausePoint, so time spent paused does not spoil the estimate of GetRemainingMs.
  m_msSpent += GetTickCount() - started;
  PausePoint();
  return 1;
}

void CMediaScanEngine::NoteIfUnwritten(const CString& path, CFileInfo* record) {
  // A written or found row gives the record its id; a record the database
  // keeps that has none after the write has no row, and would go missing
  // from the catalogue without a word.
  if (record->m_stateB & CFileInfo::B11_DatabaseIdKnown) return;
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!database || !database->IsOpen() || !database->IsStorable(record)) return;
  std::lock_guard<std::mutex> hold(m_unwrittenLock);
  // After 250 failures the list holds 200 names while the count says 250.
  if (m_unwritten.size() < kMostUnwrittenNamed) m_unwritten.emplace_back(path.GetString());
  ++m_unwrittenCount;
}

// Hands over and resets names and count under one lock, so each failure is reported once and the
// two figures belong together. The count may exceed the number of names.
std::vector<std::string> CMediaScanEngine::TakeUnwrittenFiles(size_t* count) {
  std::lock_guard<std::mutex> hold(m_unwrittenLock);
  if (count) *count = m_unwrittenCount;
  m_unwrittenCount = 0;
  return std::exchange(m_unwritten, {});
}

// Keeps the writer for the next files, whereas ReleaseWrite commits and gives it up.
void CMediaScanEngine::CommitWrite() {
  if (m_write) m_write->Commit();
}

void CMediaScanEngine::ReleaseWrite() {
  if (!m_write) return;
  m_write->Commit();
  m_write->Release();
  m_write = nullptr;
}
