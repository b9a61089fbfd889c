#pragma once
// The album manager's preview thread ("WLB Thumbnail download"): listing an
// album must not wait for pictures, so each media becomes a job that this
// thread works through, the shown album's jobs first. A job's work (the
// media's details and, for a preview job, its picture) is the caller's;
// the thread only reports each finished job, never touching a window. Jobs
// queued before a CancelJobs belong to an older generation and are dropped.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct CThumbnailJob {
  std::string targetFolder;  // the preview's folder; empty: details only
  int32_t folderId = -1;     // -1: details only
  int32_t albumId = 0;
  int32_t mediaId = 0;       // 0: no media
  int generation = 0;

  bool operator==(const CThumbnailJob& other) const {
    return folderId == other.folderId && albumId == other.albumId && mediaId == other.mediaId;
  }
  bool IsPreviewJob() const { return folderId != -1 && albumId != -1 && !targetFolder.empty(); }
};

class CWLBThumbnailWorker {
 public:
  // Does one job; true with the preview's path when a picture arrived.
  using Work = std::function<bool(const CThumbnailJob& job, std::string& previewPath)>;
  // A job is finished: `value` is (jobs left × 65,536) + percent done;
  // `done` is the job with the preview's path as its target folder, or
  // null when no picture arrived. Called on the thread.
  using Report = std::function<void(uint32_t value, std::unique_ptr<CThumbnailJob> done)>;

  CWLBThumbnailWorker(Work work, Report report);
  ~CWLBThumbnailWorker();
  CWLBThumbnailWorker(const CWLBThumbnailWorker&) = delete;
  CWLBThumbnailWorker& operator=(const CWLBThumbnailWorker&) = delete;

  // Appends a copy unless an equal job is queued.
  void QueueJob(const CThumbnailJob& job);
  void RemoveJob(const CThumbnailJob& job);
  // Drops the queued jobs of one media.
  void RemoveMedia(int32_t mediaId);
  // A new generation; all queued jobs go.
  void CancelJobs();
  int Generation() const;
  // Of the current generation and naming a media.
  bool IsCurrent(const CThumbnailJob& job) const;
  // Its jobs are taken first; -1 for none.
  void SetPriorityAlbum(int32_t albumId);
  size_t Queued() const;

 private:
  void Run();
  // Takes the next job; false when none is queued.
  bool Take(CThumbnailJob& job, size_t& left);

  Work m_work;
  Report m_report;
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::list<CThumbnailJob> m_jobs;
  int m_generation = 0;
  int32_t m_priorityAlbum = -1;
  bool m_stop = false;
  size_t m_total = 0;
  size_t m_done = 0;
  std::thread m_thread;
};
