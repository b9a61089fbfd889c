/*
 * Checks how Linux mounts become Windows drives and how paths are converted between the two forms.
 * The fixture builds a small machine in a temporary folder, with device links, mount points and a
 * mount table, and points the process-wide DriveMap at it; tests change the machine by rewriting
 * the table, which the map then picks up without being given the source again. The default source
 * is restored after each of these tests. The path tests at the end need no invented mounts and use
 * real folders on disk.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/WinError.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using platform::DriveMap;
using platform::ToDrivePath;
using platform::ToLinuxPath;

namespace {

// A fake machine: a root folder holding /media, /mnt and /dev/disk, and a
// mount table that mounts volumes there.
class FakeMounts : public testing::Test {
 protected:
  // Builds the folders and the table before the map is pointed at them. The table gives C: for the
  // system root and then D: to G: in the order of its lines; proc and the mount below home get no
  // letter.
  void SetUp() override {
    root_ = dir_.path().string();
    for (const char* d : {"dev/disk/by-uuid", "dev/disk/by-label", "media/usb/inner", "media/ann/DISC ONE", "mnt/photos"})
      fs::create_directories(dir_.path() / d);
    // The two links below lead to this file, which is how the mounted device is matched with its
    // UUID and label.
    dir_.write("dev/sdb1", "");
    fs::create_symlink("../../sdb1", dir_.path() / "dev/disk/by-uuid/1234-ABCD");
    // A blank in a label is written as \x20 in the link's name, so the label to expect is "STICK
    // A".
    fs::create_symlink("../../sdb1", dir_.path() / "dev/disk/by-label/STICK\\x20A");
    WriteMounts({
        "/dev/sda1 / ext4 rw 0 0",
        "proc /proc proc rw 0 0",
        root_ + "/dev/sdb1 " + root_ + "/media/usb vfat rw 0 0",
        "tmpfs " + root_ + "/media/usb/inner tmpfs rw 0 0",
        "/dev/sr0 " + root_ + "/media/ann/DISC\\040ONE iso9660 ro 0 0",
        "//nas/photos " + root_ + "/mnt/photos cifs rw 0 0",
        "/dev/sdz9 " + root_ + "/home/ext ext4 rw 0 0",
    });
    // Given the root as well as the table, so that media, mnt and dev are looked for inside the
    // temporary folder.
    DriveMap::Instance().SetSource({dir_.file("mounts"), root_});
  }
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  // Writes the table beside the real one and renames it into place, so a reader finds the old
  // table or the new one but not half of one. The inner block closes the stream, and so flushes
  // it, before the rename.
  void WriteMounts(const std::vector<std::string>& lines) {
    const std::string temp = dir_.file("mounts.new");
    {
      std::ofstream out(temp);
      for (const auto& l : lines) out << l << "\n";
    }
    fs::rename(temp, dir_.file("mounts"));
  }

  lumira::test::TempDir dir_;
  std::string root_;
};

TEST_F(FakeMounts, DrivePathsMapToLinuxPathsAndBack) {
  struct Case {
    const char* what;
    std::string windows;
    std::string linux;
  } cases[] = {
      {"system root", "C:\\", "/"},
      {"system folder", "C:\\home", "/home"},
      {"volume root", "D:\\", root_ + "/media/usb"},
      {"file on a stick", "D:\\DCIM\\a.jpg", root_ + "/media/usb/DCIM/a.jpg"},
      {"nested mount wins", "E:\\x.jpg", root_ + "/media/usb/inner/x.jpg"},
      {"escaped blank in the mount table", "F:\\track.wav", root_ + "/media/ann/DISC ONE/track.wav"},
      {"network share", "G:\\2020\\b.jpg", root_ + "/mnt/photos/2020/b.jpg"},
      {"not a volume folder stays on C:", "C:" + root_ + "/home/ext/x", root_ + "/home/ext/x"},
  };
  for (auto& c : cases) {
    // The last case is built from a Linux path and still holds forward slashes. They are turned
    // round because the way back is compared with this exact spelling. The first two characters,
    // the letter and the colon, are left alone.
    std::replace(c.windows.begin() + 2, c.windows.end(), '/', '\\');
    std::string linux;
    ASSERT_TRUE(ToLinuxPath(c.windows, linux)) << c.what;
    EXPECT_EQ(linux, c.linux) << c.what;
    EXPECT_EQ(ToDrivePath(c.linux), c.windows) << c.what;
  }
}

TEST_F(FakeMounts, WindowsSpellingsAreNormalised) {
  // One drive path can be spelled in many ways, and all of them have to reach the same place. A
  // ".." cannot climb above its drive: "D:\..\..\a" stays on the stick as "a". Server and share
  // names are compared without regard to case.
  struct Case {
    const char* what;
    const char* windows;
    std::string linux;
  } cases[] = {
      {"lower-case letter, forward slashes", "c:/home//ann/./x/../y", "/home/ann/y"},
      {"dot-dot stops at the drive root", "D:\\..\\..\\a", root_ + "/media/usb/a"},
      {"long-path prefix", "\\\\?\\C:\\home", "/home"},
      {"UNC name of a mounted share", "\\\\NAS\\Photos\\a.jpg", root_ + "/mnt/photos/a.jpg"},
      {"long-path UNC prefix", "\\\\?\\UNC\\nas\\photos\\a.jpg", root_ + "/mnt/photos/a.jpg"},
      {"trailing separator kept", "C:\\home\\", "/home/"},
  };
  for (const auto& c : cases) {
    std::string linux;
    ASSERT_TRUE(ToLinuxPath(c.windows, linux)) << c.what;
    EXPECT_EQ(linux, c.linux) << c.what;
  }
}

TEST_F(FakeMounts, UnknownDrivesAndSharesFailCleanly) {
  // The codes keep three failures apart: a drive letter nobody has, a share that is not mounted,
  // and a name that is no full path. "\\nas" belongs to the last kind because it names a server
  // but no share.
  struct Case {
    const char* windows;
    DWORD error;
  } cases[] = {
      {"Z:\\a", ERROR_PATH_NOT_FOUND},
      {"\\\\other\\photos\\a", ERROR_BAD_NETPATH},
      {"\\\\nas\\music\\a", ERROR_BAD_NETPATH},
      {"\\\\nas", ERROR_INVALID_NAME},
      {"", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    std::string linux;
    // Cleared so that the code compared below has to come from this very call.
    SetLastError(0);
    EXPECT_FALSE(ToLinuxPath(c.windows, linux)) << c.windows;
    EXPECT_EQ(GetLastError(), c.error) << c.windows;
  }
}

// A mount of a folder below a share holds only that folder: a UNC name is
// looked for in the mount that names the longest part of it.
TEST_F(FakeMounts, UncNamesFindTheMountOfTheirFolder) {
  for (const char* d : {"mnt/whole", "mnt/sub", "mnt/export"}) fs::create_directories(dir_.path() / d);
  // Replaces the fixture's table; the next conversion has to work from the new lines.
  WriteMounts({
      "/dev/sda1 / ext4 rw 0 0",
      "//srv/share/sub " + root_ + "/mnt/sub cifs rw 0 0",
      "//srv/share " + root_ + "/mnt/whole cifs rw 0 0",
      "srv:/export/media " + root_ + "/mnt/export nfs4 rw 0 0",
  });
  // "sub" is mounted both by itself and as part of the whole share, and the longer match wins. The
  // match goes by whole folder names, so "subway" is not taken for something below "sub". The NFS
  // export /export/media is found by its last folder, as \\srv\media.
  struct Case {
    const char* windows;
    std::string linux;  // empty: not mounted
  } cases[] = {
      {"\\\\srv\\share\\sub\\a.jpg", root_ + "/mnt/sub/a.jpg"},
      {"\\\\SRV\\Share\\SUB", root_ + "/mnt/sub"},
      {"\\\\srv\\share\\other\\a.jpg", root_ + "/mnt/whole/other/a.jpg"},
      {"\\\\srv\\share\\subway\\a.jpg", root_ + "/mnt/whole/subway/a.jpg"},
      {"\\\\srv\\media\\2020", root_ + "/mnt/export/2020"},
  };
  for (const auto& c : cases) {
    std::string linux;
    ASSERT_TRUE(ToLinuxPath(c.windows, linux)) << c.windows;
    EXPECT_EQ(linux, c.linux) << c.windows;
  }

  // With only "sub" mounted, another folder of the share has no place on this machine. Putting it
  // below the mount would name a wrong file, so the conversion has to fail.
  WriteMounts({"/dev/sda1 / ext4 rw 0 0", "//srv/share/sub " + root_ + "/mnt/sub cifs rw 0 0"});
  std::string linux;
  SetLastError(0);
  EXPECT_FALSE(ToLinuxPath("\\\\srv\\share\\other", linux)) << "outside the mounted folder";
  EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
}

// Shares that the desktop mounted through GIO stand in its FUSE folder.
TEST_F(FakeMounts, DesktopNetworkMountsAreSharesByTheirUncName) {
  const fs::path gvfs = dir_.path() / "run/user/1000/gvfs";
  // The folder names carry the mount's details as key=value fields, with special characters
  // written as % codes. Fields such as user or domain may stand before or after the server and
  // share, so the position of a field tells nothing.
  for (const char* d : {"smb-share:server=nas,share=photos,user=ann", "smb-share:domain=W,server=srv,share=my%20pics",
                        "sftp:host=box", "smb-share:server=bad%2fname,share=x"})
    fs::create_directories(gvfs / d);
  WriteMounts({"/dev/sda1 / ext4 rw 0 0", "gvfsd-fuse " + gvfs.string() + " fuse.gvfsd-fuse rw 0 0"});
  struct Case {
    const char* windows;
    std::string linux;
  } cases[] = {
      {"\\\\NAS\\Photos\\2020\\a.jpg", (gvfs / "smb-share:server=nas,share=photos,user=ann/2020/a.jpg").string()},
      {"\\\\srv\\my pics", (gvfs / "smb-share:domain=W,server=srv,share=my%20pics").string()},
  };
  // The field values are compared decoded and without regard to case, while the Linux path keeps
  // the folder's name as it is, with "%20" still in it.
  for (const auto& c : cases) {
    std::string linux;
    ASSERT_TRUE(ToLinuxPath(c.windows, linux)) << c.windows;
    EXPECT_EQ(linux, c.linux) << c.windows;
  }
  std::string linux;
  EXPECT_FALSE(ToLinuxPath("\\\\box\\x", linux)) << "only SMB mounts are shares";
  int remote = 0;
  // Four folders stand in the FUSE folder, but only two become drives: the sftp one is no share,
  // and %2f would put a slash into the server's name.
  for (const auto& d : DriveMap::Instance().Drives()) remote += d.type == DRIVE_REMOTE;
  EXPECT_EQ(remote, 2) << "a server name holding a slash is refused";
}

TEST_F(FakeMounts, VolumesCarryTypeLabelAndSerial) {
  const auto drives = DriveMap::Instance().Drives();
  // C: and the four volumes D: to G:.
  ASSERT_EQ(drives.size(), 5u);
  struct Case {
    char letter;
    UINT type;
    const char* label;
  } cases[] = {
      {'C', DRIVE_FIXED, ""},       {'D', DRIVE_REMOVABLE, "STICK A"}, {'E', DRIVE_RAMDISK, "inner"},
      {'F', DRIVE_CDROM, "DISC ONE"}, {'G', DRIVE_REMOTE, "photos"},
  };
  // Compared by position, so the order of the list is checked along with the letters. The stick's
  // label comes from its link in by-label; the volumes without such a link show the name of their
  // mount folder.
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(drives[i].letter, cases[i].letter);
    EXPECT_EQ(drives[i].type, cases[i].type) << cases[i].letter;
    EXPECT_EQ(drives[i].label, cases[i].label) << cases[i].letter;
  }
  // The UUID 1234-ABCD read as one hexadecimal number.
  EXPECT_EQ(drives[1].serial, 0x1234ABCDu);
  // A share has no UUID link here, yet it has to have a serial other than zero.
  EXPECT_NE(drives[4].serial, 0u);
}

TEST_F(FakeMounts, NewMountGetsTheNextLetterWithoutRestart) {
  fs::create_directories(dir_.path() / "run/media/ann/CARD");
  // The old lines are kept and the new one is added at the end, so D: to G: stay as they were and
  // the card gets H:.
  std::ifstream in(dir_.file("mounts"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  lines.push_back("/dev/sdc1 " + root_ + "/run/media/ann/CARD exfat rw 0 0");
  WriteMounts(lines);
  const std::string file = root_ + "/run/media/ann/CARD/DCIM/1.jpg";
  // The source is not set again: the conversion itself has to notice that the table has changed.
  EXPECT_EQ(ToDrivePath(file), "H:\\DCIM\\1.jpg");
}

// An optical drive keeps its letter with or without a disc; a data disc
// mounted from it takes that letter, an audio disc is a volume without files.
TEST_F(FakeMounts, OpticalDrivesHoldTheirLetterWithOrWithoutADisc) {
  // A second drive, apart from the sr0 that the fixture's table already mounts as a disc.
  dir_.write("dev/sr1", "");
  platform::MountSource source{dir_.file("mounts"), root_};
  source.opticalDrives = std::vector<platform::OpticalDevice>{{root_ + "/dev/sr1", false, ""}};
  DriveMap::Instance().SetSource(source);
  auto drives = DriveMap::Instance().Drives();
  // The five volumes of the fixture and the empty drive, which counts although nothing is mounted
  // from it.
  ASSERT_EQ(drives.size(), 6u);
  EXPECT_EQ(drives[1].letter, 'D');
  EXPECT_TRUE(drives[1].optical);
  EXPECT_EQ(drives[1].type, DRIVE_CDROM);
  EXPECT_EQ(drives[2].letter, 'E');  // the stick moved up behind the drive
  EXPECT_EQ(GetDriveType("D:\\"), DRIVE_CDROM);
  char label[64] = {};
  SetLastError(0);
  // The drive exists and has a type, but without a disc there is no volume to describe, so the
  // error is "not ready" and not a missing path.
  EXPECT_FALSE(GetVolumeInformation("D:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
  std::string linux;
  EXPECT_FALSE(ToLinuxPath("D:\\a.jpg", linux));

  // A disc that is present but mounted nowhere is taken for an audio disc. It has a label, a file
  // system name and a serial, yet its paths still lead to no Linux file.
  DriveMap::Instance().SetOpticalDrives({{root_ + "/dev/sr1", true, ""}});
  DWORD serial = 0;
  char fs[16] = {};
  ASSERT_TRUE(GetVolumeInformation("D:\\", label, sizeof label, &serial, nullptr, nullptr, fs, sizeof fs));
  EXPECT_STREQ(label, "Audio CD");
  EXPECT_STREQ(fs, "CDFS");
  EXPECT_NE(serial, 0u);
  EXPECT_FALSE(ToLinuxPath("D:\\Track01.cda", linux));

  fs::create_directories(dir_.path() / "media/ann/PHOTOS");
  std::ifstream in(dir_.file("mounts"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The device in this line is the optical drive's own, so the mount takes over the drive's D:
  // instead of getting the next letter.
  lines.push_back(root_ + "/dev/sr1 " + root_ + "/media/ann/PHOTOS udf ro 0 0");
  WriteMounts(lines);
  EXPECT_EQ(ToDrivePath(root_ + "/media/ann/PHOTOS/a.jpg"), "D:\\a.jpg");
  ASSERT_TRUE(ToLinuxPath("D:\\a.jpg", linux));
  EXPECT_EQ(linux, root_ + "/media/ann/PHOTOS/a.jpg");
  // Still six: the mounted disc and its drive are one entry.
  EXPECT_EQ(DriveMap::Instance().Drives().size(), 6u);
}

TEST(VolumeSerial, UuidsFoldToThirtyTwoBits) {
  // Dashes are skipped. Up to eight digits are the serial itself, the sixteen-digit form keeps its
  // last eight, and in the long form the parts are combined, so that 1 at the front and 2 at the
  // end give 3.
  struct Case {
    const char* uuid;
    DWORD serial;
  } cases[] = {
      {"1234-ABCD", 0x1234ABCDu},
      {"0123456789ABCDEF", 0x89ABCDEFu},
      {"00000001-0000-0000-0000-000000000002", 0x00000003u},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FoldVolumeSerial(c.uuid), c.serial) << c.uuid;
}

TEST(PathConversion, MixedCaseNamesAreFoundIgnoringCase) {
  lumira::test::TempDir dir;
  const std::string real = dir.write("Skins/Default/Main.INI", "x");
  const std::string root = ToDrivePath(dir.path().string());
  // Each part of the path is looked up without regard to case as long as its folder exists. From
  // the first missing folder on, the rest keeps the spelling asked for: in "skins\Gone\sub" only
  // "skins" is corrected to "Skins".
  const struct {
    std::string asked, expected;
  } cases[] = {
      {root + "\\skins\\DEFAULT\\main.ini", real},
      // Only the name is spelled otherwise, in a folder spelled as it is.
      {root + "\\Skins\\Default\\MAIN.ini", real},
      // A new file in an existing folder of another case lands in that folder.
      {root + "\\SKINS\\new.ini", dir.file("Skins/new.ini")},
      {root + "\\Skins\\Default\\new.ini", dir.file("Skins/Default/new.ini")},
      {root + "\\Skins\\Default\\", dir.file("Skins/Default/")},
      // Below a missing folder nothing is looked for.
      {root + "\\Skins\\gone\\MAIN.INI", dir.file("Skins/gone/MAIN.INI")},
      {root + "\\skins\\Gone\\sub\\", dir.file("Skins/Gone/sub/")},
  };
  for (const auto& c : cases) {
    std::string linux;
    // Succeeds for names that do not exist as well, since a file about to be made needs a path
    // too.
    ASSERT_TRUE(platform::ResolveLinuxPath(c.asked, linux)) << c.asked;
    EXPECT_EQ(linux, c.expected) << c.asked;
  }
}

TEST(PathConversion, RelativePathsUseTheCurrentFolder) {
  lumira::test::TempDir dir;
  // The current folder belongs to the whole process, so it is noted here and set back at the end.
  const std::string previous = platform::CurrentLinuxFolder();
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  const std::string here = ToDrivePath(dir.path().string());
  std::string full;
  EXPECT_EQ(ToDrivePath("a/../b.jpg"), here + "\\b.jpg");
  // The temporary folder may lie on any drive, so the cases take its letter from the path and pick
  // another letter that differs from it.
  const std::string otherDrive = here[0] == 'Z' ? "Y" : "Z";
  // A path with a letter but no leading separator starts from the current folder only on the
  // current drive; on another drive it starts at the root. A leading separator without a letter
  // means the root of the current drive.
  const struct {
    std::string path, expected;
  } cases[] = {
      {"sub\\c.jpg", here + "\\sub\\c.jpg"},
      {"\\etc", std::string(1, here[0]) + ":\\etc"},
      {std::string(1, here[0]) + ":sub\\d.jpg", here + "\\sub\\d.jpg"},
      {otherDrive + ":sub\\d.jpg", otherDrive + ":\\sub\\d.jpg"},
      {"c:\\whole\\..\\e.jpg", "C:\\e.jpg"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::FullWindowsPath(c.path, full)) << c.path;
    EXPECT_EQ(full, c.expected) << c.path;
  }
  ASSERT_EQ(chdir(previous.c_str()), 0);
}

}  // namespace
