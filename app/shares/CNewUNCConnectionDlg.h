#pragma once
// The dialog in which the user enters or edits one network share: its
// \\computer\share path and, when the share wants a login, the user name
// and password. It can try the connection before it is kept. The password
// sits in a password field and is never shown or logged.

#include "app/shares/CUNCServerConnection.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CNewUNCConnectionDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1515;
  static constexpr int kPathLabelId = 6550;
  static constexpr int kUseLogonId = 6551;
  static constexpr int kNameLabelId = 6552;
  static constexpr int kNameId = 6553;
  static constexpr int kPasswordId = 6554;
  static constexpr int kPathId = 6555;
  static constexpr int kConnectId = 6556;
  static constexpr int kPasswordLabelId = 5890;
  static constexpr UINT kNewTitleId = 64612, kEditTitleId = 64613;
  static constexpr UINT kNameMissingText = 64608;
  static constexpr UINT kConnectedText = 64610, kNotConnectedText = 64611;
  static constexpr UINT kNoServerShareText = 64621;

  explicit CNewUNCConnectionDlg(CWnd* parent = nullptr);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\NewUNCConnection.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

  void SetTitleId(UINT id) { m_titleId = id; }
  void SetConnection(const CUNCServerConnection& connection) { m_connection = connection; }
  // What the user entered, once the dialog ended with OK.
  CUNCServerConnection GetConnection() const { return m_connection; }

  // True for exactly \\computer\share, with or without one trailing
  // backslash.
  static bool IsServerShare(const CString& path);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableLogonFields();
  // Saves the fields, tries the connection and tells the user the outcome.
  void TestConnection();

  CString m_path;
  CString m_userName;
  CString m_password;
  int m_useLogon = 0;
  CUNCServerConnection m_connection;
  UINT m_titleId = kNewTitleId;
};
