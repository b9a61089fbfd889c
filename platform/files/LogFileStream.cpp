/*
 * Connects a file buffer to an ostream that flushes after each output operation.
 */
#include "platform/files/LogFileStream.h"

#include <string>

#include "platform/files/PathConversion.h"

namespace platform {

// The base starts without a buffer because m_file is constructed after it; rdbuf attaches it once
// open.
LogFileStream::LogFileStream(std::string_view path, bool append) : std::ostream(nullptr) {
  std::string linuxPath;
  if (ResolveLinuxPath(path, linuxPath))
    m_file.open(linuxPath, std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (m_file.is_open()) {
    rdbuf(&m_file);
    setf(std::ios::unitbuf);
  } else {
    setstate(std::ios::badbit);
  }
}

LogFileStream::~LogFileStream() { flush(); }

}  // namespace platform
