#pragma once
// Finishes an update: the auto-update component hands over the files it
// replaced or wants removed; the program then closes, and once it has shut
// down it applies the list and starts again. No outside restart program
// takes part: the new files are already in place, so what is left is
// deleting the listed files (mode 1) or carrying out "Delete\t<path>"
// commands (mode 2).

#include <string>
#include <vector>

class CKestruneApp;

class CRestartLauncher {
 public:
  enum : unsigned { kDeleteEachFile = 1, kCommands = 2 };
  enum : int {
    kIdle = 1,
    kStarted = 2,
    kSending = 3,
    kSent = 4,
    kClosing = 5,
    kFailed = 7,
    kReset = 8,
  };

  explicit CRestartLauncher(CKestruneApp& app) : m_app(app) { Init(); }

  void Init();
  // Idle: takes the entries, asks the program to close and start again,
  // and answers true. Started: only appends the entries (false). Otherwise
  // false.
  bool Start(const std::vector<std::string>& entries, unsigned mode);
  // After the shutdown: applies the entries once; the number of files
  // deleted.
  int ApplyAfterShutdown();
  void Reset();

  int GetState() const { return m_state; }
  unsigned GetMode() const { return m_mode; }
  const std::vector<std::string>& GetEntries() const { return m_entries; }

 private:
  CKestruneApp& m_app;
  unsigned m_mode = 0;
  int m_state = kIdle;
  std::vector<std::string> m_entries;
};
