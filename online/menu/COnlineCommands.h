#pragma once
// The main window's online album commands. "Send selected..." and "Send
// all...": signs in when needed, lists the account's albums for the user to
// choose one ("folder -> album") and sends the files into it, converted
// where the service takes another format; the service is asked beside the
// window while a box with Cancel waits. "Overview": the album manager.

#include <functional>
#include <string>
#include <vector>

#include "mainwnd/window/IOnlineCommands.h"

class CWLBAccountManager;

class COnlineCommands : public IOnlineCommands {
 public:
  // `accounts`: the online accounts while the services are on, else null.
  explicit COnlineCommands(std::function<CWLBAccountManager*()> accounts) : m_accounts(std::move(accounts)) {}
  void SendToAlbum(const std::vector<std::string>& files, CWnd* parent) override;
  void ShowOverview(CWnd* parent) override;

 private:
  std::function<CWLBAccountManager*()> m_accounts;
};
