#pragma once
// A failure of a signature handle; the message is a constant text.

#include <exception>

class AudioSignException : public std::exception {
 public:
  explicit AudioSignException(const char* message) : m_message(message) {}
  const char* what() const noexcept override { return m_message; }

 private:
  const char* m_message;
};
