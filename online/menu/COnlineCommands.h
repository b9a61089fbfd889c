#pragma once
// The main window's online album commands. "Send selected..." and "Send
// all...": signs in when needed, lists the account's albums for the user to
// choose one ("folder -> album") and sends the files into it, converted
// where the service takes another format; the service is asked beside the
// window while a box with Cancel waits. Print and photo-book orders send the
// pictures into a new order, for the print provider chosen, and open its
// page. "Overview": the album
// manager.
// The service menu asks it what the album service offers and whether the
// user is signed in, and hands the choice of an offer back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mainwnd/window/IOnlineCommands.h"

class CWLBAccountManager;

class COnlineCommands : public IOnlineCommands {
 public:
  // `accounts`: the online accounts while the services are on, else null;
  // `chooseBrand` makes the offer of that name the one in use (its
  // accounts and the stored choice); `openPage` opens a web address;
  // `refreshNews` has the news pane fetch now.
  explicit COnlineCommands(std::function<CWLBAccountManager*()> accounts,
                           std::function<void(const std::string&)> chooseBrand = {},
                           std::function<bool(const std::string&)> openPage = {},
                           std::function<bool()> refreshNews = {})
      : m_accounts(std::move(accounts)),
        m_chooseBrand(std::move(chooseBrand)),
        m_openPage(std::move(openPage)),
        m_refreshNews(std::move(refreshNews)) {}
  AlbumService GetAlbumService() override;
  void ChooseOffer(int index) override;
  void OpenMyAlbum(CWnd* parent) override;
  void OpenMediaManager(CWnd* parent) override;
  bool SendToAlbum(const std::vector<std::string>& files, CWnd* parent) override;
  bool SendOrder(const std::vector<std::string>& pictures, bool photoBook, CWnd* parent) override;
  std::vector<PrintProvider> GetPrintProviders() override;
  void ChoosePrintProvider(int id) override { m_printProvider = id; }
  int ChosenPrintProvider() const { return m_printProvider; }
  void ShowOverview(CWnd* parent) override;
  bool RefreshNews() override { return m_refreshNews && m_refreshNews(); }
  void CommunityRequest(CommunityKind kind, CWnd* parent) override;

 private:
  // The provider a print order goes to: the one chosen, else the one the
  // stored choice names; -1 while the service names none.
  int32_t OrderProvider(CWLBAccountManager& accounts) const;

  std::function<CWLBAccountManager*()> m_accounts;
  std::function<void(const std::string&)> m_chooseBrand;
  std::function<bool(const std::string&)> m_openPage;
  std::function<bool()> m_refreshNews;
  int m_printProvider = -1;
};
