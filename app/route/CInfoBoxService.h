#pragma once
// The application's message boxes and remembered questions, served by the
// program's information boxes; the application registers it at start.

#include "app/route/IInfoBoxRoute.h"
#include "app/route/IMessageBoxRoute.h"

class CInfoBoxService final : public IInfoBoxRoute, public IMessageBoxRoute {
 public:
  bool HasRememberedAnswer(UINT messageId) override;
  int InfoMessageBox(UINT messageId, LPCSTR text, UINT type) override;
  int ShowMessageBox(LPCSTR text, UINT type) override;
};
