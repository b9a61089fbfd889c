#pragma once
// Every failure of the cascade loader and the scan, with its message.

#include <exception>
#include <string>

class FaceDetectException : public std::exception {
 public:
  explicit FaceDetectException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};
