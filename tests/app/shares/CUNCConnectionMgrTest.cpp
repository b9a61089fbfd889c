// The user's network shares: the list as "UNCPath.ini" keeps it (ids, gaps,
// coded values whose password shows nowhere in clear), the listeners of
// additions and removals, and the look-ups of the explorer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/IShareConnectionDialog.h"
#include "app/shares/StoredShareText.h"
#include "foundation/codec/CBase64Coder.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/TempDir.h"

namespace {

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
    setenv("LUMIRA_COMMON_DIR", common_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LUMIRA_COMMON_DIR");
    delete common_;
  }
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
    for (int i = 0; i < 10; ++i) ini.WriteString(("path" + std::to_string(i)).c_str(), nullptr, nullptr);
    ini.WriteInt("Common", "Count", 0);
    ini.Flush();
  }

  void WriteList(const std::vector<std::string>& shares) {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
    ini.WriteInt("Common", "Count", static_cast<int>(shares.size()));
    for (size_t i = 0; i < shares.size(); ++i)
      ini.WriteString(("path" + std::to_string(i)).c_str(), "UNCShare", EncodeStoredText(shares[i]).c_str());
    ini.Flush();
  }

  static inline lumira::test::TempDir* common_ = nullptr;
  std::string file_;
  std::string linuxFile_;
};

TEST_F(SharesTest, LoadedSharesKeepTheirNumbersAndNewOnesFollowTheLargest) {
  {
    auto empty = std::make_unique<CUNCConnectionMgr>();
    CUNCServerConnection first("\\\\nas\\photos\\", nullptr, nullptr);
    empty->AddShare(first);
    EXPECT_EQ(first.GetId(), 1) << "an empty list gives 1";
    empty->RemoveShare(first.GetSharePath());
  }
  WriteList({"\\\\nas\\photos\\", "", "\\\\srv\\music\\"});
  auto manager = std::make_unique<CUNCConnectionMgr>();
  std::vector<int> ids;
  for (const auto& share : manager->GetShareList()) ids.push_back(share.GetId());
  EXPECT_EQ(ids, (std::vector<int>{0, 2}));
  CUNCServerConnection next("\\\\srv\\video\\", "ann", "pw");
  manager->AddShare(next);
  EXPECT_EQ(next.GetId(), 3);
}

TEST_F(SharesTest, PasswordsAreStoredCodedWithAKeyOnlyTheUserCanRead) {
  const std::string password = "Tr0ub4dor&3";
  {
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
  const CBase64Coder coder;
  for (const char* section : {"path0", "path1"}) {
    for (const char* key : {"UNCShare", "User", "Pass"}) {
      const CString value = ini.GetString(section, key, "");
      std::vector<BYTE> bytes(value.GetLength() + 4);
      const int n = coder.Decode(value, bytes.data(), static_cast<int>(bytes.size()));
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + n).find(password), std::string::npos) << key;
    }
  }
  EXPECT_EQ(ini.GetString("path1", "Pass", "<none>"), "") << "an empty password is an empty value";
  EXPECT_EQ(ini.GetString("path0", "Pass", "").GetLength(), 32) << "Base64 of twice the password's bytes";

  struct stat status {};
  ASSERT_EQ(::stat(platform::SecretStore::User().FilePath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  auto reloaded = std::make_unique<CUNCConnectionMgr>();
  CUNCServerConnection found;
  ASSERT_TRUE(reloaded->FindShare("\\\\NAS\\Photos\\2020\\a.jpg", found)) << "any case, any file inside";
  EXPECT_STREQ(found.GetUserName(), "ann");
  EXPECT_EQ(std::string(found.GetPassword().GetString()), password);
  EXPECT_FALSE(reloaded->FindShare("\\\\nas\\other\\a.jpg", found));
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
    auto manager = std::make_unique<CUNCConnectionMgr>();
    EXPECT_TRUE(manager->GetShareList().empty()) << "values of another key decode to nothing";
  }
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file_.c_str()));
  EXPECT_EQ(ini.GetInt("Common", "Count", 0), 2);
  EXPECT_EQ(ini.GetString("path1", "UNCShare", ""), "YW5vdGhlciBrZXkgYWx0b2dldGhlcg==");
}

TEST_F(SharesTest, DecodingDamagedValuesGivesEmptyTexts) {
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
  EXPECT_FALSE(manager->RemoveShare(CTessoPath("\\\\nas\\other\\")));
  EXPECT_TRUE(manager->RemoveShare(CTessoPath("\\\\NAS\\PHOTOS\\")));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"added \\\\nas\\photos\\", "removed \\\\nas\\photos\\"}));
  manager->RemoveListener(&recorder);
}

// The share dialog as the user fills it in.
class Dialog : public IShareConnectionDialog {
 public:
  Dialog(bool ok, const char* path) : m_ok(ok), m_path(path) { SetShareConnectionDialog(this); }
  ~Dialog() override { SetShareConnectionDialog(nullptr); }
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
  EXPECT_EQ(manager->GetShareList().front().GetId(), stored.GetId());
  EXPECT_EQ(recorder.events, std::vector<std::string>{"added \\\\nas\\photos\\"}) << "an edit is not announced";
  manager->RemoveListener(&recorder);
}

TEST_F(SharesTest, ConnectionsThatCannotBeMadeAreRefused) {
  // A cut name would be another share's.
  const std::string longName = "\\\\server\\" + std::string(260, 's');
  CUNCServerConnection tooLong(longName.c_str(), nullptr, nullptr);
  EXPECT_FALSE(tooLong.Connect(false));
  EXPECT_FALSE(tooLong.IsConnected());
  auto manager = std::make_unique<CUNCConnectionMgr>();
  EXPECT_FALSE(manager->ReconnectMappedDrive(CTessoPath("Z:\\folder\\"))) << "only a root is reconnected";
  EXPECT_FALSE(manager->AddShareInteractive()) << "no dialog is registered";
}

}  // namespace
