#pragma once
// A fault found inside the matrix library: the message, the library source
// that names the check and a line number, kept as callers compare them.

#include <exception>
#include <string>

class ZORMException : public std::exception {
 public:
  ZORMException(std::string message, std::string source, int line)
      : m_message(std::move(message)), m_source(std::move(source)), m_line(line) {}
  const char* what() const noexcept override { return m_message.c_str(); }
  const std::string& source() const { return m_source; }
  int line() const { return m_line; }

 private:
  std::string m_message;
  std::string m_source;
  int m_line;
};
