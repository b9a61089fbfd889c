#pragma once
// A failure inside reading or writing an XML element file: a missing
// attribute, text that XML cannot hold, an element refused by its parent.
// Thrown by the element and writer code and caught by CMsXmlManager, whose
// ReadFile and WriteFile then return false.

#include <stdexcept>
#include <string>

class CMsXmlException : public std::runtime_error {
 public:
  explicit CMsXmlException(const std::string& what) : std::runtime_error(what) {}
};
