/*
 * Checks the Windows calls for drives, volumes, special folders, temporary files and network names
 * against Linux data. VolumesTest writes its own mount table and points the process-wide DriveMap
 * at it; letters follow the order of the table from C: on, and TearDown puts the default source
 * back. The SpecialFolders tests instead use HOME, XDG_CONFIG_HOME and XDG_DATA_HOME, which must
 * be set before they run. They write into those folders and change variables that the whole
 * process shares, so they undo their changes at the end.
 */
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A stick and a network share mounted in a fake mount table.
class VolumesTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string root = dir_.path().string();
    fs::create_directories(dir_.path() / "media/ann/STICK");
    fs::create_directories(dir_.path() / "mnt/share");
    fs::create_directories(dir_.path() / "dev/disk/by-uuid");
    dir_.write("dev/sdb1", "");
    // The link's name carries the volume's serial number. Its target is relative to the link's own
    // folder: two steps up from dev/disk/by-uuid is dev, where sdb1 lies.
    fs::create_symlink("../../sdb1", dir_.path() / "dev/disk/by-uuid/0123456789ABCDEF");
    // The unnamed stream closes at the end of this statement, so the table is complete before
    // SetSource names it.
    std::ofstream(dir_.file("mounts")) << "/dev/root / ext4 rw 0 0\n"
                                       << root << "/dev/sdb1 " << root << "/media/ann/STICK ntfs3 rw 0 0\n"
                                       << "//server/share " << root << "/mnt/share cifs rw 0 0\n";
    platform::DriveMap::Instance().SetSource({dir_.file("mounts"), root});
  }
  void TearDown() override { platform::DriveMap::Instance().SetSource({}); }

  lumira::test::TempDir dir_;
};

TEST_F(VolumesTest, LogicalDrives) {
  // Bit 0 stands for A:, so C:, D: and E: set bits 2, 3 and 4.
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4));
  char buffer[32];
  // Each root takes four bytes with its terminator, which makes 12 for three drives. The null that
  // closes the whole list is not counted.
  EXPECT_EQ(GetLogicalDriveStrings(sizeof buffer, buffer), 12u);
  // The lengths are given because the text holds nulls, at which a plain C string would end. The
  // thirteenth byte is the closing null.
  EXPECT_EQ(std::string(buffer, 13), std::string("C:\\\0D:\\\0E:\\\0", 13));
  // When the buffer is too small the result does count the closing null, so it is one more than on
  // success.
  EXPECT_EQ(GetLogicalDriveStrings(5, buffer), 13u) << "the size needed";
}

TEST_F(VolumesTest, DriveTypes) {
  // The letter's case, a missing backslash and a forward slash do not matter. A letter without a
  // mount, a folder below a root and an unmounted share all give DRIVE_NO_ROOT_DIR.
  struct Case {
    const char* root;
    UINT type;
  } cases[] = {
      {"C:\\", DRIVE_FIXED},         {"c:", DRIVE_FIXED},          {"D:\\", DRIVE_REMOVABLE},
      {"E:/", DRIVE_REMOTE},         {"\\\\server\\share\\", DRIVE_REMOTE}, {"F:\\", DRIVE_NO_ROOT_DIR},
      {"C:\\home\\", DRIVE_NO_ROOT_DIR}, {"\\\\other\\x\\", DRIVE_NO_ROOT_DIR},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDriveType(c.root), c.type) << c.root;
}

TEST_F(VolumesTest, VolumeInformation) {
  char label[256], fs[256];
  DWORD serial = 0, maxLength = 0, flags = 0;
  ASSERT_TRUE(GetVolumeInformation("D:\\", label, sizeof label, &serial, &maxLength, &flags, fs, sizeof fs));
  // The label comes from the name of the folder the stick is mounted on.
  EXPECT_STREQ(label, "STICK");
  // The link is named 0123456789ABCDEF and a DWORD holds its last eight digits.
  EXPECT_EQ(serial, 0x89ABCDEFu) << "the low half of an NTFS serial";
  // The table says ntfs3, the name of the Linux driver; callers get the Windows name.
  EXPECT_STREQ(fs, "NTFS");
  EXPECT_GT(maxLength, 0u);
  // Results that the caller does not want may be passed as null.
  EXPECT_TRUE(GetVolumeInformation("E:\\", label, sizeof label, &serial, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(label, "share");
  EXPECT_FALSE(GetVolumeInformation("F:\\", label, sizeof label, &serial, nullptr, nullptr, nullptr, 0));
  // "STICK" needs six bytes with its terminator, so two are too few and the call fails.
  char tiny[2];
  EXPECT_FALSE(GetVolumeInformation("D:\\", tiny, sizeof tiny, nullptr, nullptr, nullptr, nullptr, 0));

  ULARGE_INTEGER free{}, total{}, totalFree{};
  ASSERT_TRUE(GetDiskFreeSpaceEx("D:\\", &free, &total, &totalFree));
  // The mount is made up but its folder lies on a real disk, so the sizes vary and just their
  // relation can be checked.
  EXPECT_GT(total.QuadPart, 0u);
  EXPECT_LE(free.QuadPart, total.QuadPart);
  EXPECT_FALSE(GetDiskFreeSpaceEx("F:\\", &free, nullptr, nullptr));
}

TEST(SpecialFolders, FromTheXdgFolders) {
  lumira::test::TempDir home;
  // A std::string cannot be built from null, so the variable must exist.
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  // The two entries cover both forms of the file: a whole path and one that starts with $HOME.
  std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                            << "XDG_PICTURES_DIR=\"" << home.file("Bilder") << "\"\n"
                                            << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
  // Bilder is made here while Musik is left out, because the music lookups below need a folder
  // that does not exist yet.
  fs::create_directories(home.file("Bilder"));
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYPICTURES, FALSE));
  EXPECT_EQ(std::string(path), platform::ToDrivePath(home.file("Bilder")));
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_APPDATA, FALSE));
  EXPECT_EQ(std::string(path), platform::ToDrivePath(config));
  // A user folder that does not exist is made only when asked.
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYMUSIC, FALSE));
  // The buffer still held the path from the previous call, so a failure must empty it.
  EXPECT_STREQ(path, "");
  // The flag is joined to the folder's number and asks for a missing folder to be made. This call
  // reports by HRESULT, not by BOOL.
  ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_MYMUSIC | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_EQ(std::string(path), platform::ToDrivePath(std::string(std::getenv("HOME")) + "/Musik"));
  // The all-users folder exists from the start, under the data folder or where a shared installation says.
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_COMMON_APPDATA, FALSE));
  EXPECT_EQ(std::string(path), platform::ToDrivePath(std::string(std::getenv("XDG_DATA_HOME")) + "/lumira/common"));
  // The test has not made this folder, yet the lookup below succeeds without asking for creation.
  setenv("LUMIRA_COMMON_DIR", home.file("shared").c_str(), 1);
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_COMMON_APPDATA, FALSE));
  EXPECT_EQ(std::string(path), platform::ToDrivePath(home.file("shared")));
  unsetenv("LUMIRA_COMMON_DIR");
  // Folders without a counterpart here are not found.
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, CSIDL_COOKIES, TRUE));
  // The cookies folder fails above even with creation asked for; here the same kind of failure
  // appears as E_FAIL.
  EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_WINDOWS, nullptr, 0, path), E_FAIL);
  // The entries name a folder of this test, so the file must not stay for the tests that follow.
  fs::remove(config + "/user-dirs.dirs");
  // The home lives as long as the test program, so a repeated run must find no music folder again.
  fs::remove(std::string(std::getenv("HOME")) + "/Musik");
}

// The file is kept read between calls, but a change of it, or its removal,
// is seen at the next call.
TEST(SpecialFolders, AChangedUserDirsFileIsReadAgain) {
  lumira::test::TempDir home;
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  const std::string file = config + "/user-dirs.dirs";
  for (const char* name : {"Bilder", "Images", "Photos"}) fs::create_directories(home.file(name));
  // A failed lookup gives an empty string, which no real folder can equal.
  const auto pictures = [] {
    char path[MAX_PATH] = {};
    return SHGetSpecialFolderPath(nullptr, path, CSIDL_MYPICTURES, FALSE) ? std::string(path) : std::string();
  };
  // The stream closes within the statement, so the lookup on the next line finds the text on disk.
  std::ofstream(file) << "XDG_PICTURES_DIR=\"" << home.file("Bilder") << "\"\n";
  EXPECT_EQ(pictures(), platform::ToDrivePath(home.file("Bilder")));
  // The same length, written over in place.
  std::ofstream(file) << "XDG_PICTURES_DIR=\"" << home.file("Images") << "\"\n";
  // Bilder and Images both have six letters, so the file's size stays the same and a check of the
  // size alone would miss the change.
  EXPECT_EQ(pictures(), platform::ToDrivePath(home.file("Images")));
  // Another file renamed into its place.
  std::ofstream(file + ".new") << "XDG_PICTURES_DIR=\"" << home.file("Photos") << "\"\n";
  // The rename puts a different file under the same name, again with the same length.
  fs::rename(file + ".new", file);
  EXPECT_EQ(pictures(), platform::ToDrivePath(home.file("Photos")));
  fs::remove(file);
  const std::string usual = std::string(std::getenv("HOME")) + "/Pictures";
  // The home is shared with other tests and may or may not hold Pictures, so either outcome is
  // accepted.
  EXPECT_EQ(pictures(), fs::is_directory(usual) ? platform::ToDrivePath(usual) : std::string())
      << "without the file, the usual folder";
}

// A TMPDIR that names no folder by its whole path must not put the
// user's temporary copies below whatever folder the program runs in.
TEST(SpecialFolders, TheTemporaryFolderIsAWholePathToAFolder) {
  lumira::test::TempDir temp;
  const char* old = std::getenv("TMPDIR");
  // The value is copied because a later setenv may invalidate the pointer; after that, old tells
  // just whether the variable was set.
  const std::string saved = old ? old : "";
  // An empty, relative or missing folder falls back to /tmp. A usable one is returned without its
  // closing slashes.
  const struct {
    std::string tmpdir, expected;
  } rows[] = {
      {"", "/tmp"},
      {"relative/folder", "/tmp"},
      {"/no/such/folder", "/tmp"},
      {temp.path().string() + "//", temp.path().string()},
  };
  for (const auto& row : rows) {
    setenv("TMPDIR", row.tmpdir.c_str(), 1);
    EXPECT_EQ(platform::TemporaryLinuxFolder(), row.expected) << "TMPDIR=" << row.tmpdir;
  }
  // An unset variable is not the same as an empty one, so it is removed again and not set to "".
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
}

TEST(SpecialFolders, TemporaryAndProgramFolders) {
  lumira::test::TempDir temp;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", (temp.path().string() + "/").c_str(), 1);
  char buffer[MAX_PATH];
  // The folder's name ends in the user's number, such as lumira-1000, which keeps users who share
  // one temporary folder apart.
  const fs::path own = temp.path() / ("lumira-" + std::to_string(getuid()));
  const struct {
    const char* what;
    // Runs just before the row's call. The rows depend on their order: the first call makes the
    // folder, the second row loosens its mode and the third puts a link in its place.
    std::function<void()> before;
    fs::path expected;
  } rows[] = {
      {"made for the user alone", [] {}, own},
      {"a looser mode is narrowed", [&] { fs::permissions(own, fs::perms::all); }, own},
      {"a link in its place is passed over", [&] {
         // The folder must go first, since a link cannot be made over it. The link leads to an
         // empty folder, which the check after the loop expects to find still empty.
         fs::remove_all(own);
         fs::create_directories(temp.path() / "elsewhere");
         fs::create_directory_symlink(temp.path() / "elsewhere", own);
       },
       fs::path(std::getenv("XDG_DATA_HOME")) / "lumira" / "tmp"},
  };
  for (const auto& row : rows) {
    row.before();
    ASSERT_GT(GetTempPath(MAX_PATH, buffer), 0u) << row.what;
    // The path ends in a backslash, so a file name can be appended directly.
    EXPECT_EQ(std::string(buffer), platform::ToDrivePath(row.expected.string()) + "\\") << row.what;
    // Full rights for the owner and none for others, also after the row that opened the folder to
    // everyone.
    EXPECT_EQ(fs::status(row.expected).permissions() & fs::perms::all, fs::perms::owner_all) << row.what;
    char name[MAX_PATH];
    // With 0 as the number, the call picks a unique name and makes the file itself, so its mode
    // can be read below.
    ASSERT_NE(GetTempFileName(buffer, "exp", 0, name), 0u) << row.what;
    std::string file;
    // File status needs the Linux form, so the drive-form name is turned back first.
    ASSERT_TRUE(platform::ToLinuxPath(name, file));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << row.what << ": another user cannot read the copy";
    fs::remove(file);
  }
  EXPECT_TRUE(fs::is_empty(temp.path() / "elsewhere")) << "nothing went through the link";
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  const std::string program = platform::GetProgramFolder();
  // Any drive letter will do, so the comparison starts at the second character.
  EXPECT_EQ(program.substr(1, 2), ":\\");
  std::string linux;
  ASSERT_TRUE(platform::ToLinuxPath(program, linux));
  // The program folder is recognised by a file of this name in it, so the check depends on that
  // name.
  EXPECT_TRUE(fs::exists(fs::path(linux) / "platform_files_tests"));
}

}  // namespace

namespace {

TEST_F(VolumesTest, UniversalNamesOfNetworkDrives) {
  const std::string root = dir_.path().string();
  fs::create_directories(dir_.path() / "mnt/photos");
  fs::create_directories(dir_.path() / "mnt/deep");
  // This table replaces the fixture's, so the letters move: the share is now D:, the NFS folder E:
  // and the nested share F:.
  std::ofstream(dir_.file("mounts2")) << "/dev/root / ext4 rw 0 0\n"
                                      << "//server/share " << root << "/mnt/share cifs rw 0 0\n"
                                      << "nas:/export/photos " << root << "/mnt/photos nfs4 rw 0 0\n"
                                      << "//server/share/sub " << root << "/mnt/deep cifs rw 0 0\n";
  platform::DriveMap::Instance().SetSource({dir_.file("mounts2"), root});
  // An NFS source keeps the host and the last folder of its path: nas:/export/photos becomes
  // \\nas\photos. A local drive, a letter without a mount and a path that is already a network
  // name all give ERROR_NOT_CONNECTED.
  struct Case {
    const char* path;
    DWORD result;
    const char* name;
  } cases[] = {
      {"D:\\", NO_ERROR, "\\\\server\\share\\"},
      {"d:\\Pictures\\a.jpg", NO_ERROR, "\\\\server\\share\\Pictures\\a.jpg"},
      {"E:\\2024", NO_ERROR, "\\\\nas\\photos\\2024"},
      {"F:\\x", NO_ERROR, "\\\\server\\share\\sub\\x"},
      {"C:\\home", ERROR_NOT_CONNECTED, nullptr},
      {"G:\\", ERROR_NOT_CONNECTED, nullptr},
      {"\\\\server\\share\\a", ERROR_NOT_CONNECTED, nullptr},
  };
  for (const auto& c : cases) {
    // The call puts a structure at the start of the buffer, so the bytes need that structure's
    // alignment.
    alignas(UNIVERSAL_NAME_INFO) char buffer[1000];
    // The size is both input and output, so each row starts with the full value.
    DWORD size = sizeof buffer;
    ASSERT_EQ(WNetGetUniversalNameA(c.path, UNIVERSAL_NAME_INFO_LEVEL, buffer, &size), c.result) << c.path;
    if (c.name) {
      EXPECT_STREQ(reinterpret_cast<UNIVERSAL_NAME_INFO*>(buffer)->lpUniversalName, c.name) << c.path;
      std::string byDrive, byName;
      // F: lies on a share below D:'s share, so the name must lead back to the longer match and
      // not to a folder sub under D:.
      ASSERT_TRUE(platform::ToLinuxPath(c.path, byDrive));
      ASSERT_TRUE(platform::ToLinuxPath(c.name, byName));
      EXPECT_EQ(byName, byDrive) << "the network name leads back to the same file";
    }
  }

  alignas(UNIVERSAL_NAME_INFO) char small[8];
  DWORD size = sizeof small;
  EXPECT_EQ(WNetGetUniversalName("D:\\a", UNIVERSAL_NAME_INFO_LEVEL, small, &size), ERROR_MORE_DATA);
  // On failure the size needed is reported: the structure plus 17 bytes for the 16-character name
  // and its terminator.
  EXPECT_EQ(size, sizeof(UNIVERSAL_NAME_INFO) + std::strlen("\\\\server\\share\\a") + 1);
  // A level other than UNIVERSAL_NAME_INFO_LEVEL is refused, and so is a null path.
  EXPECT_EQ(WNetGetUniversalName("D:\\a", REMOTE_NAME_INFO_LEVEL, small, &size), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(WNetGetUniversalName(nullptr, UNIVERSAL_NAME_INFO_LEVEL, small, &size), ERROR_INVALID_PARAMETER);
}

}  // namespace
