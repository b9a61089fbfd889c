#pragma once
// Text written as a console program writes it, handed line by line to the
// debug output (OutputDebugString), which shows it only while LUMIRA_DEBUG
// is set. The delivered libraries' diagnostic lines were written for a
// windowed program without a console, where they went nowhere; here they
// would otherwise fill the terminal a user started the program from.
//   CDebugStream() << "factor: " << factor << std::endl;

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

// Gathers text until a line ends and hands over each whole line; what is
// left unfinished goes when the buffer goes. Writers on several threads
// each hand over whole writes, never a torn one.
class CDebugLineBuffer : public std::streambuf {
 public:
  CDebugLineBuffer() = default;
  CDebugLineBuffer(const CDebugLineBuffer&) = delete;
  CDebugLineBuffer& operator=(const CDebugLineBuffer&) = delete;
  ~CDebugLineBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  void Append(const char* text, std::size_t count);

  std::mutex m_lock;
  std::string m_line;
};

class CDebugStream : public std::ostream {
 public:
  CDebugStream() : std::ostream(nullptr) { rdbuf(&m_buffer); }

 private:
  CDebugLineBuffer m_buffer;
};
