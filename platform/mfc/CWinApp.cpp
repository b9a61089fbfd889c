#include "platform/mfc/CWinApp.h"

namespace {

CWinApp* g_app = nullptr;  // the one application object of the program

}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_appName(appName ? appName : "") {
  m_pszAppName = m_appName.GetString();
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
