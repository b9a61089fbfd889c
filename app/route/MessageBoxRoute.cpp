/*
 * Shows a message through the registered route, or directly through the system's message box while
 * none is set.
 */
#include <atomic>

#include "app/route/IMessageBoxRoute.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

std::atomic<IMessageBoxRoute*> g_route{nullptr};

}  // namespace

IMessageBoxRoute* GetMessageBoxRoute() { return g_route.load(); }

void SetMessageBoxRoute(IMessageBoxRoute* route) { g_route.store(route); }

int ShowRoutedMessageBox(LPCSTR text, UINT type) {
  if (IMessageBoxRoute* route = g_route.load()) return route->ShowMessageBox(text, type);
  // Without an application object or a name in it, the caption is empty.
  const CWinApp* app = AfxGetApp();
  return MessageBox(nullptr, text, app && app->m_pszAppName ? app->m_pszAppName : "", type);
}
