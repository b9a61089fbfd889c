/*
 * Ties the stored account list to one service connection, so that a login typed by the user ends
 * as a signed-in session or as a reported failure. AddAccount and SignIn get their input from
 * AskLogin and both go through SignInBeside, which runs TrySignIn behind a progress dialog and
 * settles afterwards where the password may be kept. m_signedIn is an index into the store's list,
 * so code that shortens or reloads the list has to adjust or clear it, as DeleteAccount and
 * ReloadAccounts do. Apart from that, the constructor starts a thread that fetches the login
 * page's extras into a shared, locked record, which AskLogin reads if it has arrived.
 */
#include "online/accounts/CWLBAccountManager.h"

#include <atomic>

#include "app/weblinks/WebLinks.h"
#include "foundation/text/ProgramText.h"
#include "online/client/WLBErrors.h"
#include "online/dialogs/CRvWebLogDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The first manager constructed stays registered until its destructor; a further one neither
// replaces it nor clears it, because both exchanges compare the pointer first.
std::atomic<CWLBAccountManager*> g_instance{nullptr};

// Twelve records of ten entries fill the community menu.
constexpr size_t kMaxCommunityRecords = 12;

void WLBAccountManagerShowError(const std::string& text, CWnd* parent) {
  if (!text.empty()) InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
}

}  // namespace

CWLBAccountManager::CWLBAccountManager(CRVIniFile& settings, platform::SecretStore& secrets,
                                       wlb::ClientSettings client, const std::string& brand)
    : m_store(settings, secrets), m_client(client) {
  m_store.Load(brand);
  CWLBAccountManager* none = nullptr;
  g_instance.compare_exchange_strong(none, this);
  // Without a service address no thread starts, GetLoginPage stays false and the login dialog
  // appears without links or caption. The thread uses a client of its own and holds the shared
  // record rather than `this`, so it never touches m_client or the session.
  if (!client.serviceUrl.empty())
    m_loginPageFetch = std::thread([client = std::move(client), shared = m_loginPage] {
      wlb::OnlineAlbumClient service(client);
      service.SetCancelFlag(&shared->cancel);
      wlb::LoginPageAnswer page;
      if (service.GetLoginPage(page) < 0) return;
      std::lock_guard hold(shared->lock);
      // The page is stored and `arrived` set under one lock, so a reader sees either nothing or
      // the complete page.
      shared->page = std::move(page);
      shared->arrived = true;
    });
}

CWLBAccountManager::~CWLBAccountManager() {
  // A stalled service must not hold the program up while it closes.
  m_loginPage->cancel = true;
  // The join has to come before the members go: destroying a std::thread that is still joinable
  // ends the program. It is not joinable when the constructor had no service address.
  if (m_loginPageFetch.joinable()) m_loginPageFetch.join();
  SignOut();
  CWLBAccountManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

CWLBAccountManager* CWLBAccountManager::GetInstance() { return g_instance.load(); }

bool CWLBAccountManager::GetLoginPage(wlb::LoginPageAnswer& page) const {
  std::lock_guard hold(m_loginPage->lock);
  if (!m_loginPage->arrived) return false;
  page = m_loginPage->page;
  return true;
}

// The four references carry the dialog's starting values in and the user's answers out; on Cancel
// they stay as they were. The password field is not prefilled from `password`.
bool CWLBAccountManager::AskLogin(CWnd* parent, std::string& login, std::string& password, bool& save,
                                  bool& makeDefault, bool fixedLogin) {
  CRvWebLogDlg dialog(m_store.Count() == 0, parent);
  dialog.m_fixedLogin = fixedLogin;
  if (wlb::LoginPageAnswer page; GetLoginPage(page)) {
    // A link the service names to anything but a web page stays hidden.
    const auto web = [](const std::string& address) {
      return IsOpenableWebAddress(address) ? address : std::string();
    };
    dialog.SetLinks(web(page.recovery).c_str(), web(page.registration).c_str());
    dialog.SetCaption(page.caption.c_str());
    dialog.SetLinkOpener([this](const std::string& address) {
      if (m_linkOpener && IsOpenableWebAddress(address)) m_linkOpener(address);
    });
  }
  dialog.m_login = login.c_str();
  dialog.m_savePassword = save ? 1 : 0;
  dialog.m_alwaysUse = makeDefault ? 1 : 0;
  // OK with an empty login or password shows the same dialog again, so a true result means that
  // both are filled.
  for (;;) {
    if (dialog.DoModal() != IDOK) return false;
    if (!dialog.m_login.IsEmpty() && !dialog.m_password.IsEmpty()) break;
  }
  login = dialog.m_login.GetString();
  password = dialog.m_password.GetString();
  save = dialog.m_savePassword != 0;
  // The first account becomes the default whatever the user ticked.
  makeDefault = dialog.m_alwaysUse != 0 || m_store.Count() == 0;
  return true;
}

int CWLBAccountManager::AddAccount(CWnd* parent, bool keepConnection) {
  std::string login, password;
  bool save = true, makeDefault = m_store.Count() == 0;
  if (!AskLogin(parent, login, password, save, makeDefault, false)) return -1;
  wlb::TWLBAccount account;
  account.login = login;
  account.password = password;
  account.savePassword = save;
  account.isDefault = makeDefault;
  account.syncUrl = m_store.DefaultSyncUrl();
  const bool fetchWebsite = !account.syncUrl.empty();
  // The account joins the list before it is tried, because TrySignIn works on an index. As the
  // newest entry it is the last one, so deleting it after a refusal moves no other index.
  const int index = m_store.Add(std::move(account));
  if (index < 0) {
    WLBAccountManagerShowError(ProgramText(59903, "You are registered for this service yet.").GetString(), parent);
    return -1;
  }
  // With no synchronisation address there is nothing to sign in to here: the account stays listed
  // untried, and its password reaches the secret store only after a later sign-in.
  if (!fetchWebsite) return index;
  // The password is kept while the page is fetched; the user's choice
  // comes back once the service took it.
  bool cancelled = false;
  const SignInResult result = SignInBeside(index, password, save, kAcquiringWebsiteText,
                                           "Acquiring your personal website...", parent, cancelled);
  if (!result.ok) {
    m_store.Delete(index);
    if (!cancelled)
      WLBAccountManagerShowError(ProgramText(kWebsiteNotFoundText,
                                             "The desired website could not be found. Technical difficulties may "
                                             "have occurred or your login details are incorrect.")
                                     .GetString(),
                                 parent);
    return -1;
  }
  if (!save) m_store.UpdateAfterSignIn(index, password, false, std::string());
  if (!keepConnection) SignOut();
  return index;
}

CWLBAccountManager::SignInResult CWLBAccountManager::SignInBeside(int index, const std::string& password, bool save,
                                                                  unsigned textId, const char* fallback,
                                                                  CWnd* parent, bool& cancelled) {
  SignInResult result;
  // Reset before the worker starts, so that an early Cancel is not lost.
  m_client.ResetCancel();
  CString text = ProgramText(textId, fallback);
  // Both lambdas refer to this frame's locals or to the manager, so neither may run after this
  // function has returned.
  CWLBSignInProgressDlg progress(
      text, [&] { result = TrySignIn(index, password, save); }, [this] { CancelSignIn(); }, parent);
  progress.DoModal();
  // Reported beside the result so that callers can tell the user's own cancel from a failure and
  // show no error box for it.
  cancelled = progress.Cancelled();
  // The worker touches no window: a question about the password's file
  // comes here, once the service took the password.
  if (result.ok) m_store.KeepPassword(index, [&] { return AgreesToPasswordFile(index, parent); });
  return result;
}

// Serves as the consent callback of KeepPassword. Every answer but Yes, and an index outside the
// list, counts as a refusal, after which KeepPassword switches the account's save choice off.
bool CWLBAccountManager::AgreesToPasswordFile(int index, CWnd* parent) const {
  if (index < 0 || index >= m_store.Count()) return false;
  const std::string text = "No keyring (secret service) runs on this desktop. The password of \"" +
                           m_store.Accounts()[static_cast<size_t>(index)].login +
                           "\" can only be kept unencrypted, in a file that only you can read:\n" +
                           m_store.SecretFile() + "\n\nKeep the password in that file?";
  return InfoMessageBox(text.c_str(), 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) == IDYES;
}

bool CWLBAccountManager::DeleteAccount(int index) {
  // Signing out comes first, while the index still names this account. Later entries move down by
  // one, so m_signedIn follows them: with account 3 signed in, deleting account 1 leaves it at 2.
  if (index == m_signedIn) SignOut();
  if (m_signedIn > index) --m_signedIn;
  return m_store.Delete(index);
}

CWLBAccountManager::SignInResult CWLBAccountManager::TrySignIn(int index, const std::string& password,
                                                               bool savePassword) {
  SignInResult result;
  if (index < 0 || index >= m_store.Count()) {
    result.code = wlb::kErrorLogin;
    result.text = ProgramText(kNetworkErrorText, "A network error has occurred. Please try again.").GetString();
    return result;
  }
  // The former session ends before the new attempt, so a failed Connect leaves nobody signed in.
  SignOut();
  // A copy, because UpdateAfterSignIn below changes the entry in the list while the old values are
  // needed for the comparison.
  const wlb::TWLBAccount account = m_store.Accounts()[static_cast<size_t>(index)];
  if (m_client.Connect(account.syncUrl, account.login, password) < 0) {
    m_client.GetLastError(result.code, result.text);
    return result;
  }
  m_signedIn = index;
  result.ok = true;
  std::string myUrl;
  m_client.GetMyURL(myUrl);
  // The settings are written only if something changed or a password to be saved is not in the
  // secret store yet. An empty page address does not count as a change, so the stored one
  // survives.
  if (account.password != password || account.savePassword != savePassword || (savePassword && !account.passwordKept) ||
      (!myUrl.empty() && account.myUrl != myUrl))
    m_store.UpdateAfterSignIn(index, password, savePassword, myUrl);
  // The community entries of the session, read here so that building the
  // menu never waits for the service.
  wlb::CommunityRecord record;
  // A return of 0 means that `record` was filled. SignOut emptied m_community above, so the limit
  // counts this session's records only.
  for (int32_t more = m_client.FirstMenuRecord(record); more == 0 && m_community.size() < kMaxCommunityRecords;
       more = m_client.NextMenuRecord(record))
    m_community.push_back(record);
  m_client.GetResources(m_resources);
  m_client.GetPrintProviders(m_printProviders);
  return result;
}

bool CWLBAccountManager::SignIn(int index, CWnd* parent) {
  // A negative index falls back to the default account, then to the only one. With two accounts
  // and no default it stays -1, and the user is asked for a new account, as with an index past the
  // end.
  if (index < 0) index = m_store.GetDefault();
  if (index < 0 && m_store.Count() == 1) index = 0;
  if (index < 0 || index >= m_store.Count()) {
    index = AddAccount(parent, true);
    if (index < 0) return false;
    // Signed in already while its personal page was fetched.
    if (IsSignedIn() && m_signedIn == index) return true;
  }
  const wlb::TWLBAccount& account = m_store.Accounts()[static_cast<size_t>(index)];
  std::string login = account.login;
  std::string password = account.password;
  bool save = account.savePassword;
  bool makeDefault = account.isDefault;
  // The login is fixed here because the password is meant for the account already chosen by index.
  if (password.empty() && !AskLogin(parent, login, password, save, makeDefault, true)) return false;

  bool cancelled = false;
  const SignInResult result = SignInBeside(index, password, save, kSigningInText,
                                           "Signing in to your online album...", parent, cancelled);
  if (!result.ok && !cancelled) WLBAccountManagerShowError(result.text, parent);
  return result.ok;
}

void CWLBAccountManager::ReloadAccounts(const std::string& brand) {
  // Must precede Load, since m_signedIn would otherwise point into the new brand's list.
  SignOut();
  m_store.Load(brand);
}

// Also called without a session, for instance at the start of each TrySignIn. The resources and
// print providers are left as the last sign-in brought them; only the community records are
// cleared.
void CWLBAccountManager::SignOut() {
  m_client.Disconnect();
  m_community.clear();
  m_signedIn = -1;
}

bool CWLBAccountManager::GetMyURL(std::string& url) const {
  if (!IsSignedIn()) return false;
  const std::string& stored = m_store.Accounts()[static_cast<size_t>(m_signedIn)].myUrl;
  // The live answer wins; the address stored at an earlier sign-in serves when the service fails
  // or names none.
  if (m_client.GetMyURL(url) >= 0 && !url.empty()) return true;
  url = stored;
  return !url.empty();
}
