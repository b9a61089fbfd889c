#pragma once
// A text stream into a log file named in drive form: started afresh or
// appended to, written through as lines come, so that what was logged
// before a crash is on the disk.

#include <fstream>
#include <ostream>
#include <string_view>

namespace platform {

class LogFileStream : public std::ostream {
 public:
  // Opens the file (made when missing); `append` keeps what it holds,
  // otherwise it starts empty. A path that does not convert or a file that
  // cannot be opened leaves the stream failed (IsOpen false).
  LogFileStream(std::string_view path, bool append);
  ~LogFileStream() override;
  LogFileStream(const LogFileStream&) = delete;
  LogFileStream& operator=(const LogFileStream&) = delete;

  bool IsOpen() const { return m_file.is_open(); }

 private:
  std::filebuf m_file;
};

}  // namespace platform
