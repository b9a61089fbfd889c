#pragma once
// The one exception of the markup reader and builder: a message text, each
// fixed message ending with a line feed. Its users catch it and show nothing
// for the text that caused it.

#include <string>

class DefaultException {
 public:
  explicit DefaultException(std::string message) : m_message(std::move(message)) {}
  virtual ~DefaultException() = default;

  const std::string& GetMessage() const { return m_message; }

 private:
  std::string m_message;
};
