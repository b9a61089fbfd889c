#pragma once
// The "Send" page of the online album dialog: sends the selected media to
// the online album (the main window's command 35060) and closes the
// dialog. Its "send all" button stays hidden.

#include "online/tabs/COnlineServicePage.h"

class CWLBUploadPage : public COnlineServicePage {
 public:
  static constexpr UINT kTemplateId = 1520;
  static constexpr int kSendSelected = 6588, kSendAll = 6589, kLink2 = 6619;
  static constexpr UINT kSendSelectedCommand = 35060, kSendAllCommand = 35061;

  explicit CWLBUploadPage(CWnd* mainWindow);
  const char* GetIniFileName() const override { return "Dialogs\\WLBUploadPage.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;

 protected:
  bool OnPageButton(int id) override;
};
