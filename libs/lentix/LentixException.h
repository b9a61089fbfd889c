#pragma once
// A failure inside the identification library: a message text only (the
// preprocessing modules, the face normalisation, the classifiers).

#include <exception>
#include <string>

class LentixException : public std::exception {
 public:
  explicit LentixException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};
