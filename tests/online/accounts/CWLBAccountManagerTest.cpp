// Signing an account in against the test service: the stored password
// changes only when the service took the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CRvWebLogDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/files/PathConversion.h"
#include "platform/secrets/SecretStore.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

TEST(CWLBAccountManager, AWrongPasswordKeepsTheStoredOne) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "new-pw");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;
  CWLBAccountManager manager(ini, secrets, client, "tavik");
  EXPECT_EQ(CWLBAccountManager::GetInstance(), &manager);
  wlb::TWLBAccount account;
  account.login = "ann";
  account.password = "old-pw";
  account.savePassword = true;
  ASSERT_EQ(manager.Accounts().Add(account), 0);
  const std::string name = wlb::WLBAccountStore::SecretName("tavik", "ann");
  std::string stored;
  EXPECT_FALSE(secrets.Lookup(name, stored)) << "an untried password is not kept";
  // As an earlier session left it: kept in the store.
  ASSERT_TRUE(secrets.Store(name, "old-pw"));
  manager.ReloadAccounts("tavik");

  CWLBAccountManager::SignInResult wrong = manager.TrySignIn(0, "typo", true);
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(wrong.code, 10006);
  EXPECT_EQ(wrong.text, "Your login details are incorrect.");
  EXPECT_FALSE(manager.IsSignedIn());
  ASSERT_TRUE(secrets.Lookup(name, stored));
  EXPECT_EQ(stored, "old-pw");

  CWLBAccountManager::SignInResult right = manager.TrySignIn(0, "new-pw", true);
  EXPECT_TRUE(right.ok) << right.text;
  EXPECT_TRUE(manager.IsSignedIn());
  EXPECT_FALSE(secrets.Lookup(name, stored)) << "no service: the file waits for the user's consent";
  EXPECT_TRUE(manager.Accounts().KeepPassword(0, [] { return true; }));
  ASSERT_TRUE(secrets.Lookup(name, stored));
  EXPECT_EQ(stored, "new-pw");
  std::string url;
  EXPECT_TRUE(manager.GetMyURL(url));
  EXPECT_EQ(manager.Accounts().Accounts()[0].myUrl, url) << "the personal page is kept with the account";
  manager.SignOut();
  EXPECT_FALSE(manager.IsSignedIn());
  EXPECT_EQ(manager.TrySignIn(5, "x", true).ok, false) << "an index beyond the list";
}

class WLBAccountAdding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
};

// With the installation's synchronisation address a new account signs in
// at once for its personal page; one the service refuses is not kept, and
// a password the user did not want saved is not saved for the fetch.
// Without the address the account is stored untried.
TEST_F(WLBAccountAdding, ASyncAddressFetchesThePersonalPageOrTheAccountIsNotKept) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw-a7-secret");
  const struct Case {
    const char* what;
    bool syncUrl;
    const char* password;
    bool save;
    bool kept;
    bool signsIn;
    int box;  // the button pressed on the box that comes: 0 none, IDOK the
              // website-not-found box, IDYES/IDNO the password file question
    bool stored;
  } cases[] = {
      {"no synchronisation address", false, "anything", true, true, false, 0, false},
      {"the right password, not saved", true, "pw-a7-secret", false, true, true, 0, false},
      {"a wrong password", true, "typo", true, false, true, IDOK, false},
      {"the right password, saved, the file refused", true, "pw-a7-secret", true, true, true, IDNO, false},
      {"the right password, saved in the file", true, "pw-a7-secret", true, true, true, IDYES, true},
  };
  for (const Case& c : cases) {
    lumira::test::TempDir dir;
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
    if (c.syncUrl) {
      // A brand's own address comes before the general one.
      ini.WriteString("Web", "SyncURL", "https://127.0.0.1:1/nothing-here");
      ini.WriteString("Web", "SyncURL_tavik", server.BaseUrl().c_str());
    }
    platform::SecretStore secrets(dir.file("secrets"));
    CWLBAccountManager manager(ini, secrets, server.Client(), "tavik");
    EXPECT_EQ(manager.IsSyncConfigured(), c.syncUrl) << c.what;
    const size_t before = server.Requests().size();
    std::vector<std::string> boxes;
    bool questionDefaultsToNo = false;
    int index = -1;
    {
      // The login dialog, once answered, may still be up when the next
      // step comes: it is waited out as the progress box is.
      HWND login = nullptr;
      lumira::test::ModalAnswers answers(
          {[&c, &login](HWND dialog) {
             login = dialog;
             ::SetDlgItemText(dialog, CRvWebLogDlg::kLoginId, "ann");
             ::SetDlgItemText(dialog, CRvWebLogDlg::kPasswordId, c.password);
             ::SendMessage(::GetDlgItem(dialog, CRvWebLogDlg::kSavePasswordId), BM_SETCHECK,
                           c.save ? BST_CHECKED : BST_UNCHECKED, 0);
             ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
           },
           [&c, &boxes, &questionDefaultsToNo](HWND box) {
             // A question, and No has the focus: Enter alone keeps the
             // password out of the file.
             const HWND no = ::GetDlgItem(box, IDNO);
             questionDefaultsToNo = no != nullptr && ::GetFocus() == no;
             lumira::test::ModalAnswers::Box(c.box != 0 ? c.box : IDOK, &boxes)(box);
           }},
          [&login](HWND window) {
            return window == login ||
                   dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
          });
      index = manager.AddAccount(nullptr);
    }
    EXPECT_EQ(index >= 0, c.kept) << c.what;
    EXPECT_EQ(manager.GetAccountCount(), c.kept ? 1 : 0) << c.what;
    EXPECT_FALSE(manager.IsSignedIn()) << c.what << ": the fetch's connection is closed again";
    ASSERT_EQ(boxes.size(), c.box != 0 ? 1u : 0u) << c.what;
    EXPECT_EQ(questionDefaultsToNo, c.box == IDYES || c.box == IDNO) << c.what;
    const std::vector<std::string> requests = server.Requests();
    const std::string signin = std::string("POST /wlb/signin login=ann password=") + c.password;
    EXPECT_EQ(std::find(requests.begin() + static_cast<long>(before), requests.end(), signin) != requests.end(),
              c.signsIn)
        << c.what;
    std::string stored;
    EXPECT_EQ(secrets.Lookup(wlb::WLBAccountStore::SecretName("tavik", "ann"), stored), c.stored) << c.what;
    // Neither the password nor its hex form lies in any file of the test's
    // folder unless the user agreed.
    for (const std::string& form : {std::string("pw-a7-secret"), std::string("70772d61372d736563726574")}) {
      int code = -1;
      lumira::test::RunProgram({"grep", "-rq", form, dir.path().string()}, &code);
      EXPECT_EQ(code == 0, c.stored && form != "pw-a7-secret") << c.what << ": " << form;
    }
    if (c.kept && c.signsIn) {
      const wlb::TWLBAccount& account = manager.Accounts().Accounts()[0];
      EXPECT_EQ(account.syncUrl, server.BaseUrl()) << c.what;
      EXPECT_NE(account.myUrl.find("/~ann"), std::string::npos) << c.what << ": " << account.myUrl;
      EXPECT_EQ(account.savePassword, c.stored) << c.what << ": the user's choice is back";
    }
  }
}

// The login dialog shows the service's caption and the links it names to
// web pages; a link the service names to anything else stays hidden, and a
// click opens the page through the program's opener.
TEST_F(WLBAccountAdding, TheLoginDialogOffersTheServicesPages) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.SetLoginPage(R"(<loginpage caption="Sign in to Lumira Albums" register="https://127.0.0.1/register")"
                      R"( recovery="file:///etc/passwd"/>)");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  CWLBAccountManager manager(ini, secrets, server.Client(), "tavik");
  std::vector<std::string> opened;
  manager.SetLinkOpener([&opened](const std::string& address) { opened.push_back(address); });
  wlb::LoginPageAnswer page;
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return manager.GetLoginPage(page); })) << "the page never arrived";

  std::string caption;
  bool registerShown = false, recoveryShown = true, handCursor = false;
  {
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      char text[256] = {};
      ::GetWindowText(dialog, text, sizeof text);
      caption = text;
      registerShown = ::IsWindowVisible(::GetDlgItem(dialog, CRvWebLogDlg::kRegisterLinkId)) != FALSE;
      recoveryShown = ::IsWindowVisible(::GetDlgItem(dialog, CRvWebLogDlg::kRecoveryLinkId)) != FALSE;
      // The program's link, pressed and let go: it opens once.
      const HWND link = ::GetDlgItem(dialog, CRvWebLogDlg::kRegisterLinkId);
      ::SendMessage(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      handCursor = ::GetCursor() == ::LoadCursor(nullptr, IDC_HAND);
      ::SendMessage(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      ::SendMessage(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CRvWebLogDlg::kRecoveryLinkId, STN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CRvWebLogDlg::kRecoveryLinkId)));
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }});
    EXPECT_EQ(manager.AddAccount(nullptr), -1) << "cancelled";
  }
  EXPECT_EQ(caption, "Sign in to Lumira Albums");
  EXPECT_TRUE(registerShown);
  EXPECT_FALSE(recoveryShown);
  EXPECT_TRUE(handCursor) << "the link shows the link's pointer";
  EXPECT_EQ(opened, (std::vector<std::string>{"https://127.0.0.1/register"}));
  EXPECT_EQ(manager.GetAccountCount(), 0);
}

// A service that never answers the login page does not hold the program
// up when the accounts go (at exit or when the services are turned off).
TEST(CWLBAccountManager, AStalledLoginPageDoesNotHoldTheExitUp) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.SetLoginPage("stall");
  lumira::test::TempDir dir;
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(dir.file("Installation.ini")).c_str()));
  platform::SecretStore secrets(dir.file("secrets"));
  wlb::ClientSettings client = server.Client();
  client.timeoutMs = 300000;
  const auto started = std::chrono::steady_clock::now();
  {
    CWLBAccountManager manager(ini, secrets, client, "tavik");
    ASSERT_TRUE(lumira::test::WaitUntil([&] {
      const std::vector<std::string> requests = server.Requests();
      return std::find(requests.begin(), requests.end(), "GET /wlb/loginpage stalled") != requests.end();
    }));
    wlb::LoginPageAnswer page;
    EXPECT_FALSE(manager.GetLoginPage(page));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "the fetch was not cut off";
}

}  // namespace
