/*
 * Serves both routes from the global InfoMessageBox and the store of remembered answers; message
 * id 0 never counts as remembered.
 */
#include "app/route/CInfoBoxService.h"

#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"

bool CInfoBoxService::HasRememberedAnswer(UINT messageId) {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT answer = 0;
  return store && messageId != 0 && store->Lookup(messageId, answer) == 0;
}

int CInfoBoxService::InfoMessageBox(UINT messageId, LPCSTR text, UINT type) {
  // The leading :: is needed, as the plain name would find this method.
  return ::InfoMessageBox(text, messageId, type, -1, nullptr, nullptr);
}

int CInfoBoxService::ShowMessageBox(LPCSTR text, UINT type) {
  return ::InfoMessageBox(text, 0, type, -1, nullptr, nullptr);
}
