/*
 * Sends a numbered message to the registered info route; while none is set, the number is dropped
 * and the text goes through the plain message-box route.
 */
#include <atomic>

#include "app/route/IInfoBoxRoute.h"
#include "app/route/IMessageBoxRoute.h"

namespace {

std::atomic<IInfoBoxRoute*> g_infoRoute{nullptr};

}  // namespace

IInfoBoxRoute* GetInfoBoxRoute() { return g_infoRoute.load(); }

void SetInfoBoxRoute(IInfoBoxRoute* route) { g_infoRoute.store(route); }

int ShowInfoMessageBox(UINT messageId, LPCSTR text, UINT type) {
  if (IInfoBoxRoute* route = g_infoRoute.load()) return route->InfoMessageBox(messageId, text, type);
  return ShowRoutedMessageBox(text, type);
}

bool HasRememberedInfoAnswer(UINT messageId) {
  // Loaded once, so the null test and the call use the same pointer.
  IInfoBoxRoute* route = g_infoRoute.load();
  return route && route->HasRememberedAnswer(messageId);
}
