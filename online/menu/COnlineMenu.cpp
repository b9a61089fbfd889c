/*
 * Builds and runs the menu of the online services, and at program start and end connects them to
 * the rest of the program. COnlineMenu reaches settings, secrets and the desktop through the
 * Environment it is given, and creates the account manager on first need. FillMenu assigns the
 * command ids that RunCommand later turns back into accounts, offers and actions, so both depend
 * on the same id ranges. RegisterOnlineServices owns the program's single menu, news panes and
 * commands in function-local statics. The callbacks it hands out look these up at the time of the
 * call, so they find null after the services are taken down and not a deleted object.
 */
#include "online/menu/COnlineMenu.h"

#include <cstdio>

#include "app/core/CKestruneApp.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CGeneralGetNameDlg.h"
#include "online/manager/CWLBPreviewCache.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/menu/COnlineCommands.h"
#include "online/news/CNewsFeedPane.h"
#include "online/tabs/COnlineImportPages.h"
#include "online/tabs/COnlinePrintPages.h"
#include "online/tabs/CWLBTabsDlg.h"
#include "platform/base/CRT.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CMenu.h"
#include "platform/secrets/SecretStore.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/options/CPropPage_Common.h"

namespace {

// The section of the installation settings that holds the service's address and its certificate
// file.
constexpr const char* kSection = "MyWeb";
// The main window's "Send selected...".
constexpr UINT kSendSelectedCommand = 35060;
constexpr const char* kPrivateLog = "WLB_PRIVAT_LOG";

bool IsHttps(const std::string& address) {
  return address.size() > 8 && _strnicmp(address.c_str(), "https://", 8) == 0 && IsOpenableWebAddress(address);
}

}  // namespace

// The callbacks and the community menu are built from m_env, because the parameter has been moved
// from by then. The stored selection becomes the preferred name before any list of offers has
// arrived.
COnlineMenu::COnlineMenu(Environment environment)
    : m_env(std::move(environment)),
      m_callbacks(m_env.saveSelection, [product = m_env.product] { return product; }),
      m_community(m_env.opener) {
  if (m_env.loadSelection) m_callbacks.SetPreferredName(m_env.loadSelection());
}

COnlineMenu::~COnlineMenu() = default;

// On means two things together: the user allows the services and an address is stored. Without a
// servicesAllowed callback the address alone decides. The answer is worked out anew each time, so
// a changed setting counts at once.
bool COnlineMenu::IsOn() const {
  if (!m_env.installSettings || (m_env.servicesAllowed && !m_env.servicesAllowed())) return false;
  return !m_env.installSettings->GetString(kSection, "ServiceURL", "").IsEmpty();
}

// Returns false and leaves `client` as it was while the services are off. Used both for the
// account manager and for the news fetch, so both talk to the same service with the same
// certificate.
bool COnlineMenu::MakeClientSettings(wlb::ClientSettings& client) const {
  if (!IsOn()) return false;
  client.serviceUrl = m_env.installSettings->GetString(kSection, "ServiceURL", "").GetString();
  // A certificate of the user's own service: a drive path, handed to the
  // HTTPS library as the Linux path it names.
  const std::string caFile = m_env.installSettings->GetString(kSection, "ServiceCAFile", "").GetString();
  // The conversion writes into client.caFile itself. If there is no path, or it cannot be
  // converted, the text is taken over as it is stored.
  if (caFile.empty() || !platform::ToLinuxPath(caFile, client.caFile)) client.caFile = caFile;
  client.product = m_env.product;
  if (m_env.privateLog && m_env.privateLog()) client.traceLog = kPrivateLog;
  return true;
}

// Creates the account manager on the first call and returns the same one until TurnOn or TurnOff
// drops it. Callers borrow the pointer and must ask again after either. While the services are off
// the answer is null, even if a manager still exists.
CWLBAccountManager* COnlineMenu::Manager() {
  if (!IsOn() || !m_env.secrets) return nullptr;
  if (!m_manager) {
    wlb::ClientSettings client;
    MakeClientSettings(client);
    std::string brand = m_env.loadSelection ? m_env.loadSelection() : std::string();
    // With no stored selection, the name held by the callbacks decides whose accounts are loaded.
    if (brand.empty()) brand = m_callbacks.GetResourceNameString();
    m_manager = std::make_unique<CWLBAccountManager>(*m_env.installSettings, *m_env.secrets, client, brand);
    m_manager->SetLinkOpener([opener = m_env.opener](const std::string& address) {
      if (opener) opener(address);
    });
  }
  return m_manager.get();
}

// Fills the menu afresh from the current state. With the services off, the entry to turn them on
// is the only one.
void COnlineMenu::FillMenu(CMenu& menu) {
  // The submenus are members because the filled menu refers to them by handle after this method
  // returns. Those of the previous filling are released here.
  m_accountsMenu.reset();
  m_deleteMenu.reset();
  CWLBAccountManager* manager = Manager();
  if (!manager) {
    menu.AppendMenu(MF_STRING, kTurnOn, "Turn on online services...");
    return;
  }
  const bool signedIn = manager->IsSignedIn();
  // Accounts beyond kMaxMenuAccounts get no entry. This keeps their ids inside the ranges that
  // RunCommand accepts for choosing and deleting.
  const int count = std::min<int>(manager->GetAccountCount(), kMaxMenuAccounts);
  if (signedIn) {
    const std::string& login =
        manager->Accounts().Accounts()[static_cast<size_t>(manager->SignedInAccount())].login;
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, ("Signed in as " + login).c_str());
    menu.AppendMenu(MF_STRING, kSignOut, "Sign out");
    std::string url;
    // The address is fetched only to learn whether there is one, and the entry is greyed when
    // there is none. OpenMyPage asks for it again.
    menu.AppendMenu(MF_STRING | (manager->GetMyURL(url) ? 0u : static_cast<UINT>(MF_GRAYED)), kMyPage, "My page");
  } else {
    menu.AppendMenu(MF_STRING, kSignIn, "Sign in...");
  }
  menu.AppendMenu(MF_STRING, kManageAlbums, "Manage online albums");
  menu.AppendMenu(MF_STRING, kUpload, "Upload...");
  menu.AppendMenu(MF_STRING, kOrderPrints, "Order prints...");
  menu.AppendMenu(MF_STRING, kPhotoBook, "Photo book...");
  m_accountsMenu = std::make_unique<CMenu>();
  if (m_accountsMenu->CreatePopupMenu()) {
    const int chosen = manager->GetDefaultAccount();
    for (int i = 0; i < count; ++i) {
      const std::string& login = manager->Accounts().Accounts()[static_cast<size_t>(i)].login;
      // The id carries the account's index: the third account gets kFirstAccount + 2, and
      // RunCommand subtracts kFirstAccount to get 2 back. The deletion entries below do the same
      // from kFirstDelete.
      m_accountsMenu->AppendMenu(MF_STRING | (i == chosen ? static_cast<UINT>(MF_CHECKED) : 0u),
                                 kFirstAccount + static_cast<UINT>(i), login.c_str());
    }
    if (count) m_accountsMenu->AppendMenu(MF_SEPARATOR, 0, "");
    m_accountsMenu->AppendMenu(MF_STRING, kAddAccount, "Add account...");
    m_deleteMenu = std::make_unique<CMenu>();
    if (count && m_deleteMenu->CreatePopupMenu()) {
      for (int i = 0; i < count; ++i)
        m_deleteMenu->AppendMenu(MF_STRING, kFirstDelete + static_cast<UINT>(i),
                                 manager->Accounts().Accounts()[static_cast<size_t>(i)].login.c_str());
      m_accountsMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_deleteMenu->m_hMenu), "Delete account");
    }
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_accountsMenu->m_hMenu), "Accounts...");
  }
  if (!manager->Resources().empty()) {
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    BuildServiceMenu(menu, kFirstResource);
  }
  if (signedIn && !manager->CommunityRecords().empty()) {
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    m_community.BuildCommunityMenu(manager->CommunityRecords(), menu);
  }
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, kTurnOff, "Turn off online services");
}

// Runs the entry whose id FillMenu assigned; an id that fits no range does nothing. The account
// indexes are positions in the list as it was when the menu was filled, so the list must not
// change between filling and choosing.
void COnlineMenu::RunCommand(UINT id, CWnd* parent) {
  if (id >= kFirstCommunityCommand && id <= kLastCommunityCommand) {
    // An entry that is no web address asks for the files: the active list's
    // selection goes to the album service, as "Send selected..." sends it.
    int32_t type = 0, menuId = 0, value = 0;
    if (m_community.RunCommunityCommand(id, &type, &menuId, &value) && parent && parent->GetSafeHwnd())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(kSendSelectedCommand, 0), 0);
    return;
  }
  // Has to come before the manager is asked for: while the services are off Manager() gives null,
  // and the command to turn them on would be lost.
  if (id == kTurnOn) return TurnOn(parent);
  CWLBAccountManager* manager = Manager();
  if (!manager) return;
  if (id == kTurnOff) return TurnOff();
  if (id == kSignIn) {
    manager->SignIn(-1, parent);
  } else if (id == kSignOut) {
    manager->SignOut();
  } else if (id == kMyPage) {
    OpenMyPage();
  } else if (id == kManageAlbums) {
    ShowWLBOverview(*manager, parent);
  } else if (id == kUpload || id == kOrderPrints || id == kPhotoBook) {
    const int page = id == kUpload ? CWLBTabsDlg::kSendPage
                     : id == kOrderPrints ? CWLBTabsDlg::kPrintsPage
                                          : CWLBTabsDlg::kBookPage;
    CWLBTabsDlg tabs(page, parent, parent, manager);
    tabs.DoModal();
  } else if (id == kAddAccount) {
    manager->AddAccount(parent);
  } else if (id >= kFirstAccount && id < kFirstAccount + kMaxMenuAccounts) {
    manager->SetDefaultAccount(static_cast<int>(id - kFirstAccount));
  } else if (id >= kFirstDelete && id < kFirstDelete + kMaxMenuAccounts) {
    manager->DeleteAccount(static_cast<int>(id - kFirstDelete));
  } else if (id >= kFirstResource && id <= kLastResource) {
    ChooseResource(id);
  }
}

// Adds one radio item per offer, with ids from `first` upwards, and returns the last id used, or
// `first` when there was nothing to add. It uses m_manager directly, so Manager() must have
// succeeded before, as it has in FillMenu.
UINT COnlineMenu::BuildServiceMenu(CMenu& menu, UINT first) {
  const std::vector<wlb::ResourceEntry>& offered = m_manager->Resources();
  std::vector<TWLBResource> list;
  for (const wlb::ResourceEntry& entry : offered) list.push_back({entry.name, entry.display});
  // A new list from the service replaces the one held, keeping the choice.
  bool same = list.size() == static_cast<size_t>(m_callbacks.GetResourceCount());
  std::string name;
  for (int i = m_callbacks.FirstResource(nullptr, &name); same && i >= 0; i = m_callbacks.NextResource(nullptr, &name))
    same = list[static_cast<size_t>(i)].name == name;
  if (!same) {
    // The preferred name is set before the list, so that the brand in use is already known when
    // the new offers arrive.
    m_callbacks.SetPreferredName(m_manager->Accounts().Brand());
    m_callbacks.SetResources(list);
  }
  UINT id = first;
  UINT last = first;
  std::string display;
  // Each offer is told its command id, so that ChooseResource can find it by that id. Three offers
  // get first, first + 1 and first + 2, and `last` ends as first + 2; offers past kLastResource
  // are left out.
  for (int i = m_callbacks.FirstResource(&display, nullptr); i >= 0 && id <= kLastResource;
       i = m_callbacks.NextResource(&display, nullptr), ++id) {
    m_callbacks.SetResourceCommand(static_cast<unsigned>(i), static_cast<int>(id));
    menu.AppendMenu(MF_STRING, id, display.c_str());
    last = id;
  }
  m_callbacks.m_firstCommand = static_cast<int>(first);
  m_callbacks.m_lastCommand = static_cast<int>(last);
  const int selected = m_callbacks.GetSelectedResource(nullptr, nullptr);
  // A selected offer that was left out for want of ids has no item to mark, so its id is checked
  // against `last` first.
  if (selected >= 0 && first + static_cast<UINT>(selected) <= last)
    ::CheckMenuRadioItem(menu.m_hMenu, first, last, first + static_cast<UINT>(selected), MF_BYCOMMAND);
  return last;
}

void COnlineMenu::ChooseResource(UINT id) {
  if (!m_manager || !m_callbacks.SelectResourceByCommand(static_cast<int>(id))) return;
  ChooseBrand(m_callbacks.GetResourceNameString());
}

// Both this menu and the main window's service menu end here, so the stored selection, the radio
// items and the loaded accounts stay in step. The accounts are reloaded only for a different
// brand; choosing the current one again keeps its session.
void COnlineMenu::ChooseBrand(const std::string& brand) {
  if (!m_manager) return;
  if (m_env.saveSelection) m_env.saveSelection(brand);
  // The Online button's radio items follow the choice made elsewhere.
  m_callbacks.SelectByName(brand);
  // Each brand keeps its own accounts.
  if (brand != m_manager->Accounts().Brand()) m_manager->ReloadAccounts(brand);
}

std::string COnlineMenu::ProductInfo() {
  // Zeroed, so the result is an empty string if nothing is written into the buffer.
  char info[CWLBImpersonation::kProductInfoSize] = {};
  m_callbacks.GetProductInfo(info);
  return info;
}

// Asks until an https address is entered or the dialog is cancelled. A refused entry stays in the
// field to be corrected. Nothing is stored before the address has passed, so a cancel leaves the
// settings and the manager as they were.
void COnlineMenu::TurnOn(CWnd* parent) {
  if (!m_env.installSettings) return;
  CString address = m_env.installSettings->GetString(kSection, "ServiceURL", "");
  for (;;) {
    CGeneralGetNameDlg dialog(0, 0, 0, address, parent);
    dialog.SetTexts("Online services", "The address of your online album service:", "(an https:// address)");
    if (dialog.DoModal() != IDOK) return;
    address = dialog.m_name;
    address.Trim();
    if (IsHttps(address.GetString())) break;
    InfoMessageBox("Please enter an https:// address.", 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
  }
  m_env.installSettings->WriteString(kSection, "ServiceURL", address);
  m_env.installSettings->Flush();
  // The address is stored and the consent given before servicesChanged is called, because whoever
  // is told then asks IsOn, which needs both. The old manager is gone by then too, so the next
  // Manager() call uses the new address.
  if (m_env.allowServices) m_env.allowServices(true);
  // A new address is a new service.
  m_manager.reset();
  if (m_env.servicesChanged) m_env.servicesChanged();
}

// Withdraws the consent but keeps the stored address, which TurnOn then proposes again.
void COnlineMenu::TurnOff() {
  m_manager.reset();
  if (m_env.allowServices) m_env.allowServices(false);
  if (m_env.servicesChanged) m_env.servicesChanged();
}

void COnlineMenu::OpenMyPage() {
  std::string url;
  if (!m_manager || !m_manager->GetMyURL(url)) return;
  if (!IsOpenableWebAddress(url)) {
    OutputDebugString("online menu: the personal page is not an http or https address; not opened\n");
    return;
  }
  if (m_env.opener) m_env.opener(url);
}

namespace {

// Uses the configuration manager without a check, so callers must make sure first that there is
// one. `file` is the caller's, and the reference returned is used while it is alive.
CRVIniFile& UserSettings(CRVIniFile& file) { return GetConfigurationManager()->GetUserSettings(file); }

std::unique_ptr<COnlineMenu>& ProgramMenu() {
  static std::unique_ptr<COnlineMenu> menu;
  return menu;
}

COnlinePrintPages& ProgramPrintPages() {
  // The pages live until the program ends, while the menu may be removed and created again. The
  // lambda therefore looks the menu up on each call and holds no pointer to it.
  static COnlinePrintPages pages([] {
    COnlineMenu* menu = ProgramMenu().get();
    return menu && menu->IsOn();
  });
  return pages;
}

// The accounts while the services are on.
CWLBAccountManager* ProgramAccounts() {
  COnlineMenu* online = ProgramMenu().get();
  return online && online->IsOn() ? online->Manager() : nullptr;
}

COnlineImportPages& ProgramImportPages() {
  static COnlineImportPages pages(&ProgramAccounts);
  return pages;
}

std::unique_ptr<COnlineCommands>& ProgramOnlineCommands() {
  static std::unique_ptr<COnlineCommands> commands;
  return commands;
}

std::unique_ptr<CNewsFeedPaneFactory>& ProgramNewsPanes() {
  static std::unique_ptr<CNewsFeedPaneFactory> panes;
  return panes;
}

// The news host's view of the program: the services' switch, the
// installation and user settings, the fetch over the service's client.
CTessoNewsFeedDlg::Environment NewsEnvironment(CKestruneApp& app) {
  CTessoNewsFeedDlg::Environment environment;
  environment.servicesOn = [] {
    COnlineMenu* menu = ProgramMenu().get();
    return menu && menu->IsOn();
  };
  environment.installSetting = [&app](const char* section, const char* key) {
    if (!app.OpenInstallSettings()) return std::string();
    return std::string(app.GetInstallSettingsFile().GetString(section, key, "").GetString());
  };
  // Reports whether the file is really open, so the news host can tell missing user settings from
  // empty ones.
  environment.openUserSettings = [](CRVIniFile& file) {
    if (!GetConfigurationManager()) return false;
    UserSettings(file);
    return file.IsOpen();
  };
  environment.makeFetch = []() -> CRV_NewsFeedCollectionSynchronizer::Fetch {
    wlb::ClientSettings client;
    COnlineMenu* menu = ProgramMenu().get();
    if (!menu || !menu->MakeClientSettings(client)) return {};
    // The settings are captured by value, so a fetch under way does not depend on the menu, which
    // may be taken down meanwhile. While the services are off, an empty function is returned in
    // place of this one.
    return [client](const std::string& url, const std::string& product, bool listing,
                    const std::atomic<bool>& cancel, std::vector<wlb::NewsEntry>& entries) {
      // Each fetch has a client of its own, apart from the account manager's, so its cancel flag
      // does not touch an album request. The flag is the caller's and must outlive the call.
      wlb::OnlineAlbumClient service(client);
      service.SetCancelFlag(&cancel);
      return service.GetNews(url, product, listing, entries) >= 0;
    };
  };
  environment.productInfo = [] {
    COnlineMenu* menu = ProgramMenu().get();
    return menu ? menu->ProductInfo() : std::string();
  };
  environment.help = [&app](UINT topic) { app.WinHelp(topic, 1); };
  environment.skinFolder = GetSkinFilePath("RVGUI\\").GetString();
  environment.showCtrl = &CPropPage_Common::NewsCenterShown();
  return environment;
}

}  // namespace

// Called with true it builds the parts and hands them to the program; with false it takes them
// back. The setters receive plain pointers while the statics keep ownership, so an object is
// announced after it is built and withdrawn before it is deleted.
void RegisterOnlineServices(bool on) {
  std::unique_ptr<COnlineMenu>& menu = ProgramMenu();
  std::unique_ptr<CNewsFeedPaneFactory>& news = ProgramNewsPanes();
  std::unique_ptr<COnlineCommands>& commands = ProgramOnlineCommands();
  if (!on) {
    // Each pointer is cleared before its owner is reset, so the program is not left holding a
    // deleted object. The menu goes last, because the commands, pages and news panes find the
    // services through it.
    SetOnlineCommands(nullptr);
    commands.reset();
    SetImportOnlinePages(nullptr);
    SetOnlinePrintPages(nullptr);
    SetNewsFeedPaneFactory(nullptr);
    news.reset();
    SetOnlineMenu(nullptr);
    menu.reset();
    // Previews of the user's online photos are kept only while the program
    // runs.
    CWLBPreviewCache().DeleteAll();
    return;
  }
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  // Without the application or its installation settings nothing is registered, and the online
  // parts stay absent.
  if (!app || !app->OpenInstallSettings()) return;
  COnlineMenu::Environment environment;
  environment.installSettings = &app->GetInstallSettingsFile();
  environment.secrets = &platform::SecretStore::User();
  // A missing entry reads as 0, so the services stay off until the user has turned them on.
  environment.servicesAllowed = [] {
    CRVIniFile user;
    return GetConfigurationManager() && UserSettings(user).GetInt("Privacy", "OnlineServices", 0) != 0;
  };
  environment.allowServices = [](bool allowed) {
    CRVIniFile user;
    if (!GetConfigurationManager()) return;
    UserSettings(user).WriteInt("Privacy", "OnlineServices", allowed ? 1 : 0);
    user.Flush();
  };
  environment.opener = [](const std::string& address) { return OpenWithDesktop(address); };
  environment.loadSelection = [] {
    CRVIniFile user;
    if (!GetConfigurationManager()) return std::string();
    // At most 256 characters of the stored name are used, however long the entry in the file is.
    return std::string(UserSettings(user).GetString("Options", "MultiWLBSelect", "").GetString()).substr(0, 256);
  };
  environment.saveSelection = [](const std::string& name) {
    CRVIniFile user;
    if (!GetConfigurationManager()) return;
    UserSettings(user).WriteString("Options", "MultiWLBSelect", name.c_str());
    user.Flush();
  };
  environment.product = std::string(app->GetProductName().GetString()) + " " + CKestruneApp::GetProgramVersion();
  environment.privateLog = [] {
    CRVIniFile program;
    return GetConfigurationManager() &&
           GetConfigurationManager()->GetProgramSettings(program).GetUInt("PrivateLog", "EnableWLB", 0) != 0;
  };
  // The panes are created further down, after the menu, so they are looked up when the change
  // happens and may still be null.
  environment.servicesChanged = [] {
    if (CNewsFeedPaneFactory* panes = ProgramNewsPanes().get()) panes->OnServicesChanged();
  };
  menu = std::make_unique<COnlineMenu>(std::move(environment));
  SetOnlineMenu(menu.get());
  news = std::make_unique<CNewsFeedPaneFactory>([app] { return NewsEnvironment(*app); });
  SetNewsFeedPaneFactory(news.get());
  SetOnlinePrintPages(&ProgramPrintPages());
  // The commands get ways to look up the accounts, the menu and the panes, not the objects
  // themselves. A manager replaced by TurnOn is thus picked up at the next command.
  commands = std::make_unique<COnlineCommands>(
      &ProgramAccounts,
      [](const std::string& brand) {
        if (COnlineMenu* online = ProgramMenu().get()) online->ChooseBrand(brand);
      },
      [](const std::string& address) { return OpenWithDesktop(address); },
      [] {
        CNewsFeedPaneFactory* panes = ProgramNewsPanes().get();
        return panes && panes->RefreshNow();
      });
  SetOnlineCommands(commands.get());
  SetImportOnlinePages(&ProgramImportPages());
}
