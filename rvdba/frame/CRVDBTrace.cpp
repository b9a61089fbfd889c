#include "rvdba/frame/CRVDBTrace.h"

#include <atomic>
#include <mutex>

namespace rvdba {

namespace {

std::atomic<int> g_level{-1};
std::mutex g_lock;
std::ostream* g_stream = nullptr;

}  // namespace

void CRVDBTrace::SetLevel(int level) { g_level.store(level); }
int CRVDBTrace::Level() { return g_level.load(); }

void CRVDBTrace::SetStream(std::ostream* stream) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_stream = stream;
}

void CRVDBTrace::Write(int threshold, std::string_view prefix, std::string_view text) {
  if (!Enabled(threshold)) return;
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_stream) return;
  // A failed write (a full disk) leaves the stream failed; each entry is
  // tried again, so the trace resumes once writing works.
  g_stream->clear();
  *g_stream << prefix << text << "\n";
  g_stream->flush();
}

}  // namespace rvdba
