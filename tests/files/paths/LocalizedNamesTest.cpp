/*
 * Checks how the desktop's user folders get their display names and how long a name found once
 * stays in use. A helper redirects the configuration folder to a temporary one, and the tests then
 * make folders the pictures folder by writing the desktop's own settings file. The names are
 * cached for the whole process, so the helper frees them at its end to keep one test's folders out
 * of the next.
 */
#include "files/paths/LocalizedNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/paths/CTessoPath.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Points the desktop's user folders at folders of the test.
class UserFolders {
 public:
  UserFolders() : previous_(std::getenv("XDG_CONFIG_HOME")) {
    // Members are built before this body runs, so config_ already has its folder.
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }
  // This body runs before the members go, so the variable stops naming the temporary folder before
  // that folder is removed.
  ~UserFolders() {
    setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    FreeLocalizedNames();
  }
  // Makes `name` under the test's folder the pictures folder; its drive form.
  std::string SetPictures(const std::string& name) {
    fs::create_directories(folders_.file(name));
    // A second call replaces the entry, which takes the role away from the folder named first.
    config_.write("user-dirs.dirs", "XDG_PICTURES_DIR=\"" + folders_.file(name) + "\"\n");
    return platform::ToDrivePath(folders_.file(name));
  }
  // The parent of the pictures folder, which is not a user folder itself.
  std::string Other() const { return platform::ToDrivePath(folders_.path().string()); }

 private:
  std::string previous_;
  lumira::test::TempDir config_, folders_;
};

TEST(LocalizedNames, UserFoldersAreNamedInTheirOwnLanguageAndOthersNotAtAll) {
  UserFolders folders;
  const std::string pictures = folders.SetPictures("Bilder");
  ASSERT_TRUE(InitLocalizedNames());
  // An empty localized path means that GetLocalizedPath must fail. A folder below a user folder
  // has no name of its own, yet its path still resolves.
  const struct {
    const char* what;
    std::string path;
    BOOL named;
    const char* name;       // GetLocalizedName
    std::string localized;  // GetLocalizedPath
  } cases[] = {
      {"the pictures folder", pictures, TRUE, "Bilder", pictures + "\\"},
      {"with a trailing backslash", pictures + "\\", TRUE, "Bilder", pictures + "\\"},
      {"a folder below it", pictures + "\\2024", FALSE, "", pictures + "\\2024\\"},
      {"a folder outside", folders.Other(), FALSE, "", ""},
      {"a URL", "http://example.com/Bilder", FALSE, "", ""},
      {"a UNC path", "\\\\server\\share\\Bilder", FALSE, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old text shows that a failed GetLocalizedPath empties its output. The name is compared
    // only after a success.
    CString name("stale"), path("stale");
    EXPECT_EQ(GetLocalizedName(c.path.c_str(), name), c.named);
    if (c.named) {
      EXPECT_STREQ(name.GetString(), c.name);
    }
    EXPECT_EQ(GetLocalizedPath(c.path.c_str(), path), !c.localized.empty());
    EXPECT_EQ(std::string(path.GetString()), c.localized);
  }
  CTessoPath named;
  ASSERT_TRUE(GetLocalizedNameOfPath(CTessoPath(pictures.c_str()), named));
  EXPECT_STREQ(named.GetFullPathString().GetString(), "Bilder");
  EXPECT_FALSE(GetLocalizedNameOfPath(CTessoPath(folders.Other().c_str()), named));
}

TEST(LocalizedNames, AFolderIsLookedUpOnceWhateverItsCaseUntilTheCacheIsFreed) {
  UserFolders folders;
  const std::string pictures = folders.SetPictures("Bilder");
  CString name;
  // This lookup must come before the settings change, because it fills the cache.
  ASSERT_TRUE(GetLocalizedName(pictures.c_str(), name));
  folders.SetPictures("Fotos");  // the old folder is no user folder any more
  std::string upper = pictures;
  // toupper is undefined for negative values, which a plain char above 127 can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(GetLocalizedName(upper.c_str(), name)) << "served from the cache";
  EXPECT_STREQ(name.GetString(), "Bilder");
  FreeLocalizedNames();
  EXPECT_FALSE(GetLocalizedName(pictures.c_str(), name));
}

}  // namespace
