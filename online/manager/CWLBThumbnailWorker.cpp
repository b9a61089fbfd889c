/*
 * Runs queued thumbnail jobs one at a time on its own thread. QueueJob adds to the list under
 * m_lock and wakes Run, which takes a job, drops it if its generation is old, and calls m_work and
 * m_report without the lock, so that both may queue or cancel jobs themselves.
 */
#include "online/manager/CWLBThumbnailWorker.h"

#include <algorithm>

#include "platform/kernel/Threads.h"

CWLBThumbnailWorker::CWLBThumbnailWorker(Work work, Report report)
    : m_work(std::move(work)), m_report(std::move(report)) {
  m_thread = std::thread([this] { Run(); });
}

CWLBThumbnailWorker::~CWLBThumbnailWorker() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // Set under the lock, so the thread cannot miss it between testing the condition and going to
    // sleep; the join below then waits for a running job to end.
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CWLBThumbnailWorker::QueueJob(const CThumbnailJob& job) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (std::find(m_jobs.begin(), m_jobs.end(), job) == m_jobs.end()) m_jobs.push_back(job);
  }
  m_wake.notify_all();
}

void CWLBThumbnailWorker::RemoveJob(const CThumbnailJob& job) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = std::find(m_jobs.begin(), m_jobs.end(), job);
  if (it != m_jobs.end()) m_jobs.erase(it);
}

void CWLBThumbnailWorker::RemoveMedia(int32_t mediaId) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_jobs.remove_if([mediaId](const CThumbnailJob& job) { return job.mediaId == mediaId; });
}

void CWLBThumbnailWorker::CancelJobs() {
  std::lock_guard<std::mutex> hold(m_lock);
  // A job already running is not interrupted and still reports; its old number lets IsCurrent tell
  // it apart.
  ++m_generation;
  m_jobs.clear();
}

int CWLBThumbnailWorker::Generation() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_generation;
}

bool CWLBThumbnailWorker::IsCurrent(const CThumbnailJob& job) const {
  // Generation() locks the mutex, which is not recursive, so this must not be called with m_lock
  // held.
  return job.mediaId != 0 && job.generation == Generation();
}

void CWLBThumbnailWorker::SetPriorityAlbum(int32_t albumId) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_priorityAlbum = albumId;
}

size_t CWLBThumbnailWorker::Queued() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_jobs.size();
}

bool CWLBThumbnailWorker::Take(CThumbnailJob& job, size_t& left) {
  if (m_jobs.empty()) return false;
  // Jobs added, removed or skipped since the last one upset this balance, and the percentage
  // starts again from the jobs now queued.
  if (m_total - m_done != m_jobs.size()) {
    m_total = m_jobs.size();
    m_done = 0;
  }
  auto it = m_jobs.end();
  if (m_priorityAlbum != -1) {
    it = std::find_if(m_jobs.begin(), m_jobs.end(),
                      [this](const CThumbnailJob& queued) { return queued.albumId == m_priorityAlbum; });
    // No job of that album is left, so the plain order returns until SetPriorityAlbum is called
    // again.
    if (it == m_jobs.end()) m_priorityAlbum = -1;
  }
  if (it == m_jobs.end()) it = m_jobs.begin();
  job = *it;
  m_jobs.erase(it);
  left = m_jobs.size();
  return true;
}

void CWLBThumbnailWorker::Run() {
  SetThreadName(GetCurrentThreadId(), "WLB Thumbnail download");
  for (;;) {
    CThumbnailJob job;
    size_t left = 0;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      m_wake.wait(hold, [this] { return m_stop || !m_jobs.empty(); });
      if (m_stop) return;
      Take(job, left);
    }
    if (!IsCurrent(job)) continue;
    std::string preview;
    const bool arrived = m_work && m_work(job, preview);
    std::unique_ptr<CThumbnailJob> done;
    if (arrived) {
      done = std::make_unique<CThumbnailJob>(job);
      done->targetFolder = preview;
    }
    uint32_t value = 0;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      if (m_stop) return;
      ++m_done;
      const size_t percent = m_total ? std::min<size_t>(100, m_done * 100 / m_total) : 100;
      left = m_jobs.size();
      // With four jobs queued, the first to finish gives 3 * 65536 + 25 = 196633; the cap keeps
      // the count within the upper 16 bits.
      value = static_cast<uint32_t>(std::min<size_t>(left, 0xFFFF) * 65536 + percent);
    }
    if (m_report) m_report(value, std::move(done));
  }
}
