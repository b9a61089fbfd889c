/*
 * Checks the translation between the drive-form paths that the program holds and the Linux text
 * that the user sees, in both directions, inside messages and in volume names. The fixture writes
 * a mount table into a temporary folder and points the process-wide DriveMap at it, which makes /
 * drive C:, the stick D: and the share E:. Since that map is shared, TearDown must put the default
 * source back, or later tests would see these mounts. Expected texts are built from root_, as the
 * temporary folder's name differs between runs.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DriveMap;
using platform::ShownPath;
using platform::TypedDrivePath;

// A machine of the test's own: one stick on D:, one network share on E:, and
// a home folder, so that no row depends on what this machine mounts.
class ShownPathTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path().string();
    for (const char* d : {"media/usb/DCIM", "mnt/photos", "home/ann/Pictures/2026-07 Family"})
      fs::create_directories(dir_.path() / d);
    {
      // The block around this stream closes it, so the whole table is on disk before DriveMap is
      // pointed at it.
      std::ofstream out(dir_.file("mounts"));
      out << "/dev/sda1 / ext4 rw 0 0\n"
          << "/dev/sdb1 " << root_ << "/media/usb vfat rw 0 0\n"
          << "//nas/photos " << root_ << "/mnt/photos cifs rw 0 0\n";
    }
    DriveMap::Instance().SetSource({dir_.file("mounts"), root_});
  }
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  // `linux` written with '/' as the root of the test's machine.
  std::string Drive(const std::string& linux) const { return platform::ToDrivePath(root_ + linux); }

  lumira::test::TempDir dir_;
  std::string root_;
};

TEST_F(ShownPathTest, DriveFormIsShownAsLinuxPathAndTypedBack) {
  const std::string home = root_ + "/home/ann";
  // "~" stands for the folder in HOME, so HOME must name the fixture's home before any row is
  // typed.
  lumira::test::ScopedEnv homeVariable("HOME", home);
  // A drive path cannot hold ':' inside a name, so a three-byte UTF-8 character takes its place
  // and is shown as ':' again. The literal is split before "b" because b is a hexadecimal digit
  // and would be read as part of the escape.
  const std::string colonName = Drive("/home/ann/Pictures") + "\\a\xEF\x80\xBA" "b.jpg";
  // What is typed may differ from what is shown: "~", surrounding blanks and the drive form itself
  // all lead to the same drive path. A trailing slash is kept both ways, so a folder with it and
  // one without stay distinct.
  struct Case {
    const char* what;
    std::string drive;  // what the program holds
    std::string shown;  // what the user sees
    std::string typed;  // what the user may type for it
  } cases[] = {
      {"root", "C:\\", "/", "/"},
      {"a mounted volume", "D:\\DCIM", root_ + "/media/usb/DCIM", root_ + "/media/usb/DCIM"},
      {"volume typed in drive form", "D:\\DCIM", root_ + "/media/usb/DCIM", "D:\\DCIM"},
      {"a name holding ':'", colonName, home + "/Pictures/a:b.jpg", home + "/Pictures/a:b.jpg"},
      {"home", Drive("/home/ann"), home, "~"},
      {"below home, blanks around", Drive("/home/ann/Pictures/2026-07 Family"), home + "/Pictures/2026-07 Family",
       "  ~/Pictures/2026-07 Family "},
      {"trailing slash kept", Drive("/home/ann/Pictures") + "\\", home + "/Pictures/", home + "/Pictures/"},
      {"home with a trailing slash", Drive("/home/ann") + "\\", home + "/", "~/"},
      {"a mounted share", "E:\\2020", root_ + "/mnt/photos/2020", root_ + "/mnt/photos/2020"},
      {"a share no mount holds", "\\\\far\\music\\a.ogg", "smb://far/music/a.ogg", "smb://far/music/a.ogg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownPath(c.drive), c.shown) << c.what;
    EXPECT_EQ(TypedDrivePath(c.typed), c.drive) << c.what;
    // The shown text must be valid input too, so that a path the user leaves unedited keeps its
    // meaning.
    EXPECT_EQ(TypedDrivePath(c.shown), c.drive) << c.what << " (shown text typed back)";
  }
}

TEST_F(ShownPathTest, NothingShownHoldsABackslash) {
  // A share that is mounted is shown by its mount folder even when named by server and share,
  // giving the same text as E:\2020.
  EXPECT_EQ(ShownPath("\\\\nas\\photos\\2020"), root_ + "/mnt/photos/2020");
  // Even a drive letter that no mount has, like Q:, must come out without backslashes.
  for (const char* drive : {"Q:\\unmapped\\a.jpg", "\\\\far\\music", "C:\\home\\ann\\"})
    EXPECT_EQ(ShownPath(drive).find('\\'), std::string::npos) << drive;
}

TEST_F(ShownPathTest, MessagesShowEachPathTheyNameInLinuxForm) {
  // The folder name holds a blank, so a path in a message cannot simply end at the first blank.
  const std::string photo = Drive("/home/ann/Pictures/2026-07 Family/a.jpg");
  const std::string shown = root_ + "/home/ann/Pictures/2026-07 Family/a.jpg";
  // A path needs a single drive letter, a colon and a backslash, or two leading backslashes.
  // "(C:)" lacks the backslash and "re:\do" has two letters before the colon, so both stay as they
  // are. Quotes, brackets and a closing full stop are not taken into the path.
  struct Case {
    const char* what;
    std::string text, expected;
  } cases[] = {
      {"a path alone", photo, shown},
      {"words after it on its line", photo + " already exists.\nReplace it?", shown + " already exists.\nReplace it?"},
      {"a quoted path within a sentence", "The file \"" + photo + "\" is gone.", "The file \"" + shown + "\" is gone."},
      {"in brackets", "Saved (" + photo + ").", "Saved (" + shown + ")."},
      {"a path on each line", photo + "\n" + Drive("/media/usb/DCIM") + "\\\n",
       shown + "\n" + root_ + "/media/usb/DCIM/\n"},
      {"a share", "The share \\\\far\\music is off.", "The share smb://far/music is off."},
      {"a drive's name is no path", "Local disk (C:) is full", "Local disk (C:) is full"},
      {"a backslash inside a word", "50\\50 or re:\\do", "50\\50 or re:\\do"},
      {"no path at all", "Nothing to do.", "Nothing to do."},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ShownText(c.text), c.expected) << c.what;
}

TEST_F(ShownPathTest, AVolumeIsNamedByItsLabelAndTheFolderItIsMountedOn) {
  // With a label the folder goes in brackets after it; without one the folder stands alone. The
  // root is accepted with or without its backslash.
  struct Case {
    const char* what;
    const char* label;
    std::string root, shown;
  } cases[] = {
      {"the root without a label", "", "C:\\", "/"},
      {"the root with a label", "system", "C:\\", "system (/)"},
      {"a labelled stick", "STICK", "D:\\", "STICK (" + root_ + "/media/usb)"},
      {"a stick without a label", "", "D:", root_ + "/media/usb"},
      {"a label of blanks is none", "  ", "D:\\", root_ + "/media/usb"},
      {"a mounted share", "photos", "E:\\", "photos (" + root_ + "/mnt/photos)"},
  };
  for (const auto& c : cases) {
    const std::string name = platform::ShownDriveName(c.label, c.root);
    EXPECT_EQ(name, c.shown) << c.what;
    EXPECT_EQ(name.find(':'), std::string::npos) << c.what << ": a drive letter on screen";
  }
}

// Text that names no folder comes back unchanged, and text made of blanks comes back empty, so the
// caller decides what either means.
TEST_F(ShownPathTest, BareNamesAreLeftToTheCaller) {
  EXPECT_EQ(TypedDrivePath("Holiday"), "Holiday");
  EXPECT_EQ(TypedDrivePath("   "), "");
}

}  // namespace
