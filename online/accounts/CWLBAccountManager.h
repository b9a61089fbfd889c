#pragma once
// The process-wide keeper of the user's online album accounts and of the
// connection to the service: it asks for logins with the login dialog,
// signs an account in (the service's answer awaited on a worker thread
// while a progress dialog keeps the program responsive) and out, and keeps
// what the signed-in session offers (the personal page, the community
// menu). No login or password is ever made up: without stored ones the
// dialog asks, and a password is stored only after the service took it.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/accounts/WLBAccountStore.h"
#include "online/client/OnlineAlbumClient.h"

class CWnd;

class CWLBAccountManager {
 public:
  // The string-table texts of the sign-in.
  static constexpr unsigned kNetworkErrorText = 59873;
  static constexpr unsigned kSigningInText = 64205;
  static constexpr unsigned kAcquiringWebsiteText = 64205;
  static constexpr unsigned kWebsiteNotFoundText = 64206;

  CWLBAccountManager(CRVIniFile& settings, platform::SecretStore& secrets, wlb::ClientSettings client,
                     const std::string& brand);
  ~CWLBAccountManager();
  CWLBAccountManager(const CWLBAccountManager&) = delete;
  CWLBAccountManager& operator=(const CWLBAccountManager&) = delete;

  // The manager the program made, or null before (and after) it.
  static CWLBAccountManager* GetInstance();

  wlb::WLBAccountStore& Accounts() { return m_store; }
  int GetAccountCount() const { return m_store.Count(); }
  int GetDefaultAccount() const { return m_store.GetDefault(); }
  bool SetDefaultAccount(int index) { return m_store.SetDefault(index); }

  // True when the installation names a synchronisation address for the
  // accounts of this brand.
  bool IsSyncConfigured() const { return !m_store.DefaultSyncUrl().empty(); }
  // Asks a new login with the dialog and appends it; the index, or -1 when
  // cancelled or the login exists already (letter case ignored). With a
  // synchronisation address the new account signs in at once to fetch its
  // personal page (kept signed in with `keepConnection`); an account the
  // service refuses is not kept.
  int AddAccount(CWnd* parent, bool keepConnection = false);
  bool DeleteAccount(int index);

  // Signs the account in (-1: the default one; without accounts one is
  // added first), asking the password when none is stored. False after a
  // cancel or a failure, which the user was told about.
  bool SignIn(int index, CWnd* parent);
  void SignOut();
  bool IsSignedIn() const { return m_signedIn >= 0 && m_client.IsConnected(); }
  int SignedInAccount() const { return m_signedIn; }
  // The signed-in account's personal page; false without one.
  bool GetMyURL(std::string& url) const;
  const std::vector<wlb::CommunityRecord>& CommunityRecords() const { return m_community; }
  // The service resources the last sign-in brought.
  const std::vector<wlb::ResourceEntry>& Resources() const { return m_resources; }
  // The print providers the last sign-in brought.
  const std::vector<wlb::PrintProviderEntry>& PrintProviders() const { return m_printProviders; }
  // Signs out and reads the accounts of another brand.
  void ReloadAccounts(const std::string& brand);

  struct SignInResult {
    bool ok = false;
    int32_t code = 0;
    std::string text;
  };
  // The sign-in itself, on the calling thread; what SignIn runs on its
  // worker. The stored password changes only when the service took it.
  SignInResult TrySignIn(int index, const std::string& password, bool savePassword);
  // The question before a password goes to the secret store's unencrypted
  // file (No is its default); true when the user agrees.
  bool AgreesToPasswordFile(int index, CWnd* parent) const;
  // The signed-in session's connection, for the album manager; one caller
  // at a time (the manager's own lock sees to that).
  wlb::OnlineAlbumClient& Client() { return m_client; }
  // Ends a TrySignIn early from another thread.
  void CancelSignIn() { m_client.Cancel(); }
  // What the service offers beside the login dialog's fields (its caption,
  // registration and password-recovery pages); false until it arrived.
  // Asked once, when the manager is made, so that the dialog never waits.
  bool GetLoginPage(wlb::LoginPageAnswer& page) const;
  // Opens the pages of the login dialog's links (http and https only).
  void SetLinkOpener(std::function<void(const std::string&)> opener) { m_linkOpener = std::move(opener); }

 private:
  // The login dialog until login and password are filled; false on Cancel.
  bool AskLogin(CWnd* parent, std::string& login, std::string& password, bool& save, bool& makeDefault,
                bool fixedLogin);
  // TrySignIn beside a box with `text`; its result, and whether the user
  // cancelled.
  SignInResult SignInBeside(int index, const std::string& password, bool save, unsigned textId,
                            const char* fallback, CWnd* parent, bool& cancelled);

  wlb::WLBAccountStore m_store;
  wlb::OnlineAlbumClient m_client;
  int m_signedIn = -1;
  std::vector<wlb::CommunityRecord> m_community;
  std::vector<wlb::ResourceEntry> m_resources;
  std::vector<wlb::PrintProviderEntry> m_printProviders;
  std::function<void(const std::string&)> m_linkOpener;
  struct LoginPage {
    mutable std::mutex lock;
    bool arrived = false;
    wlb::LoginPageAnswer page;
    std::atomic<bool> cancel{false};
  };
  std::shared_ptr<LoginPage> m_loginPage = std::make_shared<LoginPage>();
  std::thread m_loginPageFetch;
};
