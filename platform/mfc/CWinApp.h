#pragma once
// The application: the one CWinThread of the GUI thread, with its name.
// AfxWinMain runs InitInstance and then the message loop.

#include "platform/base/CString.h"
#include "platform/mfc/CWinThread.h"

class CWinApp : public CWinThread {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPCSTR m_lpCmdLine = "";

 private:
  CString m_appName;
};

CWinApp* AfxGetApp();
// InitInstance, then Run when it succeeded; the program's exit code.
int AfxWinMain();
