#pragma once
// The base of the program's property pages: a plain page in the system
// look that opens the program's help for its page on F1.

#include "foundation/config/ICRMHelp.h"
#include "platform/mfc/CPropertyPage.h"

class CTessoPropertyPage : public CPropertyPage, public ICRMHelp {
 public:
  CTessoPropertyPage() : CPropertyPage(0U) {}
  CTessoPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

  // The page's help topic; F1 opens it in the dialogs' help range.
  virtual UINT GetHelpId() const { return 0; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
