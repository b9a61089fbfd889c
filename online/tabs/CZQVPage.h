#pragma once
// The "Order prints" page: orders prints of the selected photos (the main
// window's command 35067) and closes the dialog; its price list opens the
// installation's web address "OnlinePrintPriceLink" and leaves it open.

#include "online/tabs/COnlineServicePage.h"

class CZQVPage : public COnlineServicePage {
 public:
  static constexpr UINT kTemplateId = 32617;
  static constexpr int kOrderSelected = 6601, kPriceList = 6602, kLink2 = 5907;
  static constexpr UINT kOrderCommand = 35067;

  explicit CZQVPage(CWnd* mainWindow);
  const char* GetIniFileName() const override { return "Dialogs\\ZQVPage.ini"; }
  void RegisterControls() override;

 protected:
  bool OnPageButton(int id) override;
};
