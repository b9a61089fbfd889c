#pragma once
// What the File types page asks of the desktop integration: the extension
// rows it may offer, whether a row opens with the program, and the
// registration of the boxes shown. The application's shell integration
// implements it; the page works on none when none is given.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

struct TFileTypeChoice {
  std::string extension;  // with its dot
  DWORD type = 0;         // media type code
  std::string description;
};

class IFileTypeRegistration {
 public:
  virtual ~IFileTypeRegistration() = default;
  // The rows whose association flag is set, in table order.
  virtual std::vector<TFileTypeChoice> GetChoices() = 0;
  // Whether the extension opens with the program: its open command is the
  // program's or the program is the user's default.
  virtual bool IsAssociated(const TFileTypeChoice& choice) = 0;
  virtual BOOL GetRegisterQuickView() = 0;
  // Registers the boxes shown (extension, checked) with the viewer switch;
  // false when the registrar could not be had and nothing was registered.
  virtual bool Register(BOOL useViewer, const std::vector<std::pair<std::string, bool>>& boxes) = 0;
};
