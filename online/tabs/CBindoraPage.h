#pragma once
// The "Photo book" page: a photo book of the selected photos (command
// 32702) or of all photos (32701), each closing the dialog; the price list
// (32704) is sent to the main window and the dialog stays open.

#include "online/tabs/COnlineServicePage.h"

class CBindoraPage : public COnlineServicePage {
 public:
  static constexpr UINT kTemplateId = 32618;
  static constexpr int kBookSelected = 6603, kBookAll = 6604, kPriceList = 6608, kLink2 = 5907;
  static constexpr UINT kBookSelectedCommand = 32702, kBookAllCommand = 32701, kPriceListCommand = 32704;

  explicit CBindoraPage(CWnd* mainWindow);
  const char* GetIniFileName() const override { return "Dialogs\\BindoraPage.ini"; }
  void RegisterControls() override;

 protected:
  bool OnPageButton(int id) override;
};
