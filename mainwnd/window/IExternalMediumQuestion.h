#pragma once
// The question the main window asks when a removable medium arrives:
// import it, display it or ignore it. The export subsystem registers it at
// start; while none is registered nothing is asked.

#include <string>

class CWnd;

class IExternalMediumQuestion {
 public:
  enum Answer { kImport = 0, kDisplay = 1, kIgnore = 2, kClosed = 3 };
  virtual ~IExternalMediumQuestion() = default;
  virtual int Ask(const std::string& deviceName, bool importOffered, CWnd* parent) = 0;
};

// Null until registered; not owned.
IExternalMediumQuestion* GetExternalMediumQuestion();
void SetExternalMediumQuestion(IExternalMediumQuestion* question);
