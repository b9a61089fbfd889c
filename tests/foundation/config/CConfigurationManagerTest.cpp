/*
 * Checks where a program's configuration lives, who may write it, and how it is made, copied and
 * deleted. Each test installs a pretend program in a temporary folder, starts a manager on its
 * path and compares the manager's drive-style paths with the Linux files behind them. The folder's
 * name ends up in the configuration path, so names must differ between tests or one would read the
 * settings another stored. Settings are written into a cache first and need a flush, or the
 * manager's maintenance, to reach the disk. The last tests count user accounts against a list in
 * the registry.
 */
#include "foundation/config/CConfigurationManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/registry/Profile.h"
#include "platform/registry/RegistryApi.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using RvOSAL::RvPath;

namespace {

// Turns an unset variable into an empty string, as a std::string must not be built from null.
// Callers therefore cannot tell unset from empty.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A path that cannot be converted fails the test but does not end it; the caller goes on with
// whatever is in out.
std::string LinuxOf(const RvPath& path) {
  std::string out;
  EXPECT_TRUE(platform::ToLinuxPath(path.GetFullPath().str(), out)) << path.GetFullPath().str();
  return out;
}

// True if either the group or others have the write bit; one of the two is enough.
bool OthersMayWrite(const fs::path& p) {
  const auto perms = fs::status(p).permissions();
  return (perms & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

bool OwnerMayWrite(const fs::path& p) { return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none; }

// A program installed in a folder of its own name, so that each test gets
// its own configuration folders ("C_<name>").
class Installed {
 public:
  // Without installCfg no Install.cfg is written, which stands for a program whose installer left
  // no choice of profile mode. The folder must exist before the file is written into it.
  explicit Installed(const std::string& name, const char* installCfg = nullptr) {
    folder_ = dir_.path() / name;
    fs::create_directories(folder_);
    if (installCfg) dir_.write(name + "/Install.cfg", installCfg);
    // Only the path of the program is needed; no file named "lumira" is ever made there.
    program_ = platform::ToDrivePath((folder_ / "lumira").string());
  }
  // The pointer belongs to this object, so the object must outlive every use of it.
  const char* Program() const { return program_.c_str(); }
  const fs::path& Folder() const { return folder_; }
  // Puts a file beside the program, as an installation would. The temporary folder takes paths
  // relative to itself, so the program's folder name goes in front: "Templates/a.txt" of
  // Prog_Items is written to Prog_Items/Templates/a.txt.
  void Ship(const std::string& relative, const std::string& content) {
    fs::create_directories((folder_ / relative).parent_path());
    dir_.write((fs::path(folder_.filename()) / relative).string(), content);
  }

 private:
  lumira::test::TempDir dir_;
  fs::path folder_;
  std::string program_;
};

// Notes the names of default files the manager reports as missing, so a test can tell a reported
// item from one that was silently made or left out.
class RecordingManager : public CConfigurationManager {
 public:
  using CConfigurationManager::CConfigurationManager;
  void OnDefaultFileMissing(LPCSTR name) override { missing.push_back(name); }
  std::vector<std::string> missing;
};

TEST(CConfigurationManager, SharedModeMakesItsFoldersAndFilesWritableOnlyByTheUser) {
  Installed app("Prog_Shared");
  // Kept to show at the end that finding and making the folders does not move the process to
  // another working directory.
  const fs::path cwd = fs::current_path();
  CConfigurationManager manager(app.Program());
  CRVIniFile program, user;
  manager.GetProgramSettings(program).WriteString("Test", "Key", "1");
  manager.GetUserSettings(user).WriteString("Test", "Key", "2");
  // Both files must be flushed before their permissions are looked at, since WriteString alone
  // need not have made them on disk.
  ASSERT_TRUE(program.Flush());
  ASSERT_TRUE(user.Flush());

  const fs::path common = fs::path(Env("XDG_DATA_HOME")) / "lumira/common/Tavik/C_Prog_Shared";
  // Compares the files themselves and not the path texts, so links or a different spelling do not
  // matter. Both sides must exist for this to succeed.
  EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetCommonFolder()), common));
  EXPECT_TRUE(manager.GetCommonFolder().IsFolder());
  EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetProgramSettingsPath()), common / "lumira.ini"));
  EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetDataFolder()), common / "UserData"));
  EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetUserSettingsPath()), common / "UserData/lumira.ini"));
  // In shared mode the user data lies below the common folder, so all four places are checked:
  // both folders and both settings files.
  for (const fs::path& p : {common, common / "lumira.ini", common / "UserData", common / "UserData/lumira.ini"}) {
    SCOPED_TRACE(p.string());
    EXPECT_TRUE(OwnerMayWrite(p));
    EXPECT_FALSE(OthersMayWrite(p));
  }
  EXPECT_EQ(manager.GetProfileMode(), 0);
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST(CConfigurationManager, PerUserModeKeepsTheUsersDataToHimself) {
  // The value 2 in the installation file selects per-user mode, which the manager calls mode 1.
  Installed app("Prog_PerUser", "[install]\nUserShareConfigAndData=2\n");
  CConfigurationManager manager(app.Program());
  EXPECT_EQ(manager.GetProfileMode(), 1);
  CRVIniFile user;
  manager.GetUserSettings(user).WriteString("Test", "Key", "2");
  ASSERT_TRUE(user.Flush());

  const fs::path data = fs::path(Env("XDG_CONFIG_HOME")) / "Tavik/C_Prog_PerUser";
  EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetDataFolder()), data));
  // Masking with perms::all drops the set-id and sticky bits and leaves the nine access bits. The
  // folder must be 0700 and the settings file 0600, so nobody else may even read them.
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(data / "lumira.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The entry is looked up under the user's name, so the check is skipped where the environment
  // gives none.
  if (!Env("USER").empty()) {
    CRVIniFile program;
    manager.GetProgramSettings(program);
    EXPECT_STREQ(program.GetString("UserDirectories", Env("USER").c_str()), manager.GetDataFolder().GetFullPathString());
  }
}

// Modes are numbered differently on the two sides: 2 in the file becomes mode 1, and 1 becomes
// mode 0. Mode 0 is also the fallback, so only the chosen flag tells an installer's explicit
// "shared" from no choice at all.
TEST(CConfigurationManager, InstallationFileChoosesTheProfileMode) {
  struct Case {
    const char* what;
    const char* installCfg;
    int mode;
    bool chosen;
  };
  const Case cases[] = {
      {"per-user", "[install]\nUserShareConfigAndData=2\n", 1, true},
      {"shared", "[install]\nUserShareConfigAndData=1\n", 0, true},
      {"no key", "[install]\nOther=2\n", 0, false},
      {"no file", nullptr, 0, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each case a folder name of its own, Prog_Install0 to Prog_Install3, so no
    // case finds the configuration of the one before.
    Installed app("Prog_Install" + std::to_string(n++), c.installCfg);
    CConfigurationManager manager(app.Program());
    EXPECT_EQ(manager.GetProfileMode(), c.mode);
    EXPECT_EQ(manager.IsProfileModeChosen(), c.chosen);
  }
}

TEST(CConfigurationManager, SettingTheProfileModeStoresTheFlagsAtOnce) {
  Installed app("Prog_SetMode");
  CConfigurationManager manager(app.Program());
  EXPECT_FALSE(manager.IsProfileModeChosen());
  EXPECT_TRUE(manager.SetProfileMode(1));
  char stored[32] = {};
  // Asks the profile function for the value by file path, with no flush in between, since setting
  // the mode must store it by itself.
  GetPrivateProfileString("UserProfiles", "UseUserProfiles", "", stored, sizeof stored,
                          manager.GetProgramSettingsPath().GetFullPathString());
  EXPECT_STREQ(stored, "13");
  // Setting the mode that already holds reports false, so the result says whether something
  // changed, and the mode stays 1.
  EXPECT_FALSE(manager.SetProfileMode(1));
  EXPECT_EQ(manager.GetProfileMode(), 1);

  // A new manager on the same configuration reads the stored choice.
  manager.Reset();
  CConfigurationManager again(app.Program());
  EXPECT_EQ(again.GetProfileMode(), 1);
  EXPECT_TRUE(again.IsProfileModeChosen());
}

TEST(CConfigurationManager, ItemsAreCopiedFromTheProgramFolderOrMade) {
  Installed app("Prog_Items");
  // The program's own files must be in place before the manager is asked for them, because it
  // copies a default only from there.
  app.Ship("crm.ini", "[MISC]\nShipped=1\n");
  app.Ship("Templates/a.txt", "alpha");
  RecordingManager manager(app.Program());

  RvPath path;
  // The item kind decides what happens when the file is not there yet. This one takes the shipped
  // copy if there is one.
  manager.GetCommonFilePath(path, "crm.ini", CConfigurationManager::kItemFileOrEmpty);
  EXPECT_EQ(lumira::test::TempDir::read(LinuxOf(path)), "[MISC]\nShipped=1\n");
  EXPECT_FALSE(OthersMayWrite(LinuxOf(path)));
  // Nothing named empty.ini was shipped, so the same kind falls back to making a file of zero
  // bytes.
  manager.GetCommonFilePath(path, "empty.ini", CConfigurationManager::kItemFileOrEmpty);
  EXPECT_TRUE(fs::is_regular_file(LinuxOf(path)));
  EXPECT_EQ(fs::file_size(LinuxOf(path)), 0u);
  // This kind makes no substitute: the file stays absent and its name goes to
  // OnDefaultFileMissing. The list holds this one name, so the two calls before it reported
  // nothing.
  manager.GetCommonFilePath(path, "report.ini", CConfigurationManager::kItemFileOrReport);
  EXPECT_FALSE(fs::exists(LinuxOf(path)));
  EXPECT_EQ(manager.missing, std::vector<std::string>{"report.ini"});
  // With nothing shipped to copy, this kind leaves the file absent.
  manager.GetCommonFilePath(path, "copyonly.ini", CConfigurationManager::kItemFileCopy);
  EXPECT_FALSE(fs::exists(LinuxOf(path)));
  manager.GetCommonFilePath(path, "Logs", CConfigurationManager::kItemFolder);
  EXPECT_TRUE(path.IsFolder());
  EXPECT_TRUE(fs::is_directory(LinuxOf(path)));
  manager.GetDataFilePath(path, "Templates", CConfigurationManager::kItemFolderCopy);
  // The text of a folder path ends in a slash here, so the file name can be appended directly.
  EXPECT_EQ(lumira::test::TempDir::read(LinuxOf(path) + "a.txt"), "alpha");
  // Only the path is worked out; nothing is made on disk.
  manager.GetDataFilePath(path, "none.dat", CConfigurationManager::kItemNothing);
  EXPECT_FALSE(fs::exists(LinuxOf(path)));
}

TEST(CConfigurationManager, DeletingTheConfigurationKeepsTheInstallationOverlay) {
  Installed app("Prog_Delete");
  const fs::path cwd = fs::current_path();
  CConfigurationManager manager(app.Program());
  CRVIniFile program;
  manager.GetProgramSettings(program).WriteString("A", "b", "c");
  // The settings file must really be on disk, or its absence after the deletion would prove
  // nothing. The handle is closed so that it is not in use while its file is deleted.
  program.Flush();
  program.Close();
  const fs::path common = LinuxOf(manager.GetCommonFolder());
  // A nested folder with a file at its bottom shows that the deletion goes all the way down.
  fs::create_directories(common / "Sub/Deeper");
  { std::FILE* f = std::fopen((common / "Installation.ini").c_str(), "w"); std::fputs("[x]\n", f); std::fclose(f); }
  { std::FILE* f = std::fopen((common / "Sub/Deeper/x.dat").c_str(), "w"); std::fclose(f); }

  // False means that something was left, not that nothing was done: the subfolders and the
  // settings are gone all the same.
  EXPECT_FALSE(manager.DeleteConfiguration());  // the overlay keeps its folder
  EXPECT_TRUE(fs::exists(common / "Installation.ini"));
  EXPECT_FALSE(fs::exists(common / "Sub"));
  EXPECT_FALSE(fs::exists(common / "lumira.ini"));
  EXPECT_EQ(fs::current_path(), cwd);
}

// The list in the settings is plain text that can name any folder, so being listed is not enough
// to be deleted. The entries cover an own folder, a foreign one, a drive root, a link leading
// outside and a path that climbs out with "..".
TEST(CConfigurationManager, OnlyTheProgramsOwnFoldersListedInTheSettingsAreDeleted) {
  Installed app("Prog_Remove");
  lumira::test::TempDir elsewhere;
  elsewhere.write("precious.jpg", "photo");
  CConfigurationManager manager(app.Program());
  const fs::path common = LinuxOf(manager.GetCommonFolder());
  fs::create_directories(common / "Users/ann");
  { std::FILE* f = std::fopen((common / "Users/ann/x.ini").c_str(), "w"); std::fputs("123", f); std::fclose(f); }
  // A link inside an own folder must not lead the deletion outside.
  fs::create_directory_symlink(elsewhere.path(), common / "Users/ann/link");

  CRVIniFile program;
  manager.GetProgramSettings(program);
  RvPath ann = manager.GetCommonFolder();
  ann.AppendFolderText("Users\\ann");
  program.WriteString("UserDirectories", "ann", ann.GetFullPathString());
  program.WriteString("UserDirectories", "mallory", platform::ToDrivePath(elsewhere.path().string()).c_str());
  // Three bytes from "123" in x.ini and five from "photo" in the folder listed as mallory.
  // Following the link in Users/ann would add the five bytes a second time.
  EXPECT_EQ(manager.GetUserDirectoriesSize(), 3u + 5u);  // links are not followed
  // Added only after the sizes are checked, so that the sum above does not have to reckon with a
  // whole drive.
  program.WriteString("UserDirectories", "root", "C:\\");
  // A link in the common folder that leads elsewhere is not an own folder.
  fs::create_directory_symlink(elsewhere.path(), common / "Users/away");
  RvPath away = manager.GetCommonFolder();
  away.AppendFolderText("Users\\away");
  program.WriteString("UserDirectories", "away", away.GetFullPathString());
  // Begins with the text of an own folder, but four steps up from Users\ann lead through Users,
  // the common folder and Tavik to the folder above. A comparison of the beginnings alone would
  // take it for an own folder.
  program.WriteString("UserDirectories", "climb", (ann.GetFullPath() + "..\\..\\..\\..").GetString());

  // With true the folders are deleted along with their entries. The result is false because four
  // entries were refused, and those stay listed; only "ann" goes, both from the disk and from the
  // list.
  EXPECT_FALSE(manager.RemoveUserDirectories(true));
  EXPECT_FALSE(fs::exists(common / "Users/ann"));
  EXPECT_TRUE(fs::exists(elsewhere.path() / "precious.jpg"));
  EXPECT_FALSE(program.HasKey("UserDirectories", "ann"));
  EXPECT_TRUE(program.HasKey("UserDirectories", "mallory"));
  EXPECT_TRUE(program.HasKey("UserDirectories", "root"));
  EXPECT_TRUE(program.HasKey("UserDirectories", "climb"));
  EXPECT_TRUE(program.HasKey("UserDirectories", "away"));
  // The common folder has to survive as well, as both the "climb" and the "root" entry lie above
  // it.
  EXPECT_TRUE(fs::exists(common));

  // With false only the list is emptied, refused entries included, and no folder is touched. That
  // is why this call can succeed where the one before could not.
  EXPECT_TRUE(manager.RemoveUserDirectories(false));
  CStringArray keys, values;
  program.GetSectionEntries("UserDirectories", keys, values);
  EXPECT_EQ(keys.GetSize(), 0);
  EXPECT_TRUE(fs::exists(elsewhere.path() / "precious.jpg"));
}

TEST(CConfigurationManager, WithoutAnAllUsersDataFolderTheSharedDocumentsAreUsed) {
  lumira::test::TempDir dir;
  // The environment belongs to the whole process, so the old values are kept and put back for the
  // tests that follow.
  const std::string oldData = Env("XDG_DATA_HOME");
  const std::string oldCommon = Env("LUMIRA_COMMON_DIR");
  // A data home below a plain file cannot be made.
  dir.write("file", "");
  setenv("XDG_DATA_HOME", (dir.path() / "file/data").c_str(), 1);
  unsetenv("LUMIRA_COMMON_DIR");
  const fs::path shared = fs::path(Env("HOME")) / "Public";
  fs::create_directories(shared);
  {
    // The program and its manager live in an inner block, so both are gone before the environment
    // changes back.
    Installed app("Prog_NoAppData");
    CConfigurationManager manager(app.Program());
    EXPECT_TRUE(fs::equivalent(LinuxOf(manager.GetCommonFolder()), shared / "Tavik/Configuration/C_Prog_NoAppData"));
  }
  setenv("XDG_DATA_HOME", oldData.c_str(), 1);
  if (!oldCommon.empty()) setenv("LUMIRA_COMMON_DIR", oldCommon.c_str(), 1);
  fs::remove_all(shared);
}

// Changing the profile folder cannot finish in the running program, so the copy is noted in the
// settings and left to the next start. Two managers, one after the other, play the two runs.
TEST(CConfigurationManager, APendingProfileCopyRunsOnceAtTheNextStart) {
  Installed app("Prog_Copy");
  lumira::test::TempDir target;
  RvPath source, destination;
  {
    CConfigurationManager first(app.Program());
    source = first.GetDataFolder();
    const fs::path data = LinuxOf(source);
    fs::create_directories(data / "Albums");
    { std::FILE* f = std::fopen((data / "Albums/a.alb").c_str(), "w"); std::fputs("album", f); std::fclose(f); }
    CString to(platform::ToDrivePath((target.path() / "moved").string()));
    to += "\\";
    destination = RvPath(to);
    // Only records the two paths. Reset then ends the first run's hold on the settings, and the
    // second manager reads them anew.
    first.SetCopyProfiles(source, destination);
    first.Reset();
  }
  CConfigurationManager next(app.Program());
  // Asking for a folder is enough: the pending copy must have run by the time this returns.
  next.GetCommonFolder();
  EXPECT_EQ(lumira::test::TempDir::read((target.path() / "moved/Albums/a.alb").string()), "album");
  CRVIniFile user;
  next.GetUserSettings(user);
  // Both entries must be emptied after the copy. If they stayed, each later start would copy the
  // old files again over newer ones.
  EXPECT_STREQ(user.GetString("UserProfiles", "CopyProfilesSrc"), "");
  EXPECT_STREQ(user.GetString("UserProfiles", "CopyProfilesDst"), "");
}

// What a run with the "silent" switch does before it ends: the copy a mode
// change left pending, both folders, and settings nobody flushed on disk.
TEST(CConfigurationManager, MaintenanceCopiesTheProfileMakesTheFoldersAndSavesTheSettings) {
  Installed app("Prog_Upkeep");
  lumira::test::TempDir target;
  RvPath source;
  CString to(platform::ToDrivePath((target.path() / "moved").string()));
  to += "\\";
  {
    CConfigurationManager first(app.Program());
    source = first.GetDataFolder();
    fs::create_directories(fs::path(LinuxOf(source)) / "Albums");
    std::FILE* f = std::fopen((LinuxOf(source) + "/Albums/a.alb").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("album", f);
    std::fclose(f);
    first.SetCopyProfiles(source, RvPath(to));
    first.Reset();
  }
  CConfigurationManager next(app.Program());
  CRVIniFile user;
  // The handle stays open over the maintenance, so its cached settings are what the maintenance
  // has to save.
  next.GetUserSettings(user);
  // Written into the cache only: the maintenance must put it on disk.
  ASSERT_TRUE(user.WriteString("Upkeep", "Left", "unsaved"));
  const std::string settingsFile = LinuxOf(next.GetUserSettingsPath());
  next.RunMaintenance();
  // Three effects of the one call are checked in turn: the profile copy, the two folders and the
  // saved settings.
  EXPECT_EQ(lumira::test::TempDir::read((target.path() / "moved/Albums/a.alb").string()), "album");
  EXPECT_TRUE(fs::is_directory(LinuxOf(next.GetCommonFolder())));
  EXPECT_TRUE(fs::is_directory(LinuxOf(next.GetDataFolder())));
  // Reads the file directly, past any cached settings, since the cache would show the value even
  // if nothing had been saved.
  EXPECT_NE(lumira::test::TempDir::read(settingsFile).find("Left=unsaved"), std::string::npos);
  // Looked up through the handle opened before the maintenance, which must see the cleared entry
  // too.
  EXPECT_STREQ(user.GetString("UserProfiles", "CopyProfilesSrc"), "");
}

TEST(CConfigurationManager, AllUserSettingsPathsFollowTheProfileMode) {
  Installed shared("Prog_AllShared");
  CConfigurationManager sharedManager(shared.Program());
  CStringArray paths;
  // In shared mode everybody uses the same settings file, so the list has one path however many
  // users there are.
  sharedManager.GetAllUserSettingsPaths(paths);
  ASSERT_EQ(paths.GetSize(), 1);
  EXPECT_STREQ(paths[0], sharedManager.GetUserSettingsPath().GetFullPathString());

  // The running user is one of the listed ones, whatever account runs the
  // tests (the user's name comes from the login or the password database).
  const char* oldUser = std::getenv("USER");
  // A later setenv may invalidate the text that getenv returned, so it is copied. The old pointer
  // is used afterwards only to tell whether the variable was set.
  const std::string savedUser = oldUser ? oldUser : "";
  // Set before the per-user manager is made, so that it takes "ann" for the running user.
  setenv("USER", "ann", 1);
  Installed perUser("Prog_AllPerUser", "[install]\nUserShareConfigAndData=2\n");
  CConfigurationManager perUserManager(perUser.Program());
  CRVIniFile program;
  perUserManager.GetProgramSettings(program);
  // One folder is written without a closing backslash and one with it; both must give a path with
  // exactly one before the file name.
  program.WriteString("UserDirectories", "ann", "C:\\home\\ann\\Lumira");
  program.WriteString("UserDirectories", "bob", "C:\\home\\bob\\Lumira\\");
  perUserManager.GetAllUserSettingsPaths(paths);
  // The running user is ann, who is in the list already, so she must not appear a second time.
  ASSERT_EQ(paths.GetSize(), 2);
  EXPECT_STREQ(paths[0], "C:\\home\\ann\\Lumira\\lumira.ini");
  EXPECT_STREQ(paths[1], "C:\\home\\bob\\Lumira\\lumira.ini");
  // A variable that was not set before is removed again and not left empty.
  if (oldUser) setenv("USER", savedUser.c_str(), 1);
  else unsetenv("USER");
}

// Collects the error codes of failed folder creation, so that a test can see both their values and
// how many were reported.
class FolderErrors : public CConfigurationManager {
 public:
  using CConfigurationManager::CConfigurationManager;
  void OnFolderError(const RvPath&, DWORD error) override { errors.push_back(error); }
  std::vector<DWORD> errors;
};

// A plain file where a folder should be must count as a failure, since taking it for the folder
// would break every later write below it.
TEST(CConfigurationManager, AFileInAFoldersPlaceIsReportedAndNotTakenForTheFolder) {
  lumira::test::TempDir dir;
  dir.write("taken", "x");
  FolderErrors manager("C:\\Programs\\Unused\\app");
  CString folder(platform::ToDrivePath(dir.file("taken")));
  folder += "\\";
  EXPECT_FALSE(manager.CreateFolderTree(RvPath(folder), false, nullptr));
  EXPECT_EQ(manager.errors, std::vector<DWORD>{80});
  // The second argument silences the report: the call still fails, as no folder can be made below
  // a file, but the list keeps its single error.
  EXPECT_FALSE(manager.CreateFolderTree(RvPath(folder + "below\\"), true, nullptr));
  EXPECT_EQ(manager.errors.size(), 1u);  // quiet
  // None of a, a/b and a/b/c exists yet, so one call has to make all three levels.
  CString fresh(platform::ToDrivePath(dir.file("a/b/c")));
  fresh += "\\";
  EXPECT_TRUE(manager.CreateFolderTree(RvPath(fresh), false, nullptr));
  EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
}

// The token is the drive letter, an underscore and the name of the last folder. "Programs" does
// not appear in it, so two programs in folders of the same name on one drive share a token.
// Directly under the root there is no folder name, which leaves "D_".
TEST(CConfigurationManager, ProgramPathToken) {
  EXPECT_STREQ(GetProgramPathToken("C:\\Programs\\Lumira\\lumira.exe"), "C_Lumira");
  EXPECT_STREQ(GetProgramPathToken("D:\\lumira.exe"), "D_");
}

TEST(CConfigurationManager, ANullNameGivesAClosedHandle) {
  Installed app("Prog_Null");
  CConfigurationManager manager(app.Program());
  CRVIniFile file;
  // A null name must not open some default file. The calls after it show that the same handle can
  // still be opened with a real name.
  EXPECT_FALSE(manager.OpenCommonIniFile(file, nullptr).IsOpen());
  EXPECT_TRUE(manager.OpenCommonIniFile(file, "Other.ini").IsOpen());
  EXPECT_TRUE(manager.OpenDataIniFile(file, "Data.ini").IsOpen());
}

}  // namespace

namespace {

// Adds one value to the list of special accounts: the value's name is the account, its number the
// visibility. The key is created on the first call and just opened on later ones, so the entries
// add up. A failed assertion leaves only this helper and not the test that called it.
void ListSpecialAccount(const char* name, DWORD visibility) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE,
                           "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\SpecialAccounts\\UserList", 0,
                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&visibility), sizeof visibility),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// The order matters: the first check needs the administrator to be unlisted, and the entries made
// after it change that.
TEST(CountUserAccounts, CountsOnlyAccountsThatMayLogOn) {
  // Unlisted, the administrator does not count.
  EXPECT_EQ(CountUserAccounts({{"Administrator", false, false, false}, {"bob", false, false, false}}), 1);

  ListSpecialAccount("Hidden", 0);
  ListSpecialAccount("Shown", 1);
  // Written in capitals while the account below is in small letters, so the match has to ignore
  // case.
  ListSpecialAccount("ADMINISTRATOR", 1);
  using platform::UserAccount;
  struct Case {
    UserAccount account;
    bool counts;
  };
  // The rows vary one thing at a time. The first flag alone shuts an account out; the third does
  // so only together with the second, as "stale" and "agedButFree" show.
  const std::vector<Case> cases{
      {{"anna", false, false, false}, true},
      {{"locked", true, false, false}, false},
      {{"stale", false, true, true}, false},
      {{"agedButFree", false, false, true}, true},  // an expiry that cannot apply
      {{"hidden", false, false, false}, false},     // listed with visibility 0, any case
      {{"shown", false, false, false}, true},
      {{"administrator", false, false, false}, true},  // listed with a non-zero visibility
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account.name);
    // Each account is counted in a list of its own, so the result is 1 or 0 and a failure points
    // at one row.
    EXPECT_EQ(CountUserAccounts({c.account}), c.counts ? 1 : 0);
  }
}

// The real number depends on the machine, so all that can be asked is that it is not negative.
TEST(CountUserAccounts, TheMachinesAccountsCanBeCounted) { EXPECT_GE(CountUserAccounts(), 0); }

}  // namespace
