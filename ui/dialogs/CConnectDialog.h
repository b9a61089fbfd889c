#pragma once
// Asks the user to connect to the internet before the online update check
// goes on; the caller continues only when DoModal gives IDOK ("Start
// inspection").

#include "ui/dialogs/CTessoDlg.h"

class CConnectDialog : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 24149;
  static constexpr int kUpdaterTextId = 1006;

  explicit CConnectDialog(CWnd* parent);

  BOOL OnInitDialog() override;
};
