/*
 * Passes a refusal through two gates: a per-thread flag that lets one reason through per outermost
 * read, then a line budget shared by all threads under the mutex.
 */
#include "libs/lentix/RefusalLog.h"

#include "platform/kernel/DebugStream.h"

namespace {

// The reads running on this thread, and whether the outermost one has
// written its reason yet.
struct ThreadReads {
  int depth = 0;
  bool written = false;
};

ThreadReads& Reads() {
  static thread_local ThreadReads reads;
  return reads;
}

}  // namespace

void RefusalLog::Write(const std::string& reason) {
  ThreadReads& reads = Reads();
  // Outside a read there is no such gate, so only the budget limits the reason.
  if (reads.depth > 0) {
    if (reads.written) return;
    reads.written = true;
  }
  std::lock_guard hold(m_lock);
  if (m_left == 0) return;
  // The notice takes the last line: a budget of 100 gives 99 reasons and the notice.
  if (--m_left == 0) {
    m_out << "further refusals of stored data are not logged" << std::endl;
    return;
  }
  m_out << reason << std::endl;
}

RefusalLog& RefusalLog::Process() {
  static CDebugStream stream;
  static RefusalLog log(stream, kProcessLines);
  return log;
}

RefusalLog::Read::Read() {
  ThreadReads& reads = Reads();
  if (reads.depth++ == 0) reads.written = false;
}

RefusalLog::Read::~Read() { --Reads().depth; }

void LogRefusal(const std::string& reason) { RefusalLog::Process().Write(reason); }
