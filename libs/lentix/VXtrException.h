#pragma once
// Failures of the visual descriptors: the colour preparation, the
// extractors and the histogram adapters (VXtrException), and the
// process-wide text output (VOutException). A message text only.

#include <exception>
#include <string>

class VXtrException : public std::exception {
 public:
  explicit VXtrException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};

class VOutException : public std::exception {
 public:
  explicit VOutException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};
