/*
 * Hands frame requests from the calling threads to one worker thread through a list guarded by
 * m_lock. Request adds an entry and wakes the worker; Run takes one entry at a time, decodes it
 * and reports its marker. m_stop is set and tested under the same lock as the list, so a stop
 * cannot slip in unseen between the worker's test and its sleep.
 */
#include "video/edit/CVideoFrameWorker.h"

#include <algorithm>
#include <utility>

void CVideoFrameRequestList::Put(int marker, INT64 frame) {
  const auto same = std::find_if(m_requests.begin(), m_requests.end(),
                                 [marker](const CVideoFrameRequest& r) { return r.marker == marker; });
  // With {marker 0, frame 10} and {marker 1, frame 50} waiting, Put(0, 12) leaves marker 0 first
  // with frame 12, so repeated requests for one marker cannot delay the other.
  if (same != m_requests.end())
    same->frame = frame;
  else
    m_requests.push_back(CVideoFrameRequest{frame, marker});
}

bool CVideoFrameRequestList::TakeFirst(CVideoFrameRequest& out) {
  if (m_requests.empty()) return false;
  out = m_requests.front();
  m_requests.pop_front();
  return true;
}

size_t CVideoFrameRequestList::CountFor(int marker) const {
  return static_cast<size_t>(std::count_if(m_requests.begin(), m_requests.end(),
                                           [marker](const CVideoFrameRequest& r) { return r.marker == marker; }));
}

CVideoFrameWorker::CVideoFrameWorker(std::function<void(const CVideoFrameRequest&)> decode,
                                     std::function<void(int)> decoded)
    : m_decode(std::move(decode)), m_decoded(std::move(decoded)) {}

CVideoFrameWorker::~CVideoFrameWorker() { Stop(); }

void CVideoFrameWorker::Start() {
  if (m_thread.joinable()) return;
  {
    std::lock_guard guard(m_lock);
    // Cleared before the thread exists; a worker restarted after Stop would otherwise return at
    // once. Requests left over from the earlier run are still in the list and get decoded.
    m_stop = false;
  }
  m_thread = std::thread([this] { Run(); });
}

void CVideoFrameWorker::Request(int marker, INT64 frame) {
  {
    std::lock_guard guard(m_lock);
    m_requests.Put(marker, frame);
  }
  m_wake.notify_one();
}

void CVideoFrameWorker::Stop() {
  {
    std::lock_guard guard(m_lock);
    m_stop = true;
  }
  m_wake.notify_all();
  // The joinable test lets the destructor follow an explicit Stop. Neither callback may call this,
  // since the worker would then join itself.
  if (m_thread.joinable()) m_thread.join();
}

size_t CVideoFrameWorker::GetPendingCount() const {
  std::lock_guard guard(m_lock);
  return m_requests.GetCount();
}

size_t CVideoFrameWorker::GetPendingCount(int marker) const {
  std::lock_guard guard(m_lock);
  return m_requests.CountFor(marker);
}

void CVideoFrameWorker::Run() {
  for (;;) {
    CVideoFrameRequest request;
    {
      std::unique_lock lock(m_lock);
      // The condition is tested before sleeping, so requests made before Start are served too. A
      // stop wins over requests still waiting.
      m_wake.wait(lock, [this] { return m_stop || m_requests.GetCount() > 0; });
      if (m_stop) return;
      m_requests.TakeFirst(request);
    }
    // The request lock is not held while decoding: the GUI thread keeps
    // adding requests during a drag.
    if (m_decode) m_decode(request);
    {
      // A stop that came during the decode suppresses the report for that frame.
      std::lock_guard guard(m_lock);
      if (m_stop) return;
    }
    if (m_decoded) m_decoded(request.marker);
  }
}
