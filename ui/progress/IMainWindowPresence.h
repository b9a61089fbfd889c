#pragma once
// What the progress windows need of the program's main window: the window
// itself (worker threads post their progress commands to it, feedback
// windows are centred over it) and whether it has finished starting up.
// The main window registers itself when it exists; until then the
// application's main window object stands in and counts as not started.

class CWnd;

class IMainWindowPresence {
 public:
  virtual ~IMainWindowPresence() = default;
  // Null while there is none; may be asked from any thread.
  virtual CWnd* GetMainWindow() = 0;
  virtual bool IsMainWindowInitialized() = 0;
};

// Null unregisters.
void RegisterMainWindowPresence(IMainWindowPresence* presence);
CWnd* GetProgressMainWindow();
bool IsProgressMainWindowInitialized();
