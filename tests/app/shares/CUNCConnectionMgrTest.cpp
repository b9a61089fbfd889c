// The user's network shares: the list as "UNCPath.ini" keeps it (ids, gaps,
// coded values whose password shows nowhere in clear), where a password
// outlives the run (only after a connection, the unencrypted file only with
// the user's consent), the listeners of additions and removals, and the
// look-ups of the explorer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/IShareConnectionDialog.h"
#include "app/shares/StoredShareText.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Each call becomes one line of text, in the order it came, so a test compares kind, path and
// sequence with a single vector. The manager holds only a pointer to the listener, so a recorder
// that dies before its manager has to be taken off the list first.
class Recorder : public IUNCConnectionMgr {
 public:
  void OnShareAdded(CUNCConnectionMgr*, const CUNCServerConnection& c) override {
    events.push_back(std::string("added ") + c.GetSharePath().GetFullPathString().GetString());
  }
  void OnShareRemoved(CUNCConnectionMgr*, const CUNCServerConnection& c) override {
    events.push_back(std::string("removed ") + c.GetSharePath().GetFullPathString().GetString());
  }
  std::vector<std::string> events;
};

class SharesTest : public testing::Test {
 protected:
  // The configuration manager is one per process: the suite keeps one
  // common folder, and each test starts from an empty list.
  static void SetUpTestSuite() {
    common_ = new lumira::test::TempDir;
    // gtest runs this before the first SetUp of the suite, so the variable is in place when SetUp
    // asks for the path of the list.
    setenv("LUMIRA_COMMON_DIR", common_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LUMIRA_COMMON_DIR");
    delete common_;
  }
  // Also called by hand, by the test that walks a table of rows inside one test body: gtest runs
  // it once per test, and each row needs an empty list again.
  void SetUp() override {
    RvOSAL::RvPath path;
    GetConfigurationManager()->GetDataFilePath(path, "UNCPath.ini", CConfigurationManager::kItemFileOrEmpty);
    file_ = path.GetFullPathString().GetString();
    ASSERT_FALSE(file_.empty());
    std::string linux;
    ASSERT_TRUE(platform::ToLinuxPath(file_, linux));
    linuxFile_ = linux;
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    // A null key with a null value drops the whole section, as the profile functions of Windows
    // have it. Sections path0 to path9 are cleared, so a test that stores more than ten shares
    // would leave the rest to the next one.
    for (int i = 0; i < 10; ++i) ini.WriteString(("path" + std::to_string(i)).c_str(), nullptr, nullptr);
    ini.WriteInt("Common", "Count", 0);
    ini.Flush();
  }

  // The position in the vector becomes the section number, and an empty text makes a section
  // without a usable path. Three entries with an empty one in the middle give Count 3 and a gap at
  // path1. The paths go in coded, as the manager expects to read them.
  void WriteList(const std::vector<std::string>& shares) {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    ini.WriteInt("Common", "Count", static_cast<int>(shares.size()));
    for (size_t i = 0; i < shares.size(); ++i)
      ini.WriteString(("path" + std::to_string(i)).c_str(), "UNCShare", EncodeStoredText(shares[i]).c_str());
    ini.Flush();
  }

  // Whether the secret store's file holds `secret`, in clear or in hex.
  static bool SecretsHold(const std::string& secret) {
    const std::string file = platform::SecretStore::User().FilePath();
    // A store that was never written has no file, which counts as not holding the secret.
    if (!std::filesystem::exists(file)) return false;
    const std::string text = lumira::test::TempDir::read(file);
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    // Each byte gives two lower-case digits, the high half first: 'p' is 0x70 and becomes "70".
    // The loop variable is unsigned because a negative char would index outside the digits.
    for (unsigned char c : secret) hex += {digits[c >> 4], digits[c & 15]};
    return text.find(secret) != std::string::npos || text.find(hex) != std::string::npos;
  }

  static inline lumira::test::TempDir* common_ = nullptr;
  // The same list under two names: file_ is the form that CRVIniFile opens, linuxFile_ the one for
  // reading the raw bytes, where a text in clear would show.
  std::string file_;
  std::string linuxFile_;
};

TEST_F(SharesTest, LoadedSharesKeepTheirNumbersAndNewOnesFollowTheLargest) {
  {
    // The inner block ends this manager before WriteList runs. A manager saves a changed list as
    // it is destroyed, and a later end would write over the list prepared below.
    auto empty = std::make_unique<CUNCConnectionMgr>();
    // AddShare puts the new number into the share it is given, so the test reads the number from
    // its own object and needs no look-up.
    CUNCServerConnection first("\\\\nas\\photos\\", nullptr, nullptr);
    empty->AddShare(first);
    EXPECT_EQ(first.GetId(), 1) << "an empty list gives 1";
    empty->RemoveShare(first.GetSharePath());
  }
  WriteList({"\\\\nas\\photos\\", "", "\\\\srv\\music\\"});
  auto manager = std::make_unique<CUNCConnectionMgr>();
  std::vector<int> ids;
  for (const auto& share : manager->GetShareList()) ids.push_back(share.GetId());
  // The numbers come from the sections and not from the order of loading: path0 and path2 give 0
  // and 2, and the empty path1 gives no share at all.
  EXPECT_EQ(ids, (std::vector<int>{0, 2}));
  CUNCServerConnection next("\\\\srv\\video\\", "ann", "pw");
  manager->AddShare(next);
  // One more than the largest number in use, 2 + 1 = 3. The gap at 1 is not filled again.
  EXPECT_EQ(next.GetId(), 3);
}

TEST_F(SharesTest, PathsAndNamesAreStoredCodedAndAnUntriedPasswordNowhere) {
  const std::string password = "Tr0ub4dor&3";
  {
    // The share is typed with a password but nothing connects it. The end of this block writes the
    // list, and the checks below need that file complete.
    auto manager = std::make_unique<CUNCConnectionMgr>();
    CUNCServerConnection share("\\\\nas\\photos\\", "ann", password.c_str());
    manager->AddShare(share);
    CUNCServerConnection guest("\\\\nas\\public\\", nullptr, nullptr);
    manager->AddShare(guest);
  }  // saved as the application closes

  const std::string text = lumira::test::TempDir::read(linuxFile_);
  EXPECT_EQ(text.find(password), std::string::npos);
  EXPECT_EQ(text.find("photos"), std::string::npos) << "share paths are coded too";
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
  for (const char* section : {"path0", "path1"})
    EXPECT_EQ(ini.GetString(section, "Pass", "<none>"), "") << "no connection proved the password: " << section;
  EXPECT_FALSE(SecretsHold(password)) << "nor does the secret store keep it";

  // A second manager knows only what the first one left on disk, so whatever it finds has survived
  // the run.
  auto reloaded = std::make_unique<CUNCConnectionMgr>();
  CUNCServerConnection found;
  ASSERT_TRUE(reloaded->FindShare("\\\\NAS\\Photos\\2020\\a.jpg", found)) << "any case, any file inside";
  EXPECT_STREQ(found.GetUserName(), "ann");
  EXPECT_STREQ(found.GetPassword(), "") << "the password was the run's only";
  // The same server is not enough for a match; the share's own part of the path has to agree too.
  EXPECT_FALSE(reloaded->FindShare("\\\\nas\\other\\a.jpg", found));
}

TEST_F(SharesTest, AnOlderListsCodedPasswordIsReadAndWrittenBackAsItWas) {
  const std::string password = "older-pw-7";
  {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    ini.WriteInt("Common", "Count", 1);
    ini.WriteString("path0", "UNCShare", EncodeStoredText("\\\\nas\\photos\\").c_str());
    ini.WriteString("path0", "User", EncodeStoredText("ann").c_str());
    ini.WriteString("path0", "Pass", EncodeStoredText(password).c_str());
    ini.Flush();
  }
  // Run 0 reads the list written by hand, run 1 the one that the first manager wrote. Only the
  // second pass shows that the password outlives a rewrite and not just a read.
  for (int run = 0; run < 2; ++run) {
    auto manager = std::make_unique<CUNCConnectionMgr>();
    CUNCServerConnection found;
    ASSERT_TRUE(manager->FindShare("\\\\nas\\photos\\", found)) << run;
    EXPECT_EQ(std::string(found.GetPassword().GetString()), password) << run;
    // Another share changes the list, which is then written.
    CUNCServerConnection other(("\\\\nas\\music" + std::to_string(run) + "\\").c_str(), nullptr, nullptr);
    // The run number makes a new share each time, music0 and then music1, so both runs really
    // change the list. They are numbered after the loaded share, which keeps section path0 for the
    // check below.
    manager->AddShare(other);
  }
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
  EXPECT_EQ(DecodeStoredText(ini.GetString("path0", "Pass", "").GetString()), password);
  EXPECT_FALSE(SecretsHold(password)) << "nothing new went to the secret store without a connection";
}

// A share whose connection the system accepted, as Connect leaves it.
class ConnectedShare : public CUNCServerConnection {
 public:
  // Feeds the base class a successful result directly, so no server is needed. The class adds no
  // fields of its own, and so a copy into a plain CUNCServerConnection, such as the dialog's
  // entry, is still a connected share.
  ConnectedShare(const char* path, const char* user, const char* password)
      : CUNCServerConnection(path, user, password) {
    TakeConnectResult(NO_ERROR);
  }
};

// The share dialog: gives `entry` and answers the question about the
// password's file, counting how often it came.
class ConsentDialog : public IShareConnectionDialog {
 public:
  // The object's lifetime is its registration: one dialog is registered at a time, and destroying
  // it leaves none. Tests therefore keep it in the scope in which the manager may ask.
  ConsentDialog() { SetShareConnectionDialog(this); }
  ~ConsentDialog() override { SetShareConnectionDialog(nullptr); }
  // Replaces the whole connection, number included. A test of editing has to start its entry from
  // the stored share, or the number would change with it.
  bool Run(UINT, CUNCServerConnection& connection) override {
    connection = entry;
    return true;
  }
  bool AgreesToPasswordFile(const CUNCServerConnection& share, const std::string& file) override {
    ++asked;
    askedFile = file;
    askedUser = share.GetUserName().GetString();
    return agree;
  }
  CUNCServerConnection entry;
  bool agree = false;
  int asked = 0;
  std::string askedFile;
  std::string askedUser;
};

// Without a secret service: a password outlives the run only after its
// share connected and the user agreed to the unencrypted file; then it
// lies in that 0600 file and nowhere else.
TEST_F(SharesTest, AConnectedSharesPasswordGoesToTheFileOnlyWithConsent) {
  const std::string password = "pw-s3cret-9";
  // What the rows work out to: without a connection nobody is asked, whatever the answer would be,
  // and an older password stays coded in the list. After a connection there is one question, and
  // the coded copy leaves the list with either answer. So "older, connected, No" ends with the
  // password in neither place, and after the run it is gone.
  const struct {
    const char* what;
    bool older;      // the password came coded in an older list
    bool connected;  // a connection with it succeeded this run
    bool agree;
    int asked;
    bool inSecrets;
    bool inList;  // still coded in the list (an older one, untouched)
  } rows[] = {
      {"typed, not connected", false, false, true, 0, false, false},
      {"typed, connected, No", false, true, false, 1, false, false},
      {"typed, connected, Yes", false, true, true, 1, true, false},
      {"older, connected, No", true, true, false, 1, false, false},
      {"older, connected, Yes", true, true, true, 1, true, false},
      {"older, not connected", true, false, true, 0, false, true},
  };
  for (const auto& row : rows) {
    SetUp();
    // SetUp clears the list but not the secret store, and a password kept by the row before would
    // be found again here.
    std::filesystem::remove(platform::SecretStore::User().FilePath());
    // A new dialog for each row starts the count at 0. It stands outside the manager's block, so
    // it is still registered while the manager closes and saves.
    ConsentDialog dialog;
    dialog.agree = row.agree;
    if (row.older) {
      CRVIniFile ini;
      ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
      ini.WriteInt("Common", "Count", 1);
      ini.WriteString("path0", "UNCShare", EncodeStoredText("\\\\nas\\photos\\").c_str());
      ini.WriteString("path0", "User", EncodeStoredText("ann").c_str());
      ini.WriteString("path0", "Pass", EncodeStoredText(password).c_str());
      ini.Flush();
    }
    {
      auto manager = std::make_unique<CUNCConnectionMgr>();
      if (row.older) {
        CUNCServerConnection found;
        ASSERT_TRUE(manager->FindShare("\\\\nas\\photos\\", found)) << row.what;
        if (row.connected) {
          // The attempt is an object of its own, built from the password as the list gave it. The
          // manager has to recognise its stored share by what the attempt carries, not by
          // identity.
          ConnectedShare attempt("\\\\nas\\photos\\", "ann", found.GetPassword());
          manager->KeepPasswordOfConnected(attempt);
        }
        // The list is written as the application closes.
        CUNCServerConnection other("\\\\nas\\music\\", nullptr, nullptr);
        manager->AddShare(other);
      } else {
        // The two arms differ in type, so the result is a plain CUNCServerConnection in both
        // cases. The accepted connection is part of the base class and comes through the
        // conversion.
        dialog.entry = row.connected ? ConnectedShare("\\\\nas\\photos\\", "ann", password.c_str())
                                     : CUNCServerConnection("\\\\nas\\photos\\", "ann", password.c_str());
        ASSERT_TRUE(manager->AddShareInteractive()) << row.what;
      }
    }
    EXPECT_EQ(dialog.asked, row.asked) << row.what;
    if (row.asked) {
      EXPECT_EQ(dialog.askedFile, platform::SecretStore::User().FilePath()) << row.what;
      EXPECT_EQ(dialog.askedUser, "ann") << row.what;
    }
    EXPECT_EQ(SecretsHold(password), row.inSecrets) << row.what;
    if (row.inSecrets) {
      struct stat status {};
      ASSERT_EQ(::stat(platform::SecretStore::User().FilePath().c_str(), &status), 0);
      // The mask leaves only the permission bits, since st_mode also carries the kind of file.
      // 0600 lets the owner read and write and gives group and others nothing.
      EXPECT_EQ(status.st_mode & 0777, 0600u) << row.what;
    }
    const std::string list = lumira::test::TempDir::read(linuxFile_);
    EXPECT_EQ(list.find(password), std::string::npos) << row.what;
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    // A missing Pass gives the default "", which decodes to "", so one comparison covers the rows
    // with and without a coded password.
    EXPECT_EQ(DecodeStoredText(ini.GetString("path0", "Pass", "").GetString()), row.inList ? password : "")
        << row.what;

    // This manager ends with the row, before the next SetUp clears the list. Were it to live
    // longer, its own save could bring the share back.
    auto reloaded = std::make_unique<CUNCConnectionMgr>();
    CUNCServerConnection found;
    ASSERT_TRUE(reloaded->FindShare("\\\\nas\\photos\\", found)) << row.what;
    EXPECT_EQ(std::string(found.GetPassword().GetString()), row.inSecrets || row.inList ? password : "") << row.what;
    if (row.inSecrets) {
      // A deleted share takes its password along.
      EXPECT_TRUE(reloaded->DeleteShare(found));
      EXPECT_FALSE(SecretsHold(password)) << row.what;
    }
  }
}

// A kept password goes when the login it belongs to is edited; a new one
// waits for its connection.
TEST_F(SharesTest, AnEditedLoginDropsTheKeptPassword) {
  std::filesystem::remove(platform::SecretStore::User().FilePath());
  ConsentDialog dialog;
  dialog.agree = true;
  auto manager = std::make_unique<CUNCConnectionMgr>();
  dialog.entry = ConnectedShare("\\\\nas\\photos\\", "ann", "first-pw-1");
  ASSERT_TRUE(manager->AddShareInteractive());
  ASSERT_TRUE(SecretsHold("first-pw-1"));
  // A copy and not a reference: the edit below changes the list, while the test still has to name
  // the share as it was before.
  CUNCServerConnection stored = manager->GetShareList().front();
  dialog.entry = stored;
  // Only the password differs from the stored share. That alone must drop the kept one, and the
  // second is not kept either, because no connection has been made with it.
  dialog.entry.SetPassword("second-pw-2");
  ASSERT_TRUE(manager->EditShareInteractive(stored));
  EXPECT_FALSE(SecretsHold("first-pw-1"));
  EXPECT_FALSE(SecretsHold("second-pw-2"));
  // The one question belongs to the addition. The edit asks nothing, although the dialog would
  // have agreed.
  EXPECT_EQ(dialog.asked, 1);
}

// Beside a running secret service (the check app_shares_secret_service
// starts one of its own): an older list's password moves there as the list
// is read, a connected share's goes there unasked, and neither lands in a
// file.
TEST_F(SharesTest, WithASecretServiceConnectedPasswordsGoThereUnasked) {
  if (!std::getenv("LUMIRA_TEST_SESSION_BUS")) GTEST_SKIP() << "runs beside its own secret service";
  {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    ini.WriteInt("Common", "Count", 1);
    ini.WriteString("path0", "UNCShare", EncodeStoredText("\\\\nas\\photos\\").c_str());
    ini.WriteString("path0", "User", EncodeStoredText("ann").c_str());
    ini.WriteString("path0", "Pass", EncodeStoredText("older-pw-3").c_str());
    ini.Flush();
  }
  ConsentDialog dialog;
  // The dialog would say yes, so a question put by mistake would both raise the count and let the
  // password into the file, and the checks below see either.
  dialog.agree = true;
  {
    // Creating the manager moves the older password, adding the share sends the typed one. Both
    // happen before the block ends, and its end writes the list without the coded copy.
    auto manager = std::make_unique<CUNCConnectionMgr>();
    dialog.entry = ConnectedShare("\\\\nas\\music\\", "bob", "typed-pw-4");
    ASSERT_TRUE(manager->AddShareInteractive());
  }
  EXPECT_EQ(dialog.asked, 0) << "nobody is asked about a file while the service takes the password";
  // An entry's name is "network-share/", the user, "@" and the share's path with its closing
  // backslash. The user is part of it, so two logins to one share would have two entries.
  const struct {
    const char* name;
    const char* password;
  } kept[] = {{"network-share/ann@\\\\nas\\photos\\", "older-pw-3"}, {"network-share/bob@\\\\nas\\music\\", "typed-pw-4"}};
  for (const auto& row : kept) {
    EXPECT_EQ(lumira::test::RunProgram({"secret-tool", "lookup", "name", row.name}), row.password)
        << "the service's own tool reads " << row.name;
    EXPECT_FALSE(SecretsHold(row.password)) << row.password;
    EXPECT_EQ(lumira::test::TempDir::read(linuxFile_).find(row.password), std::string::npos);
  }
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
  EXPECT_EQ(ini.GetString("path0", "Pass", "<none>"), "") << "the older coded copy left the list";

  auto reloaded = std::make_unique<CUNCConnectionMgr>();
  for (const auto& [path, password] : {std::pair{"\\\\nas\\photos\\", "older-pw-3"}, {"\\\\nas\\music\\", "typed-pw-4"}}) {
    CUNCServerConnection found;
    ASSERT_TRUE(reloaded->FindShare(path, found)) << path;
    EXPECT_STREQ(found.GetPassword(), password) << path;
    EXPECT_TRUE(reloaded->DeleteShare(found));
  }
  // Deleting the shares above has to clear the service as well; the tool then prints nothing for
  // either name.
  for (const auto& row : kept) EXPECT_EQ(lumira::test::RunProgram({"secret-tool", "lookup", "name", row.name}), "");
}

TEST_F(SharesTest, AListThatCouldNotBeReadIsNotWrittenOver) {
  {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    ini.WriteInt("Common", "Count", 2);
    // Coded with a key that is not at hand.
    ini.WriteString("path0", "UNCShare", "c29tZW9uZSBlbHNlcyBrZXk=");
    ini.WriteString("path1", "UNCShare", "YW5vdGhlciBrZXkgYWx0b2dldGhlcg==");
    ini.Flush();
  }
  {
    // Nothing is added or changed here, so the manager closes with an empty list that came from a
    // failed reading. Saving it would put Count at 0 and lose entries that another key could still
    // open.
    auto manager = std::make_unique<CUNCConnectionMgr>();
    EXPECT_TRUE(manager->GetShareList().empty()) << "values of another key decode to nothing";
  }
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
  EXPECT_EQ(ini.GetInt("Common", "Count", 0), 2);
  // The text has to come back character for character, as nobody could code it anew without its
  // key.
  EXPECT_EQ(ini.GetString("path1", "UNCShare", ""), "YW5vdGhlciBrZXkgYWx0b2dldGhlcg==");
}

TEST_F(SharesTest, DecodingDamagedValuesGivesEmptyTexts) {
  // A damaged value may decode to nothing or to zero bytes; both pass. The set of allowed
  // characters is built with an explicit length of 1, because from "\0" alone the constructor
  // would stop at the zero and make an empty set.
  for (const char* value : {"", "!!!!", "QQ==", "not base64 at all", "AAAA"})
    EXPECT_EQ(DecodeStoredText(value).find_first_not_of(std::string("\0", 1)), std::string::npos) << value;
  EXPECT_EQ(DecodeStoredText(EncodeStoredText("\\\\a\\b")), "\\\\a\\b");
}

TEST_F(SharesTest, ListenersHearOfAdditionsAndRemovalsOnly) {
  auto manager = std::make_unique<CUNCConnectionMgr>();
  Recorder recorder;
  manager->AddListener(&recorder);
  CUNCServerConnection share("\\\\nas\\photos\\", nullptr, nullptr);
  manager->AddShare(share);
  // A share that is not in the list gives FALSE, and the event list below shows that no listener
  // heard of the attempt.
  EXPECT_FALSE(manager->RemoveShare(CTessoPath("\\\\nas\\other\\")));
  EXPECT_TRUE(manager->RemoveShare(CTessoPath("\\\\NAS\\PHOTOS\\")));
  // The removal was asked for in capitals, but the listener gets the stored share, with its path
  // as it was added.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"added \\\\nas\\photos\\", "removed \\\\nas\\photos\\"}));
  // The recorder was created after the manager and is destroyed before it, so it has to be off the
  // list by then.
  manager->RemoveListener(&recorder);
}

// The share dialog as the user fills it in.
class Dialog : public IShareConnectionDialog {
 public:
  Dialog(bool ok, const char* path) : m_ok(ok), m_path(path) { SetShareConnectionDialog(this); }
  ~Dialog() override { SetShareConnectionDialog(nullptr); }
  // Fills in the connection even when it then answers with cancel. The manager therefore has to go
  // by the return value and not by whether the share looks filled in.
  bool Run(UINT captionId, CUNCServerConnection& connection) override {
    captions.push_back(captionId);
    connection.SetSharePath(CTessoPath(m_path));
    connection.SetUserName("bob");
    return m_ok;
  }
  std::vector<UINT> captions;

 private:
  bool m_ok;
  const char* m_path;
};

TEST_F(SharesTest, TheDialogAddsAndEditsShares) {
  auto manager = std::make_unique<CUNCConnectionMgr>();
  Recorder recorder;
  manager->AddListener(&recorder);
  {
    Dialog cancelled(false, "\\\\nas\\ignored\\");
    // That the cancelled share stays out shows further down: one share in the list at the end, and
    // no event for "ignored".
    EXPECT_FALSE(manager->AddShareInteractive());
  }
  {
    Dialog added(true, "\\\\nas\\photos\\");
    EXPECT_TRUE(manager->AddShareInteractive());
    EXPECT_EQ(added.captions, std::vector<UINT>{CUNCConnectionMgr::kNewConnectionCaption});
  }
  CUNCServerConnection stored = manager->GetShareList().front();
  {
    Dialog edited(true, "\\\\nas\\pictures\\");
    EXPECT_TRUE(manager->EditShareInteractive(stored));
    EXPECT_EQ(edited.captions, std::vector<UINT>{CUNCConnectionMgr::kEditConnectionCaption});
  }
  ASSERT_EQ(manager->GetShareList().size(), 1u);
  EXPECT_STREQ(manager->GetShareList().front().GetSharePath().GetFullPathString(), "\\\\nas\\pictures\\");
  // The edit replaces the entry where it stands: still one share, with the new path and the old
  // number.
  EXPECT_EQ(manager->GetShareList().front().GetId(), stored.GetId());
  EXPECT_EQ(recorder.events, std::vector<std::string>{"added \\\\nas\\photos\\"}) << "an edit is not announced";
  manager->RemoveListener(&recorder);
}

TEST_F(SharesTest, ConnectionsThatCannotBeMadeAreRefused) {
  // A cut name would be another share's.
  const std::string longName = "\\\\server\\" + std::string(260, 's');
  // Nine characters for the server's part and 260 for the share make 269. The connection is
  // refused outright, before a shortened name could reach another share.
  CUNCServerConnection tooLong(longName.c_str(), nullptr, nullptr);
  EXPECT_FALSE(tooLong.Connect(false));
  EXPECT_FALSE(tooLong.IsConnected());
  auto manager = std::make_unique<CUNCConnectionMgr>();
  EXPECT_FALSE(manager->ReconnectMappedDrive(CTessoPath("Z:\\folder\\"))) << "only a root is reconnected";
  // Holds because the dialogs of the other tests take back their registration as they are
  // destroyed.
  EXPECT_FALSE(manager->AddShareInteractive()) << "no dialog is registered";
}

}  // namespace
