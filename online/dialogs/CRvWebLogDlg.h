#pragma once
// The login of an online album account: login name, password (a password
// field, never shown or logged), whether it becomes the default account and
// whether the password is kept on this computer (in the secret store), and
// two links, to the service's registration and password recovery, shown
// only when the service gave their addresses.

#include <functional>
#include <string>

#include "app/links/CStaticUrl.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRvWebLogDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1381;
  static constexpr int kLoginId = 6065;
  static constexpr int kPasswordId = 6066;
  static constexpr int kDefaultId = 6596;
  static constexpr int kRegisterLinkId = 6606;
  static constexpr int kRecoveryLinkId = 6607;
  static constexpr int kSavePasswordId = 6609;

  CRvWebLogDlg(bool fixedDefault, CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\LogToMyWLB.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  void SetLinks(const char* recoveryAddress, const char* registrationAddress);
  void SetCaption(const char* text) { m_caption = text ? text : ""; }
  // Opens a link's address; the caller decides what may be opened.
  void SetLinkOpener(std::function<void(const std::string&)> opener) { m_opener = std::move(opener); }

  CString m_login;
  CString m_password;
  int m_alwaysUse = 0;
  int m_savePassword = 0;
  bool m_fixedLogin = false;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // A link of the program's look whose click the dialog hears (as the
  // static's notification) and hands to its opener.
  class CLink : public CStaticUrl {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };
  void ShowLink(CLink& link, int id, const std::string& address);

  bool m_fixedDefault;
  CLink m_recoveryLink;
  CLink m_registerLink;
  std::string m_recoveryAddress;
  std::string m_registrationAddress;
  std::string m_caption;
  std::function<void(const std::string&)> m_opener;
};
