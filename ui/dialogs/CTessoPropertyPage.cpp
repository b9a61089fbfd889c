/*
 * Turns WM_COMMANDHELP into a ShowHelp call with the page's topic and leaves other messages to
 * CPropertyPage.
 */
#include "ui/dialogs/CTessoPropertyPage.h"

#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "ui/dialogs/IDialogApplication.h"


LRESULT CTessoPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMANDHELP) {
    if (IDialogApplication* application = GetDialogApplication())
      application->ShowHelp(this, GetHelpId() + kDialogHelpTopicBase);
    // Counts as handled even without an application, so the base never sees it.
    return TRUE;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}
