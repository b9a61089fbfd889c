#pragma once
// "Send selected..." and "Send all..." of the main window: signs in when
// needed, lists the account's albums for the user to choose one ("folder
// -> album") and sends the files into it, converted where the service
// takes another format. The service is asked beside the window while a
// box with Cancel waits.

#include <functional>
#include <string>
#include <vector>

#include "mainwnd/window/IOnlineSendCommand.h"

class CWLBAccountManager;

class COnlineSendCommand : public IOnlineSendCommand {
 public:
  // `accounts`: the online accounts while the services are on, else null.
  explicit COnlineSendCommand(std::function<CWLBAccountManager*()> accounts) : m_accounts(std::move(accounts)) {}
  void SendToAlbum(const std::vector<std::string>& files, CWnd* parent) override;

 private:
  std::function<CWLBAccountManager*()> m_accounts;
};
