#include "ui/progress/IMainWindowPresence.h"

#include <atomic>

#include "platform/mfc/CWinApp.h"

namespace {

std::atomic<IMainWindowPresence*> g_presence{nullptr};

}  // namespace

void RegisterMainWindowPresence(IMainWindowPresence* presence) { g_presence.store(presence); }

CWnd* GetProgressMainWindow() {
  if (IMainWindowPresence* presence = g_presence.load()) return presence->GetMainWindow();
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

bool IsProgressMainWindowInitialized() {
  IMainWindowPresence* presence = g_presence.load();
  return presence && presence->IsMainWindowInitialized();
}
