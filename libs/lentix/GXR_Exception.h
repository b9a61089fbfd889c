#pragma once
// A failure of the face library's exported classes and interface objects.

#include <exception>
#include <string>

#include "libs/lentix/LentixExport.h"

class LENTIX_EXPORT GXR_Exception : public std::exception {
 public:
  explicit GXR_Exception(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};
