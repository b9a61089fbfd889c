// A photo's kept original goes where the photo goes: "Revert to original"
// finds it under the photo's new name after a rename or move, a copy leaves
// it with the source, and a photo deleted or sent to the recycle bin takes
// it along instead of leaving it in the data folder for good.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/model/KeptOriginalPath.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/MediaFileOperation.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::ScriptedUser;

namespace {

// Batch compares its operation with kRename and kMove, and runs any other value as a copy.
constexpr DWORD kRename = CMediaFileOperation::OpRename;
constexpr DWORD kMove = CMediaFileOperation::OpMove;
constexpr DWORD kCopy = CMediaFileOperation::OpCopy;

// A file that cannot be opened reads as an empty string, so comparing the result with "original a"
// fails for a missing copy just as it does for a wrong one.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Also used on the paths in change notices, which come as drive paths, so that they can be
// compared with the fs::path values the tests hold.
fs::path LinuxOf(const std::string& drivePath) {
  std::string linux;
  platform::ToLinuxPath(drivePath, linux);
  return linux;
}

// The place comes from KeptOriginalPath itself, so the tests do not spell out the layout of the
// data folder. They rely on one thing about it: the parent folder belongs to this one copy and
// goes when the copy goes.
fs::path KeptOf(const std::string& photo) { return LinuxOf(KeptOriginalPath(photo)); }

// ASSERT_FALSE leaves only this function, not the test that called it. Callers therefore wrap the
// call in ASSERT_NO_FATAL_FAILURE, or they would go on without a kept copy.
void Keep(const std::string& photo, const std::string& bytes) {
  const fs::path kept = KeptOf(photo);
  ASSERT_FALSE(kept.empty());
  fs::create_directories(kept.parent_path());
  std::ofstream(kept, std::ios::binary) << bytes;
}

// The files of the user's trash, by name.
std::vector<std::string> Trashed() {
  std::vector<std::string> names;
  // Without XDG_DATA_HOME the path becomes the relative "Trash/files". A folder that does not
  // exist yet counts as an empty trash.
  const char* data = std::getenv("XDG_DATA_HOME");
  const fs::path files = fs::path(data ? data : "") / "Trash" / "files";
  if (fs::exists(files))
    for (const auto& item : fs::directory_iterator(files)) names.push_back(item.path().filename().string());
  // The order is that of the directory iterator and is not fixed, so compare the number of names
  // or sort them first.
  return names;
}

// The starting point of each case: an edited photo with its .jpx file in "album", and an empty
// folder "other". Declare it after the FakeMachine whose folder it uses; locals go in reverse
// order, so it then cleans up while the machine still stands.
class Shelf {
 public:
  explicit Shelf(FakeMachine& machine) : root(machine.dir.path()) {
    for (const char* folder : {"album", "other"}) fs::create_directories(root / folder);
    // The photo's bytes differ from the "original a" given to Keep, so a test can tell the kept
    // copy from the photo itself.
    std::ofstream(root / "album" / "a.jpg", std::ios::binary) << "edited a";
    std::ofstream(root / "album" / "a.jpx", std::ios::binary) << "[Detail]\n";
    CMediaBrowserServices::Register();
  }
  ~Shelf() {
    SetMediaBrowserServices(nullptr);
    // Takes the copy's whole folder. A place that was never filled, or that the operation already
    // emptied, does no harm, since remove_all accepts a missing path.
    for (const fs::path& kept : made) fs::remove_all(kept.parent_path());
  }
  std::string Drive(const std::string& relative) const {
    return platform::ToDrivePath((root / relative).string());
  }
  // One batch operation; a target ending in '/' is a folder.
  bool Batch(DWORD operation, const std::string& source, const std::string& target) const {
    // The slash is cut off before the conversion and a backslash put on after it: "other/" becomes
    // the drive path of "other" plus "\". The text must not be empty, because back() needs a last
    // character.
    const auto drive = [this](const std::string& relative) {
      return relative.back() == '/' ? Drive(relative.substr(0, relative.size() - 1)) + "\\" : Drive(relative);
    };
    CMediaFileOperation batch;
    const bool added = operation == kRename ? batch.AddRename(drive(source).c_str(), drive(target).c_str())
                       : operation == kMove ? batch.AddMove(drive(source).c_str(), drive(target).c_str(), FALSE)
                                            : batch.AddCopy(drive(source).c_str(), drive(target).c_str(), FALSE);
    // False means either that the entry was refused or that the run failed; Execute is not reached
    // after a refused entry.
    return added && batch.Execute(CMediaFileOperation::Quiet);
  }
  // Remembers a kept copy's place so that the next case starts clean.
  fs::path Kept(const std::string& relative) {
    // Only the path is worked out here; no file needs to exist. Call it before Keep, so that the
    // clean-up also covers a test that stops at an ASSERT.
    made.push_back(KeptOf(Drive(relative)));
    return made.back();
  }
  fs::path root;
  std::vector<fs::path> made;
};

// Each case keeps "original a" for album/a.jpg, runs one operation and looks for those bytes at
// the place that belongs to the photo's new path.
TEST(KeptOriginalFollow, TheKeptOriginalFollowsItsPhoto) {
  struct Case {
    const char* what;
    std::function<bool(const Shelf&)> run;
    const char* photoAfter;  // where the photo stands afterwards (relative)
    bool keptAtSource;       // a copy still belongs to the source
  };
  // The two folder cases never name the photo. Moving "album/" into "other/" puts it at
  // other/album/a.jpg, so the operation has to find the kept originals of the photos inside the
  // folder.
  const Case cases[] = {
      {"a batch rename", [](const Shelf& s) { return s.Batch(kRename, "album/a.jpg", "album/b.jpg"); }, "album/b.jpg",
       false},
      {"a rename in the explorer",
       [](const Shelf& s) { return RenameMediaFile(s.Drive("album/a.jpg").c_str(), s.Drive("album/c.jpg").c_str()); },
       "album/c.jpg", false},
      {"a move to another folder", [](const Shelf& s) { return s.Batch(kMove, "album/a.jpg", "other/"); },
       "other/a.jpg", false},
      {"a renamed folder", [](const Shelf& s) { return s.Batch(kRename, "album/", "renamed/"); }, "renamed/a.jpg",
       false},
      {"a folder moved into another", [](const Shelf& s) { return s.Batch(kMove, "album/", "other/"); },
       "other/album/a.jpg", false},
      {"a copy", [](const Shelf& s) { return s.Batch(kCopy, "album/a.jpg", "other/"); }, "other/a.jpg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMachine machine;
    ScriptedUser user;
    user.answers = {IDYES};
    Shelf shelf(machine);
    const fs::path source = shelf.Kept("album/a.jpg");
    const fs::path target = shelf.Kept(c.photoAfter);
    ASSERT_NO_FATAL_FAILURE(Keep(shelf.Drive("album/a.jpg"), "original a"));
    ASSERT_TRUE(c.run(shelf));
    ASSERT_TRUE(fs::exists(shelf.root / c.photoAfter));
    if (c.keptAtSource) {
      // After a copy the source photo is still there and still needs its original. Nothing has
      // moved, so the case ends before the check for a notice.
      EXPECT_EQ(Read(source), "original a");
      EXPECT_FALSE(fs::exists(target)) << "the copy of the photo took the source's original";
      continue;
    }
    EXPECT_EQ(Read(target), "original a") << "Revert to original finds nothing under the new name";
    // Checks the folder and not just the file, as an emptied folder would otherwise stay behind
    // for every renamed photo.
    EXPECT_FALSE(fs::exists(source.parent_path())) << "the old name's place was left behind";
    // Pump comes before changedPaths is read, so that notices waiting in the message queue are
    // counted.
    machine.Pump();
    bool reported = false;
    // Other notices, such as the one for the photo, may stand in the list too, so any position
    // will do. Both halves of the pair must match: old place first, new place second.
    for (const auto& change : machine.changedPaths)
      reported = reported || (LinuxOf(change.first) == source && LinuxOf(change.second) == target);
    EXPECT_TRUE(reported) << "the catalogue did not hear of the copy's move";
  }
}

// A copy at the new name's place is another photo's: it is never taken for
// this photo's original, and never lost either.
TEST(KeptOriginalFollow, AnEarlierPhotosOriginalAtTheNewNameGoesToTheRecycleBin) {
  FakeMachine machine;
  ScriptedUser user;
  Shelf shelf(machine);
  // The returned path is not needed; the call registers the place for clean-up.
  shelf.Kept("album/a.jpg");
  const fs::path target = shelf.Kept("album/b.jpg");
  ASSERT_NO_FATAL_FAILURE(Keep(shelf.Drive("album/a.jpg"), "original a"));
  // There is no photo album/b.jpg on the shelf, only a kept copy under its name, so the rename
  // itself meets no existing file.
  ASSERT_NO_FATAL_FAILURE(Keep(shelf.Drive("album/b.jpg"), "original of a deleted b"));
  ASSERT_TRUE(RenameMediaFile(shelf.Drive("album/a.jpg").c_str(), shelf.Drive("album/b.jpg").c_str()));
  EXPECT_EQ(Read(target), "original a");
  // The one entry is the older original that had to make way. This counts the whole trash, so it
  // must be empty when the test starts.
  EXPECT_EQ(Trashed().size(), 1u);
}

// The kept original shares the photo's fate: it goes to the bin when the photo does and vanishes
// when the photo is deleted for good.
TEST(KeptOriginalFollow, ADeletedPhotoTakesItsKeptOriginalAlong) {
  struct Case {
    const char* what;
    std::function<bool(const Shelf&)> run;
    size_t trashed;  // the recycle bin's new entries: photo, edit file, original
  };
  // A recycled photo makes 3 entries: a.jpg, a.jpx and the original. A recycled folder makes 2,
  // since album goes in as one entry with photo and edit file inside, and the original comes from
  // elsewhere.
  const Case cases[] = {
      {"sent to the recycle bin",
       [](const Shelf& s) {
         CMediaFileOperation recycle;
         return recycle.AddRecycle(s.Drive("album/a.jpg").c_str()) && recycle.Execute(CMediaFileOperation::Quiet);
       },
       3},
      {"deleted for good",
       [](const Shelf& s) {
         CMediaFileOperation remove;
         return remove.AddDelete(s.Drive("album/a.jpg").c_str()) && remove.Execute(CMediaFileOperation::Quiet);
       },
       0},
      {"deleted for good from the explorer",
       [](const Shelf& s) { return DeleteMediaFileForGood(s.Drive("album/a.jpg").c_str(), TRUE); }, 0},
      {"its folder sent to the recycle bin", [](const Shelf& s) { return RecycleFolder(s.Drive("album").c_str()); },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMachine machine;
    ScriptedUser user;
    user.answers = {IDYES};
    Shelf shelf(machine);
    // Taken before the operation, so that entries already in the trash do not count.
    const std::vector<std::string> before = Trashed();
    const fs::path kept = shelf.Kept("album/a.jpg");
    ASSERT_NO_FATAL_FAILURE(Keep(shelf.Drive("album/a.jpg"), "original a"));
    ASSERT_TRUE(c.run(shelf));
    ASSERT_FALSE(fs::exists(shelf.root / "album/a.jpg"));
    EXPECT_FALSE(fs::exists(kept.parent_path())) << "the kept original was left behind without its photo";
    // The sizes are unsigned: should the trash have shrunk, the difference wraps to a huge number
    // and the check still fails.
    EXPECT_EQ(Trashed().size() - before.size(), c.trashed);
    machine.Pump();
    bool reported = false;
    // An empty second path marks a file that went, where a rename gives the new place.
    for (const auto& change : machine.changedPaths)
      reported = reported || (LinuxOf(change.first) == kept && change.second.empty());
    EXPECT_TRUE(reported) << "the catalogue did not hear that the copy went";
  }
}

}  // namespace
