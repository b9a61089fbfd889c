#pragma once
// The program's resource exception as the main window throws it: a
// resource of the installation is missing, and the user is told so in the
// program's own words.
#include <string>
#include <utility>

#include "platform/base/CResourceException.h"

class CMissingResourceException : public CResourceException {
 public:
  explicit CMissingResourceException(std::string message) : m_message(std::move(message)) {}
  BOOL GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext = nullptr) const override {
    return CopyMessage(m_message.c_str(), buffer, maxLength, helpContext);
  }

 private:
  std::string m_message;
};
