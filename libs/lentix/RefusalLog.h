#pragma once
// Why stored data was refused, for whoever reads the debug output. A damaged
// face or similarity database is read entry by entry, and a line for every
// refused entry would flood the log that receives them: within one read
// (a RefusalLog::Read alive on the thread, nested ones counting as one) only
// the first reason is written, and a log writes at most its number of lines,
// then one saying that the rest are left out.

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

class RefusalLog {
 public:
  static constexpr std::size_t kProcessLines = 100;

  RefusalLog(std::ostream& out, std::size_t lines) : m_out(out), m_left(lines) {}
  RefusalLog(const RefusalLog&) = delete;
  RefusalLog& operator=(const RefusalLog&) = delete;

  void Write(const std::string& reason);

  // The library's log, on the debug output (LUMIRA_DEBUG).
  static RefusalLog& Process();

  // One read of a file or a buffer.
  class Read {
   public:
    Read();
    ~Read();
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;
  };

 private:
  std::mutex m_lock;
  std::ostream& m_out;
  std::size_t m_left;
};

// Writes `reason` to the library's log.
void LogRefusal(const std::string& reason);
