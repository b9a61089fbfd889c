// A camera session keeps to the program's home: libgphoto2 takes its
// settings folder from $HOME, never from the password database's home.
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/GphotoCamera.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every entry below `root` with its last change, or nothing when absent.
std::vector<std::pair<std::string, fs::file_time_type>> Entries(const fs::path& root) {
  std::vector<std::pair<std::string, fs::file_time_type>> entries;
  // With an error code the filesystem calls used here report a missing folder instead of throwing,
  // so an account without the folder gives an empty list.
  std::error_code error;
  if (!fs::exists(root, error)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root, error))
    entries.emplace_back(entry.path().string(), fs::last_write_time(entry.path(), error));
  return entries;
}

TEST(GphotoHome, ACameraSessionWritesNothingInTheAccountsOwnHome) {
  // The password database is asked on purpose: it gives the account's home whatever $HOME says.
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  lumira::test::TempDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  // If both homes were the same folder, the comparison at the end would prove nothing.
  ASSERT_NE(fs::path(account->pw_dir), home);
  const fs::path elsewhere = fs::path(account->pw_dir) / ".gphoto";
  // Taken before HOME is changed and the camera is opened, so that whatever the session adds or
  // touches shows up as a difference.
  const auto before = Entries(elsewhere);
  // Must be set before the camera is opened, as libgphoto2 looks for its settings folder through
  // it.
  lumira::test::ScopedEnv scratch("HOME", home.string());
  fs::create_directories(dir.path() / "card" / "DCIM" / "100TEST");
  dir.write("card/DCIM/100TEST/IMG_0001.jpg", "jpeg");
  {
    // The "disk:" port lets a plain folder play the camera, so no hardware is needed. The block
    // ends the session before the second look, which thus covers anything written on closing too.
    auto camera = platform::GphotoCamera::Open("Directory Browse", "disk:" + (dir.path() / "card").string());
    ASSERT_NE(camera, nullptr);
    std::vector<std::string> names;
    EXPECT_TRUE(camera->ListFiles("/DCIM/100TEST", names));
    EXPECT_EQ(names, std::vector<std::string>{"IMG_0001.jpg"});
  }
  EXPECT_EQ(Entries(elsewhere), before) << "the account's own home is left alone";
}

}  // namespace
