/*
 * Checks the questions about the account, the system version and the running program. The account
 * tests install a described account through IAccountFacts, which both the free functions and the
 * registrar then consult. The version and path tests compare with what the running system itself
 * reports.
 */
#include "foundation/system/SystemQueries.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/system/CFileTypeRegistrar.h"
#include "foundation/system/CRegistryFileTypeRegistrar.h"
#include "foundation/system/IAccountFacts.h"
#include "foundation/system/UserRights.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"

using lumira::test::RunProgram;

namespace {

// An account the test describes: the super user or not, and its groups.
class FakeAccount : public IAccountFacts {
 public:
  FakeAccount(bool superUser, std::vector<std::string> groups) : superUser_(superUser), groups_(std::move(groups)) {}
  bool IsSuperUser() const override { return superUser_; }
  bool IsInGroup(const char* group) const override {
    // Names are compared exactly, so "sudo " and "Wheel" do not match; a null name is in no group.
    return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end();
  }

 private:
  bool superUser_;
  std::vector<std::string> groups_;
};

}  // namespace

TEST(SystemQueriesTest, AdministratorsAreRootAndTheSudoAndWheelGroups) {
  const struct {
    const char* what;
    bool superUser;
    std::vector<std::string> groups;
    bool administrator;
  } cases[] = {
      {"the super user in no group", true, {}, true},
      {"a member of sudo", false, {"users", "sudo"}, true},
      {"a member of wheel", false, {"wheel"}, true},
      {"a plain user", false, {"users", "audio", "adm"}, false},
      {"names that only resemble sudo and wheel", false, {"sudoers", "Wheel", "sudo "}, false},
  };
  for (const auto& c : cases) {
    const FakeAccount account(c.superUser, c.groups);
    // Install takes a pointer to an object that lives for one round of the loop only.
    IAccountFacts::Install(&account);
    EXPECT_EQ(IsNotAdministrator(), !c.administrator) << c.what;
    EXPECT_EQ(IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_ADMINS), c.administrator) << c.what;
    EXPECT_FALSE(IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_GUESTS)) << c.what << ": this system has no guest accounts";
    CRegistryFileTypeRegistrar registrar;
    EXPECT_EQ(registrar.IsRestrictedUser(), !c.administrator) << c.what;
    EXPECT_FALSE(registrar.UsesNewAssociations()) << c.what;
    EXPECT_TRUE(registrar.Initialize()) << c.what;
    EXPECT_TRUE(registrar.IsUsable()) << c.what;
    // Taken out again before the account goes out of scope; the checks above are EXPECTs, which do
    // not leave the loop early, so this line is reached even after a failure.
    IAccountFacts::Install(nullptr);
  }
}

TEST(SystemQueriesTest, VersionIsAskedOnceAndProgramPathIsThisProgram) {
  ASSERT_TRUE(GetOsVersionInfo());
  const OSVERSIONINFO& version = GetCachedOsVersionInfo();
  EXPECT_EQ(&version, &GetCachedOsVersionInfo());
  const std::string release = RunProgram({"uname", "-r"});
  // Finding the text at position 0 means the release starts with it, as "6.8.0-generic" starts
  // with "6.8".
  EXPECT_EQ(release.rfind(std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion), 0),
            0u)
      << release;
  EXPECT_EQ(IsVistaOrLater(), version.dwMajorVersion > 5);

  CString path;
  GetProgramFilePath(path);
  std::string linuxPath;
  // The path comes in drive form and has to be turned back into a Linux path before it can be
  // compared with the link.
  ASSERT_TRUE(platform::ToLinuxPath(path.GetString(), linuxPath)) << path.GetString();
  EXPECT_EQ(linuxPath, std::filesystem::read_symlink("/proc/self/exe").string());
}
