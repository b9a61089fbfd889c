// The explorer's path tests and its start folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "ui/folders/IExplorerFolders.h"

namespace {

namespace fs = std::filesystem;

// The extension is matched whatever its case, as B.JPG shows, but for .dat the path counts too: a
// bare x.dat passes while the same name on C: is refused. A name without an extension, such as
// README, is not listed.
TEST(ExplorerPaths, BrowsableFilesArePickedByExtension) {
  const struct {
    const char* name;
    bool listed;
  } cases[] =
      {
          {"a.jpg", true},     {"B.JPG", true},        {"song.mp3", true},
          {"album.m3u", true}, {"track01.cda", false}, {"notes.txt", false},
          {"README", false},   {"x.dat", true},        {"C:\\video\\x.dat", false},  // a hard disk is no Video CD
      };
  for (const auto& c : cases) EXPECT_EQ(IsBrowsableMediaFile(c.name), c.listed) << c.name;
}

TEST(ExplorerPaths, PseudoRootsAndPlaylists) {
  EXPECT_TRUE(IsDriveListPath("DRIVELIST\\"));
  EXPECT_FALSE(IsDriveListPath("drivelist\\"));  // exactly
  EXPECT_TRUE(IsUNCRootPath("unc_root\\"));      // any case
  EXPECT_FALSE(IsRealExplorerPath("upnp://"));
  EXPECT_FALSE(IsRealExplorerPath("wrkhistlist\\"));
  EXPECT_TRUE(IsRealExplorerPath("C:\\Photos\\"));
  EXPECT_TRUE(IsPlaylistExtension("C:\\a\\Mix.M3U"));
  // Only the last path part counts: the .m3u here belongs to a folder, and b has no extension.
  EXPECT_FALSE(IsPlaylistExtension("C:\\a.m3u\\b"));
  EXPECT_TRUE(IsDriveRootPath("C:\\"));
  EXPECT_FALSE(IsDriveRootPath("C:\\Photos\\"));
  EXPECT_TRUE(IsSpecialLocation("DRIVELIST\\"));
}

class StartFolderTest : public ::testing::Test {
 protected:
  // The photo folder is a real temporary directory, so the fallback has an existing target. The
  // tests append the trailing backslash to photos_ themselves when they build the expected path.
  void SetUp() override {
    photos_ = platform::ToDrivePath(photoDir_.path().string());
    Store("My Photos", photos_.c_str());
    RegisterExplorerFolders();
  }
  // Store saves the settings beyond the life of the fixture object, so both keys are emptied and
  // the start folder is reset; otherwise the next test would begin with this one's folders.
  void TearDown() override {
    UnregisterExplorerFolders();
    Store("Explorer", "");
    Store("My Photos", "");
    CExplorerStartFolder::Reset();
  }
  static void Store(const char* key, const char* value) {
    CRegCString setting("Path", key, "", 0);
    setting = value;
    setting.Save();
  }
  lumira::test::TempDir photoDir_;
  std::string photos_;
};

TEST_F(StartFolderTest, MissingOrEmptyStoredFolderFallsBackToThePhotoFolder) {
  lumira::test::TempDir other;
  const std::string existing = platform::ToDrivePath(other.path().string());
  // Never created, so the path is well formed but leads nowhere, while its parent exists.
  const std::string gone = platform::ToDrivePath((other.path() / "gone").string());
  const struct {
    std::string stored;
    std::string expected;
  } cases[] = {
      {"", photos_ + "\\"},
      {gone, photos_ + "\\"},
      {existing, existing + "\\"},
      {"DRIVELIST\\", "DRIVELIST\\"},  // a special location stays
  };
  for (const auto& c : cases) {
    Store("Explorer", c.stored.c_str());
    // Without the reset, a folder resolved for the previous row could still be answered instead of
    // the one just stored.
    CExplorerStartFolder::Reset();
    // Through the registration the folder dialogs use.
    EXPECT_EQ(std::string(GetExplorerPath().GetString()), c.expected) << c.stored;
  }
}

TEST_F(StartFolderTest, SettingTheFolderStoresItAtOnce) {
  lumira::test::TempDir other;
  const std::string folder = platform::ToDrivePath(other.path().string());
  SetExplorerPath(folder.c_str());
  // Drops what is held in memory, so the last expectation has to be met from the folder that
  // SetExplorerPath saved.
  CExplorerStartFolder::Reset();
  CRegCString stored("Path", "Explorer", "", 0);
  stored.Load();
  EXPECT_EQ(std::string(static_cast<const CString&>(stored).GetString()), folder + "\\");
  EXPECT_EQ(std::string(GetExplorerPath().GetString()), folder + "\\");
}

}  // namespace
