#pragma once
// The clip trimmer's frame worker: decodes the frame each marker asks for
// off the GUI thread. Requests are merged per marker, so a fast drag leaves
// only the newest frame of each; after a decode the owner is told which
// marker's picture is new. Stopping is seen between requests and after each
// decode, and Stop waits for the thread, so no lock is left held.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"

struct CVideoFrameRequest {
  INT64 frame = 0;
  int marker = 0;  // 0 first, 1 last
};

// At most one request per marker; a marker asked again keeps its place in
// the queue and takes the new frame.
class CVideoFrameRequestList {
 public:
  void Put(int marker, INT64 frame);
  bool TakeFirst(CVideoFrameRequest& out);
  size_t GetCount() const { return m_requests.size(); }
  size_t CountFor(int marker) const;
  void Clear() { m_requests.clear(); }

 private:
  std::deque<CVideoFrameRequest> m_requests;
};

class CVideoFrameWorker {
 public:
  // `decode` runs on the worker for each request; `decoded` then tells the
  // owner (by posting, never waiting for the GUI thread).
  CVideoFrameWorker(std::function<void(const CVideoFrameRequest&)> decode, std::function<void(int marker)> decoded);
  ~CVideoFrameWorker();
  CVideoFrameWorker(const CVideoFrameWorker&) = delete;
  CVideoFrameWorker& operator=(const CVideoFrameWorker&) = delete;

  void Start();
  void Request(int marker, INT64 frame);
  // Ends the thread after the decode under way, if any; idempotent.
  void Stop();
  bool IsRunning() const { return m_thread.joinable(); }
  size_t GetPendingCount() const;
  size_t GetPendingCount(int marker) const;

 private:
  void Run();

  std::function<void(const CVideoFrameRequest&)> m_decode;
  std::function<void(int)> m_decoded;
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  CVideoFrameRequestList m_requests;
  bool m_stop = false;
  std::thread m_thread;
};
