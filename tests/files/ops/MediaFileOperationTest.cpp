/*
 * Runs the calls that copy, rename, delete or recycle a single item, and those that count and
 * check space, on real files in an "album" folder. A picture may have a .jpx and a .wav of the
 * same name beside it, and most checks ask whether these go along. The scripted user supplies the
 * answers and records the questions, while the machine collects change notices, which the tests
 * read after Pump.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/model/MediaTypes.h"
#include "files/ops/MediaFileOperation.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::ScriptedUser;
using Change = std::pair<std::string, std::string>;

namespace {

// Write and Has work on the Linux path and Path on the drive path of the same folder. The folder
// member has no backslash at its end; tests add one where a call expects a target folder.
class SingleOperations : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(machine.dir.path() / "album");
    folder = platform::ToDrivePath((machine.dir.path() / "album").string());
    CMediaBrowserServices::Register();
  }
  void TearDown() override { SetMediaBrowserServices(nullptr); }
  void Write(const std::string& name, size_t size) { machine.dir.write("album/" + name, std::string(size, 'x')); }
  std::string Path(const std::string& name) const { return folder + "\\" + name; }
  bool Has(const std::string& name) const { return fs::exists(machine.dir.path() / "album" / name); }

  FakeMachine machine;
  ScriptedUser user;
  std::string folder;
};

TEST_F(SingleOperations, ACopyIntoTheOwnFolderNeverOverwritesAnEarlierCopy) {
  Write("a.jpg", 10);
  Write("a.wav", 5);
  user.answers = {IDYES};
  ASSERT_TRUE(CopyFileTo(Path("a.jpg").c_str(), (folder + "\\").c_str(), TRUE, FALSE));
  ASSERT_TRUE(CopyFileTo(Path("a.jpg").c_str(), (folder + "\\").c_str(), TRUE, FALSE));
  EXPECT_TRUE(Has("a (Copy).jpg"));
  EXPECT_TRUE(Has("a (Copy 2).jpg"));
  EXPECT_TRUE(Has("a (Copy 2).wav"));
  EXPECT_EQ(user.asked.size(), 2u);
  machine.Pump();
  // Two copies, each with a notice for the recording and one for the picture, make four. The
  // second picture comes last, hence index 3.
  EXPECT_EQ(machine.changedPaths.size(), 4u);
  EXPECT_EQ(machine.changedFlags, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(machine.changedPaths[3], Change(Path("a.jpg"), Path("a (Copy 2).jpg")));
}

TEST_F(SingleOperations, RenamingAndDeletingTakeTheRecordingAlong) {
  Write("a.jpg", 1);
  Write("a.jpx", 1);
  Write("a.wav", 1);
  user.answers = {IDYES};
  ASSERT_TRUE(RenameMediaFile(Path("a.jpg").c_str(), Path("b.jpg").c_str()));
  EXPECT_TRUE(Has("b.jpg"));
  EXPECT_TRUE(Has("b.jpx"));
  EXPECT_TRUE(Has("b.wav"));
  machine.Pump();
  // Drops the notices of the rename, so that the comparison below sees those of the deletion
  // alone.
  machine.changedPaths.clear();

  ASSERT_TRUE(DeleteMediaFileForGood(Path("b.jpg").c_str(), FALSE));
  EXPECT_FALSE(Has("b.jpg"));
  EXPECT_FALSE(Has("b.jpx"));
  EXPECT_FALSE(Has("b.wav"));
  machine.Pump();
  // The order counts: the recording is reported before its picture. The .jpx goes without a notice
  // of its own.
  EXPECT_EQ(machine.changedPaths, (std::vector<Change>{{Path("b.wav"), ""}, {Path("b.jpg"), ""}}));

  Write("c.mp3", 1);
  user.answers = {IDNO};
  EXPECT_FALSE(DeleteMediaFileForGood(Path("c.mp3").c_str(), FALSE));
  EXPECT_TRUE(Has("c.mp3"));
}

TEST_F(SingleOperations, AFolderGoesToTheTrash) {
  fs::create_directories(machine.dir.path() / "album/old");
  Write("old/x.jpg", 1);
  user.answers = {IDYES};
  ASSERT_TRUE(RecycleFolder(Path("old").c_str()));
  EXPECT_FALSE(Has("old"));
  machine.Pump();
  // A folder is reported once, with a backslash at its end, and not file by file.
  EXPECT_EQ(machine.changedPaths, (std::vector<Change>{{Path("old\\"), ""}}));
}

TEST_F(SingleOperations, SpaceIsCountedAndChecked) {
  Write("a.jpg", 100);
  Write("a.jpx", 20);
  Write("a.wav", 3);
  // 100 + 20 + 3 = 123: the .jpx is found and added by itself, while the recording is passed in by
  // path.
  EXPECT_EQ(GetSpaceNeeded(Path("a.jpg").c_str(), FileTypePicture, Path("a.wav").c_str()), 123u);
  EXPECT_EQ(GetSpaceNeeded(Path("a.wav").c_str(), GetFileTypeOfPath(Path("a.wav").c_str()), nullptr), 3u);
  EXPECT_EQ(GetSpaceNeeded(folder.c_str(), FileTypeFolder, nullptr), 123u);
  // No path, or a need of zero or less, passes without a question to the user.
  EXPECT_TRUE(CheckFreeSpace(nullptr, 1));
  EXPECT_TRUE(CheckFreeSpace(folder.c_str(), 0));
  EXPECT_TRUE(CheckFreeSpace(folder.c_str(), -5));
  EXPECT_TRUE(user.asked.empty());
  // 2 to the power of 62 bytes is more than a real disk has free, so the refusal does not depend
  // on the machine running the test.
  EXPECT_FALSE(CheckFreeSpace(folder.c_str(), 1LL << 62));
  ASSERT_EQ(user.asked.size(), 1u);
  EXPECT_EQ(user.asked[0], "There is not enough space on the storage device (" + folder + ").");
}

}  // namespace
