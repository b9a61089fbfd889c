/*
 * Collects written text under a lock and passes it on up to the last newline, keeping the rest for
 * a later write or the destructor.
 */
#include "platform/kernel/DebugStream.h"

#include "platform/kernel/Errors.h"

CDebugLineBuffer::~CDebugLineBuffer() {
  if (!m_line.empty()) OutputDebugString(m_line.c_str());
}

CDebugLineBuffer::int_type CDebugLineBuffer::overflow(int_type c) {
  if (c != traits_type::eof()) {
    const char byte = traits_type::to_char_type(c);
    Append(&byte, 1);
  }
  // Returning eof would tell the stream that the write failed.
  return traits_type::not_eof(c);
}

std::streamsize CDebugLineBuffer::xsputn(const char* text, std::streamsize count) {
  if (count > 0) Append(text, static_cast<std::size_t>(count));
  return count;
}

void CDebugLineBuffer::Append(const char* text, std::size_t count) {
  const std::lock_guard<std::mutex> hold(m_lock);
  m_line.append(text, count);
  // With "ab\ncd" gathered, "ab\n" is sent and "cd" stays.
  const std::size_t end = m_line.rfind('\n');
  if (end == std::string::npos) return;
  OutputDebugString(m_line.substr(0, end + 1).c_str());
  m_line.erase(0, end + 1);
}
