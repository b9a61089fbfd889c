#pragma once
// The program's help, as the skinned windows ask for it: opening help
// belongs to the application above the toolkit, which registers itself
// here at start and withdraws before it goes.

#include "platform/base/WinTypes.h"

class IRVHelpService {
 public:
  // `context` as the window's help request gives it (HELP_CONTEXT).
  virtual void OpenHelpContext(DWORD context) = 0;

 protected:
  ~IRVHelpService() = default;
};

// Null withdraws the service; help requests then open nothing.
void SetRVHelpService(IRVHelpService* service);
IRVHelpService* GetRVHelpService();
