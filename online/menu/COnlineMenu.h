#pragma once
// The main window's Online menu. The online services stay off until the
// user turns them on: until then, and while no service address is set
// ("MyWeb"/"ServiceURL" of the installation settings, empty by default),
// the menu offers only the switch, and nothing connects. Once on, it offers
// signing in and out, the accounts, the personal page and the community
// entries of the signed-in session.

#include <functional>
#include <memory>
#include <string>

#include "mainwnd/window/IOnlineMenu.h"
#include "online/client/CWLBImpersonation.h"
#include "online/menu/CCommunityCommands.h"

class CRVIniFile;
class CWLBAccountManager;
namespace platform {
class SecretStore;
}
namespace wlb {
struct ClientSettings;
}

class COnlineMenu : public IOnlineMenu {
 public:
  enum : UINT {
    kTurnOn = kFirstCommand,
    kTurnOff,
    kSignIn,
    kSignOut,
    kMyPage,
    kAddAccount,
    kManageAlbums,
    kUpload,
    kOrderPrints,
    kPhotoBook,
    kFirstAccount = kFirstCommand + 20,  // one per account: make it the default
    kFirstDelete = kFirstCommand + 50,   // one per account: delete it
    kMaxMenuAccounts = 30,
    kFirstResource = kFirstCommand + 80,  // one per service resource, 20 at most
    kLastResource = kFirstCommand + 99,
  };

  struct Environment {
    CRVIniFile* installSettings = nullptr;  // "MyWeb"
    platform::SecretStore* secrets = nullptr;
    // The user's consent to online services, read and written.
    std::function<bool()> servicesAllowed;
    std::function<void(bool)> allowServices;
    CCommunityCommands::Opener opener;
    std::string product;
    // The user's chosen service resource ("Options"/"MultiWLBSelect").
    std::function<std::string()> loadSelection;
    std::function<void(const std::string&)> saveSelection;
    // Told after the services were turned on or off.
    std::function<void()> servicesChanged;
    // The support switch that traces the service's calls to the private log.
    std::function<bool()> privateLog;
  };

  explicit COnlineMenu(Environment environment);
  ~COnlineMenu() override;

  void FillMenu(CMenu& menu) override;
  void RunCommand(UINT id, CWnd* parent) override;

  // On: allowed by the user and a service address set.
  bool IsOn() const;
  // The client's settings for the service as it is configured now; false
  // while the services are off.
  bool MakeClientSettings(wlb::ClientSettings& client) const;
  // The accounts, made on first use while the services are on; else null.
  CWLBAccountManager* Manager();
  // Makes the service's offer `brand` the one in use: stored, and its own
  // accounts loaded.
  void ChooseBrand(const std::string& brand);
  // The product text the service is told: the program's product and the
  // chosen service resource.
  std::string ProductInfo();

 private:
  void TurnOn(CWnd* parent);
  void TurnOff();
  void OpenMyPage();
  // The service resources as radio items from kFirstResource; the last id
  // used (the first when there is no list).
  UINT BuildServiceMenu(CMenu& menu, UINT first);
  void ChooseResource(UINT id);

  Environment m_env;
  std::unique_ptr<CWLBAccountManager> m_manager;
  CWLBImpersonation m_callbacks;
  CCommunityCommands m_community;
  std::unique_ptr<CMenu> m_accountsMenu;
  std::unique_ptr<CMenu> m_deleteMenu;
};

// Offers the Online menu and the news pane to the main window (`on`), or
// takes them back.
void RegisterOnlineServices(bool on);
