#pragma once
// A failure of the numeric operations and of the handles' lookups: a message
// text only.

#include <exception>
#include <string>

class StandardException : public std::exception {
 public:
  explicit StandardException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};
