#include "playback/player/CSetupLoadThread.h"

#include "files/model/CFileInfo.h"
#include "foundation/threads/CMsgQueue.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"

struct CSetupLoadThread::Job {
  int number = 0;
  CPlaylistEntry entry;
  int table = 0;
  HANDLE done = nullptr;
  int a = 0;
  int b = 0;
  int c = 0;
};

namespace {
constexpr UINT kQueueCapacity = 16;
}  // namespace

CSetupLoadThread::CSetupLoadThread(ITarget& target) : m_target(target) {}

CSetupLoadThread::~CSetupLoadThread() {
  Stop();
  if (m_startEvent) CloseHandle(m_startEvent);
}

BOOL CSetupLoadThread::Start(BOOL wait) {
  if (m_thread) return FALSE;
  m_stop = false;
  m_queue = std::make_unique<CMsgQueue>(kQueueCapacity, static_cast<UINT>(sizeof(Message)));
  if (m_startEvent) CloseHandle(m_startEvent);
  m_startEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_waitAtStart = wait;
  // The lowest priority a user may set (nice 19): loads never slow the
  // pump or the GUI.
  m_thread = BeginTessoThread(&CSetupLoadThread::ThreadProc, this, "SetupLoad", THREAD_PRIORITY_IDLE);
  if (!wait) return m_thread != nullptr;
  if (m_thread && m_startEvent) WaitForStartEvent();
  return m_thread != nullptr;
}

void CSetupLoadThread::WaitForStartEvent() {
  if (!m_startEvent) return;
  WaitForSingleObject(m_startEvent, INFINITE);
  CloseHandle(m_startEvent);
  m_startEvent = nullptr;
}

BOOL CSetupLoadThread::PostLoad(int job, const CPlaylistEntry& entry, int table, HANDLE done, int a, int b, int c) {
  if (!m_thread || !m_queue) return FALSE;
  if (!m_waitAtStart) WaitForStartEvent();
  auto owned = std::make_unique<Job>();
  owned->number = job;
  owned->entry = entry;
  owned->table = table;
  owned->done = done;
  owned->a = a;
  owned->b = b;
  owned->c = c;
  Message message{kLoadMessage, owned.get()};
  {
    std::lock_guard hold(m_jobsLock);
    m_jobs.push_back(std::move(owned));
  }
  if (!m_queue->Put(&message)) {
    FreeJob(message.job);
    return FALSE;
  }
  return TRUE;
}

BOOL CSetupLoadThread::Stop() {
  if (!m_thread) return FALSE;
  m_stop = true;
  const Message quit{kQuitMessage, nullptr};
  m_queue->Put(&quit);
  if (WaitForSingleObject(m_thread->m_hThread, kStopWarnMs) != WAIT_OBJECT_0) {
    OutputDebugString("SetupLoad: a load runs longer than 5000 ms; waiting for its next step.\n");
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
  }
  delete m_thread;
  m_thread = nullptr;
  m_queue.reset();
  std::lock_guard hold(m_jobsLock);
  // Jobs never run still hold a deck's loading mark.
  for (const auto& job : m_jobs)
    if (CTessoSetup* setup = m_target.GetSetupForLoad(job->table)) setup->SetLoadPending(FALSE);
  m_jobs.clear();
  return TRUE;
}

void CSetupLoadThread::FreeJob(Job* job) {
  std::lock_guard hold(m_jobsLock);
  m_jobs.remove_if([job](const std::unique_ptr<Job>& owned) { return owned.get() == job; });
}

UINT CSetupLoadThread::ThreadProc(LPVOID self) {
  static_cast<CSetupLoadThread*>(self)->Run();
  return 0;
}

void CSetupLoadThread::Run() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
  if (m_startEvent) SetEvent(m_startEvent);
  Message message;
  while (m_queue->Get(&message)) {
    if (message.message == kQuitMessage || message.message == kCloseMessage) break;
    if (message.message != kLoadMessage || !message.job) continue;
    if (!Stopping()) RunJob(*message.job);
    else if (CTessoSetup* setup = m_target.GetSetupForLoad(message.job->table))
      setup->SetLoadPending(FALSE);
    FreeJob(message.job);
  }
}

void CSetupLoadThread::RunJob(Job& job) {
  CTessoSetup* setup = m_target.GetSetupForLoad(job.table);
  if (!setup) return;
  // However the job ends, the deck is no longer waiting for it: a mark left
  // behind would keep the deck busy for good.
  if (setup->LockSetup(kLockWaitMs) != WAIT_OBJECT_0) {
    setup->SetLoadPending(FALSE);
    return;
  }
  const BOOL loaded = LoadLocked(job, *setup);
  setup->UnlockSetup();
  setup->SetLoadPending(FALSE);
  // Told once the deck is free again, so that the pump's next block can
  // start it.
  if (loaded != kStopped && job.done) SetEvent(job.done);
}

int CSetupLoadThread::LoadLocked(Job& job, CTessoSetup& setup) {
  if (Stopping()) return kStopped;
  // The job's entry is already its own copy, which only this thread uses.
  CPlaylistEntry& entry = job.entry;
  CFileInfo* record = entry.GetFileInfo(TRUE);
  if (!record) return FALSE;
  record->AddRef();
  // A song-setup file brings its own song data; the player's cue must
  // survive it, and so must a start the player sets while it loads.
  const bool songSetup = record->GetType() == CSetupPlaylist::kTypeSongSetup;
  const CTessoSetup::TPlayCueMark cue = setup.MarkPlayCue();
  int result = kStopped;
  if (!Stopping()) {
    result = m_target.LoadEntryIntoSetup(job.number, record, entry, &setup, job.a, job.b, job.c, 1);
    if (songSetup && result) setup.RestorePlayCue(cue);
    if (Stopping()) result = kStopped;
  }
  record->Release();
  return result;
}
