#include "foundation/system/SystemQueries.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/system/CFileTypeRegistrar.h"
#include "foundation/system/CRegistryFileTypeRegistrar.h"
#include "foundation/system/UserRights.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"

using lumira::test::RunProgram;

TEST(SystemQueriesTest, AdministratorsAreRootAndTheSudoAndWheelGroups) {
  std::istringstream groups(RunProgram({"id", "-Gn"}));
  bool administrator = RunProgram({"id", "-u"}) == "0\n";
  for (std::string group; groups >> group;) administrator = administrator || group == "sudo" || group == "wheel";
  EXPECT_EQ(IsNotAdministrator(), !administrator);
  EXPECT_EQ(IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_ADMINS), administrator);
  EXPECT_FALSE(IsMemberOfBuiltinGroup(DOMAIN_ALIAS_RID_GUESTS)) << "this system has no guest accounts";
  CRegistryFileTypeRegistrar registrar;
  EXPECT_EQ(registrar.IsRestrictedUser(), !administrator);
  EXPECT_FALSE(registrar.UsesNewAssociations());
  EXPECT_TRUE(registrar.Initialize());
  EXPECT_TRUE(registrar.IsUsable());
}

TEST(SystemQueriesTest, VersionIsAskedOnceAndProgramPathIsThisProgram) {
  ASSERT_TRUE(GetOsVersionInfo());
  const OSVERSIONINFO& version = GetCachedOsVersionInfo();
  EXPECT_EQ(&version, &GetCachedOsVersionInfo());
  const std::string release = RunProgram({"uname", "-r"});
  EXPECT_EQ(release.rfind(std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion), 0),
            0u)
      << release;
  EXPECT_EQ(IsVistaOrLater(), version.dwMajorVersion > 5);

  CString path;
  GetProgramFilePath(path);
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(path.GetString(), linuxPath)) << path.GetString();
  EXPECT_EQ(linuxPath, std::filesystem::read_symlink("/proc/self/exe").string());
}
