#pragma once
// The title button of a navigator topic. Keys reach the main window's
// shortcuts first, so that they keep working while a title button has the
// focus; a key that is no shortcut reaches the button.

#include "skin/core/assistant/CRV_AssistantButton.h"

class CNavigatorMenuButton : public CRV_AssistantButton {
 public:
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
