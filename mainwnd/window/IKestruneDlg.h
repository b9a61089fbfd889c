#pragma once
// Told once the main window is ready (preview windows, the photo explorer
// tab).

class CKestruneDlg;

class IKestruneDlg {
 public:
  virtual ~IKestruneDlg() = default;
  virtual void OnMainWindowReady(CKestruneDlg* window) = 0;
};
