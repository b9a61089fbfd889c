#pragma once
// Told once the main window is ready (preview windows, the photo explorer
// tab), and of every changed path the window mirrors (the lists that show
// paths follow it).

class CWnd;

class IKestruneDlg {
 public:
  virtual ~IKestruneDlg() = default;
  virtual void OnMainWindowReady(CWnd* window) = 0;
  // A file or folder changed: both paths as the change record holds them.
  virtual void OnPathChanged(const char* oldPath, const char* newPath, int flags) {
    (void)oldPath;
    (void)newPath;
    (void)flags;
  }
};
