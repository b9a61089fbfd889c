#pragma once
// Scanning from the File menu: "Scan with <source>" (35008), "Select
// source..." (35009) and "Autosave" (35010). The acquisition subsystem
// registers it at start; while none is registered the items stay grey.

#include <string>

class CWnd;

class IScanCommands {
 public:
  static constexpr unsigned kScanCommand = 35008;
  static constexpr unsigned kSelectSourceCommand = 35009;
  static constexpr unsigned kAutosaveCommand = 35010;

  virtual ~IScanCommands() = default;
  // Scans a page and saves it; the saved file's path, empty when none.
  virtual std::string Scan(CWnd* parent) = 0;
  virtual void SelectSource(CWnd* parent) = 0;
  // The scanner a scan would use; empty when there is none.
  virtual std::string SourceName() = 0;
  virtual bool IsAutosave() = 0;
  virtual void ToggleAutosave() = 0;
};

// Null until registered; not owned.
IScanCommands* GetScanCommands();
void SetScanCommands(IScanCommands* commands);
